/*
 * Checks how excelFormat turns a grid column's display format into a spreadsheet number format.
 * Each case pairs a column (caption, kind, grid format) with the expected text, and a single
 * parameterised test compares the two, so a further rule needs only another row in the table.
 */
#include "platform/sheet/ExcelFormat.h"

#include <gtest/gtest.h>

using namespace norva::sheet;

namespace {

struct FormatCase
{
    Column column;
    std::string expected;
};

class ExcelFormatOfColumn : public testing::TestWithParam<FormatCase>
{
};

TEST_P(ExcelFormatOfColumn, TranslatesTheGridFormatToTheSpreadsheetOne)
{
    EXPECT_EQ(excelFormat(GetParam().column), GetParam().expected);
}

// An empty format falls back on the kind: Money gives "#,##0.00", Number "General" and Date
// "dd/mm/yyyy". Text stays "General" even with ",0.00". Literal text comes out in double quotes,
// and the minutes nn become mm.
INSTANTIATE_TEST_SUITE_P(
    GridFormats, ExcelFormatOfColumn,
    testing::Values(
        FormatCase{{"Valor", ColumnKind::Money, ",0.00"}, "#,##0.00"},
        FormatCase{{"Valor", ColumnKind::Money, "###,###,##0.00"}, "#,##0.00"},
        FormatCase{{"Valor", ColumnKind::Money, ""}, "#,##0.00"},
        FormatCase{{"Total", ColumnKind::Number, "Total:,0"}, "\"Total:\"#,##0"},
        FormatCase{{"Taxa", ColumnKind::Number, "0.0000"}, "0.0000"},
        FormatCase{{"Itens", ColumnKind::Number, ",00"}, "#,#00"},
        FormatCase{{"Saldo", ColumnKind::Money, ",0.00;(,0.00)"}, "#,##0.00;\"(\"#,##0.00\")\""},
        FormatCase{{"Saldo", ColumnKind::Money, ",0.00 'D';,0.00 'C'"},
                   "#,##0.00\" D\";#,##0.00\" C\""},
        FormatCase{{"Código", ColumnKind::Number, ""}, "General"},
        FormatCase{{"Nome", ColumnKind::Text, ",0.00"}, "General"},
        FormatCase{{"Data", ColumnKind::Date, ""}, "dd/mm/yyyy"},
        FormatCase{{"Data", ColumnKind::Date, "dd/mm/yyyy"}, "dd/mm/yyyy"},
        FormatCase{{"Geração", ColumnKind::Date, "dd/mm/yyyy hh:nn:ss"}, "dd/mm/yyyy hh:mm:ss"},
        FormatCase{{"Mês", ColumnKind::Date, "mm/yyyy"}, "mm/yyyy"}));

} // namespace
