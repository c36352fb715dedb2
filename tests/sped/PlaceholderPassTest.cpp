/*
 * Runs fillPlaceholders on real files and compares the bytes and the names left in the folder. A
 * placeholder holds a line number counted from 1, the text to find there and its replacement. The
 * filled copy goes to the target and the temporary file is removed. Success comes back as null and
 * a failure as a value that is not null, so callers must look at the result.
 */
#include "sped/PlaceholderPass.h"

#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace norva::sped {
namespace {

using test::readBytes;
using test::TempFolder;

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

TEST(PlaceholderPass, AMissingTemporaryFileFailsAndLeavesNothingBehind)
{
    TempFolder folder;
    const Placeholder placeholders[] = {{1, "TOTAL", "30"}};
    // The failure comes back as it was raised, for the user to be told.
    EXPECT_NE(fillPlaceholders(folder.file("F_BKP.txt"), folder.file("F.txt"), placeholders),
              nullptr);
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

// A link planted at the target's name is replaced by the file, never written through.
TEST(PlaceholderPass, ALinkAtTheTargetIsReplacedNotFollowed)
{
    TempFolder folder;
    const std::string victim = folder.write("alheio.txt", "de outro usuario");
    const std::string target = folder.file("F.txt");
    // The link is the second argument, so opening F.txt for plain writing would overwrite
    // alheio.txt.
    std::filesystem::create_symlink(victim, target);
    const std::string temporary = folder.write("F_BKP_abcdef.txt", "|A|TOTAL|\r\n");
    const Placeholder placeholders[] = {{1, "TOTAL", "1"}};
    ASSERT_EQ(fillPlaceholders(temporary, target, placeholders), nullptr);
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(readBytes(target), "|A|1|\r\n");
    EXPECT_EQ(readBytes(victim), "de outro usuario");
}

} // namespace
} // namespace norva::sped
