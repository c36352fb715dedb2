#include "VariantValue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <limits>

namespace norva::shared {

namespace {

QDate qDate(const db::Date& date)
{
    return QDate(date.year(), date.month(), date.day());
}

} // namespace

QVariant toVariant(const db::Value& value)
{
    switch (value.type()) {
    case db::ValueType::Null:
        return {};
    case db::ValueType::Integer: {
        const long long number = value.toInteger();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return QVariant(static_cast<int>(number));
        return QVariant(static_cast<qlonglong>(number));
    }
    case db::ValueType::Decimal:
        return QVariant::fromValue(value.toDecimal());
    case db::ValueType::Date:
        return QVariant(qDate(value.toDate()));
    case db::ValueType::DateTime: {
        const db::DateTime moment = value.toDateTime();
        return QVariant(
            QDateTime(qDate(moment.date()), QTime(moment.hour(), moment.minute(), moment.second(),
                                                  moment.microsecond() / 1000)));
    }
    case db::ValueType::Text:
    case db::ValueType::LargeText:
        return QVariant(QString::fromStdString(value.toText()));
    case db::ValueType::Bytes: {
        const std::string bytes = value.toBytes();
        return QVariant(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    case db::ValueType::Boolean:
        return QVariant(value.toBool());
    }
    return {};
}

} // namespace norva::shared
