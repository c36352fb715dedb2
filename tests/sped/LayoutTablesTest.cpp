/*
 * Checks the CSV reader and the register rules of the two layouts, ECD 9 and ECF 9, against known
 * values. Each layout is reached through a function that returns a shared table; find then gives a
 * register's rule, with its fields, parent, level and limits, or null for an unknown register. The
 * expected values pin facts that are derived or corrected on loading, so a change to the tables or
 * to the way they are read shows up here.
 */
#include "sped/LayoutTables.h"

#include "sped/CsvTable.h"

#include <gtest/gtest.h>

namespace norva::sped {
namespace {

TEST(CsvTable, ReadsQuotedFieldsWithCommasQuotesAndLineBreaks)
{
    // The first row names the columns and is not among the rows. Line ends may be CRLF or LF, and
    // the last row needs none. Inside quotes a comma or line break is data and a doubled quote
    // stands for one quote.
    const CsvTable table = CsvTable::parse("\"a\",\"b\",c\r\n"
                                           "\"1, 2\",\"say \"\"hi\"\"\",plain\r\n"
                                           "\"two\nlines\",,\"\"\n"
                                           "last,row,end");
    // Stops the test on a wrong count, because the rows are indexed next.
    ASSERT_EQ(table.rows().size(), 3u);
    EXPECT_EQ(table.rows()[0], (std::vector<std::string>{"1, 2", "say \"hi\"", "plain"}));
    EXPECT_EQ(table.rows()[1], (std::vector<std::string>{"two\nlines", "", ""}));
    EXPECT_EQ(table.cell(table.rows()[2], "c"), "end");
    // An unknown column reads as an empty text, the same result as an empty cell.
    EXPECT_EQ(table.cell(table.rows()[2], "missing"), "");
    // Columns are counted from zero, so the second one is 1.
    EXPECT_EQ(table.column("b"), 1);
}

TEST(LayoutTables, EcdLayout9HasTheFileFieldsWithoutFunctionalCurrency)
{
    const LayoutTables& ecd = LayoutTables::ecdLayout9();
    EXPECT_EQ(ecd.blockOrder(), "0CIJK9");
    const struct
    {
        const char* reg;
        std::size_t fields;
    } counts[] = {{"0000", 22}, {"I155", 8},  {"I200", 5}, {"I250", 8}, {"I310", 4}, {"I355", 4},
                  {"J100", 11}, {"J150", 12}, {"J801", 6}, {"9900", 2}, {"9999", 1}};
    for (const auto& c : counts) {
        // Must stop the test when the register is absent, since the next check dereferences the
        // pointer.
        ASSERT_NE(ecd.find(c.reg), nullptr) << c.reg;
        EXPECT_EQ(ecd.find(c.reg)->fields.size(), c.fields) << c.reg;
    }
    // The number of fields of I550 is not fixed by the layout but comes from the I510 register,
    // which is why a row writer for it has to be given its fields.
    EXPECT_EQ(ecd.find("I550")->fieldCount, RegisterRule::FieldCount::FromI510);
    EXPECT_TRUE(ecd.find("J801")->endsWithMarker);
    EXPECT_EQ(ecd.find("XXXX"), nullptr);
}

TEST(LayoutTables, DerivesParentsAndLimitsFromTheOfficialOrder)
{
    const LayoutTables& ecd = LayoutTables::ecdLayout9();
    const struct
    {
        const char* reg;
        const char* parent;
        // Most allowed under one parent, where 0 stands for no numeric limit: I150 may stand 12
        // times under I010, while I250 under I200 is unbounded. The empty parent of 9999 marks a
        // register that stands under no other.
        long long maximum;
    } cases[] = {{"0001", "0000", 1},
                 {"I010", "I001", 1},
                 {"I030", "I010", 1},
                 {"I050", "I010", 0},
                 {"I051", "I050", 0},
                 {"I150", "I010", 12},
                 {"I250", "I200", 0},
                 {"J930", "J900", 0},
                 {"K315", "K310", 0},
                 {"9900", "9001", 0},
                 {"9999", "", 1},
                 // Levels the extraction misread, as the manual gives them.
                 {"J801", "J001", 1},
                 {"K200", "K030", 0},
                 {"K210", "K200", 0},
                 {"C650", "C600", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ecd.find(c.reg)->parent, c.parent) << c.reg;
        EXPECT_EQ(ecd.find(c.reg)->maxPerParent, c.maximum) << c.reg;
    }
}

// The fewest of a register under its parent, from the same column: "[1;N]" asks for one, a
// condition ("Se J050.IND_CTA = ...") for none the tables can hold it to.
TEST(LayoutTables, ReadsTheFewestUnderEachParent)
{
    const LayoutTables& ecf = LayoutTables::ecfLayout9();
    const std::pair<const char*, long long> cases[] = {
        {"0010", 1}, {"0930", 1}, {"J001", 1}, {"J050", 0}, {"J051", 0}, {"K030", 0}, {"9900", 1}};
    for (const auto& [reg, minimum] : cases)
        EXPECT_EQ(ecf.find(reg)->minPerParent, minimum) << reg;
}

TEST(LayoutTables, ReadsFieldTypesAndValueLists)
{
    const RegisterRule& r0000 = *LayoutTables::ecdLayout9().find("0000");
    // Looked up by name, so the check does not depend on the field's position; the cast gives the
    // index type the vector expects.
    const FieldRule& planRef =
        r0000.fields[static_cast<std::size_t>(r0000.fieldIndex("COD_PLAN_REF"))];
    // The comparison covers order as well as content, and codes are kept as texts, so "10" follows
    // "9" and not "1".
    EXPECT_EQ(planRef.values,
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    const FieldRule& cnpj = r0000.fields[static_cast<std::size_t>(r0000.fieldIndex("CNPJ"))];
    EXPECT_TRUE(cnpj.digitsOnly);
    EXPECT_EQ(cnpj.maxLength, 14);
    const RegisterRule& i250 = *LayoutTables::ecdLayout9().find("I250");
    // Fields are indexed from zero without the register's own name, so 2 is the third value of a
    // row.
    const FieldRule& value = i250.fields[2];
    EXPECT_EQ(value.code, "VL_DC");
    EXPECT_EQ(value.type, FieldRule::Type::Decimal);
    EXPECT_EQ(value.decimals, 2);
    EXPECT_FALSE(value.signedNumber);

    // Codes the list lost but the manual's description names; a number that is no code of
    // the list's length stays out.
    const RegisterRule& i200 = *LayoutTables::ecdLayout9().find("I200");
    EXPECT_EQ(i200.fields[3].values, (std::vector<std::string>{"N", "E", "X"}));
    const FieldRule& consolidated =
        r0000.fields[static_cast<std::size_t>(r0000.fieldIndex("IND_ESC_CONS"))];
    EXPECT_EQ(consolidated.values, (std::vector<std::string>{"S", "N"}));
    const RegisterRule& r0020 = *LayoutTables::ecfLayout9().find("0020");
    // The list has a gap: "2" is no code of this field, so the values cannot be treated as a range
    // from 1 to 6.
    EXPECT_EQ(r0020.fields[0].values, (std::vector<std::string>{"1", "3", "4", "5", "6"}));

    const RegisterRule& r0010 = *LayoutTables::ecfLayout9().find("0010");
    const FieldRule& periods =
        r0010.fields[static_cast<std::size_t>(r0010.fieldIndex("FORMA_TRIB_PER"))];
    EXPECT_TRUE(periods.valuesPerCharacter);
}

TEST(LayoutTables, EcfLayout9IsCorrectedWhereTheExtractionFailed)
{
    const LayoutTables& ecf = LayoutTables::ecfLayout9();
    EXPECT_EQ(ecf.blockOrder(), "0CEJKLMNPQTUVWXY9");
    // Guards the dereference on the next line.
    ASSERT_NE(ecf.find("9990"), nullptr);
    EXPECT_EQ(ecf.find("9990")->fields.size(), 1u);
    EXPECT_EQ(ecf.find("9999")->level, 0);
    // The same register has 2 fields in the ECD layout, so a rule from one layout cannot stand in
    // for the other.
    EXPECT_EQ(ecf.find("9900")->fields.size(), 4u);
    EXPECT_EQ(ecf.find("0020")->fields.size(), 29u);
    EXPECT_TRUE(ecf.find("M300")->fields[4].signedNumber);
}

} // namespace
} // namespace norva::sped
