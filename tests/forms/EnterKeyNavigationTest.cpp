/*
 * Checks where the Enter key leads from each kind of control: a grid, an edit, a push button and a
 * memo, in a simple dialog and in a list. The tests build a form, put the focus on one control
 * with pressEnter, and then read the form's focus widget or the grid's current cell. SingleForm
 * needs only the application object, while the list tests stand on FormsTest and its database
 * table. The same key has different results by context, so the tests come in contrasting pairs,
 * such as the memo of a dialog and the memo of a list.
 */
#include "FormsTestSupport.h"
#include "forms/TF_Single_Form5.h"
#include "platform/ui/DatasetGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace norva::test {
namespace {

// A simple dialog holding a grid of three columns between two edits, and a memo.
struct SingleForm
{
    // The member initializers have already created the four controls without a parent; adding them
    // to the layout makes them children of the client area, so the form destroys them.
    SingleForm()
    {
        auto* layout = new QVBoxLayout(form.clientArea());
        // The order of insertion is also the order of the focus chain, which is what the tests
        // mean by the next control.
        for (QWidget* w : std::initializer_list<QWidget*>{first, grid, second, memo})
            layout->addWidget(w);
        grid->setRowCount(2);
        grid->setColumnCount(3);
        form.show();
    }

    forms::TF_Single_Form5 form;
    QLineEdit* first = new QLineEdit;
    QTableWidget* grid = new QTableWidget;
    QLineEdit* second = new QLineEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
};

void pressEnter(QWidget* control)
{
    // The key is sent to the control directly, but the focus has to be there first because the
    // tests judge where it goes from this control.
    control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control, Qt::Key_Return);
}

struct ColumnCase
{
    int from;
    int hidden; // -1: none
    int to;
};

class EnterInAGrid : public testing::TestWithParam<ColumnCase>
{
protected:
    static void SetUpTestSuite() { application(); }
};

TEST_P(EnterInAGrid, movesToTheNextShownColumnAndFromTheLastBackToTheFirst)
{
    const ColumnCase& c = GetParam();
    SingleForm f;
    if (c.hidden >= 0)
        f.grid->setColumnHidden(c.hidden, true);
    // Row 1 is used so that staying in the row can be told from a jump back to row 0.
    f.grid->setCurrentCell(1, c.from);

    pressEnter(f.grid);

    EXPECT_EQ(f.grid->currentRow(), 1);
    EXPECT_EQ(f.grid->currentColumn(), c.to);
    EXPECT_EQ(f.form.focusWidget(), f.grid);
}

// With column 1 hidden, Enter in 0 goes to 2. With column 2 hidden, column 1 is the last one
// shown, so Enter there goes back to 0.
INSTANTIATE_TEST_SUITE_P(Columns, EnterInAGrid,
                         testing::Values(ColumnCase{0, -1, 1}, ColumnCase{1, -1, 2},
                                         ColumnCase{2, -1, 0}, ColumnCase{0, 1, 2},
                                         ColumnCase{0, 2, 1}, ColumnCase{1, 2, 0}));

TEST(EnterKeyNavigation, inAnEditMovesTheFocusToTheNextControlAndSwallowsTheKey)
{
    application();
    SingleForm f;
    // Takes the grid out of the focus chain, so the control after the first edit is the second
    // edit.
    f.grid->setFocusPolicy(Qt::NoFocus);
    int returns = 0;
    QObject::connect(f.first, &QLineEdit::returnPressed, [&] { ++returns; });

    pressEnter(f.first);

    EXPECT_EQ(f.form.focusWidget(), f.second);
    // A count of zero means the edit never handled the key itself: navigation took it first.
    EXPECT_EQ(returns, 0);
}

TEST(EnterKeyNavigation, onAFocusedPushButtonPressesItAndLeavesTheFocusThere)
{
    application();
    SingleForm f;
    auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"));
    f.form.clientArea()->layout()->addWidget(confirmar);
    // The form is already visible when the button is added, and a button still hidden could not
    // take the focus.
    confirmar->show();
    int presses = 0;
    QObject::connect(confirmar, &QPushButton::clicked, [&] { ++presses; });

    pressEnter(confirmar);

    EXPECT_EQ(presses, 1);
    EXPECT_EQ(f.form.focusWidget(), confirmar);
}

TEST(EnterKeyNavigation, inAMemoOfASimpleDialogStartsANewLine)
{
    application();
    SingleForm f;
    f.memo->setPlainText(QStringLiteral("linha"));
    // The new line goes in at the cursor; from the start of the text the result would be
    // "\nlinha".
    f.memo->moveCursor(QTextCursor::End);

    pressEnter(f.memo);

    EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("linha\n"));
    EXPECT_EQ(f.form.focusWidget(), f.memo);
}

// Gives these tests a suite name of their own while keeping the database and message handling of
// FormsTest.
class EnterKeyInLists : public FormsTest
{
};

TEST_F(EnterKeyInLists, inAMemoOfAListMovesOnAsFromAnyEdit)
{
    ItemList list(dataBaseComponent().connection());
    auto* layout = new QVBoxLayout(list.clientArea());
    auto* memo = new QPlainTextEdit;
    auto* next = new QLineEdit;
    layout->addWidget(memo);
    layout->addWidget(next);
    list.show();

    // The memo must stay empty: in a list the key moves the focus and inserts no line, unlike in
    // the simple dialog above.
    pressEnter(memo);

    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_EQ(list.focusWidget(), next);
}

TEST_F(EnterKeyInLists, inADetailsGridWithAnEnabledModifyItemRunsTheItemInstead)
{
    insertItem(1, "Primeiro", "10.00");
    insertItem(2, "Segundo", "20.00");
    ItemList list(dataBaseComponent().connection());
    list.show();
    ItemDetail& detail = list.detail();
    int modified = 0;
    QObject::connect(detail.Modifica1(), &QAction::triggered, [&] { ++modified; });
    QTableView* view = detail.grid()->view();
    bool modifyRan = false;
    bool wrapped = false;

    whileModal(
        detail, [&] { list.findChild<QToolButton*>("B_Altera")->click(); },
        [&] {
            // Column 2 is the last one, where plain navigation would wrap to column 0. Still being
            // in column 2 after Enter therefore shows that the Modify item took the key.
            view->setCurrentIndex(view->model()->index(0, 2));
            pressEnter(view);
            modifyRan = modified == 1 && view->currentIndex().column() == 2;
            // With the item disabled, the same key from the same cell falls back to navigation and
            // wraps from 2 to 0.
            detail.Modifica1()->setEnabled(false);
            pressEnter(view);
            wrapped = view->currentIndex().column() == 0;
        });

    EXPECT_TRUE(modifyRan);
    EXPECT_TRUE(wrapped);
}

} // namespace
} // namespace norva::test
