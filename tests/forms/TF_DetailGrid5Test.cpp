/*
 * Exercises the detail window through the list that owns it: creating, changing and deleting
 * records, the questions asked on leaving, the view-only state and failures halfway through a
 * save. A test normally calls openList, clicks a button of the list inside whileModal, and lets
 * the steps type and click while the window is open. What can be seen only during the modal run is
 * copied into local variables and checked afterwards. Results are compared on three levels: the
 * dataset in memory, the row in the database, and the messages or errors reported. A derived
 * fixture repeats the save and the deletion on a session that the server ends during the write.
 */
#include "FormsTestSupport.h"
#include "TestDatabase.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/LanguageDispatcher.h"
#include "shared/TF_Erro.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace norva::test {
namespace {

// Expected wording in the session's default language. The language test below compares the same
// constants with the Portuguese case.
const QString askToSave = QStringLiteral("Dados alterados. Deseja gravar o registro?");
const QString askToDelete = QStringLiteral("Deseja excluir registro?");

class TF_DetailGrid5Test : public FormsTest
{
protected:
    // The list shown over one record, "Primeiro" with 10.00.
    void openList()
    {
        // The row goes in before the list is shown, because the list reads its query on opening
        // and would not see a later insert.
        insertItem(1, "Primeiro", "10.00");
        m_list = std::make_unique<ItemList>(dataBaseComponent().connection());
        m_list->show();
    }

    // This accessor and the two after it dereference m_list, so openList has to come first.
    ItemList& list() { return *m_list; }
    ItemDetail& detail() { return m_list->detail(); }
    db::Dataset& mainTable() { return m_list->MainTable(); }
    void click(QWidget& form, const char* button)
    {
        auto* found = form.findChild<QToolButton*>(button);
        // Ends this helper only, so a missing button is reported without stopping the test.
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }
    // Reads the table and not the dataset, which separates what was really stored from what the
    // window merely holds.
    std::string storedName() { return scalar("select nome from forms_test.item where id = 1"); }

