/*
 * Checks the variant type that carries database values, together with its Date and DateTime parts,
 * without a server. A value is built from a native type, then read or converted to another type,
 * and a reading that would lose or invent something raises DataError. Equality compares numbers
 * across types by value but keeps null apart from empty and zero. The tests share no state.
 */
#include "platform/db/Value.h"

#include "platform/db/DataError.h"

#include <gtest/gtest.h>

using norva::db::DataError;
using norva::db::Date;
using norva::db::DateTime;
using norva::db::Decimal;
using norva::db::Value;
using norva::db::ValueType;

TEST(Value, nullReadsAsTheZeroOfEachType)
{
    Value null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.toInteger(), 0);
    EXPECT_EQ(null.toDecimal(), Decimal(0));
    EXPECT_EQ(null.toText(), "");
    EXPECT_FALSE(null.toBool());
    // A null date reads as 1899-12-30, the same day a default-constructed Date holds.
    EXPECT_EQ(null.toDate(), Date(1899, 12, 30));
    // Conversion keeps null as null, unlike the readings above, so a missing value does not turn
    // into that day.
    EXPECT_EQ(null.convertedTo(ValueType::Date).type(), ValueType::Null);
}

TEST(Value, convertsBetweenTypesWhereTheReadingIsExact)
{
    // A conversion is allowed when nothing is lost: 900.00 becomes the integer 900, and a
    // timestamp yields its date. Slashed dates are read day first, so 31/12/2020 is the last day
    // of December.
    const std::tuple<Value, ValueType, Value> cases[] = {
        {Value(12), ValueType::Decimal, Value(Decimal(12))},
        {Value(Decimal::parse("900.00")), ValueType::Integer, Value(900)},
        {Value("0012"), ValueType::Integer, Value(12)},
        {Value("12.50"), ValueType::Decimal, Value(Decimal::parse("12.5"))},
        {Value(Decimal::parse("-1.50")), ValueType::Text, Value("-1.50")},
        {Value("31/12/2020"), ValueType::Date, Value(Date(2020, 12, 31))},
        {Value("2020-12-31"), ValueType::Date, Value(Date(2020, 12, 31))},
        {Value("2020-12-31 10:20:30"), ValueType::DateTime,
         Value(DateTime(Date(2020, 12, 31), 10, 20, 30))},
        {Value(DateTime(Date(2020, 12, 31), 10)), ValueType::Date, Value(Date(2020, 12, 31))},
        {Value(Date(2020, 1, 2)), ValueType::Text, Value("2020-01-02")},
        {Value(true), ValueType::Integer, Value(1)},
        {Value("f"), ValueType::Boolean, Value(false)},
        {Value("abc"), ValueType::LargeText, Value::largeText("abc")},
        {Value(std::string("a\0b", 3)), ValueType::Bytes, Value::bytes(std::string("a\0b", 3))},
    };
    for (const auto& [from, type, expected] : cases) {
        Value converted = from.convertedTo(type);
        // The type needs its own check because equality would accept a decimal 12 where an integer
        // 12 was asked for.
        EXPECT_EQ(converted.type(), type) << from.toText();
        EXPECT_EQ(converted, expected) << from.toText();
    }
}

TEST(Value, refusesReadingsThatWouldLoseOrInventInformation)
{
    // The fraction makes this fail, where 900.00 converts.
    EXPECT_THROW(Value(Decimal::parse("12.5")).toInteger(), DataError);
    EXPECT_THROW(Value("abc").toDecimal(), DataError);
    EXPECT_THROW(Value("31/02/2020").toDate(), DataError);
    EXPECT_THROW(Value(Date(2020, 1, 1)).toBool(), DataError);
    EXPECT_THROW(Value(12).toBytes(), DataError);
    // All 64 bits set is beyond the signed range and is refused on construction, so it cannot wrap
    // to -1.
    EXPECT_THROW(Value(~0ULL), DataError);
}

TEST(Value, comparesNumbersByValueAndTextsByTheirCharacters)
{
    EXPECT_EQ(Value(12), Value(Decimal::parse("12.00")));
    EXPECT_EQ(Value("x"), Value::largeText("x"));
    EXPECT_NE(Value("12"), Value(12));
    // Null differs from an empty text and from 0, although toText and toInteger read it as exactly
    // those.
    EXPECT_NE(Value(), Value(""));
    EXPECT_NE(Value(), Value(0));
    EXPECT_EQ(Value(), Value(nullptr));
    EXPECT_NE(Value::bytes("x"), Value("x"));
}

TEST(Date, countsDaysAcrossMonthsYearsAndLeapDays)
{
    EXPECT_EQ(Date(1970, 1, 1).dayNumber(), 0);
    // Days count from 1970-01-01 as zero, so earlier dates are negative.
    EXPECT_EQ(Date(1899, 12, 30).dayNumber(), -25569);
    EXPECT_EQ(Date(2020, 2, 28).addDays(1), Date(2020, 2, 29));
    EXPECT_EQ(Date(2021, 2, 28).addDays(1), Date(2021, 3, 1));
    EXPECT_EQ(Date(2020, 12, 31).addDays(1), Date(2021, 1, 1));
    EXPECT_EQ(Date(2020, 6, 30).addDays(-1), Date(2020, 6, 29));
    // 2400 is a leap year because 400 divides it; 1900 is not, so its 29 February is refused
    // below.
    EXPECT_EQ(Date::fromDayNumber(Date(2400, 2, 29).dayNumber()), Date(2400, 2, 29));
    EXPECT_THROW(Date(1900, 2, 29), DataError);
    EXPECT_EQ(Date(), Date(1899, 12, 30));
}

TEST(DateTime, writesAndReadsIsoTextToTheMicrosecond)
{
    // 123450 microseconds are written as .12345 without the last zero. Reading back must treat the
    // digits as a fraction, giving 123450 and not 12345.
    DateTime t(Date(2021, 12, 31), 23, 59, 59, 123450);
    EXPECT_EQ(t.toIso(), "2021-12-31 23:59:59.12345");
    EXPECT_EQ(DateTime::parse(t.toIso()), t);
    EXPECT_EQ(DateTime::parse("2021-12-31T23:59"), DateTime(Date(2021, 12, 31), 23, 59));
    EXPECT_EQ(DateTime::parse("31/12/2021 08:00:00"), DateTime(Date(2021, 12, 31), 8));
    EXPECT_THROW(DateTime::parse("2021-12-31 24:00:00"), DataError);
}
