/*
 * Checks that the SQL expression from ui::displayTextSql makes the database write the same text
 * that ui::displayText writes in the program. A value goes in as a text parameter, is cast to a
 * column type in an inner select, passes through the generated expression and comes back through
 * scalar(). The expected side is computed by displayText on the same value, so the cases pin the
 * agreement of the two and not a particular text.
 */
#include "ModuleTestSupport.h"
#include "platform/ui/DisplayFormat.h"

#include <gtest/gtest.h>

using namespace norva;
using norva::test::ModuleDatabaseTest;

namespace {

struct Case
{
    db::Value value;
    const char* sqlType; // the column's type in the statement
    QString format;
};

db::Value amount(const char* text)
{
    // Parsed from text, so that 999.995 or -0.004 enters as an exact decimal and not as the
    // nearest binary fraction.
    return db::Decimal::parse(text);
}

db::Value moment(int year, int month, int day, int hour, int minute, int second)
{
    return db::DateTime(db::Date(year, month, day), hour, minute, second);
}

class DisplayTextSqlTest : public ModuleDatabaseTest
{
};

// The database writes each value as the grid shows it, so that a search finds what is read.
TEST_F(DisplayTextSqlTest, theDatabaseWritesEachValueAsTheGridShowsIt)
{
    // Some amounts sit on edges: 999.995 lies halfway between 999.99 and 1000.00, where a carry
    // brings in a thousands separator, and -0.004 has no digits left at two decimals, which leaves
    // the sign in question.
    const Case cases[] = {
        {amount("1234.5"), "numeric", ",0.00"},
        {amount("-1234567.895"), "numeric", "###,###,##0.00"},
        {amount("999.995"), "numeric", ",0.00"},
        {amount("0.5"), "numeric", ",0.00"},
        {amount("-0.004"), "numeric", ",0.00"},
        {amount("12.5"), "numeric", "##,###,##0.00%"},
        {amount("1.5"), "numeric", "0.##"},
        {amount("2"), "numeric", "0.##"},
        {amount("0.25"), "numeric", "#.##"},
        {amount("-5"), "numeric", ",0.00;(,0.00)"},
        {amount("0"), "numeric", ",0.00;-,0.00;'zero'"},
        {amount("1234.5"), "numeric", "'R$ ',0.00"},
        {amount("10.50"), "numeric(12,2)", ""},
        {amount("-10.00"), "numeric(12,2)", ""},
        {amount("1234.56"), "numeric(12,2)", ""},
        {amount("200"), "numeric(12,2)", ""},
        {1234, "integer", "Total:,0"},
        {5, "integer", "000"},
        {-1234567, "bigint", ",0"},
        {1234567, "integer", ""},
        {db::Date(2026, 12, 15), "date", ""},
        {db::Date(2024, 3, 5), "date", "d/m/yy"},
        {db::Date(2024, 3, 5), "date", "mm/yyyy"},
        {db::Date(2024, 3, 5), "date", "dddd, d 'de' mmmm 'de' yyyy"},
        {db::Date(2024, 3, 9), "date", "ddd dd-mmm"},
        {moment(2024, 3, 5, 8, 7, 9), "timestamp", ""},
        {moment(2024, 3, 5, 8, 7, 9), "timestamp", "dd/mm/yyyy hh:nn:ss"},
        {moment(2024, 3, 5, 18, 7, 9), "timestamp", "hh:mm"},
        {moment(2024, 3, 5, 18, 7, 9), "timestamp", "c"},
        {moment(2024, 3, 5, 18, 7, 9), "timestamp", "tt \"h\""},
        {"Ação 1", "text", ""},
    };
    for (const Case& c : cases) {
        // The name "v" is the alias that the inner select below gives to the parameter, so the two
        // have to change together.
        const QString expression =
            ui::displayTextSql(QStringLiteral("\"v\""), c.value.type(), c.format);
        const std::string sql = "select " + expression.toStdString() + " from (select CAST($1 AS " +
                                c.sqlType + ") as \"v\") as t";
        SCOPED_TRACE(c.value.toText() + " with \"" + c.format.toStdString() + "\": " + sql);
        // The CAST gives the text its column type first: as numeric(12,2), 200 reaches the
        // expression as 200.00.
        EXPECT_EQ(QString::fromStdString(scalar(sql, {c.value.toText()})),
                  ui::displayText(c.value, c.format));
    }
}

TEST_F(DisplayTextSqlTest, aNullStaysNull)
{
    for (const db::ValueType type :
         {db::ValueType::Decimal, db::ValueType::Date, db::ValueType::DateTime}) {
        // Only Decimal reads a numeric null; Date and DateTime both read a timestamp null.
        const std::string sql =
            "select " + ui::displayTextSql(QStringLiteral("v"), type).toStdString() +
            " from (select CAST(null AS " +
            (type == db::ValueType::Decimal ? "numeric" : "timestamp") + ") as v) as t";
        // A null result arrives from scalar() as "<null>", so an expression that turned null into
        // an empty text would fail here.
        EXPECT_EQ(scalar(sql), "<null>") << sql;
    }
}

} // namespace
