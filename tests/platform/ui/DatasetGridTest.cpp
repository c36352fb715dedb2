/*
 * Drives the dataset grid through mouse, keyboard and dataset calls and checks that view and data
 * stay together. A click on a row moves the dataset, and a move of the dataset moves the
 * selection, also when sorting makes row and record numbers differ. Footer texts, the no-data
 * label, translated captions and the memo pop-up are covered as well. The fixture wires the grid
 * to a closed dataset, so a test that needs its rows opens it first.
 */
#include "platform/ui/DatasetGrid.h"

#include "GridTestSupport.h"
#include "TestDatabase.h"
#include "platform/ui/GridTexts.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace norva;
using norva::test::currentId;
using norva::test::idsInRowOrder;
using norva::test::TestDatabase;
using norva::ui::DatasetGrid;
using norva::ui::GridText;
using norva::ui::GridTexts;

namespace {

class DatasetGridTest : public testing::Test
{
protected:
    DatasetGridTest() : m_people(TestDatabase::instance().conn(), test::peopleSql)
    {
        m_grid.setObjectName("cxGridPessoas");
        m_grid.setColumns(test::peopleColumns());
        m_grid.setDataset(&m_people);
    }
    // Tests replace texts in GridTexts, which is static state; without the reset they would carry
    // over into later tests.
    ~DatasetGridTest() override { GridTexts::reset(); }

    int selectedRow() const { return m_grid.view()->selectionModel()->currentIndex().row(); }
    const QLabel& noData() const { return *m_grid.findChild<QLabel*>("noData"); }

