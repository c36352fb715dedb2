/*
 * Writes sheets to disk with writeSheet and has a separate Python reader report what the files
 * hold, so the writers are not judged by their own code. The sample data is computed from the row
 * number alone, which lets a test work out again what each cell must contain. The shared tests run
 * once per format in a temporary folder of their own; the row limit of the older format has tests
 * apart.
 */
#include "platform/sheet/SheetFile.h"
#include "platform/sheet/SheetWriteError.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

using namespace norva::sheet;
using namespace std::chrono;

namespace {

// What an independent reader found in the file: the first worksheet, cell by cell.
struct ReadBack
{
    QString sheet;
    int frozenRows = 0;
    QJsonArray rows;

    // A row or column outside the data gives an empty object, because QJsonArray::at returns an
    // undefined value there. A missing cell therefore fails the comparison instead of crashing the
    // test.
    QJsonObject cell(int row, int column) const
    {
        return rows.at(row).toArray().at(column).toObject();
    }
};

// Runs the reader script on the file and parses the JSON it prints. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value; a failed run is reported and yields an
// empty ReadBack.
ReadBack readBack(const std::filesystem::path& path)
{
    QProcess reader;
    reader.start(SYSTEM_PYTHON3, {READ_SHEET_SCRIPT, QString::fromStdString(path.string())});
    EXPECT_TRUE(reader.waitForFinished(120000));
    const QByteArray output = reader.readAllStandardOutput();
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonObject json = QJsonDocument::fromJson(output).object();
    return {json["sheet"].toString(), json["frozenRows"].toInt(), json["rows"].toArray()};
}

// The size counts UTF-8 bytes, and the loop stops at the first length of 20000 or more. That is
// well past the 8224 bytes of data a single BIFF8 record can hold, yet below the 32767 characters
// a cell allows.
const std::string longText = [] {
    std::string text;
    while (text.size() < 20000)
        text += "Descrição de erro com acentuação — çãõé ";
    return text;
}();

std::string description(int i)
{
    if (i == 7)
        return longText;
    return "Lançamento nº " + std::to_string(i) + " — ação";
}

// Rows 5, 16, 27 and so on get an empty cell, and odd rows a negative amount. The sign is split
// off before the point is placed two digits from the end: i = 1 gives -123457790 cents, hence
// "-1234577.90".
Cell amount(int i)
{
    if (i % 11 == 5)
        return {};
    const auto cents = (i % 2 ? -1 : 1) * (123456789LL + i * 1001LL);
    const std::string digits = std::to_string(cents < 0 ? -cents : cents);
    return Decimal((cents < 0 ? "-" : "") + digits.substr(0, digits.size() - 2) + "." +
                   digits.substr(digits.size() - 2));
}

// Adding to sys_days carries over month and year ends: i = 31 gives 1 February 2022.
year_month_day dateOf(int i)
{
    return year_month_day{sys_days{2022y / January / 1} + days{i}};
}

// The values of a row must stay in the order of the columns added above them. Row i of the data
// holds i + 1, its description, its date, its amount and 2.5 * i.
Sheet sampleSheet(int rows)
{
    Sheet sheet("Inconsistências");
    sheet.addColumn({"Código", ColumnKind::Number, ""});
    sheet.addColumn({"Descrição", ColumnKind::Text, ""});
    sheet.addColumn({"Data", ColumnKind::Date, "dd/mm/yyyy"});
    sheet.addColumn({"Valor", ColumnKind::Money, "###,###,##0.00"});
    sheet.addColumn({"Itens", ColumnKind::Number, "Total:,0"});
    for (int i = 0; i < rows; ++i)
        sheet.addRow({std::int64_t{i + 1}, description(i), dateOf(i), amount(i), 2.5 * i});
    return sheet;
}

class SheetWriters : public testing::TestWithParam<SheetFormat>
{
protected:
    std::filesystem::path file(const std::string& name) const
    {
        return std::filesystem::path(m_dir.path().toStdString()) /
               (name + (GetParam() == SheetFormat::Xls ? ".xls" : ".xlsx"));
    }
    // Hidden entries are listed too, so a temporary file left behind by a writer would show up.
    QStringList folderContents() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Each test gets a new fixture and so a new folder, which is deleted with its contents when
    // the fixture goes.
    QTemporaryDir m_dir;
};

TEST_P(SheetWriters, AWrittenSheetReadsBackWithItsCaptionsEveryRowAndTheColumnFormats)
{
    const int rows = 3000; // enough shared strings to need continuation records
    const auto path = file("grid");
    writeSheet(sampleSheet(rows), path, GetParam());

    const ReadBack book = readBack(path);
    EXPECT_EQ(book.sheet, "Inconsistências");
    EXPECT_EQ(book.frozenRows, 1);
    // The loops below index up to this count, so a wrong number of rows ends the test here rather
    // than failing once per row.
    ASSERT_EQ(book.rows.size(), rows + 1);

    const QStringList captions{"Código", "Descrição", "Data", "Valor", "Itens"};
    for (int c = 0; c < captions.size(); ++c) {
        EXPECT_EQ(book.cell(0, c)["v"].toString(), captions[c]);
        EXPECT_TRUE(book.cell(0, c)["b"].toBool()) << "caption " << c << " is bold";
    }

    for (int i = 0; i < rows; ++i) {
        // Row 0 of the file holds the captions, so data row i is found at i + 1.
        const int r = i + 1;
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(book.cell(r, 0)["t"], "n");
        EXPECT_EQ(book.cell(r, 0)["v"].toDouble(), i + 1);
        EXPECT_EQ(book.cell(r, 1)["v"].toString().toStdString(), description(i));
        EXPECT_EQ(book.cell(r, 2)["t"], "d");
        EXPECT_EQ(book.cell(r, 2)["v"].toDouble(), 44562 + i); // 01/01/2022 is day 44562
        const Cell value = amount(i);
        if (std::holds_alternative<Decimal>(value)) {
            EXPECT_EQ(book.cell(r, 3)["v"].toDouble(), std::get<Decimal>(value).toDouble());
        } else {
            // The reader reports type "e" for a cell without a value, as for i = 5.
            EXPECT_EQ(book.cell(r, 3)["t"], "e");
        }
        EXPECT_EQ(book.cell(r, 4)["v"].toDouble(), 2.5 * i);
    }

    // The formats are checked on the first data row only. They are the spreadsheet translations of
    // the formats given in sampleSheet.
    EXPECT_EQ(book.cell(1, 0)["f"], "General");
    EXPECT_EQ(book.cell(1, 2)["f"], "dd/mm/yyyy");
    EXPECT_EQ(book.cell(1, 3)["f"], "#,##0.00");
    EXPECT_EQ(book.cell(1, 4)["f"], "\"Total:\"#,##0");
}

TEST_P(SheetWriters, AnEmptySheetStillHasItsCaptions)
{
    const auto path = file("empty");
    writeSheet(sampleSheet(0), path, GetParam());

    const ReadBack book = readBack(path);
    ASSERT_EQ(book.rows.size(), 1);
    EXPECT_EQ(book.cell(0, 4)["v"].toString(), "Itens");
}

TEST_P(SheetWriters, WritingOverAnExistingFileLeavesOnlyTheNewSheet)
{
    const auto path = file("grid");
    writeSheet(sampleSheet(5), path, GetParam());
    writeSheet(sampleSheet(2), path, GetParam());

    // The caption row plus the two rows of the second sheet; nothing remains of the first five.
    EXPECT_EQ(readBack(path).rows.size(), 3);
    EXPECT_EQ(folderContents(), QStringList{QString::fromStdString(path.filename().string())});
}

// Two targets fail for different reasons: one lies in a folder that does not exist, the other is
// itself a folder. Both must raise a SheetWriteError that carries the path and mentions it in its
// text.
TEST_P(SheetWriters, AFileThatCannotBeWrittenRaisesAnErrorNamingItAndLeavesNothingBehind)
{
    const auto missingFolder = std::filesystem::path(m_dir.path().toStdString()) / "none";
    const auto occupiedByFolder = file("folder");
    std::filesystem::create_directory(occupiedByFolder);

    for (const auto& target : {missingFolder / file("grid").filename(), occupiedByFolder}) {
        SCOPED_TRACE(target.string());
        try {
            writeSheet(sampleSheet(3), target, GetParam());
            ADD_FAILURE() << "no error";
        } catch (const SheetWriteError& error) {
            EXPECT_EQ(error.path(), target.string());
            EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos);
        }
    }
    // Only the folder made by the test may remain, neither replaced nor joined by a partial file.
    EXPECT_EQ(folderContents(),
              QStringList{QString::fromStdString(occupiedByFolder.filename().string())});
    EXPECT_TRUE(std::filesystem::is_directory(occupiedByFolder));
}

