/*
 * Runs displayText over a table of values, formats and expected texts. In a number mask the comma
 * asks for grouping and the point marks the decimals, while the output uses them the other way
 * round.
 */
#include "platform/ui/DisplayFormat.h"

#include <gtest/gtest.h>

using namespace norva;
using norva::ui::displayText;

namespace {

struct Case
{
    db::Value value;
    QString format;
    QString text;
};

// Parses text instead of taking a double, so a tie such as 999.995 is exact when it is rounded.
db::Value amount(const char* text)
{
    return db::Decimal::parse(text);
}

db::Value moment(int year, int month, int day, int hour, int minute, int second)
{
    return db::DateTime(db::Date(year, month, day), hour, minute, second);
}

TEST(DisplayFormat, WritesEveryKindOfValueInBrazilianNotation)
{
    // Ties round away from zero: 999.995 gives 1.000,00 and -1234567.895 gives -1.234.567,90. An
    // amount that rounds to zero loses its sign, as -0.004 does. Sections after a semicolon serve
    // negative and zero amounts, and % is added without multiplying by 100. In dates mm is the
    // month, but after hh it is the minute.
    const Case cases[] = {
        // amounts with the screens' masks
        {amount("1234.5"), ",0.00", "1.234,50"},
        {amount("1234567.891"), "#,0.00", "1.234.567,89"},
        {amount("-1234567.895"), "###,###,##0.00", "-1.234.567,90"},
        {amount("999.995"), ",0.00", "1.000,00"},
        {amount("0.5"), ",0.00", "0,50"},
        {amount("-0.004"), ",0.00", "0,00"},
        {amount("12.5"), "##,###,##0.00%", "12,50%"},
        {amount("123456789012345678.25"), ",0.00", "123.456.789.012.345.678,25"},
        {amount("1.5"), "0.##", "1,5"},
        {amount("2"), "0.##", "2"},
        {amount("-5"), ",0.00;(,0.00)", "(5,00)"},
        {amount("0"), ",0.00;-,0.00;'zero'", "zero"},
        {amount("1234.5"), "'R$ ',0.00", "R$ 1.234,50"},
        // counts
        {1234, "Total:,0", "Total:1.234"},
        {5, "000", "005"},
        {-1234567, ",0", "-1.234.567"},
        // without a format
        {1234567, "", "1234567"},
        {amount("10.50"), "", "10,5"},
        {amount("-10.00"), "", "-10"},
        // dates and moments
        {db::Date(2024, 3, 5), "", "05/03/2024"},
        {db::Date(2024, 3, 5), "dd/mm/yyyy", "05/03/2024"},
        {db::Date(2024, 3, 5), "d/m/yy", "5/3/24"},
        {db::Date(2024, 3, 5), "mm/yyyy", "03/2024"},
        {moment(2024, 3, 5, 8, 7, 9), "", "05/03/2024 08:07"},
        {moment(2024, 3, 5, 8, 7, 9), "dd/mm/yyyy hh:nn:ss", "05/03/2024 08:07:09"},
        {moment(2024, 3, 5, 18, 7, 9), "hh:mm", "18:07"},
        {moment(2024, 3, 5, 18, 7, 9), "DD/MM/YYYY", "05/03/2024"},
        // the rest
        {"Ação 1", "", "Ação 1"},
        {db::Value(), ",0.00", ""},
        {db::Value(), "dd/mm/yyyy", ""},
        {db::Value::bytes("\x01\x02"), "", ""},
    };
    // EXPECT_EQ doesn't stop the loop, so one run reports every failing row.
    for (const Case& c : cases)
        EXPECT_EQ(displayText(c.value, c.format), c.text)
            << c.value.toText() << " with \"" << c.format.toStdString() << '"';
}

} // namespace