    // Declared before m_grid, so the grid is destroyed first and doesn't outlive the dataset it
    // shows.
    db::Dataset m_people;
    DatasetGrid m_grid;
};

TEST_F(DatasetGridTest, TheSelectedRowAndTheDatasetsRecordFollowEachOther)
{
    m_people.open();
    test::showGrid(m_grid);
    EXPECT_EQ(selectedRow(), 0);

    m_people.moveTo(2);
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_TRUE(m_grid.view()->selectionModel()->isRowSelected(2, {}));

    test::clickRow(m_grid, 4);
    EXPECT_EQ(currentId(m_people), 5);
    EXPECT_EQ(selectedRow(), 4);
}

TEST_F(DatasetGridTest, AClickOnATitleOrdersByThatColumnKeepingTheCurrentRecordAndAnotherReverses)
{
    m_people.open();
    m_people.moveTo(3); // id 4, one of the two "Ana"
    test::showGrid(m_grid);
    const int nome = m_grid.columnIndex("nome");

    test::clickTitle(m_grid, nome);
    // Id 5, which has no name, comes first; the two "Ana", ids 2 and 4, keep their dataset order,
    // so id 4 is on row 2.
    EXPECT_EQ(idsInRowOrder(m_grid.model()), (std::vector<long long>{5, 2, 4, 3, 1}));
    EXPECT_EQ(currentId(m_people), 4);
    EXPECT_EQ(selectedRow(), 2);

    test::clickTitle(m_grid, nome);
    // Not a mirror of the ascending order, which would give 1, 3, 4, 2, 5: equal names stay in
    // dataset order both ways, so id 4 lands on row 3.
    EXPECT_EQ(idsInRowOrder(m_grid.model()), (std::vector<long long>{1, 3, 2, 4, 5}));
    EXPECT_EQ(m_grid.sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(currentId(m_people), 4);
    EXPECT_EQ(selectedRow(), 3);
    EXPECT_EQ(m_people.recNo(), 3) << "the dataset itself keeps its order";

    test::clickRow(m_grid, 1);
    EXPECT_EQ(currentId(m_people), 3) << "a row of the ordered grid is its own record";
}

TEST_F(DatasetGridTest, AfterADeletionInAnOrderedGridTheSelectionIsOnTheDatasetsNewRecord)
{
    m_people.open();
    test::showGrid(m_grid);
    const int valor = m_grid.columnIndex("valor");
    m_grid.clickTitle(valor);
    m_grid.clickTitle(valor); // ids 3, 1, 4, 2, 5
    m_people.moveTo(0);       // id 1, on row 1

    // With id 1 gone, row 1 holds id 4. A selection that merely kept its row number would stay
    // there, while the dataset stands on id 2, now on row 2.
    m_people.deleteRecord(); // the dataset goes on to its next record, id 2

    EXPECT_EQ(idsInRowOrder(m_grid.model()), (std::vector<long long>{3, 4, 2, 5}));
    EXPECT_EQ(currentId(m_people), 2);
    EXPECT_EQ(selectedRow(), 2);
}

TEST_F(DatasetGridTest, TheFooterCountsEveryRowAndSumsAMoneyColumnAsTheyChange)
{
    m_grid.setCountSummary("Total:,0");
    m_grid.setSumSummary("valor", ",0.00");
    m_people.open();
    EXPECT_EQ(m_grid.countText(), "Total:5");
    EXPECT_EQ(m_grid.sumText(), "1.242,16");
    EXPECT_EQ(m_grid.findChild<QLabel*>("footerCount")->text(), "Total:5");

    m_people.moveTo(0);
    m_people.edit();
    // Replaces 10.50 by 20.50, so the sum grows by 10.00 to 1.252,16; deleting the record then
    // takes off the full 20.50 and leaves 1.231,66.
    m_people.field("valor").setValue(db::Decimal::parse("20.50"));
    m_people.post();
    EXPECT_EQ(m_grid.sumText(), "1.252,16");

    m_people.deleteRecord();
    EXPECT_EQ(m_grid.countText(), "Total:4");
    EXPECT_EQ(m_grid.sumText(), "1.231,66");

    // 1234 rows of 0.01 add up to exactly 12.34 and make the count long enough for a thousands
    // separator. The summaries belong to the grid and carry over to the new dataset.
    db::Dataset many(TestDatabase::instance().conn(),
                     "select g as id, 0.01 as valor from generate_series(1, 1234) g");
    m_grid.setDataset(&many);
    many.open();
    EXPECT_EQ(m_grid.countText(), "Total:1.234");
    EXPECT_EQ(m_grid.sumText(), "12,34");
}

TEST_F(DatasetGridTest, SummariesWithoutAFormatUseTheGridsOwnTexts)
{
    GridTexts::setText(GridText::Count, "Registros");
    GridTexts::setText(GridText::Sum, "Soma");
    // An empty format selects the default form: the text from GridTexts, then " = " and the value.
    m_grid.setCountSummary({});
    m_grid.setSumSummary("valor");
    m_people.open();

    EXPECT_EQ(m_grid.countText(), "Registros = 5");
    EXPECT_EQ(m_grid.sumText(), "Soma = 1.242,16");
}

TEST_F(DatasetGridTest, AnEmptyGridShowsTheGridsNoDataText)
{
    GridTexts::setText(GridText::NoData, "<Nenhum registro>");
    // Must come before the checks, because isVisible() is false for a child of a window that isn't
    // shown.
    test::showGrid(m_grid);
    EXPECT_TRUE(noData().isVisible()) << "closed";

    db::Dataset none(TestDatabase::instance().conn(),
                     std::string(test::peopleSql) + " where false");
    m_grid.setDataset(&none);
    none.open();
    EXPECT_TRUE(noData().isVisible());
    EXPECT_EQ(noData().text(), "<Nenhum registro>");

    m_grid.setDataset(&m_people);
    m_people.open();
    EXPECT_FALSE(noData().isVisible());
}

TEST_F(DatasetGridTest, ADoubleClickOnARowSignalsWithTheDatasetOnItsRecord)
{
    m_people.open();
    test::showGrid(m_grid);
    QSignalSpy doubleClicks(&m_grid, &DatasetGrid::doubleClicked);

    test::doubleClickRow(m_grid, 3);

    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(currentId(m_people), 4);
}

// Translates the grid test's captions to English.
class EnglishCaptions : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override
    {
        if (QByteArray(context) == "TF_Pessoas" && QString::fromUtf8(source) == "Código")
            return "Code";
        // A null string tells Qt that this translator has no entry, so the caption falls back to
        // its source text, as "Nome" does in the test.
        return {};
    }
    // The base class reports empty when no messages were loaded, and Qt sends no LanguageChange
    // for an empty translator.
    bool isEmpty() const override { return false; }
};

TEST_F(DatasetGridTest, ColumnCaptionsAreTranslatedAndFollowTheLanguage)
{
    m_grid.setTranslationContext("TF_Pessoas");
    const QAbstractItemModel* model = m_grid.view()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Código");

    QSignalSpy relabelled(model, &QAbstractItemModel::headerDataChanged);
    EnglishCaptions english;
    QCoreApplication::installTranslator(&english);
    // Installing a translator only posts LanguageChange to the widgets; this delivers it without
    // running the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Code");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_FALSE(relabelled.isEmpty()) << "the titles are drawn again";

    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Código");
}

TEST_F(DatasetGridTest, TheTableViewIsNamedAfterTheGridAndHiddenColumnsStayOutOfSight)
{
    EXPECT_EQ(m_grid.view()->objectName(), "cxGridPessoasDBTableView1");

    m_grid.setColumnVisible(m_grid.columnIndex("id"), false);
    // Turns the visual order 0, 1, 2, 3 into 0, 3, 1, 2. With column 0 hidden, 3, 1, 2 remains:
    // model columns, listed in the order seen on screen.
    m_grid.view()->horizontalHeader()->moveSection(3, 1); // data before nome

    EXPECT_EQ(m_grid.visibleColumns(), (std::vector<int>{3, 1, 2}));
}

} // namespace

