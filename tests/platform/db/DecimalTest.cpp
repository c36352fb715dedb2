/*
 * Checks exact decimal arithmetic. Text enters through parse, goes through operators, rounding or
 * scaling, and is mostly compared as text again, because equality ignores the scale and would not
 * reveal a lost trailing zero. Malformed text and scaled results that overflow 64 bits are both
 * expected to raise DataError. The tests share no state and can run in any order.
 */
#include "platform/db/Decimal.h"

#include "platform/db/DataError.h"

#include <gtest/gtest.h>

using norva::db::DataError;
using norva::db::Decimal;

TEST(Decimal, keepsEveryDigitAndTheScaleItWasWrittenWith)
{
    // Trailing zeros are part of the value's scale and survive, while leading zeros, a plus sign
    // and the minus of a zero do not. An exponent moves the point: 1.5E-3 has one decimal plus
    // three more, so it shows as 0.0015.
    const std::pair<const char*, const char*> cases[] = {
        {"12345678901234.56", "12345678901234.56"},
        {"-12345678901234.56", "-12345678901234.56"},
        {"0.10", "0.10"},
        {"-0.00", "0.00"},
        {"+7", "7"},
        {".5", "0.5"},
        {"007.250", "7.250"},
        {"1.5e3", "1500"},
        {"1.5E-3", "0.0015"},
        {"123456789012345678901234567890.123456789", "123456789012345678901234567890.123456789"},
    };
    for (auto [text, shown] : cases)
        EXPECT_EQ(Decimal::parse(text).toString(), shown) << text;
}

TEST(Decimal, refusesTextThatIsNotANumber)
{
    for (const char* text : {"", "-", ".", "1,5", "12a", "1e", "NaN", " 1", "1 "})
        EXPECT_THROW(Decimal::parse(text), DataError) << text;
}

TEST(Decimal, comparesByValueWhateverTheScale)
{
    EXPECT_EQ(Decimal::parse("12.50"), Decimal::parse("12.5"));
    EXPECT_EQ(Decimal::parse("0.00"), Decimal(0));
    EXPECT_LT(Decimal::parse("-0.01"), Decimal(0));
    EXPECT_LT(Decimal::parse("-12345678901234.57"), Decimal::parse("-12345678901234.56"));
    // The scales differ and both numbers exceed 64 bits, so neither a digit-by-digit text
    // comparison nor a plain integer one would order them.
    EXPECT_GT(Decimal::parse("100000000000000000000"), Decimal::parse("99999999999999999999.99"));
    EXPECT_LT(Decimal::parse("9.9"), Decimal(10));
}

TEST(Decimal, addsSubtractsAndMultipliesExactly)
{
    EXPECT_EQ((Decimal::parse("0.1") + Decimal::parse("0.2")).toString(), "0.3");
    // A sum keeps the larger scale of its operands, hence 1235.00 and not 1235.
    EXPECT_EQ((Decimal::parse("12345678901234.56") + Decimal::parse("0.44")).toString(),
              "12345678901235.00");
    EXPECT_EQ((Decimal::parse("1.00") - Decimal::parse("3.5")).toString(), "-2.50");
    EXPECT_EQ((Decimal::parse("-2.5") - Decimal::parse("-2.5")).toString(), "0.0");
    // The scales of a product add up: two decimals plus one give three, so the trailing zero
    // stays.
    EXPECT_EQ((Decimal::parse("-1.25") * Decimal::parse("0.2")).toString(), "-0.250");
    // The smallest 64-bit integer is written as a subtraction because its positive digits do not
    // fit in a long long. The result lies one below that range and must not wrap.
    EXPECT_EQ((Decimal(-9223372036854775807LL - 1) - Decimal(1)).toString(),
              "-9223372036854775809");
}

TEST(Decimal, roundsHalfAwayFromZero)
{
    // Covers the carry into a new digit (9.995 to 10.00), padding when the scale grows (1.5 to
    // 1.500), and a negative that rounds to a zero without sign.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"},
        {"0.004", 2, "0.00"}, {"0.005", 2, "0.01"},   {"9.995", 2, "10.00"},
        {"0.5", 0, "1"},      {"-0.4", 0, "0"},       {"1.5", 3, "1.500"},
    };
    for (auto [text, scale, rounded] : cases)
        EXPECT_EQ(Decimal::parse(text).rounded(scale).toString(), rounded) << text;
}

TEST(Decimal, convertsToAndFromScaledIntegers)
{
    EXPECT_EQ(Decimal::parse("12345678901234.56").toScaled(2), 1234567890123456LL);
    // Scaling rounds like rounded does: -12.055 times 100 is -1205.5, which goes away from zero to
    // -1206.
    EXPECT_EQ(Decimal::parse("-12.055").toScaled(2), -1206);
    EXPECT_EQ(Decimal::fromScaled(-1205, 2).toString(), "-12.05");
    EXPECT_EQ(Decimal::fromScaled(5, 3).toString(), "0.005");
    EXPECT_EQ(Decimal::parse("-9223372036854775808").toScaled(0), -9223372036854775807LL - 1);
    EXPECT_THROW(Decimal::parse("9223372036854775808").toScaled(0), DataError);
    // Times 100 this is 9223372036854775808, one more than a signed 64-bit integer holds.
    EXPECT_THROW(Decimal::parse("92233720368547758.08").toScaled(2), DataError);
}

TEST(Decimal, knowsWhetherItIsWhole)
{
    EXPECT_TRUE(Decimal::parse("900.00").isInteger());
    EXPECT_FALSE(Decimal::parse("900.01").isInteger());
    EXPECT_TRUE(Decimal::parse("0.000").isInteger());
    EXPECT_FALSE(Decimal::parse("0.001").isInteger());
}
