/*
 * Checks the path from a DatasetGrid to a spreadsheet: ui::toSheet copies columns and rows into a
 * sheet::Sheet, and sheet::writeSheet puts that into a file. The fixture joins a grid to a dataset
 * of five people read from the test database. Two tests look at the sheet in memory, for the
 * visible columns, the sorted order, the cell types and the full row count. The last writes an
 * xlsx file and has a separate Python process read it back.
 */
#include "platform/ui/GridSheet.h"

#include "GridTestSupport.h"
#include "TestDatabase.h"
#include "platform/sheet/SheetFile.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace norva;
using namespace std::chrono;
using norva::test::TestDatabase;
using norva::ui::DatasetGrid;

namespace {

class GridSheetTest : public testing::Test
{
protected:
    GridSheetTest() : m_people(TestDatabase::instance().conn(), test::peopleSql)
    {
        m_grid.setColumns(test::peopleColumns());
        // Has no format of its own; the exported column is expected to get "dd/mm/yyyy hh:nn".
        m_grid.addColumn({.field = "momento", .caption = "Momento"});
        m_grid.setDataset(&m_people);
        m_people.open();
    }

    // Declared before the grid, so it is destroyed after it, and the grid never outlives this
    // dataset.
    db::Dataset m_people;
    DatasetGrid m_grid;
};

// Gives a marker text for a cell of another type, so a mismatch shows as a failed comparison and
// not as an exception from std::get. The text keeps the scale, as in "10.50".
std::string decimalText(const sheet::Cell& cell)
{
    return std::holds_alternative<sheet::Decimal>(cell) ? std::get<sheet::Decimal>(cell).text()
                                                        : "not a decimal";
}

TEST_F(GridSheetTest, TakesTheVisibleColumnsAsShownAndEveryRowInTheGridsOrder)
{
    m_grid.setColumnVisible(m_grid.columnIndex("id"), false);
    // moveSection counts visual positions, and the hidden id still holds position 0. Moving 3 to 1
    // therefore gives id, data, nome, valor, momento.
    m_grid.view()->horizontalHeader()->moveSection(3, 1); // data before nome
    m_grid.clickTitle(m_grid.columnIndex("valor"));
    // The first click sorts upwards and the second turns the order round: 1234.56, 10.50, 0.10,
    // -3.00, with the null amount last.
    m_grid.clickTitle(m_grid.columnIndex("valor")); // descending: ids 3, 1, 4, 2, 5

    const sheet::Sheet sheet = ui::toSheet(m_grid, "Pessoas");

    EXPECT_EQ(sheet.title(), "Pessoas");
    // Five columns less the hidden id.
    ASSERT_EQ(sheet.columns().size(), 4u);
    struct Expected
    {
        const char* caption;
        sheet::ColumnKind kind;
        const char* format;
    };
    const Expected columns[] = {
        {"Data", sheet::ColumnKind::Date, "dd/mm/yyyy"},
        {"Nome", sheet::ColumnKind::Text, ""},
        {"Valor", sheet::ColumnKind::Money, ",0.00"},
        {"Momento", sheet::ColumnKind::Date, "dd/mm/yyyy hh:nn"},
    };
    for (size_t c = 0; c < 4; ++c) {
        SCOPED_TRACE(columns[c].caption);
        EXPECT_EQ(sheet.columns()[c].caption, columns[c].caption);
        EXPECT_EQ(sheet.columns()[c].kind, columns[c].kind);
        EXPECT_EQ(sheet.columns()[c].format, columns[c].format);
    }

    ASSERT_EQ(sheet.rows().size(), 5u);
    const auto& first = sheet.rows()[0]; // id 3
    EXPECT_EQ(std::get<year_month_day>(first[0]), 2024y / January / 15);
    EXPECT_EQ(std::get<std::string>(first[1]), "bruno");
    EXPECT_EQ(decimalText(first[2]), "1234.56");
    const auto moment = std::get<sheet::DateTime>(first[3]);
    EXPECT_EQ(moment.date, 2024y / January / 15);
    EXPECT_EQ(moment.timeOfDay, hours(17) + minutes(30));
    // Row 1 is id 1 and row 3 is id 2, by the descending amounts.
    EXPECT_EQ(decimalText(sheet.rows()[1][2]), "10.50");
    EXPECT_EQ(decimalText(sheet.rows()[3][2]), "-3.00");
    // A null becomes std::monostate, whatever the kind of its column.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(sheet.rows()[3][0])) << "null date";
    EXPECT_TRUE(std::holds_alternative<std::monostate>(sheet.rows()[4][1])) << "null name";
}

TEST_F(GridSheetTest, TakesEveryRowOfTheDatasetNotOnlyThoseOnScreen)
{
    db::Dataset many(TestDatabase::instance().conn(),
                     "select g as id, 'x' as nome, g * 0.01 as valor, current_date as data, "
                     "localtimestamp as momento from generate_series(1, 3000) g");
    m_grid.setDataset(&many);
    many.open();
    // Leaves room for only a few of the 3000 rows, so an export that followed the screen would
    // come out short.
    m_grid.resize(300, 120);

    const sheet::Sheet sheet = ui::toSheet(m_grid);

    ASSERT_EQ(sheet.rows().size(), 3000u);
    EXPECT_EQ(std::get<std::int64_t>(sheet.rows()[2999][0]), 3000);
    // In the last row g * 0.01 is 3000 * 0.01, and the numeric keeps two decimals: 30.00.
    EXPECT_EQ(decimalText(sheet.rows()[2999][2]), "30.00");
}

// The first worksheet of a file as an independent reader sees it (see tests/sheet).
QJsonArray readBack(const std::filesystem::path& path)
{
    QProcess reader;
    // The script prints JSON whose "rows" hold arrays of cells; the tests read the type "t", the
    // value "v" and the format "f" of a cell. The interpreter and script paths are macros that are
    // not defined in this source.
    reader.start(SYSTEM_PYTHON3, {READ_SHEET_SCRIPT, QString::fromStdString(path.string())});
    EXPECT_TRUE(reader.waitForFinished(120000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // Output that is not valid JSON ends as an empty array, so callers have to check the size
    // before they index rows.
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object()["rows"].toArray();
}

TEST_F(GridSheetTest, AWrittenSpreadsheetKeepsTheGridsFormatsAndExactAmounts)
{
    m_grid.setColumnVisible(m_grid.columnIndex("momento"), false);
    QTemporaryDir dir;
    const auto path = std::filesystem::path(dir.path().toStdString()) / "pessoas.xlsx";

    sheet::writeSheet(ui::toSheet(m_grid, "Pessoas"), path, sheet::SheetFormat::Xlsx);

    const QJsonArray rows = readBack(path);
    // Five people and the title row. The grid is unsorted here, so sheet row n holds id n.
    ASSERT_EQ(rows.size(), 6);
    auto cell = [&](int row, int column) { return rows[row].toArray()[column].toObject(); };
    EXPECT_EQ(cell(0, 0)["v"].toString(), "Código");
    EXPECT_EQ(cell(0, 3)["v"].toString(), "Data");
    EXPECT_EQ(cell(3, 0)["v"].toDouble(), 3);
    EXPECT_EQ(cell(3, 1)["v"].toString(), "bruno");
    EXPECT_EQ(cell(3, 2)["t"].toString(), "n");
    EXPECT_EQ(cell(3, 2)["v"].toDouble(), 1234.56);
    // The grid's ",0.00" is written as its spreadsheet equivalent, while the cell stays a number.
    EXPECT_EQ(cell(3, 2)["f"].toString(), "#,##0.00");
    EXPECT_EQ(cell(3, 3)["t"].toString(), "d");
    // Spreadsheets count days: 1 January 2024 is 45292, and 14 days later is 45306.
    EXPECT_EQ(cell(3, 3)["v"].toDouble(), 45306); // 15/01/2024
    EXPECT_EQ(cell(3, 3)["f"].toString(), "dd/mm/yyyy");
    EXPECT_EQ(cell(2, 3)["t"].toString(), "e") << "null date";
}

} // namespace