INSTANTIATE_TEST_SUITE_P(BothFormats, SheetWriters,
                         testing::Values(SheetFormat::Xls, SheetFormat::Xlsx),
                         [](const testing::TestParamInfo<SheetFormat>& format) {
                             return format.param == SheetFormat::Xls ? "Xls" : "Xlsx";
                         });

// The caption takes one of the 65536 rows an .xls sheet can have, so 65536 data rows need 65537
// and are one too many.
TEST(LegacySheetWriter, ASheetBeyondItsRowLimitIsRefusedAndNoFileIsWritten)
{
    QTemporaryDir dir;
    const auto path = std::filesystem::path(dir.path().toStdString()) / "big.xls";
    Sheet sheet("Grande");
    sheet.addColumn({"N", ColumnKind::Number, ""});
    for (std::int64_t i = 0; i < 65536; ++i)
        sheet.addRow({i});

    EXPECT_THROW(writeSheet(sheet, path, SheetFormat::Xls), SheetWriteError);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The largest sheet that fits: 65535 data rows and the caption. The last row has index 65535 and
// holds 65534, since the values count from 0.
TEST(LegacySheetWriter, ASheetFillingEveryRowOfTheFormatIsWritten)
{
    QTemporaryDir dir;
    const auto path = std::filesystem::path(dir.path().toStdString()) / "full.xls";
    Sheet sheet("Cheia");
    sheet.addColumn({"N", ColumnKind::Number, ""});
    for (std::int64_t i = 0; i < 65535; ++i)
        sheet.addRow({i});

    writeSheet(sheet, path, SheetFormat::Xls);
    const ReadBack book = readBack(path);
    ASSERT_EQ(book.rows.size(), 65536);
    EXPECT_EQ(book.cell(65535, 0)["v"].toDouble(), 65534);
}

} // namespace
