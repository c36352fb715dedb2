#pragma once

#include "Date.h"
#include "DateTime.h"
#include "Decimal.h"

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace norva::db {

enum class ValueType
{
    Null,
    Integer,
    Decimal,
    Date,
    DateTime,
    Text,
    LargeText,
    Bytes,
    Boolean
};

// One value of a field or parameter. Amounts are exact decimals, never doubles; texts are UTF-8;
// bytes may hold any byte, NUL included.
//
// The to...() conversions read null as the zero of the type (0, empty text, false, day zero),
// as the original system's fields did; test isNull() where null means something else.
class Value
{
public:
    Value() = default;
    Value(std::nullptr_t) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Value(T number)
        : m_type(ValueType::Integer), m_data(checkedInteger(number))
    {
    }
    Value(bool flag) : m_type(ValueType::Boolean), m_data(flag) {}
    Value(const Decimal& number) : m_type(ValueType::Decimal), m_data(number) {}
    Value(const Date& date) : m_type(ValueType::Date), m_data(date) {}
    Value(const DateTime& moment) : m_type(ValueType::DateTime), m_data(moment) {}
    Value(const char* text) : m_type(ValueType::Text), m_data(std::string(text)) {}
    Value(std::string text) : m_type(ValueType::Text), m_data(std::move(text)) {}
    Value(std::string_view text) : m_type(ValueType::Text), m_data(std::string(text)) {}
    Value(const void*) = delete; // a stray pointer or character must not turn into a boolean
    Value(char) = delete;

    static Value largeText(std::string text);
    static Value bytes(std::string data);

    ValueType type() const { return m_type; }
    bool isNull() const { return m_type == ValueType::Null; }
    static const char* typeName(ValueType type);

    // Each throws DataError when the value has no such reading ("abc" as a number, 12.5 as a
    // whole number, a date as a boolean).
    long long toInteger() const;
    Decimal toDecimal() const;
    Date toDate() const;
    DateTime toDateTime() const;
    bool toBool() const;
    // Locale-free: integers and decimals as the server writes them, dates "yyyy-mm-dd",
    // booleans "true"/"false", bytes as they are.
    std::string toText() const;
    std::string toBytes() const;

    // The same value as `type` (null stays null); throws DataError as the to...() do.
    Value convertedTo(ValueType type) const;

    // By value: 12.50 equals 12.5 and the integer 12 equals the decimal 12.0; text equals
    // large text with the same characters; null equals only null.
    friend bool operator==(const Value& a, const Value& b);

private:
    Value(ValueType type, std::string data) : m_type(type), m_data(std::move(data)) {}
    template <typename T> static long long checkedInteger(T number)
    {
        if constexpr (std::unsigned_integral<T> && sizeof(T) >= sizeof(long long))
            if (number > static_cast<T>(~0ULL >> 1))
                throwTooLarge();
        return static_cast<long long>(number);
    }
    [[noreturn]] static void throwTooLarge();
    [[noreturn]] void throwNoReading(const char* what) const;

    ValueType m_type = ValueType::Null;
    std::variant<std::monostate, long long, bool, Decimal, Date, DateTime, std::string> m_data;
};

} // namespace norva::db
