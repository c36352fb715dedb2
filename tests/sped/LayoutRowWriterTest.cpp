/*
 * Turns rows of values into barred register lines in a temporary file and compares the bytes, or
 * the message of the LayoutMismatch raised instead. A row goes from LayoutRowWriter, which checks
 * and formats each value by the field's kind in the layout, to a RecordWriter that puts the line
 * in the file. Typed values go through write, plain texts through writeTexts. The RecordWriter has
 * to be closed before the file is read back, since lines may still be waiting in memory.
 */
#include "sped/LayoutRowWriter.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <vector>

namespace norva::sped {
namespace {

using test::readBytes;
using test::TempFolder;

// I200 of ECD layout 9: NUM_LCTO text, DT_LCTO date, VL_LCTO decimal, IND_LCTO text,
// DT_LCTO_EXT date.
std::string written(const std::vector<FieldValue>& values)
{
    // Declared before the writer, so it is destroyed after it, also when write throws on a refused
    // row.
    TempFolder folder;
    const std::string path = folder.file("out.txt");
    RecordWriter out(path, FieldMode::Verbatim);
    LayoutRowWriter(out, LayoutTables::ecdLayout9(), "I200").write(values);
    out.close();
    return readBytes(path);
}

FieldValue text(std::string_view value)
{
    return FieldValue::text(value);
}

// Numbers lose trailing zeros and take a decimal comma, so "1500.50" gives 1500,5 and "0.250"
// gives 0,25. A text that already has the comma is not reformatted: "-1500,50" keeps its last
// zero. Typed dates come out day first and padded, so 2022, 1, 5 gives 05012022.
TEST(LayoutRowWriter, WritesEachFieldInItsLayoutKind)
{
    const struct
    {
        const char* name;
        std::vector<FieldValue> values;
        const char* line;
    } cases[] = {
        {"query texts; a decimal in the general format",
         {text("7"), text("31122022"), text("1500.50"), text("D"), text("")},
         "|I200|7|31122022|1500,5|D||\r\n"},
        {"a number already in the file's form stays as it is",
         {text("7"), text("31122022"), text("-1500,50"), text("D"), text("")},
         "|I200|7|31122022|-1500,50|D||\r\n"},
        {"blanks stay blanks in every kind",
         {text(" "), text(" "), text(" "), text(" "), text(" ")},
         "|I200| | | | | |\r\n"},
        {"a typed number and typed dates are put in the file's form",
         {text("7"), FieldValue::date(2022, 1, 5), FieldValue::number("0.250"), text("X"),
          FieldValue::date(2023, 2, 28)},
         "|I200|7|05012022|0,25|X|28022023|\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.values), c.line) << c.name;
}

// Three kinds of refusal are covered: a wrong number of values, a typed value of the wrong kind
// for its field, and a text that cannot be read as the field's kind. An empty last value still
// counts, so the row with one extra empty text has 6 values for 5 fields.
TEST(LayoutRowWriter, RefusesARowThatDoesNotFitTheLayoutNamingRegisterAndField)
{
    const struct
    {
        const char* name;
        std::vector<FieldValue> values;
        const char* message;
    } cases[] = {
        {"a short row",
         {text("7"), text("31122022"), text("1"), text("D")},
         "register I200: 4 values for 5 fields"},
        {"a long row",
         {text("7"), text("31122022"), text("1"), text("D"), text(""), text("")},
         "register I200: 6 values for 5 fields"},
        {"a number in a text field",
         {FieldValue::number("7"), text("31122022"), text("1"), text("D"), text("")},
         "register I200, field NUM_LCTO (text): a number given"},
        {"a date in a number field",
         {text("7"), text("31122022"), FieldValue::date(2022, 12, 31), text("D"), text("")},
         "register I200, field VL_LCTO (decimal): a date given"},
        {"a number in a date field",
         {text("7"), FieldValue::number("31122022"), text("1"), text("D"), text("")},
         "register I200, field DT_LCTO (date): a number given"},
        {"a text that is no number in a number field",
         {text("7"), text("31122022"), text("12a"), text("D"), text("")},
         "register I200, field VL_LCTO (decimal): \"12a\" is no number"},
        {"a date text in another form",
         {text("7"), text("2022-12-31"), text("1"), text("D"), text("")},
         "register I200, field DT_LCTO (date): \"2022-12-31\" is no DDMMYYYY date"},
    };
    for (const auto& c : cases) {
        try {
            written(c.values);
            // Adds a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << " was written";
        } catch (const LayoutMismatch& mismatch) {
            // Converted to a string so that the texts are compared and not two pointers.
            EXPECT_EQ(std::string(mismatch.what()), c.message) << c.name;
        }
    }
}

// A standard history's code keeps the system's "#39#39" for a bar, in the table of histories
// and in the items that name it; a bar in any other text is written '/' and counted.
TEST(LayoutRowWriter, WritesBarsOfHistoryCodesAsTheSystemDoesAndOtherBarsAsSlashes)
{
    const struct
    {
        const char* name;
        const char* reg;
        std::vector<std::string_view> values;
        const char* line;
        // Bars written as '/'; those that become "#39#39" are not counted. In the I250 case "|A|B"
        // adds nothing and "NF 1|2|3" adds 2, while in I050 the account code and the name add one
        // each.
        long long bars;
    } cases[] = {
        {"a history's code and description",
         "I075",
         {"FX|02", "AJUSTE|RECLASSIFICACAO"},
         "|I075|FX#39#3902|AJUSTE/RECLASSIFICACAO|",
         1},
        {"an item's history code, its history and several bars",
         "I250",
         {"1.01", "", "10.00", "D", "", "|A|B", "NF 1|2|3", ""},
         "|I250|1.01||10|D||#39#39A#39#39B|NF 1/2/3||",
         2},
        {"an account's name",
         "I050",
         {"01012022", "01", "A", "4", "1.01|1", "1.01", "CAIXA | BANCOS"},
         "|I050|01012022|01|A|4|1.01/1|1.01|CAIXA / BANCOS|",
         2},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("out.txt");
        RecordWriter out(path, FieldMode::Verbatim);
        // The code "FX|02" becomes "FX#39#3902": the final 02 belongs to the code, not to the mark
        // that replaces the bar.
        LayoutRowWriter(out, LayoutTables::ecdLayout9(), c.reg).writeTexts(c.values);
        out.close();
        // The expected lines in the table leave out the line end, so it is added here.
        EXPECT_EQ(readBytes(path), std::string(c.line) + "\r\n") << c.name;
        EXPECT_EQ(out.replacements().bars, c.bars) << c.name;
    }
}

TEST(LayoutRowWriter, AnIntegerFieldTakesWholeNumbersOnly)
{
    TempFolder folder;
    RecordWriter out(folder.file("out.txt"), FieldMode::Verbatim);
    // I550 has no fixed fields in the layout, so the field types are handed over directly and no
    // table is consulted.
    LayoutRowWriter ledger(out, "I550", {FieldRule::Type::Integer});
    const std::string_view whole[] = {"-12"};
    ledger.writeTexts(whole);
    const std::string_view decimal[] = {"1.5"};
    // The type is checked on each row: the same writer has just accepted "-12", sign included.
    EXPECT_THROW(ledger.writeTexts(decimal), LayoutMismatch);
}

TEST(LayoutRowWriter, ARegisterWithoutFixedFieldsNeedsTheFieldsGiven)
{
    TempFolder folder;
    RecordWriter out(folder.file("out.txt"), FieldMode::Verbatim);
    // The refusal comes from the constructor, before a row is offered, so a caller learns of the
    // missing field list at once.
    EXPECT_THROW(LayoutRowWriter(out, LayoutTables::ecdLayout9(), "I550"), LayoutMismatch);
    EXPECT_THROW(LayoutRowWriter(out, LayoutTables::ecdLayout9(), "X999"), LayoutMismatch);
}

} // namespace
} // namespace norva::sped
