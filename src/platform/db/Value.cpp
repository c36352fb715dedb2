/*
 * Converts a dynamically typed database value to the type a caller asks for, and compares two
 * values. Each conversion switches on m_type to know which alternative m_data holds, returns a
 * default for null, and ends in throwNoReading when there is no exact reading. convertedTo builds
 * on these conversions but keeps a null as null.
 */
#include "Value.h"

#include "DataError.h"

#include <charconv>

namespace norva::db {

namespace {

std::string lowerAscii(std::string_view text)
{
    // Changes only A to Z and leaves other bytes alone, whatever the locale.
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool isNumeric(ValueType t)
{
    return t == ValueType::Integer || t == ValueType::Decimal;
}

bool isText(ValueType t)
{
    return t == ValueType::Text || t == ValueType::LargeText;
}

} // namespace

Value Value::largeText(std::string text)
{
    return Value(ValueType::LargeText, std::move(text));
}

Value Value::bytes(std::string data)
{
    return Value(ValueType::Bytes, std::move(data));
}

const char* Value::typeName(ValueType type)
{
    switch (type) {
    case ValueType::Null:
        return "null";
    case ValueType::Integer:
        return "whole number";
    case ValueType::Decimal:
        return "decimal";
    case ValueType::Date:
        return "date";
    case ValueType::DateTime:
        return "date and time";
    case ValueType::Text:
        return "text";
    case ValueType::LargeText:
        return "large text";
    case ValueType::Bytes:
        return "bytes";
    case ValueType::Boolean:
        return "boolean";
    }
    return "?";
}

void Value::throwTooLarge()
{
    throw DataError("whole number too large for 64 bits");
}

void Value::throwNoReading(const char* what) const
{
    // Bytes are named rather than shown, as toText would put the raw data into the message. toText
    // itself never comes back here, so there is no endless recursion.
    std::string shown = m_type == ValueType::Bytes ? std::string("bytes") : "'" + toText() + "'";
    throw DataError(shown + " (" + typeName(m_type) + ") cannot be read as " + what);
}

long long Value::toInteger() const
{
    switch (m_type) {
    case ValueType::Null:
        return 0;
    case ValueType::Integer:
        return std::get<long long>(m_data);
    case ValueType::Boolean:
        return std::get<bool>(m_data) ? 1 : 0;
    case ValueType::Decimal: {
        const auto& d = std::get<Decimal>(m_data);
        // A decimal with a fraction is refused rather than rounded.
        if (d.isInteger())
            return d.toScaled(0);
        break;
    }
    case ValueType::Text:
    case ValueType::LargeText: {
        const auto& s = std::get<std::string>(m_data);
        long long v = 0;
        // Plain digits are read directly, and the whole text must be used up. Anything else gets a
        // second try as a decimal, which is accepted when its value is whole.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty())
            return v;
        if (auto d = Decimal::tryParse(s); d && d->isInteger())
            return d->toScaled(0);
        break;
    }
    default:
        break;
    }
    // This call always throws, which is why the function can end without a return; the other
    // conversions end the same way.
    throwNoReading("a whole number");
}

Decimal Value::toDecimal() const
{
    switch (m_type) {
    case ValueType::Null:
        return Decimal();
    case ValueType::Integer:
        return Decimal(std::get<long long>(m_data));
    case ValueType::Decimal:
        return std::get<Decimal>(m_data);
    case ValueType::Text:
    case ValueType::LargeText:
        if (auto d = Decimal::tryParse(std::get<std::string>(m_data)))
            return *d;
        break;
    // Booleans land here and are refused, although toInteger reads them as 0 or 1.
    default:
        break;
    }
    throwNoReading("a number");
}

Date Value::toDate() const
{
    switch (m_type) {
    case ValueType::Null:
        return Date();
    case ValueType::Date:
        return std::get<Date>(m_data);
    case ValueType::DateTime:
        // Drops the time of day.
        return std::get<DateTime>(m_data).date();
    case ValueType::Text:
    case ValueType::LargeText: {
        const auto& s = std::get<std::string>(m_data);
        // A plain date is tried first, then a date with a time, whose time is dropped.
        if (auto d = Date::tryParse(s))
            return *d;
        if (auto dt = DateTime::tryParse(s))
            return dt->date();
        break;
    }
    default:
        break;
    }
    throwNoReading("a date");
}

DateTime Value::toDateTime() const
{
    switch (m_type) {
    case ValueType::Null:
        return DateTime();
    case ValueType::Date:
        return DateTime(std::get<Date>(m_data));
    case ValueType::DateTime:
        return std::get<DateTime>(m_data);
    case ValueType::Text:
    case ValueType::LargeText:
        if (auto dt = DateTime::tryParse(std::get<std::string>(m_data)))
            return *dt;
        break;
    default:
        break;
    }
    throwNoReading("a date and time");
}

bool Value::toBool() const
{
    switch (m_type) {
    case ValueType::Null:
        return false;
    case ValueType::Boolean:
        return std::get<bool>(m_data);
    case ValueType::Integer:
        return std::get<long long>(m_data) != 0;
    case ValueType::Text:
    case ValueType::LargeText: {
        // The word may be in any case, but only these six spellings count: "yes" throws, and so
        // does an empty text.
        std::string s = lowerAscii(std::get<std::string>(m_data));
        if (s == "true" || s == "t" || s == "1")
            return true;
        if (s == "false" || s == "f" || s == "0")
            return false;
        break;
    }
    default:
        break;
    }
    throwNoReading("a boolean");
}

std::string Value::toText() const
{
    switch (m_type) {
    case ValueType::Null:
        return {};
    case ValueType::Integer:
        return std::to_string(std::get<long long>(m_data));
    case ValueType::Decimal:
        return std::get<Decimal>(m_data).toString();
    case ValueType::Date:
        return std::get<Date>(m_data).toIso();
    case ValueType::DateTime:
        return std::get<DateTime>(m_data).toIso();
    case ValueType::Boolean:
        return std::get<bool>(m_data) ? "true" : "false";
    case ValueType::Text:
    case ValueType::LargeText:
    case ValueType::Bytes:
        // These three types share the string alternative of m_data, so only m_type tells them
        // apart.
        return std::get<std::string>(m_data);
    }
    return {};
}

std::string Value::toBytes() const
{
    // Text gives its bytes as they are stored. Numbers, dates and booleans are refused rather than
    // written out as text.
    if (m_type == ValueType::Null || m_type == ValueType::Bytes || isText(m_type))
        return toText();
    throwNoReading("bytes");
}

Value Value::convertedTo(ValueType type) const
{
    // Null must leave here, because the conversions below would turn it into 0, false or an empty
    // text.
    if (isNull() || type == m_type)
        return *this;
    switch (type) {
    case ValueType::Null:
        return Value();
    case ValueType::Integer:
        return Value(toInteger());
    case ValueType::Decimal:
        return Value(toDecimal());
    case ValueType::Date:
        return Value(toDate());
    case ValueType::DateTime:
        return Value(toDateTime());
    case ValueType::Boolean:
        return Value(toBool());
    case ValueType::Text:
        return Value(toText());
    case ValueType::LargeText:
        // Value(toText()) would make an ordinary Text, so the large kind needs its own factory.
        return largeText(toText());
    case ValueType::Bytes:
        return bytes(toBytes());
    }
    return *this;
}

bool operator==(const Value& a, const Value& b)
{
    // Two nulls are equal here, unlike in SQL, and a null differs from any other value, 0 and
    // empty text included.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // An integer and a decimal compare by amount, so a whole number 5 equals a decimal 5.
    if (isNumeric(a.m_type) && isNumeric(b.m_type))
        return a.toDecimal() == b.toDecimal();
    if (isText(a.m_type) && isText(b.m_type))
        return std::get<std::string>(a.m_data) == std::get<std::string>(b.m_data);
    // The type has to match as well, since a Text and a Bytes with the same content hold equal
    // strings. A date never equals a date and time, even on the same day.
    return a.m_type == b.m_type && a.m_data == b.m_data;
}

} // namespace norva::db