TEST(DatasetGridMemoTest, AMemoColumnOpensItsWholeTextReadOnlyAndOtherColumnsDoNot)
{
    // The doubled backslash leaves an escape for PostgreSQL, whose E'' string turns it into a real
    // line break.
    db::Dataset notes(TestDatabase::instance().conn(),
                      "select * from (values (1, 'curta'), (2, E'primeira linha\\nsegunda linha'))"
                      " as t(id, texto)");
    DatasetGrid grid;
    grid.setColumns({{.field = "id", .caption = "Código"},
                     {.field = "texto", .caption = "Texto", .width = 120, .memoPopup = true}});
    grid.setDataset(&notes);
    notes.open();
    test::showGrid(grid);
    QWidget* viewport = grid.view()->viewport();
    const auto centre = [&](int row, int column) {
        return grid.view()->visualRect(grid.model().index(row, column)).center();
    };
    const auto popupShown = [&] { return grid.memoPopup() && grid.memoPopup()->isVisible(); };

    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(1, 1));
    EXPECT_FALSE(popupShown()) << "the first click only selects the row";
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(1, 1));
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(grid.memoPopup()->toPlainText(), QString("primeira linha\nsegunda linha"));
    EXPECT_TRUE(grid.memoPopup()->isReadOnly());
    // The text box sits inside another widget; hiding that parent closes the pop-up, so the next
    // check starts with none shown.
    grid.memoPopup()->parentWidget()->hide();

    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(0, 0));
    QTest::keyClick(grid.view(), Qt::Key_F2);
    EXPECT_FALSE(popupShown()) << "an ordinary column has no pop-up";

    // Makes the memo cell current without a click, so Alt+Down alone has to open the pop-up.
    grid.view()->setCurrentIndex(grid.model().index(0, 1));
    QTest::keyClick(grid.view(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(grid.memoPopup()->toPlainText(), QString("curta"));
}
