/*
 * Checks how grid texts are loaded from a file of bracketed language sections with key=value
 * lines. GridLocalizer::load reports success as a bool and puts the texts into GridTexts, whose
 * static state the whole process shares. Most files are written into a temporary directory, while
 * one test has to place its file beside the running program. The last test checks that the keys
 * and the text ids lead back to each other.
 */
#include "platform/ui/GridLocalizer.h"

#include "platform/ui/GridTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace norva::ui;

namespace {

class GridLocalizerTest : public testing::Test
{
protected:
    // Resetting both before and after keeps loaded texts out of the next test and out of other
    // suites in this process.
    GridLocalizerTest() { GridTexts::reset(); }
    ~GridLocalizerTest() override { GridTexts::reset(); }

    QString write(const QString& name, const QByteArray& content) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when the local QFile goes out of scope, so the content is on disk
        // before the caller loads the path.
        file.write(content);
        return path;
    }

    QTemporaryDir m_dir;
};

// The second section carries the variations the reader must accept: a key in other letter case,
// spaces around the equals sign, a quoted value, a # comment and an unknown key. The third section
// must not win, or Count would read "Registros (es)".
const QByteArray twoLanguages = "; grid texts\n"
                                "[1033]\n"
                                "NoData=<No data to display>\n"
                                "Count=Count\n"
                                "\n"
                                "[1046]\n"
                                "noData = \"<Nenhum registro>\"\n"
                                "Count=Registros\n"
                                "# Sum is left as built in\n"
                                "Unknown=ignored\n"
                                "[3082]\n"
                                "Count=Registros (es)\n";

TEST_F(GridLocalizerTest, TakesTheTextsOfTheSecondLanguageTheFileLists)
{
    ASSERT_TRUE(GridLocalizer::load(write("grid.ini", twoLanguages)));

    EXPECT_EQ(GridTexts::text(GridText::NoData), "<Nenhum registro>");
    EXPECT_EQ(GridTexts::text(GridText::Count), "Registros");
    // The chosen section has no line for Sum, so the built-in text stays.
    EXPECT_EQ(GridTexts::text(GridText::Sum), "Sum");
}

TEST_F(GridLocalizerTest, ReadsAFileInTheWindowsCodePage)
{
    // The bytes e3, e1 and 96 are ã, á and an en dash in Windows-1252. They do not form valid
    // UTF-8 here, and in Latin-1 the byte 96 would be a control character.
    const QByteArray latin = "[1033]\nNoData=x\n[1046]\nNoData=N\xe3o h\xe1 dados \x96 grade\n";
    ASSERT_TRUE(GridLocalizer::load(write("grid.ini", latin)));
    EXPECT_EQ(GridTexts::text(GridText::NoData), QString::fromUtf8("Não há dados – grade"));
}

TEST_F(GridLocalizerTest, AMissingFileOrLanguageChangesNothing)
{
    EXPECT_FALSE(GridLocalizer::load(m_dir.filePath("none.ini")));
    // The language is taken by position, so a single section is not enough, even though it is the
    // one the other files list second.
    EXPECT_FALSE(GridLocalizer::load(write("one.ini", "[1046]\nCount=Registros\n")));
    EXPECT_FALSE(GridLocalizer::load(write("empty.ini", "")));
    // A directory exists as a path but cannot be read as a file.
    EXPECT_FALSE(GridLocalizer::load(m_dir.path()));

    EXPECT_EQ(GridTexts::text(GridText::Count), "Count");
    EXPECT_EQ(GridTexts::text(GridText::NoData), "<No data to display>");
}

TEST_F(GridLocalizerTest, LooksBesideTheRunningProgramAndIgnoresItsAbsence)
{
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(GridLocalizer::fileName);
    // Removes a file that an interrupted run may have left, which would make the first load
    // succeed.
    QFile::remove(path);
    EXPECT_FALSE(GridLocalizer::loadFromApplicationFolder());
    EXPECT_EQ(GridTexts::text(GridText::Count), "Count");

    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(twoLanguages);
    }
    // The result is kept so that the file is gone before anything is checked.
    const bool loaded = GridLocalizer::loadFromApplicationFolder();
    QFile::remove(path);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(GridTexts::text(GridText::Count), "Registros");
}

TEST(GridTextKeys, NameEveryTextAndAreFoundInAnyCase)
{
    // Clear serves as the last id, so a text added after it is covered only if this bound moves.
    for (int i = 0; i <= static_cast<int>(GridText::Clear); ++i) {
        const auto id = static_cast<GridText>(i);
        EXPECT_EQ(GridTexts::fromKey(GridTexts::key(id)), id);
        EXPECT_EQ(GridTexts::fromKey(GridTexts::key(id).toUpper()), id);
    }
    EXPECT_EQ(GridTexts::fromKey("NoSuchText"), std::nullopt);
}

} // namespace
