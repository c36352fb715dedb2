/*
 * Reads typed text into database values and writes values back as text to edit. value() chooses by
 * the field's type and leaves the parsing to number() and date(), where an empty optional means
 * nothing was typed and becomes a null value. Text that cannot be read leaves through refuse(),
 * which throws db::DataError with a translated message, so callers must expect an exception as
 * well as an empty result.
 */
#include "TypedInput.h"

#include "DisplayFormat.h"
#include "platform/db/DataError.h"
#include "platform/db/DateTime.h"

#include <QRegularExpression>

namespace norva::ui {

namespace {

[[noreturn]] void refuse(const QString& message)
{
    throw db::DataError(message.toStdString());
}

// "1.234.567" groups digits in threes: the points are thousands separators.
bool groupsThousands(const QString& digits)
{
    // One to three digits, then at least one group of exactly three: "1.234" matches, "12.5" and
    // "1234.567" do not.
    static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
    return grouped.match(digits).hasMatch();
}

} // namespace

std::optional<db::Decimal> TypedInput::number(const QString& text)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    QString sign;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        sign = s.left(1);
        s = s.mid(1).trimmed();
    }
    if (s.endsWith(u'%')) // what a percent display format shows may be typed back
        s.chop(1);
    // Points may stand only before the comma, so "1,234.5" is refused here. Whether they stand in
    // the right places is checked further down.
    static const QRegularExpression shape(QStringLiteral("^[0-9.]*(,[0-9]*)?$"));
    if (s.isEmpty() || !shape.match(s).hasMatch() || s == QStringLiteral(","))
        refuse(tr("Valor inválido: %1").arg(text.trimmed()));
    QString integer = s.section(u',', 0, 0);
    QString decimals = s.contains(u',') ? s.section(u',', 1) : QString();
    // Without a comma a lone point has two readings: "12.5" becomes 12 and decimals 5, while
    // "1.234" fits the thousands grouping and is read as 1234.
    if (!s.contains(u',')) {
        if (integer.count(u'.') == 1 && !groupsThousands(integer)) {
            // A lone point: the decimal point, as the numeric keypad types it.
            decimals = integer.section(u'.', 1);
            integer = integer.section(u'.', 0, 0);
        }
    }
    // Points still left must group thousands: "1.234.567" becomes 1234567, while "1.2.3" and
    // "12.5,3" are refused.
    if (integer.contains(u'.')) {
        if (!groupsThousands(integer))
            refuse(tr("Valor inválido: %1").arg(text.trimmed()));
        integer.remove(u'.');
    }
    // ",5" has no integer part and is completed to "0.5".
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    QString canonical = sign + integer;
    if (!decimals.isEmpty())
        canonical += u'.' + decimals;
    auto parsed = db::Decimal::tryParse(canonical.toStdString());
    if (!parsed)
        refuse(tr("Valor inválido: %1").arg(text.trimmed()));
    return parsed;
}

std::optional<db::Date> TypedInput::date(const QString& text, QChar blank)
{
    QString s = text;
    // An untouched mask "__/__/____" is left with slashes and spaces only and counts as no date; a
    // half-filled "1_/02/2022" fails the pattern below and is refused.
    s.replace(blank, u' ');
    if (s.trimmed().isEmpty() || !s.contains(QRegularExpression(QStringLiteral("[^/ ]"))))
        return std::nullopt;
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = shape.match(s);
    const QString shown = s.trimmed();
    if (!m.hasMatch())
        refuse(tr("Data inválida: %1").arg(shown));
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int year = m.captured(3).toInt();
    // The pattern only counts digits, so 31/02/2022 gets this far and has to be stopped before a
    // Date is built from it.
    if (!db::Date::isValid(year, month, day))
        refuse(tr("Data inválida: %1").arg(shown));
    return db::Date(year, month, day);
}

db::Value TypedInput::value(const QString& text, db::ValueType type)
{
    switch (type) {
    case db::ValueType::Integer: {
        const auto n = number(text);
        if (!n)
            return {};
        // "1,5" in an integer field is refused, not rounded.
        if (!n->isInteger())
            refuse(tr("Valor inválido: %1").arg(text.trimmed()));
        return db::Value(*n);
    }
    case db::ValueType::Decimal:
        if (const auto n = number(text))
            return db::Value(*n);
        return {};
    case db::ValueType::DateTime:
        // A colon marks a time of day. Without one the text falls through to the Date case, so a
        // date-time field given only a day yields a value built from a Date.
        if (text.contains(u':')) {
            if (auto moment = db::DateTime::tryParse(text.trimmed().toStdString()))
                return db::Value(*moment);
            refuse(tr("Data inválida: %1").arg(text.trimmed()));
        }
        [[fallthrough]];
    case db::ValueType::Date:
        if (const auto d = date(text))
            return db::Value(*d);
        return {};
    default:
        // Text is not trimmed: a string of blanks is kept as typed, and only an empty one is null.
        if (text.isEmpty())
            return {};
        return db::Value(text.toStdString());
    }
}

QString TypedInput::editText(const db::Value& value)
{
    switch (value.type()) {
    case db::ValueType::Null:
        return {};
    case db::ValueType::Integer:
    case db::ValueType::Decimal:
        return QString::fromStdString(value.toDecimal().toString()).replace(u'.', u',');
    case db::ValueType::Date:
        return displayText(value);
    case db::ValueType::DateTime:
        return displayText(value, QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    default:
        return QString::fromStdString(value.toText());
    }
}

} // namespace norva::ui
