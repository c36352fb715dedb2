#include "sped/FileBeside.h"

#include "TempFolder.h"
#include "sped/RecordWriter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace norva::sped {
namespace {

using test::readBytes;
using test::TempFolder;

// The tag and the unique part go before the first ".txt" of the file's own name.
TEST(FileBeside, IsNamedFromTheTargetsFileNameAndLeavesItsFoldersAlone)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "dados.txt");
    const struct
    {
        const char* target;
        const char* name; // the expected file name, X for each random character
    } cases[] = {
        {"ECD.txt", "ECD_BKP_XXXXXX.txt"},
        {"livro.txt.txt", "livro_BKP_XXXXXX.txt.txt"},
        {"ECD.TXT", "ECD.TXT_BKP_XXXXXX.txt"},
        {"dados.txt/ECD.txt", "dados.txt/ECD_BKP_XXXXXX.txt"},
        {"ECD", "ECD_BKP_XXXXXX.txt"},
    };
    for (const auto& c : cases) {
        const CreatedFile created = createBeside(folder.file(c.target), "_BKP");
        std::string pattern = std::regex_replace(std::string(c.name), std::regex("\\."), "\\.");
        pattern = std::regex_replace(pattern, std::regex("XXXXXX"), "[A-Za-z0-9]{6}");
        const std::string relative =
            std::filesystem::relative(created.path, folder.path()).string();
        EXPECT_TRUE(std::regex_match(relative, std::regex(pattern))) << c.target << " " << relative;
        EXPECT_TRUE(std::filesystem::exists(created.path));
    }
}

TEST(FileBeside, NeverReusesANameAndNeverWritesThroughALinkOrAnExistingFile)
{
    TempFolder folder;
    const std::string target = folder.file("ECD.txt");
    const std::string victim = folder.write("alheio.txt", "de outro usuario");
    // Every name the first hundred files take is then planted with a link to the victim, and
    // the files themselves are kept: new files must find other names.
    std::set<std::string> taken;
    for (int k = 0; k < 100; ++k) {
        CreatedFile created = createBeside(target, "_BKP");
        ASSERT_TRUE(taken.insert(created.path).second) << created.path;
        created.file.reset();
        if (k % 2 == 0) {
            std::filesystem::remove(created.path);
            std::filesystem::create_symlink(victim, created.path);
        }
    }
    for (int k = 0; k < 20; ++k) {
        CreatedFile created = createBeside(target, "_BKP");
        EXPECT_FALSE(taken.count(created.path)) << created.path;
        std::fputs("novo", created.file.get());
    }
    EXPECT_EQ(readBytes(victim), "de outro usuario");
}

TEST(FileBeside, AFolderThatCannotBeWrittenIsAFileError)
{
    TempFolder folder;
    try {
        createBeside(folder.file("nao existe/ECD.txt"), "_BKP");
        FAIL() << "a file was created in a folder that does not exist";
    } catch (const SpedFileError& error) {
        EXPECT_EQ(error.operation(), SpedFileError::Operation::Create);
        EXPECT_EQ(error.error(), ENOENT);
    }
}

} // namespace
} // namespace norva::sped
