#pragma once

#include "platform/db/Value.h"

#include <QVariant>

namespace norva::shared {

// A database value as the variant the shared routines hand out: null as a null QVariant, whole
// numbers as int (qlonglong past 32 bits), exact decimals as db::Decimal, dates as QDate,
// timestamps as QDateTime (local time), texts as QString, bytes as QByteArray, flags as bool.
QVariant toVariant(const db::Value& value);

} // namespace norva::shared
