#include "sped/PlaceholderPass.h"

#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace norva::sped {
namespace {

using test::readBytes;
using test::TempFolder;

TEST(PlaceholderPass, TheTemporaryNameMarksTheFirstTxtOfTheFileName)
{
    const struct
    {
        const char* target;
        const char* temporary;
    } cases[] = {
        {"/a/ECD.txt", "/a/ECD_BKP.txt"},
        {"/a.txt/ECD.txt.txt", "/a.txt/ECD_BKP.txt.txt"},
        {"/a/ECD.TXT", "/a/ECD.TXT_BKP.txt"},
        {"ECD", "ECD_BKP.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(temporaryName(c.target), c.temporary) << c.target;
}

TEST(PlaceholderPass, ReplacesTheFirstOccurrenceOnEachPlaceholdersLineOnly)
{
    TempFolder folder;
    const std::string temporary = folder.write("F_BKP.txt", "|A|TOTAL|TOTAL|\r\n"
                                                            "|B|TOTAL|\r\n"
                                                            "|C|PARTE|\r\n");
    const std::string target = folder.file("F.txt");
    const Placeholder placeholders[] = {{1, "TOTAL", "30"}, {3, "PARTE", "7"}, {9, "X", "1"}};
    ASSERT_EQ(fillPlaceholders(temporary, target, placeholders), nullptr);
    EXPECT_EQ(readBytes(target), "|A|30|TOTAL|\r\n"
                                 "|B|TOTAL|\r\n"
                                 "|C|7|\r\n");
    // Only the target is left.
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(PlaceholderPass, AMissingTemporaryFileFailsAndLeavesNoTarget)
{
    TempFolder folder;
    const Placeholder placeholders[] = {{1, "TOTAL", "30"}};
    // The failure comes back as it was raised, for the user to be told.
    EXPECT_NE(fillPlaceholders(folder.file("F_BKP.txt"), folder.file("F.txt"), placeholders),
              nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.file("F.txt")));
}

} // namespace
} // namespace norva::sped
