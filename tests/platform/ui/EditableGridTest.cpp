// The grid's cells edited in place, its bands, and Enter moving along the columns.
#include "ControlsTestSupport.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/GridBandHeader.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace norva;
using norva::db::DatasetState;
using norva::test::ControlsTest;

namespace {

class EditableGrid : public ControlsTest
{
protected:
    EditableGrid()
    {
        // The id column leaves readOnly at its default and is expected to refuse editing below, so
        // a column has to opt in with readOnly = false.
        m_grid.setColumns({
            {.field = "id", .caption = "Código"},
            {.field = "nome", .caption = "Nome", .readOnly = false},
            {.field = "valor", .caption = "Valor", .format = ",0.00", .readOnly = false},
            {.field = "data", .caption = "Data", .readOnly = false},
        });
        m_grid.setDataset(&dataset());
        m_grid.resize(640, 300);
        m_grid.show();
        // Focus, key presses and section sizes are used by the tests, so the window has to be on
        // screen before they start.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_grid));
    }

    QModelIndex cell(int row, const char* field)
    {
        // The column is found by its field name; the row is the model's row, counted from 0.
        return m_grid.model().index(row, m_grid.columnIndex(field));
    }

    // Opens the cell's editor, types over its text and presses Enter, as the user does.
    void typeIntoCell(int row, const char* field, const QString& text)
    {
        QTableView* view = m_grid.view();
        view->setFocus();
        view->setCurrentIndex(cell(row, field));
        // The view makes the editor a child of its viewport, which is why the search for the
        // QLineEdit starts there.
        view->edit(cell(row, field));
        auto* editor = view->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // With the old text selected, the first typed key replaces it instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The closed editor goes now, so that the next one is the only one to find.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ui::DatasetGrid m_grid;
};

TEST_F(EditableGrid, ACellOfAnEditableColumnWritesIntoTheField)
{
    struct Case
    {
        const char* field;
        const char* typed;
        const char* stored;
    };
    // Typed values follow Brazilian notation and stored ones do not: in "9.876,5" the point groups
    // thousands and the comma starts the decimals, giving 9876.5, and 15/02/2023 is read day
    // first.
    const Case cases[] = {
        {"nome", "Beatriz", "Beatriz"},
        {"valor", "9.876,5", "9876.5"},
        {"data", "15/02/2023", "2023-02-15"},
    };
    // Nothing posts the record between the cells, so the three writes gather in one edit of row 0
    // and the state is still Edit after each.
    for (const Case& c : cases) {
        typeIntoCell(0, c.field, c.typed);
        EXPECT_EQ(dataset().state(), DatasetState::Edit) << c.field;
        EXPECT_EQ(stored(c.field), c.stored) << c.field;
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(EditableGrid, EditingAnotherRowMovesTheDatasetToItsRecordFirst)
{
    typeIntoCell(1, "nome", "Segundo");
    // recNo() counts from 0 like the grid's rows, so typing into row 1 leaves the dataset on
    // record 1, and the text must be in that record's field.
    EXPECT_EQ(dataset().recNo(), 1);
    EXPECT_EQ(stored("nome"), "Segundo");
}

TEST_F(EditableGrid, ReadOnlyColumnsAndAReadOnlyGridRefuseEditing)
{
    const auto editable = [&](const char* field) {
        return m_grid.model().flags(cell(0, field)).testFlag(Qt::ItemIsEditable);
    };
    EXPECT_FALSE(editable("id"));
    EXPECT_TRUE(editable("nome"));

    // The grid's own switch overrules a column's readOnly = false.
    m_grid.setReadOnly(true);
    EXPECT_FALSE(editable("nome"));
    // Calls the model directly, past the flags a view would ask first, so setData must refuse by
    // itself. The refusal must not put the dataset into Edit either.
    EXPECT_FALSE(m_grid.model().setData(cell(0, "nome"), "Zeca"));
    EXPECT_EQ(stored("nome"), "Carla");
    EXPECT_EQ(dataset().state(), DatasetState::Browse);
}

TEST_F(EditableGrid, GarbageInACellIsRefusedWithAMessage)
{
    EXPECT_FALSE(m_grid.model().setData(cell(0, "valor"), "doze"));
    // This text has the form of a date, but February has no day 31, so the calendar has to be
    // checked and not only the pattern.
    EXPECT_FALSE(m_grid.model().setData(cell(0, "data"), "31/02/2022"));
    // Each refusal leaves one message, in the order of the attempts, and the fields keep their
    // former values.
    EXPECT_EQ(messages(), QStringList({"Valor inválido: doze", "Data inválida: 31/02/2022"}));
    EXPECT_EQ(stored("valor"), "1234.56");
    EXPECT_EQ(stored("data"), "2024-03-01");
}

TEST_F(EditableGrid, EnterMovesToTheNextColumnAndFromTheLastToTheFirst)
{
    QTableView* view = m_grid.view();
    view->setFocus();
    view->setCurrentIndex(cell(0, "valor"));
    // No editor is open here, so the key goes to the view itself: valor moves to data, then data
    // wraps to id on the same row.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(m_grid.focusedColumn(), m_grid.columnIndex("data"));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(m_grid.focusedColumn(), m_grid.columnIndex("id"));
    EXPECT_EQ(view->currentIndex().row(), 0);

    // With data hidden, valor is the last visible column, so the next step has to wrap to id.
    m_grid.setColumnVisible(m_grid.columnIndex("data"), false);
    view->setCurrentIndex(cell(0, "valor"));
    m_grid.nextColumn();
    EXPECT_EQ(m_grid.focusedColumn(), m_grid.columnIndex("id")) << "hidden columns are skipped";
}

TEST_F(EditableGrid, EnterInACellEditorWritesAndMovesOn)
{
    // The Enter that typeIntoCell sends does two things: it commits the text and moves the focus.
    // As data is the last column, the focus lands on id.
    typeIntoCell(0, "data", "02/01/2025");
    EXPECT_EQ(stored("data"), "2025-01-02");
    EXPECT_EQ(m_grid.focusedColumn(), m_grid.columnIndex("id"));
}

TEST_F(EditableGrid, ABandSpansTheTitlesOfItsColumns)
{
    // Bands name their columns by position: the first covers 0 and 1 (id, nome), the second 2 and
    // 3 (valor, data).
    m_grid.setBands({{.caption = "Pessoa", .firstColumn = 0, .span = 2},
                     {.caption = "Movimento", .firstColumn = 2, .span = 2}});
    // Lets pending layout events run before the geometry is read.
    QCoreApplication::processEvents();
    ui::GridBandHeader* bands = m_grid.bandHeader();
    ASSERT_TRUE(bands->isVisible());
    const QHeaderView* header = m_grid.view()->horizontalHeader();
    const QRect first = bands->bandRect(0);
    const QRect second = bands->bandRect(1);
    EXPECT_EQ(first.width(), header->sectionSize(0) + header->sectionSize(1));
    // QRect::right() is left + width - 1, so a band that follows without a gap starts at right() +
    // 1.
    EXPECT_EQ(second.left(), first.right() + 1);
    EXPECT_EQ(bands->caption(1), "Movimento");

    m_grid.setColumnVisible(3, false);
    // A hidden column adds no width: with column 3 gone, the second band is as wide as column 2
    // alone.
    EXPECT_EQ(bands->bandRect(1).width(), header->sectionSize(2));
    m_grid.setBands({});
    EXPECT_FALSE(bands->isVisible());
}

} // namespace
