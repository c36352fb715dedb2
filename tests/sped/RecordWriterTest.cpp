/*
 * Writes registers through RecordWriter and checks the bytes on disk, the counters and the errors.
 * A record call joins the fields with bars after cleaning them, while rawRecord takes a ready-made
 * body and changes nothing in it but the encoding. Both feed the same counters by register, by
 * block and in all. Lines gather in memory and reach the file in chunks, on flush or on close, so
 * a disk error can surface in any of these calls, and a file is complete only after close.
 */
#include "sped/RecordWriter.h"

#include "TempFolder.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace norva::sped {
namespace {

using test::readBytes;
using test::TempFolder;

TEST(RecordWriter, WritesBarredLinesWithCrLf)
{
    TempFolder folder;
    const std::string path = folder.file("out.txt");
    RecordWriter out(path, FieldMode::Verbatim);
    out.record("0001", {"0"});
    // An empty field and a blank one stay distinct: the first gives two bars side by side, the
    // second keeps its blank between them.
    out.record("I250", {"1.1", "", "1500,5", "D", " ", "a|b"});
    // With no fields the line is just the register between two bars.
    out.record("9001", std::span<const std::string_view>());
    out.close();
    EXPECT_EQ(readBytes(path), "|0001|0|\r\n"
                               "|I250|1.1||1500,5|D| |a/b|\r\n"
                               "|9001|\r\n");
}

// Verbatim keeps blanks, but a tab is no text a line may hold: it becomes a blank too.
TEST(RecordWriter, VerbatimKeepsBlanksAndTrimmedRemovesThem)
{
    TempFolder folder;
    const std::string_view fields[] = {"  EMPRESA  ", " ", "\t7\t", ""};
    // Both modes use the same path, as a new writer replaces the file. Trimming turns the lone
    // blank into an empty field, and the tabs around 7, already blanks by then or not, go as well.
    for (const auto mode : {FieldMode::Verbatim, FieldMode::Trimmed}) {
        const std::string path = folder.file("out.txt");
        RecordWriter out(path, mode);
        out.record("0000", fields);
        out.close();
        EXPECT_EQ(readBytes(path), mode == FieldMode::Verbatim ? "|0000|  EMPRESA  | | 7 ||\r\n"
                                                               : "|0000|EMPRESA||7||\r\n");
    }
}

// A memo typed by a user may hold tabs and line breaks; no control character may reach the file.
TEST(RecordWriter, ControlCharactersInsideAFieldBecomeBlanksButARawRecordKeepsThem)
{
    TempFolder folder;
    const std::string path = folder.file("out.txt");
    RecordWriter out(path, FieldMode::Verbatim);
    // Each control character becomes one blank, so a CRLF leaves two and the field keeps its
    // length.
    out.record("I250", {"linha 1\r\nlinha 2", "a\rb\nc\td\x01"});
    // The writer adds the register with its bars in front and the line end behind; the body brings
    // its own inner bars and the closing one.
    out.rawRecord("J801", "001|termo.rtf|001||{\\rtf1 um\r\ndois\r\n|J801FIM|");
    out.close();
    EXPECT_EQ(readBytes(path), "|I250|linha 1  linha 2|a b c d |\r\n"
                               "|J801|001|termo.rtf|001||{\\rtf1 um\r\ndois\r\n|J801FIM|\r\n");
    EXPECT_EQ(out.count("J801"), 1);
    // A raw record counts as one line here, however many line breaks it holds. The document
    // spreads over three lines of the file, which with the I250 line makes the 4 physical ones.
    EXPECT_EQ(out.totalLines(), 2);
    EXPECT_EQ(out.physicalLines(), 4); // the document's two lines stand in the file too
}

// A bar inside a field would split it in two and shift every field after it.
TEST(RecordWriter, BarsInsideAFieldBecomeSlashesAndAreCountedButARawRecordKeepsThem)
{
    const struct
    {
        const char* name;
        std::vector<std::string_view> fields;
        const char* line;
        // Each bar counts, not each field: "|A||B|" has four and "C|" one, which gives 5. The bars
        // of the raw record that follows add nothing.
        long long bars;
    } cases[] = {
        {"one bar in a text",
         {"AJUSTE|RECLASSIFICACAO", "7"},
         "|I075|AJUSTE/RECLASSIFICACAO|7|",
         1},
        {"several bars, in several fields and at the ends",
         {"|A||B|", "x", "C|"},
         "|I075|/A//B/|x|C/|",
         5},
        {"a field that is only a bar", {"|"}, "|I075|/|", 1},
        {"no bar", {"A/B", ""}, "|I075|A/B||", 0},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("out.txt");
        RecordWriter out(path, FieldMode::Verbatim);
        out.record("I075", c.fields);
        out.rawRecord("J801", "001|a|b|J801FIM|");
        out.close();
        EXPECT_EQ(readBytes(path), std::string(c.line) + "\r\n|J801|001|a|b|J801FIM|\r\n")
            << c.name;
        EXPECT_EQ(out.replacements().bars, c.bars) << c.name;
        EXPECT_EQ(out.replacements().approximated + out.replacements().unknown, 0) << c.name;
    }
}

TEST(RecordWriter, CountsLinesPerRegisterPerBlockAndInAll)
{
    TempFolder folder;
    RecordWriter out(folder.file("out.txt"), FieldMode::Verbatim);
    out.record("0000", {"LECD"});
    out.record("0001", {"0"});
    for (int i = 0; i < 3; ++i) {
        out.record("I200", {"1"});
        out.record("I250", {"1"});
        out.record("I250", {"2"});
    }
    out.rawRecord("J801", "x|J801FIM|");
    EXPECT_EQ(out.count("0000"), 1);
    EXPECT_EQ(out.count("I200"), 3);
    EXPECT_EQ(out.count("I250"), 6);
    // A register that was not written counts as 0 and is not an error.
    EXPECT_EQ(out.count("I155"), 0);
    // The block is the first character of the register, so 0000 and 0001 fall together.
    EXPECT_EQ(out.blockCount('0'), 2);
    EXPECT_EQ(out.blockCount('I'), 9);
    EXPECT_EQ(out.blockCount('J'), 1);
    EXPECT_EQ(out.blockCount('K'), 0);
    EXPECT_EQ(out.totalLines(), 12);
    EXPECT_EQ(out.registers(), (std::vector<std::string>{"0000", "0001", "I200", "I250", "J801"}));
}

TEST(RecordWriter, EncodesWindows1252AndCountsReplacedCharacters)
{
    TempFolder folder;
    const std::string path = folder.file("out.txt");
    RecordWriter out(path, FieldMode::Verbatim);
    // Windows-1252 has ç, ã and ó but neither Ł nor ź, which become L and z and count as
    // approximated. The curly quotes of the raw record do exist there, so they are encoded without
    // being counted.
    out.record("I050", {"Ação", "Łódź"});
    out.rawRecord("J801", "“termo”|J801FIM|");
    out.close();
    // The literal is split after \xF3 because the d that follows is a hexadecimal digit and would
    // be read as part of the escape.
    EXPECT_EQ(readBytes(path), "|I050|A\xE7\xE3o|L\xF3"
                               "dz|\r\n|J801|\x93termo\x94|J801FIM|\r\n");
    EXPECT_EQ(out.replacements().approximated, 2);
    EXPECT_EQ(out.replacements().unknown, 0);
}

TEST(RecordWriter, ReplacesAnExistingFileAndHandsLinesOverOnFlush)
{
    TempFolder folder;
    const std::string path = folder.write("out.txt", "an older and longer file\r\n");
    RecordWriter out(path, FieldMode::Verbatim);
    // The old content goes when the writer is created, before the first record.
    EXPECT_EQ(readBytes(path), "");
    out.record("0001", {"0"});
    // After a flush the lines can be read while the writer is still open, and more records may
    // follow.
    out.flush();
    EXPECT_EQ(readBytes(path), "|0001|0|\r\n");
    out.record("0990", {"2"});
    out.close();
    out.close(); // a second close does nothing
    EXPECT_EQ(readBytes(path), "|0001|0|\r\n|0990|2|\r\n");
}

// Each line takes 109 bytes: 6 for the register and its bars, 100 of text, the closing bar and
// CRLF. That makes 3,270,000 bytes in all, and at least 2,097,152 of them must be in the file
// before close.
TEST(RecordWriter, WritesThroughInChunksSoLargeFilesKeepMemoryBounded)
{
    TempFolder folder;
    const std::string path = folder.file("out.txt");
    RecordWriter out(path, FieldMode::Verbatim);
    const std::string text(100, 'x');
    for (int i = 0; i < 30000; ++i)
        out.record("I250", {text});
    // About 3 MB went through the writer; most of it must already be on disk.
    EXPECT_GE(std::filesystem::file_size(path), 2u << 20);
    out.close();
    EXPECT_EQ(std::filesystem::file_size(path), 30000u * (100 + 9));
}

std::string fullDiskReason()
{
    // Asked of the system at run time, so the test does not depend on the wording of the message.
    return std::strerror(ENOSPC);
}

TEST(RecordWriter, AFullDiskIsReportedWithTheFileAndTheReason)
{
    {
        // On Linux this device opens normally and fails each write with ENOSPC, so the constructor
        // succeeds. The short record stays in memory and the error appears on close.
        RecordWriter out("/dev/full", FieldMode::Verbatim);
        out.record("0001", {"0"});
        try {
            out.close();
            FAIL() << "close on a full disk must fail";
        } catch (const SpedFileError& e) {
            EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(fullDiskReason()), std::string::npos) << e.what();
        }
    }
    {
        RecordWriter out("/dev/full", FieldMode::Verbatim);
        out.record("0001", {"0"});
        // The scope then ends with a line that could not be written. The destructor must not throw
        // for it, as that would end the whole test program.
        EXPECT_THROW(out.flush(), SpedFileError);
    }
    {
        // A long file meets the full disk while it is being written, not only at the end.
        RecordWriter out("/dev/full", FieldMode::Verbatim);
        // 5000 lines of 1009 bytes come to about 5 MB, more than the writer may hold back, so one
        // of the record calls has to throw without a flush or close.
        const std::string text(1000, 'x');
        EXPECT_THROW(
            {
                for (int i = 0; i < 5000; ++i)
                    out.record("I250", {text});
            },
            SpedFileError);
    }
}

TEST(RecordWriter, AFileThatCannotBeCreatedIsReported)
{
    TempFolder folder;
    // The writer does not create missing folders, so the constructor itself throws.
    const std::string path = folder.file("no such folder/out.txt");
    try {
        RecordWriter out(path, FieldMode::Verbatim);
        FAIL() << "creating a file in a missing folder must fail";
    } catch (const SpedFileError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        // The message has to carry the system's reason as well as the path, so that a missing
        // folder can be told from a full disk.
        EXPECT_NE(std::string(e.what()).find(std::strerror(ENOENT)), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace norva::sped
