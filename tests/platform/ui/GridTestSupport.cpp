/*
 * Supplies the grid tests with shared data, columns and mouse actions. The query builds its five
 * rows from literals, so no table is needed, and the column definitions name the fields it
 * returns. The click helpers compute a point from the view's current geometry and send the event
 * to a viewport, so the grid must have been laid out first, as showGrid does.
 */
#include "GridTestSupport.h"

#include "TestApplication.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace norva::test {

namespace {

// Runs during static initialisation, before main, so the environment is registered by the time the
// tests start. GoogleTest owns the object afterwards; the pointer exists only to give the call a
// place.
[[maybe_unused]] testing::Environment* const applicationMade =
    testing::AddGlobalTestEnvironment(applicationEnvironment());

QPoint cellCentre(ui::DatasetGrid& grid, int row)
{
    // A hidden column has no cell area to click, so the first visible one is used; at least one
    // column must be visible.
    const int column = grid.visibleColumns().front();
    return grid.view()->visualRect(grid.model().index(row, column)).center();
}

} // namespace

// The nulls take their column's type from the typed values in the other rows.
const char* const peopleSql =
    "select * from (values"
    " (1, 'Carla', 10.50::numeric(16,2), date '2024-03-01', timestamp '2024-03-01 08:05:09'),"
    " (2, 'Ana', -3.00, null, null),"
    " (3, 'bruno', 1234.56, date '2024-01-15', timestamp '2024-01-15 17:30:00'),"
    " (4, 'Ana', 0.10, date '2024-02-10', timestamp '2024-02-10 00:00:00'),"
    " (5, null, null, date '2023-12-31', timestamp '2023-12-31 23:59:59')"
    ") as t(id, nome, valor, data, momento)";

std::vector<ui::GridColumn> peopleColumns()
{
    return {
        {.field = "id", .caption = "Código", .name = "cxGridPessoasDBTableView1Codigo"},
        {.field = "nome", .caption = "Nome"},
        {.field = "valor", .caption = "Valor", .format = ",0.00"},
        {.field = "data", .caption = "Data"},
    };
}

std::vector<long long> idsInRowOrder(const ui::DatasetTableModel& model)
{
    const int id = model.columnIndex("id");
    std::vector<long long> ids;
    // Reads through the model and not the dataset, so the result follows the model's row order.
    for (int row = 0; row < model.rowCount(); ++row)
        ids.push_back(model.value(row, id).toInteger());
    return ids;
}

long long currentId(db::Dataset& dataset)
{
    return dataset.field("id").asInteger();
}

void showGrid(ui::DatasetGrid& grid)
{
    grid.resize(640, 360);
    grid.show();
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
}

void clickTitle(ui::DatasetGrid& grid, int column)
{
    QHeaderView* header = grid.view()->horizontalHeader();
    // The section's position in the viewport already accounts for scrolling and moved columns. Its
    // middle keeps the click away from the edges, where a press would start a resize.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void clickRow(ui::DatasetGrid& grid, int row)
{
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cellCentre(grid, row));
}

void doubleClickRow(ui::DatasetGrid& grid, int row)
{
    // As a window system sends it: a click, then the second press as a double click.
    QWidget* viewport = grid.view()->viewport();
    const QPoint at = cellCentre(grid, row);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

} // namespace norva::test
