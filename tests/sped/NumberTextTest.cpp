#include "sped/NumberText.h"

#include <gtest/gtest.h>

namespace norva::sped {
namespace {

TEST(NumberText, WritesTheGeneralFormatOfTheServersNumericText)
{
    const struct
    {
        const char* server;
        const char* file;
    } cases[] = {
        {"1500.50", "1500,5"},
        {"0.75", "0,75"},
        {"1500", "1500"},
        {"1500.000", "1500"},
        {"0.00", "0"},
        {"-0.00", "0"},
        {"-12.30", "-12,3"},
        {"007.50", "7,5"},
        {"0.05", "0,05"},
        {"0.000001", "0,000001"},
        // Fifteen significant digits, rounded half away from zero.
        {"1234567890123.456", "1234567890123,46"},
        {"-1234567890123.455", "-1234567890123,46"},
        {"1234567890123.454", "1234567890123,45"},
        {"0.1234567890123456", "0,123456789012346"},
        {"12345678901234.5", "12345678901234,5"},
        {"1.99999999999999951", "2"},
        {"-1.99999999999999951", "-2"},
        // Rounding up to fifteen integer digits is still the plain form...
        {"99999999999999.995", "100000000000000"},
        {"999999999999999.4", "999999999999999"},
        // ...sixteen and more integer digits take the exponent form.
        {"999999999999999.5", "1E15"},
        {"1000000000000000", "1E15"},
        {"-1000000000000000.00", "-1E15"},
        {"150000000000000000000", "1,5E20"},
        {"-123456789012345678", "-1,23456789012346E17"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(generalNumber(c.server), c.file) << c.server;
}

TEST(NumberText, RefusesTextThatIsNotAPlainDecimal)
{
    for (const char* text :
         {"", "-", ".", "abc", "1,5", "1.2.3", "NaN", "Infinity", "1e5", " 1", "1 ", "--1"})
        EXPECT_THROW(generalNumber(text), std::invalid_argument) << '"' << text << '"';
}

// Sums of amounts are kept in hundredths and written back as the server writes them; a sum
// past 64 bits stays exact.
TEST(NumberText, KeepsAmountsInHundredthsBothWays)
{
    const struct
    {
        const char* server;
        long long cents;
        const char* back;
    } cases[] = {
        {"1234.56", 123456, "1234.56"},
        {"-1234.5", -123450, "-1234.50"},
        {"0.05", 5, "0.05"},
        {"-0.05", -5, "-0.05"},
        {"7", 700, "7.00"},
        {"+3.1", 310, "3.10"},
        {"0.00", 0, "0.00"},
        {".5", 50, "0.50"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(centsOf(c.server) == c.cents) << c.server;
        EXPECT_EQ(decimalText(c.cents), c.back) << c.server;
    }
    const Cents large = centsOf("9999999999999999.99");
    EXPECT_EQ(decimalText(large * 1000), "9999999999999999990.00");
    EXPECT_EQ(decimalText(-large * 1000), "-9999999999999999990.00");

    for (const char* text : {"", "-", ".", "1.234", "1,5", "1.2.3", "abc", "1e5", " 1"})
        EXPECT_THROW(centsOf(text), std::invalid_argument) << '"' << text << '"';
}

} // namespace
} // namespace norva::sped
