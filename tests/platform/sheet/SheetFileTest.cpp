/*
 * Checks that sheetFormatOf goes by a path's last extension, whatever its case, and gives nullopt
 * for another extension or none: "grid.xlsx.bak" is not a spreadsheet.
 */
#include "platform/sheet/SheetFile.h"

#include <gtest/gtest.h>

using namespace norva::sheet;

namespace {

TEST(SheetFormatOfPath, FollowsTheExtensionInAnyCaseAndKnowsNoOther)
{
    const struct
    {
        const char* path;
        std::optional<SheetFormat> expected;
    } cases[] = {
        {"/tmp/grid.xlsx", SheetFormat::Xlsx}, {"/tmp/grid.XLSX", SheetFormat::Xlsx},
        {"/tmp/grid.xls", SheetFormat::Xls},   {"C:/dados/Grid.Xls", SheetFormat::Xls},
        {"/tmp/grid.csv", std::nullopt},       {"/tmp/grid.Null", std::nullopt},
        {"/tmp/grid", std::nullopt},           {"/tmp/grid.xlsx.bak", std::nullopt},
    };
    // The path is printed on failure because the cases share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(sheetFormatOf(c.path), c.expected) << c.path;
}

} // namespace
