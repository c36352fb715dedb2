/*
 * Checks the conversion of dates to eight digits, day first, from numbers and from the server's
 * ISO text.
 */
#include "sped/DateText.h"

#include <gtest/gtest.h>

namespace norva::sped {
namespace {

TEST(DateText, WritesDayMonthAndFourDigitYear)
{
    EXPECT_EQ(dateText(2024, 2, 29), "29022024");
    EXPECT_EQ(dateText(2024, 12, 31), "31122024");
    // Short years are padded to four digits: 5 becomes 0005.
    EXPECT_EQ(dateText(5, 1, 2), "02010005");
}

TEST(DateText, RefusesDaysTheCalendarDoesNotHave)
{
    EXPECT_THROW(dateText(2023, 2, 29), std::invalid_argument);
    // 1900 is divisible by 100 but not by 400, so it had no 29 February; 2000 did.
    EXPECT_THROW(dateText(1900, 2, 29), std::invalid_argument);
    EXPECT_THROW(dateText(2024, 13, 1), std::invalid_argument);
    EXPECT_THROW(dateText(2024, 4, 31), std::invalid_argument);
    EXPECT_THROW(dateText(2024, 1, 0), std::invalid_argument);
    EXPECT_THROW(dateText(10000, 1, 1), std::invalid_argument);
}

TEST(DateText, ConvertsTheServersIsoText)
{
    EXPECT_EQ(dateTextFromIso("2024-01-31"), "31012024");
    EXPECT_EQ(dateTextFromIso("2000-02-29"), "29022000");
    // A midnight time after the date is accepted and dropped.
    EXPECT_EQ(dateTextFromIso("2024-01-31 00:00:00"), "31012024");
    EXPECT_EQ(dateTextFromIso(""), "");
    // The shape must match exactly, and the day must exist.
    for (const char* text : {"2024/01/31", "2024-1-31", "31-01-2024", "abcd-ef-gh", "2023-02-29",
                             "2024-01-31x", "0044-03-15 BC"})
        EXPECT_THROW(dateTextFromIso(text), std::invalid_argument) << text;
}

} // namespace
} // namespace norva::sped
