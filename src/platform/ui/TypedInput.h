#pragma once

#include "platform/db/Date.h"
#include "platform/db/Decimal.h"
#include "platform/db/Value.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

namespace norva::ui {

// What the user types into a control or a grid cell, read as a field's value, and the text a
// value is edited as. Numbers are typed the Brazilian way ("1.234,56"; a lone point before the
// decimals is taken as well, "12.5"); dates as dd/mm/yyyy. Garbage is refused with a message
// the user understands (db::DataError), never turned into something else.
class TypedInput
{
    Q_DECLARE_TR_FUNCTIONS(norva::ui::TypedInput)

public:
    // Empty (or only blanks) is none; anything that is not a number throws.
    static std::optional<db::Decimal> number(const QString& text);
    // Empty, or a mask's separators and blanks only, is none; "31/02/2022" throws.
    static std::optional<db::Date> date(const QString& text, QChar blank = QLatin1Char('_'));
    // As the field's type asks: numbers and dates as above, text as it is; empty is null.
    static db::Value value(const QString& text, db::ValueType type);

    // Numbers with a decimal comma and no thousands ("1234,5"), dates dd/mm/yyyy, date-times
    // dd/mm/yyyy hh:nn:ss, text as it is; null is empty.
    static QString editText(const db::Value& value);
};

} // namespace norva::ui