    // Destroyed after TearDown, so the list is still alive when FormsTest checks that no
    // transaction was left open.
    std::unique_ptr<ItemList> m_list;
};

TEST_F(TF_DetailGrid5Test, hasTheToolbarAndMenusOfAnEditorWithTheirCaptionsHintsAndShortcuts)
{
    openList();
    struct Button
    {
        const char* name;
        const char* caption;
        const char* hint;
    };
    for (const Button& b : {Button{"B_Novo", "&Novo", "Gravar e inserir um registro"},
                            Button{"B_Grava", "&Grava", "Gravar e fechar a tela"},
                            Button{"B_Sair", "&Sair", "Fechar a janela"}}) {
        const auto* button = detail().findChild<QToolButton*>(b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
    }
    struct Item
    {
        const char* menu;
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    // Insert belongs to an item in each of the two menus: Novo1 for the record, and Adiciona1 for
    // the rows of the grid.
    for (const Item& i :
         {Item{"PopupMenu1", "Novo1", "&Novo", QKeySequence(Qt::Key_Insert)},
          Item{"PopupMenu1", "Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S)},
          Item{"PopupMenu1", "Sair1", "&Sair", QKeySequence(Qt::Key_Escape)},
          Item{"PopupMenu2", "Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert)},
          Item{"PopupMenu2", "Modifica1", "&Modifica", QKeySequence(Qt::Key_Return)},
          Item{"PopupMenu2", "Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete)}}) {
        const auto* menu = detail().findChild<QMenu*>(i.menu);
        const auto* item = detail().findChild<QAction*>(i.name);
        ASSERT_TRUE(menu != nullptr && item != nullptr) << i.name;
        // Finding the action by name is not enough, since it could hang anywhere under the window;
        // it also has to be in the expected menu.
        EXPECT_TRUE(menu->actions().contains(item)) << i.name;
        EXPECT_EQ(item->text(), QString::fromUtf8(i.caption));
        EXPECT_EQ(item->shortcut(), i.shortcut) << i.name;
    }
    // ItemDetail sets no title of its own, so the one of the base form shows through.
    EXPECT_EQ(detail().windowTitle(), QStringLiteral("F_DetailGrid5"));
}

TEST_F(TF_DetailGrid5Test, withoutAFirstFieldSetShowsWithTheFocusOnTheFirstDataEntryControl)
{
    forms::TF_DetailGrid5 form;
    auto* layout = new QVBoxLayout(form.clientArea());
    // The push button and the disabled edit come first in the layout to show that both are passed
    // over in the search for the first field.
    auto* button = new QPushButton(QStringLiteral("Buscar"));
    auto* disabled = new QLineEdit;
    disabled->setEnabled(false);
    auto* codigo = new QLineEdit;
    auto* nome = new QLineEdit;
    for (QWidget* control : std::initializer_list<QWidget*>{button, disabled, codigo, nome})
        layout->addWidget(control);
    QWidget::setTabOrder(nome, codigo); // nome comes first among the edits

    EXPECT_EQ(form.FirstTabField(), nome);
    form.show();
    EXPECT_EQ(form.focusWidget(), nome);

    // A field set explicitly wins over the one found by tab order, which would still be nome.
    form.setFirstTabField(codigo);
    EXPECT_EQ(form.FirstTabField(), codigo);
}

TEST_F(TF_DetailGrid5Test, savesANewRecordInATransactionOfItsOwnAndCallsOnCommitInside)
{
    openList();
    bool committedInside = false;
    bool firstFieldFocused = false;
    // The callback gets true for a deletion and false for a save. Checking the transaction from
    // inside it proves that it runs before the commit.
    detail().setOnCommit(
        [&](bool deletion) { committedInside = !deletion && conn().inTransaction(); });

    whileModal(
        detail(), [&] { click(list(), "B_Novo"); },
        [&] {
            // Read before anything is typed, because type() moves the focus itself.
            firstFieldFocused = detail().focusWidget() == detail().nome();
            type(*detail().nome(), QStringLiteral("Segundo"));
            // Typed with a decimal comma, as the user writes it; the database gives it back as
            // 2.50.
            type(*detail().valor(), QStringLiteral("2,50"));
            click(detail(), "B_Grava");
        });

    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(committedInside);
    EXPECT_TRUE(firstFieldFocused);
    // The new id comes from a sequence whose value is not fixed, so the record is found as the one
    // that is not 1.
    EXPECT_EQ(scalar("select nome || ' ' || valor from forms_test.item where id <> 1"),
              "Segundo 2.50");
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_FALSE(mainTable().updatesPending());
    EXPECT_EQ(mainTable().state(), db::DatasetState::Browse);
}

TEST_F(TF_DetailGrid5Test, closingAfterTypingAsksAndCancelKeepsTheWindowWhileNoDiscards)
{
    openList();
    bool openAfterCancel = false;
    bool leftOpen = true;

    whileModal(
        detail(), [&] { click(list(), "B_Altera"); },
        [&] {
            type(*detail().nome(), QStringLiteral(" alterado"));
            // The answer is queued before the click, because the question is asked and answered
            // within the click itself.
            messages.answerNext(ui::MessageAnswer::Cancel);
            click(detail(), "B_Sair");
            // Cancel has to leave the window open with the typing intact, which is why the second
            // click asks the same question again.
            openAfterCancel = detail().isVisible();
            messages.answerNext(ui::MessageAnswer::No);
            click(detail(), "B_Sair");
        },
        &leftOpen);

    EXPECT_EQ(messages.texts(), QStringList({askToSave, askToSave}));
    EXPECT_TRUE(openAfterCancel);
    EXPECT_FALSE(leftOpen);
    // The edit is undone in memory as well as never written: the dataset shows the old name and
    // has nothing pending.
    EXPECT_EQ(mainTable().field("nome").asText(), "Primeiro");
    EXPECT_FALSE(mainTable().updatesPending());
    EXPECT_EQ(storedName(), "Primeiro");
}

TEST_F(TF_DetailGrid5Test, closingAfterTypingAndAnsweringYesSaves)
{
    openList();

    whileModal(
        detail(), [&] { click(list(), "B_Altera"); },
        [&] {
            type(*detail().nome(), QStringLiteral(" alterado"));
            messages.answerNext(ui::MessageAnswer::Yes);
            // Closes the window itself instead of using the Sair button, so the question is shown
            // to guard this way out too.
            detail().close();
        });

    EXPECT_EQ(messages.texts(), QStringList({askToSave}));
    EXPECT_EQ(storedName(), "Primeiro alterado");
}

TEST_F(TF_DetailGrid5Test, closingWithoutChangesAsksNothing)
{
    openList();
    // Starts as true so that the check cannot pass unless whileModal really reported a closed
    // window.
    bool leftOpen = true;

    whileModal(
        detail(), [&] { click(list(), "B_Altera"); }, [&] { click(detail(), "B_Sair"); },
        &leftOpen);

    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TF_DetailGrid5Test, aSaveRefusedByTheListsRuleKeepsTheRecordBeingEditedAndWritesNothing)
{
    openList();
    bool openAfterSave = false;
    // Starts at a state the expected result differs from, so steps that never ran would be
    // noticed.
    db::DatasetState stateAfterSave = db::DatasetState::Inactive;

    whileModal(
        detail(), [&] { click(list(), "B_Novo"); },
        [&] {
            type(*detail().nome(), QString::fromUtf8(refusedName));
            click(detail(), "B_Grava");
            openAfterSave = detail().isVisible();
            // Still Insert: the refused record was not posted and the user can correct it. The
            // count of 1 below is the row from openList.
            stateAfterSave = mainTable().state();
            messages.clear();
            messages.answerNext(ui::MessageAnswer::No);
        });

    EXPECT_TRUE(openAfterSave);
    EXPECT_EQ(stateAfterSave, db::DatasetState::Insert);
    EXPECT_TRUE(errors.isEmpty()) << "the rule's own message is the only one";
    EXPECT_EQ(itemCount(), "1");
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(TF_DetailGrid5Test, theRuleShowsItsOwnMessageOnly)
{
    openList();
    QStringList shown;

    whileModal(
        detail(), [&] { click(list(), "B_Novo"); },
        [&] {
            type(*detail().nome(), QString::fromUtf8(refusedName));
            click(detail(), "B_Grava");
            // Copied while the window is still open, so that only the messages of the save are
            // compared.
            shown = messages.texts();
        });

    EXPECT_EQ(shown, QStringList({QString::fromUtf8(refusalMessage)}));
}

TEST_F(TF_DetailGrid5Test, aDatabaseErrorInTheSaveRollsBackAndKeepsWhatWasTyped)
{
    openList();
    bool openAfterSave = false;
    db::DatasetState stateAfterSave = db::DatasetState::Inactive;
    std::string nome;
    std::string valor;

    whileModal(
        detail(), [&] { click(list(), "B_Altera"); },
        [&] {
            type(*detail().nome(), QStringLiteral(" alterado"));
            // type() appends, so without clearing, the new value would be joined to the 10.00
            // already in the edit.
            detail().valor()->clear();
            type(*detail().valor(), QStringLiteral("-5"));
            click(detail(), "B_Grava"); // the table's check refuses a negative value
            openAfterSave = detail().isVisible();
            stateAfterSave = mainTable().state();
            nome = mainTable().field("nome").asText();
            // The refused value is still in the dataset, so the rollback undid the database work
            // without losing what the user typed.
            valor = mainTable().field("valor").asDecimal().toString();
        });

    ASSERT_EQ(errors.size(), 1);
    // PostgreSQL names an unnamed column check after the table and the column, here item and
    // valor, and includes that name in its error text.
    EXPECT_TRUE(errors.front().contains(QStringLiteral("item_valor_check")))
        << errors.front().toStdString();
    EXPECT_TRUE(openAfterSave);
    EXPECT_EQ(stateAfterSave, db::DatasetState::Edit);
    EXPECT_EQ(nome, "Primeiro alterado");
    EXPECT_EQ(valor, "-5");
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(storedName(), "Primeiro");
}

TEST_F(TF_DetailGrid5Test, anOnCommitFailureUndoesTheSave)
{
    openList();
    // Fails after the record has been written but before the commit, so the unchanged name read
    // below can only come from a rollback.
    detail().setOnCommit([](bool) { throw std::runtime_error("falhou o passo final"); });

    whileModal(
        detail(), [&] { click(list(), "B_Altera"); },
        [&] {
            type(*detail().nome(), QStringLiteral(" alterado"));
            click(detail(), "B_Grava");
        });

    // The exception text reaches the error handler as it is, once, with nothing added to it.
    EXPECT_EQ(errors, QStringList({QStringLiteral("falhou o passo final")}));
    EXPECT_EQ(storedName(), "Primeiro");
    EXPECT_FALSE(conn().inTransaction());
}

// A user who may add but not change records is not asked on leaving; a new record whose save
// failed must not stay in the list as if it were stored.
TEST_F(TF_DetailGrid5Test, aNewRecordThatFailedToSaveLeavesTheListWhenTheWindowCloses)
{
    // Only changing is forbidden. Adding stays allowed, so the window opens for a new record that
    // can be saved.
    setRights(false, true, false);
    openList();
    bool leftOpen = true;

    whileModal(
        detail(), [&] { click(list(), "B_Novo"); },
        [&] {
            type(*detail().nome(), QStringLiteral("Novo"));
            type(*detail().valor(), QStringLiteral("-5"));
            click(detail(), "B_Grava"); // the table's check refuses a negative value
            click(detail(), "B_Sair");
        },
        &leftOpen);

    // The one error is that of the refused value; leaving adds no second one.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(leftOpen);
    EXPECT_FALSE(mainTable().updatesPending());
    // The unsaved record is gone from the dataset and the list stands on the stored one again.
    EXPECT_EQ(mainTable().recordCount(), 1);
    EXPECT_EQ(mainTable().field("nome").asText(), "Primeiro");
    EXPECT_EQ(itemCount(), "1");
}

TEST_F(TF_DetailGrid5Test, aViewOnlyDetailDisablesSavingLeavesTheExitAndClosesWithoutAsking)
{
    // Without the right to change, the same button of the list opens the record for viewing only.
    setRights(false, true, false);
    openList();
    struct Seen
    {
        bool novo, grava, sair, novo1, grava1, sair1, adiciona1, gridReadOnly;
    } seen{};
    bool leftOpen = true;

    whileModal(
        detail(), [&] { click(list(), "B_Altera"); },
        [&] {
            // Looks for a tool button first and then for a menu action, so one call serves both
            // kinds. A name that is neither would dereference null.
            auto enabled = [&](const char* name) {
                if (auto* button = detail().findChild<QToolButton*>(name))
                    return button->isEnabled();
                return detail().findChild<QAction*>(name)->isEnabled();
            };
            // The values follow the order of the fields in Seen. The grid counts as read-only only
            // if both its view and its model refuse editing.
            seen = {enabled("B_Novo"),
                    enabled("B_Grava"),
                    enabled("B_Sair"),
                    enabled("Novo1"),
                    enabled("Grava1"),
                    enabled("Sair1"),
                    enabled("Adiciona1"),
                    detail().grid()->view()->editTriggers() == QAbstractItemView::NoEditTriggers &&
                        detail().grid()->model().isReadOnly()};
            type(*detail().nome(), QStringLiteral(" alterado")); // the edits stay editable
            click(detail(), "B_Sair");
        },
        &leftOpen);

    EXPECT_FALSE(seen.novo);
    EXPECT_FALSE(seen.grava);
    EXPECT_TRUE(seen.sair);
    EXPECT_FALSE(seen.novo1);
    EXPECT_FALSE(seen.grava1);
    EXPECT_TRUE(seen.sair1);
    EXPECT_FALSE(seen.adiciona1);
    EXPECT_TRUE(seen.gridReadOnly);
    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(messages.texts().isEmpty());
    // The text typed above was accepted by the edit but is dropped on closing, without a question
    // and without a write.
    EXPECT_EQ(storedName(), "Primeiro");
    EXPECT_EQ(mainTable().state(), db::DatasetState::Browse);
}

TEST_F(TF_DetailGrid5Test, theViewOnlyPassLeavesQtsOwnButtonsToTheirControls)
{
    forms::TF_DetailGrid5 form;
    auto* layout = new QVBoxLayout(form.clientArea());
    auto* pages = new QTabWidget;
    pages->setUsesScrollButtons(true);
    // Twenty tabs do not fit in 200 pixels, which makes the tab bar show its scroll buttons.
    pages->setFixedWidth(200);
    for (int p = 1; p <= 20; ++p)
        pages->addTab(new QWidget, QStringLiteral("Página %1").arg(p));
    auto* edit = new QLineEdit(QStringLiteral("texto"));
    // The clear button inside the edit is a QToolButton too, so a search for tool buttons over the
    // whole form would find it.
    edit->setClearButtonEnabled(true);
    layout->addWidget(pages);
    layout->addWidget(edit);
    form.show();
    // Lets the layout and the tab bar settle, so that the states recorded next are the final ones.
    QCoreApplication::processEvents();
    // Qt's parts of the tab bar and the edit, with the states their controls gave them.
    QList<QToolButton*> parts = pages->tabBar()->findChildren<QToolButton*>();
    parts << edit->findChildren<QToolButton*>();
    // At least three: the two scroll buttons of the tab bar and the clear button of the edit.
    ASSERT_GE(parts.size(), 3);
    auto states = [&] {
        std::vector<bool> enabled;
        for (QToolButton* part : parts)
            enabled.push_back(part->isEnabled());
        return enabled;
    };
    const std::vector<bool> before = states();
    // If every part were already disabled, a pass that wrongly disabled them would go unnoticed.
    ASSERT_NE(std::count(before.begin(), before.end(), true), 0);

    // Requests the view-only pass, which runs when the window is activated. The activation is sent
    // by hand so that the test does not depend on the window system.
    form.setSaveObjectsNow(true);
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activation);

    EXPECT_FALSE(form.B_Novo()->isEnabled()); // the form's own buttons are still taken
    EXPECT_FALSE(form.B_Grava()->isEnabled());
    EXPECT_EQ(states(), before);
}

TEST_F(TF_DetailGrid5Test, theNextNewRecordUndoesTheViewOnlyState)
{
    setRights(false, true, false);
    openList();
    // Empty steps are enough: opening the record without the right to change puts the window in
    // the view-only state, and whileModal then closes it.
    whileModal(
        detail(), [&] { click(list(), "B_Altera"); }, [] {});
    // The states saved for restoring outlive the closing of the window, since the same detail
    // object is opened again.
    ASSERT_GT(detail().SavedObjectsCount(), 0);
    // The right is given back before the new record, so that nothing but leftover state could keep
    // the controls disabled.
    setRights(false, false, false);
    bool grava = false;
    bool gridEditable = false;

    whileModal(
        detail(), [&] { click(list(), "B_Novo"); },
        [&] {
            grava = detail().findChild<QToolButton*>("B_Grava")->isEnabled();
            gridEditable =
                !detail().grid()->model().isReadOnly() &&
                detail().grid()->view()->editTriggers() != QAbstractItemView::NoEditTriggers;
            messages.answerNext(ui::MessageAnswer::No);
        });

    EXPECT_TRUE(grava);
    EXPECT_TRUE(gridEditable);
    // Zero means that the saved states were used up in restoring and cannot be applied a second
    // time.
    EXPECT_EQ(detail().SavedObjectsCount(), 0);
}

TEST_F(TF_DetailGrid5Test, deletionAsksAndNoKeepsTheRecord)
{
    openList();
    // The question comes from the list, which passes true to ExcluiRegistro to have it asked.
    messages.answerNext(ui::MessageAnswer::No);

    click(list(), "B_Exclui");

    EXPECT_EQ(messages.texts(), QStringList({askToDelete}));
    EXPECT_EQ(itemCount(), "1");
    EXPECT_EQ(mainTable().recordCount(), 1);
}

TEST_F(TF_DetailGrid5Test, asksToDeleteAndToSaveInTheSessionsLanguage)
{
    using ui::LanguageDispatcher;
    struct Case
    {
        int language;
        QString toDelete;
        QString toSave;
    };
    const Case cases[] = {
        {LanguageDispatcher::Spanish, "Desea borrar el registro?", "Desea gravar el registro?"},
        {LanguageDispatcher::English, "Do you delete record?", "Do you save record?"},
        {LanguageDispatcher::Portuguese, askToDelete, askToSave},
    };
    // The language is held by one shared instance. A destructor restores it on every way out of
    // the test, including a fatal assertion.
    struct BackToPortuguese
    {
        ~BackToPortuguese() { LanguageDispatcher::instance().setLanguage(1); }
    } restore;
    openList();
    for (const Case& c : cases) {
        // Adds the language number to a failure message, since the three cases run through the
        // same lines.
        SCOPED_TRACE(c.language);
        LanguageDispatcher::instance().setLanguage(c.language);
        // The list of messages grows over the test, so it is emptied to leave just the two
        // questions of this language.
        messages.clear();
        // Refusing the deletion, and later the save, leaves the record as it was, so one row
        // serves all three languages.
        messages.answerNext(ui::MessageAnswer::No);

        click(list(), "B_Exclui");
        whileModal(
            detail(), [&] { click(list(), "B_Altera"); },
            [&] {
                type(*detail().nome(), QStringLiteral(" alterado"));
                messages.answerNext(ui::MessageAnswer::No);
                click(detail(), "B_Sair");
            });

        EXPECT_EQ(messages.texts(), QStringList({c.toDelete, c.toSave}));
    }
    EXPECT_EQ(storedName(), "Primeiro");
}

TEST_F(TF_DetailGrid5Test, aDeletionThatFailsRollsBackAndBringsTheRecordBack)
{
    openList();
    detail().setOnCommit([](bool deletion) {
        if (deletion)
            throw std::runtime_error("exclusão impedida");
    });

    // Called directly with the question switched off and the answer given as Yes. No click handler
    // lies in between, so the exception reaches the test instead of the error handler.
    EXPECT_THROW(detail().ExcluiRegistro(mainTable(), false, ui::MessageAnswer::Yes),
                 std::runtime_error);

    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(itemCount(), "1");
    EXPECT_FALSE(conn().inTransaction());
    // The record was already taken out of the dataset when the callback failed, and it has to be
    // back with no deletion pending.
    EXPECT_EQ(mainTable().recordCount(), 1);
    EXPECT_FALSE(mainTable().updatesPending());
}

// The form's session is lost halfway through writing: the server ends its own backend from a
// trigger of the list's table when a row named PERDE is changed or deleted. Errors reach the
// error dialog, as after DBSync.
class TF_DetailGrid5LostSessionTest : public TF_DetailGrid5Test
{
protected:
    static void SetUpTestSuite()
    {
        // Comes first because it creates the schema and the table on which the function and the
        // trigger depend.
        TF_DetailGrid5Test::SetUpTestSuite();
        // The row checked is the old one in a deletion and the new one in an update, so renaming a
        // record to PERDE triggers the loss as well. Inserts do not fire the trigger, which lets a
        // test store such a row beforehand.
        conn().exec("create or replace function forms_test.ends_own_session() returns trigger"
                    " language plpgsql as $$ declare written forms_test.item; begin"
                    "  if tg_op = 'DELETE' then written := old; else written := new; end if;"
                    "  if written.nome = 'PERDE' then"
                    "   perform pg_terminate_backend(pg_backend_pid());"
                    "   perform pg_sleep(10);" // the termination lands here at the latest
                    "  end if;"
                    "  return coalesce(new, old);"
                    " end $$;"
                    "create or replace trigger ends_own_session"
                    " before update or delete on forms_test.item"
                    " for each row execute function forms_test.ends_own_session()");
    }
    static void TearDownTestSuite()
    {
        // The table stays for the suites that follow, so the trigger must not remain on it. The
        // function goes second because the trigger depends on it.
        conn().exec("drop trigger ends_own_session on forms_test.item;"
                    "drop function forms_test.ends_own_session()");
    }

    void SetUp() override
    {
        TF_DetailGrid5Test::SetUp();
        // Normally the list and conn() work on the same session. Swapping the handle moves the
        // list to a session that may be lost, while conn() can still read the table afterwards.
        m_keptHandle = dataBaseComponent().connection().handle();
        dataBaseComponent().adoptHandle(m_session.handle());
        // Replaces the modal run of the error dialog: the text is recorded and the dialog counts
        // as accepted, so the test does not block.
        m_erro.setModalRunner([this](QDialog&) {
            m_shown << m_erro.messageMemo()->toPlainText();
            return int(QDialog::Accepted);
        });
        // Installed over the handler of FormsTest. It still fills `errors`, and in addition sends
        // the error through the dialog that words it for the user.
        m_formsHandler = ui::setErrorHandler([this](std::exception_ptr error) {
            errors << ui::exceptionMessage(error);
            m_erro.Translate(error);
        });
    }
    void TearDown() override
    {
        // Undone in reverse: the handler of FormsTest comes back, then the kept handle, and only
        // then the base TearDown, which restores the handler before it and checks the session for
        // an open transaction.
        ui::setErrorHandler(m_formsHandler);
        dataBaseComponent().adoptHandle(m_keptHandle);
        TF_DetailGrid5Test::TearDown();
    }

    // One report, of the error that cut the work off: neither the rollback nor the clean-up
    // after it adds or replaces one.
    void expectOneReportOfTheLostSession()
    {
        ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
        // This is libpq's own wording for a connection dropped by the server. Just its start is
        // compared, as more text follows.
        EXPECT_TRUE(errors.front().startsWith("server closed the connection unexpectedly"))
            << errors.front().toStdString();
        // The dialog keeps the original text as the technical message, while its memo shows the
        // sentence meant for the user.
        EXPECT_EQ(m_erro.sMensagemTecnica(), errors.front());
        EXPECT_EQ(m_shown, QStringList({QStringLiteral(
                               "A conexão com o banco de dados foi perdida. Feche o sistema e "
                               "entre novamente.")}));
    }

    std::string storedRows()
    {
        // Joins the whole table into one string, such as "1 Primeiro 10.00", so a single
        // comparison covers the number of rows and their values.
        return scalar("select string_agg(id || ' ' || nome || ' ' || valor, '; ' order by id)"
                      " from forms_test.item");
    }

    // A member and not suite state, because each test destroys its backend and the next one needs
    // a new session.
    db::Connection m_session = TestDatabase::instance().openSession();
    shared::TF_Erro m_erro{dataBaseComponent()};
    QStringList m_shown;

private:
    PGconn* m_keptHandle = nullptr;
    ui::ErrorHandler m_formsHandler;
};

TEST_F(TF_DetailGrid5LostSessionTest, aSaveCutOffReportsTheLostSessionAndKeepsWhatWasTyped)
{
    openList();
    bool openAfterSave = false;
    db::DatasetState stateAfterSave = db::DatasetState::Inactive;
    std::string nome;
    std::string valor;

    whileModal(
        detail(), [&] { click(list(), "B_Altera"); },
        [&] {
            // Cleared first since type() appends, and the trigger reacts only to a name that is
            // exactly PERDE.
            detail().nome()->clear();
            type(*detail().nome(), QStringLiteral("PERDE"));
            detail().valor()->clear();
            type(*detail().valor(), QStringLiteral("7,25"));
            click(detail(), "B_Grava");
            openAfterSave = detail().isVisible();
            // The dataset must still be in Edit with the typed values, although the session it
            // would write to no longer exists.
            stateAfterSave = mainTable().state();
            nome = mainTable().field("nome").asText();
            valor = mainTable().field("valor").asDecimal().toString();
        });

    expectOneReportOfTheLostSession();
    EXPECT_TRUE(openAfterSave);
    EXPECT_EQ(stateAfterSave, db::DatasetState::Edit);
    EXPECT_EQ(nome, "PERDE");
    EXPECT_EQ(valor, "7.25");
    // Read through the surviving session: the server discarded the unfinished transaction along
    // with the backend.
    EXPECT_EQ(storedRows(), "1 Primeiro 10.00");
}

TEST_F(TF_DetailGrid5LostSessionTest, aDeletionCutOffReportsTheLostSessionAndTheListKeepsTheRecord)
{
    // Replaces openList, which would store "Primeiro" under the same id. The insert goes through
    // conn(), and the trigger ignores inserts anyway.
    insertItem(1, "PERDE", "10.00");
    m_list = std::make_unique<ItemList>(dataBaseComponent().connection());
    m_list->show();
    // The list follows its current record in the database, as lists with details do: bringing
    // the record back after the failure reads from the lost session too.
    mainTable().events().afterScroll = [](db::Dataset& dataset) {
        dataset.connection().exec("select 1");
    };
    messages.answerNext(ui::MessageAnswer::Yes);

    click(list(), "B_Exclui");

    expectOneReportOfTheLostSession();
    // The record returns from memory, since the lost session can no longer be queried, and the
    // failing query in afterScroll must neither prevent that nor add a report.
    EXPECT_EQ(mainTable().recordCount(), 1);
    EXPECT_EQ(mainTable().field("nome").asText(), "PERDE");
    EXPECT_FALSE(mainTable().updatesPending());
    EXPECT_EQ(mainTable().state(), db::DatasetState::Browse);
    EXPECT_EQ(storedRows(), "1 PERDE 10.00");
}

} // namespace
} // namespace norva::test
