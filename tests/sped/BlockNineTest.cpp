/*
 * Checks that list9900 turns the registers counted by a RecordWriter into the rows of the closing
 * block. Each test writes a few records, passes a preferred order and compares the resulting
 * register and count pairs, sequence included.
 */
#include "sped/BlockNine.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace norva::sped {
namespace {

std::vector<std::pair<std::string, long long>> pairs(const std::vector<Register9900>& rows)
{
    std::vector<std::pair<std::string, long long>> out;
    for (const auto& row : rows)
        out.emplace_back(row.reg, row.count);
    return out;
}

TEST(BlockNine, ListsTheWrittenRegistersInOrderThenTheBlockNineTotals)
{
    test::TempFolder folder;
    RecordWriter out(folder.file("out.txt"), FieldMode::Verbatim);
    for (const char* reg : {"0000", "0001", "0990", "I001", "I250", "I250", "I250", "9001"})
        out.record(reg, {"x"});
    // 0007, I200 and I990 are in the order but were never written, so they get no row.
    const std::string_view order[] = {"0000", "0001", "0007", "0990", "I001",
                                      "I200", "I250", "I990", "9001"};
    const auto rows = list9900(out, order);
    using Rows = std::vector<std::pair<std::string, long long>>;
    // The 9900 count includes its own rows: six registers written plus 9900, 9990 and 9999 make 9.
    EXPECT_EQ(pairs(rows), (Rows{{"0000", 1},
                                 {"0001", 1},
                                 {"0990", 1},
                                 {"I001", 1},
                                 {"I250", 3},
                                 {"9001", 1},
                                 {"9900", 9},
                                 {"9990", 1},
                                 {"9999", 1}}));
}

TEST(BlockNine, ARegisterMissingFromTheOrderStillGetsItsRow)
{
    test::TempFolder folder;
    RecordWriter out(folder.file("out.txt"), FieldMode::Verbatim);
    for (const char* reg : {"0000", "I157", "I157", "9001"})
        out.record(reg, {"x"});
    // The repeated 0000 yields one row, I157 follows the ordered registers, and 9900 is not listed
    // twice: 3 + 3 = 6.
    const std::string_view order[] = {"0000", "0000", "9001", "9900"};
    using Rows = std::vector<std::pair<std::string, long long>>;
    EXPECT_EQ(pairs(list9900(out, order)),
              (Rows{{"0000", 1}, {"9001", 1}, {"I157", 2}, {"9900", 6}, {"9990", 1}, {"9999", 1}}));
}

} // namespace
} // namespace norva::sped
