/*
 * Checks the table model that turns a dataset's records into formatted rows. Rows and record
 * numbers agree until sort() makes them differ, which the tests see by reading the ids in row
 * order. Moves, edits, inserts and deletes on the dataset have to appear in the model, and
 * setCurrentRow moves the dataset in turn. The hooks for bold rows and highlighted cells receive
 * record numbers, so sorting doesn't disturb them.
 */
#include "platform/ui/DatasetTableModel.h"

#include "GridTestSupport.h"
#include "TestDatabase.h"

#include <QFont>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace norva;
using norva::test::currentId;
using norva::test::idsInRowOrder;
using norva::test::TestDatabase;
using norva::ui::DatasetTableModel;

namespace {

class DatasetTableModelTest : public testing::Test
{
protected:
    DatasetTableModelTest() : m_people(TestDatabase::instance().conn(), test::peopleSql)
    {
        m_model.setColumns(test::peopleColumns());
        m_model.setDataset(&m_people);
    }

    int column(const char* field) const { return m_model.columnIndex(field); }
    QString text(int row, const char* field) const { return m_model.text(row, column(field)); }

    db::Dataset m_people;
    DatasetTableModel m_model;
};

TEST_F(DatasetTableModelTest, ShowsTheRecordsAsTheColumnsFormatThem)
{
    m_people.open();

    ASSERT_EQ(m_model.rowCount(), 5);
    ASSERT_EQ(m_model.columnCount(), 4);
    EXPECT_EQ(text(2, "id"), "3");
    EXPECT_EQ(text(2, "nome"), "bruno");
    EXPECT_EQ(text(2, "valor"), "1.234,56");
    EXPECT_EQ(text(2, "data"), "15/01/2024");
    EXPECT_EQ(text(4, "nome"), "");
    EXPECT_EQ(m_model.headerData(2, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(m_model.data(m_model.index(2, column("valor")), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // A column is found by its component name as well as by its field, and "VALOR" shows that
    // capitals don't matter.
    EXPECT_EQ(m_model.columnIndex("cxGridPessoasDBTableView1Codigo"), 0);
    EXPECT_EQ(m_model.columnIndex("VALOR"), 2);
}

TEST_F(DatasetTableModelTest, TheCurrentRowFollowsTheDatasetAndMovesIt)
{
    QSignalSpy moved(&m_model, &DatasetTableModel::currentRowChanged);
    m_people.open();
    EXPECT_EQ(m_model.currentRow(), 0);

    m_people.moveTo(3);
    EXPECT_EQ(m_model.currentRow(), 3);
    ASSERT_FALSE(moved.isEmpty());
    // Opening the dataset may already have signalled, so only the last emission is compared.
    EXPECT_EQ(moved.last().at(0).toInt(), 3);

    m_model.setCurrentRow(1);
    EXPECT_EQ(currentId(m_people), 2);

    m_people.close();
    EXPECT_EQ(m_model.currentRow(), -1);
    EXPECT_EQ(m_model.rowCount(), 0);
}

TEST_F(DatasetTableModelTest, EditsShowAtOnceInTheirRow)
{
    m_people.open();
    m_people.moveTo(2);
    QSignalSpy changed(&m_model, &DatasetTableModel::dataChanged);

    m_people.edit();
    // The cell shows this before post, so the model reads the record being edited; the column's
    // format fills -7.5 up to -7,50.
    m_people.field("valor").setValue(db::Decimal::parse("-7.5"));
    EXPECT_EQ(text(2, "valor"), "-7,50") << "the value being edited";
    m_people.post();
    EXPECT_EQ(text(2, "valor"), "-7,50");
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toModelIndex().row(), 2);
}

TEST_F(DatasetTableModelTest, InsertedAndDeletedRecordsComeAndGoWhereTheDatasetPutsThem)
{
    m_people.open();
    m_people.moveTo(1);

    // The new record goes in before the current one: it takes record 1 and id 2 moves down to
    // record 2.
    m_people.insert();
    ASSERT_EQ(m_model.rowCount(), 6);
    EXPECT_EQ(m_model.currentRow(), 1);
    m_people.field("id").setValue(9);
    m_people.post();
    EXPECT_EQ(idsInRowOrder(m_model), (std::vector<long long>{1, 9, 2, 3, 4, 5}));

    m_people.moveTo(3);
    // Record 3 is id 3, since id 9 stands before it. Deleting it moves id 4 up, so the row number
    // stays while the record changes.
    m_people.deleteRecord();
    EXPECT_EQ(idsInRowOrder(m_model), (std::vector<long long>{1, 9, 2, 4, 5}));
    EXPECT_EQ(m_model.currentRow(), 3);
    EXPECT_EQ(currentId(m_people), 4);
}

TEST_F(DatasetTableModelTest, MovingAwayFromAnUntouchedNewRecordLandsOnTheChosenRecord)
{
    m_people.open();
    m_people.moveTo(1);
    m_people.insert(); // rows: 1, new, 2, 3, 4, 5

    // Row 4 is chosen while the new record still fills row 1. Leaving that record drops it and
    // shifts the later rows up, so id 4 ends on row 3; using the number 4 after the drop would
    // land on id 5.
    m_model.setCurrentRow(4); // id 4

    EXPECT_EQ(m_model.rowCount(), 5) << "the untouched new record is dropped";
    EXPECT_EQ(currentId(m_people), 4);
    EXPECT_EQ(m_model.currentRow(), 3);
}

TEST_F(DatasetTableModelTest, OrdersByAnyKindOfColumnStablyWithNullsFirst)
{
    struct Case
    {
        const char* field;
        Qt::SortOrder order;
        std::vector<long long> ids;
    };
    // Ids 2 and 4 share a name and stay in that order both ways. Id 5, without a name, goes first
    // ascending and last descending, so a null counts as the lowest value.
    const Case cases[] = {
        {"nome", Qt::AscendingOrder, {5, 2, 4, 3, 1}},
        {"nome", Qt::DescendingOrder, {1, 3, 2, 4, 5}},
        {"valor", Qt::AscendingOrder, {5, 2, 4, 1, 3}},
        {"data", Qt::AscendingOrder, {2, 5, 3, 4, 1}},
        {"data", Qt::DescendingOrder, {1, 4, 3, 5, 2}},
    };
    m_people.open();
    for (const Case& c : cases) {
        m_model.sort(column(c.field), c.order);
        EXPECT_EQ(idsInRowOrder(m_model), c.ids) << c.field << " " << c.order;
    }
    // -1 names no column and brings back the dataset's own order.
    m_model.sort(-1);
    EXPECT_EQ(idsInRowOrder(m_model), (std::vector<long long>{1, 2, 3, 4, 5}));
}

TEST_F(DatasetTableModelTest, TheOrderOutlivesReadingTheDatasetAgain)
{
    m_people.open();
    m_model.sort(column("valor"), Qt::DescendingOrder);
    m_people.moveTo(1);

    m_people.refresh();

    EXPECT_EQ(idsInRowOrder(m_model), (std::vector<long long>{3, 1, 4, 2, 5}));
    EXPECT_EQ(m_model.currentRow(), 3) << "record 1 (id 2) is on row 3";
    EXPECT_EQ(m_model.record(3), 1);
}

TEST_F(DatasetTableModelTest, BoldRowsAndHighlightedCellsAskTheHooksAboutTheirOwnRecord)
{
    m_people.open();
    m_model.sort(column("valor"), Qt::AscendingOrder); // ids 5, 2, 4, 1, 3
    const int valor = m_people.field("valor").index();
    // The hook gets a record number, not a row, so valueAt works whatever the order. Null is
    // tested before toDecimal() because id 5 has no valor. The field index is captured by value,
    // as the model keeps the hook.
    m_model.setRowBold([valor](const db::Dataset& d, int record) {
        const db::Value& v = d.valueAt(record, valor);
        return !v.isNull() && v.toDecimal().sign() < 0;
    });
    // Column 0 of the query is the id, so just the nome cell of id 3 is highlighted, here on row
    // 4.
    m_model.setCellHighlight([](const db::Dataset& d, int record, const ui::GridColumn& c) {
        return c.field == "nome" && d.valueAt(record, 0).toInteger() == 3;
    });
    m_model.setHighlightColor(Qt::yellow);

    auto bold = [&](int row) {
        return m_model.data(m_model.index(row, 0), Qt::FontRole).value<QFont>().bold();
    };
    auto background = [&](int row, const char* field) {
        return m_model.data(m_model.index(row, column(field)), Qt::BackgroundRole);
    };
    EXPECT_EQ((std::vector<bool>{bold(0), bold(1), bold(2), bold(3), bold(4)}),
              (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(background(4, "nome").value<QBrush>().color(), QColor(Qt::yellow));
    EXPECT_FALSE(background(4, "valor").isValid());
    EXPECT_FALSE(background(0, "nome").isValid());
}

} // namespace
