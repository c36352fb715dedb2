/*
 * Sends errors through the error dialog and checks what the user would see and what is kept for
 * support. The fixture installs Translate as the application's error handler, so errors given to
 * ui::handleException or caught by ui::guard reach m_erro. Its modal loop is replaced by a
 * recorder that notes each dialog in m_shown and returns at once. A silent abort shows nothing, an
 * error matched by a registered handler goes to that handler, and the others appear in the
 * dialog's memo. The posting tests add the handlers of the closing module and look at the table of
 * inconsistencies.
 */
#include "shared/TF_Erro.h"

#include "ModuleTestSupport.h"
#include "TestDatabase.h"
#include "closing/ClosingErrorHandlers.h"
#include "closing/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "shared/ErrorHandlers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace norva;
using norva::shared::TF_Erro;
using norva::test::ModuleDatabaseTest;

namespace {

// What the server raises for a statement; the test fails when it does not.
std::exception_ptr serverError(const std::string& sql)
{
    try {
        test::dataBaseComponent().connection().exec(sql);
    } catch (...) {
        // The pointer keeps the exception alive after the catch block, so the caller can hand it
        // on later.
        return std::current_exception();
    }
    ADD_FAILURE() << "no error from: " << sql;
    return {};
}

// The error dialog installed as the handler of every error, its modal loop replaced by a
// recorder of the dialogs it would show.
class TF_ErroTest : public ModuleDatabaseTest
{
protected:
    struct Shown
    {
        QString className;
        // Stays -1 for dialogs other than the inconsistency screen, which keeps them apart from a
        // screen with an empty list.
        int inconsistencyRows = -1;
        QString memo;
    };

    TF_ErroTest()
    {
        // Values are copied while the dialog is open, because a handler's screen may be gone when
        // the test looks.
        m_erro.setModalRunner([this](QDialog& dialog) {
            Shown shown;
            shown.className = dialog.metaObject()->className();
            if (auto* screen =
                    qobject_cast<closing::TF_ProcessarContabilizacaoInconsistencia*>(&dialog))
                shown.inconsistencyRows = screen->inconsistenciesGrid()->model().rowCount();
            // The memo belongs to m_erro alone, so the dialog is recognised by its address.
            if (&dialog == &m_erro)
                shown.memo = m_erro.messageMemo()->toPlainText();
            m_shown.push_back(shown);
            return int(QDialog::Accepted);
        });
        // The installed function holds this fixture, so the one it replaces is kept for the
        // destructor to restore.
        m_previousHandler =
            ui::setErrorHandler([this](std::exception_ptr e) { m_erro.Translate(e); });
        // Clears the company an earlier test may have chosen on this session.
        conn().exec("call norva.pkg_norva_set_empresa(null)");
    }
    ~TF_ErroTest() override { ui::setErrorHandler(std::move(m_previousHandler)); }

    // Counts the rows of every company and returns the number as text.
    static std::string inconsistencyCount()
    {
        return scalar("select count(*) from norva_fis.inconsistencia_contabilizacao");
    }

    TF_Erro m_erro{test::dataBaseComponent()};
    std::vector<Shown> m_shown;
    ui::ScopedMessageResponder m_messages;
    ui::ErrorHandler m_previousHandler;
};

// The components are found by object name and type together, so renaming one in the dialog breaks
// this test.
TEST_F(TF_ErroTest, hasTheComponentsOfTheErrorDialog)
{
    EXPECT_EQ(m_erro.windowTitle(), "Mensagem");
    EXPECT_TRUE(m_erro.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(m_erro.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(m_erro.findChild<QLabel*>("Image1")->pixmap().isNull());
    EXPECT_FALSE(m_erro.findChild<QLabel*>("Image2")->pixmap().isNull());
    EXPECT_TRUE(m_erro.findChild<QPlainTextEdit*>("Memo1")->isReadOnly());
    auto* ok = m_erro.findChild<QToolButton*>("SpeedButton1");
    // The ampersand makes O the keyboard mnemonic; it is part of the text but not shown as such on
    // the button.
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_EQ(ok->cursor().shape(), Qt::PointingHandCursor);
    auto* menu = m_erro.findChild<QMenu*>("PopupMenu1");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->objectName(), "Copiarinformaestcnicas1");
    EXPECT_EQ(menu->actions()[0]->text(), "Copiar informações técnicas");
    EXPECT_EQ(menu->actions()[1]->objectName(), "Fechar1");
    EXPECT_EQ(menu->actions()[1]->text(), "Fechar");
    EXPECT_EQ(menu->actions()[1]->shortcut(), QKeySequence(Qt::Key_Return));
}

// One error has two forms. The memo shows the Portuguese sentence naming the field, while
// sMensagemTecnica keeps the untouched message with the column name in the server's own words.
TEST_F(TF_ErroTest, aServerErrorIsShownInTheServersWordsAndKeptRawForSupport)
{
    const std::exception_ptr error = serverError(
        "insert into norva_fis.empresa (codigo_empresa, razao_social) values (1, null)");
    ui::handleException(error);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].className, "norva::shared::TF_Erro");
    EXPECT_EQ(m_shown[0].memo, "O campo razao_social é de preenchimento obrigatório.");
    EXPECT_EQ(m_erro.sMensagemTecnica(), ui::exceptionMessage(error));
    EXPECT_TRUE(m_erro.sMensagemTecnica().contains("null value in column \"razao_social\""));
    // The error must not also appear in an ordinary message box.
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(TF_ErroTest, theCopyCommandPutsBothMessagesUnderTheirHeaders)
{
    // The error is made by hand, so the exact text is known. 23505 is PostgreSQL's code for a
    // unique violation, and the constraint name in the quotes ends up in parentheses in the
    // displayed sentence.
    ui::handleException(std::make_exception_ptr(norva::db::DatabaseError(
        "duplicate key value violates unique constraint \"empresa_pkey\"", "23505")));
    // Triggers the menu action directly, without opening the popup.
    m_erro.findChild<QAction*>("Copiarinformaestcnicas1")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              "****** Mensagem Exibida ******\n"
              "Registro duplicado: já existe um registro com os mesmos dados (empresa_pkey).\n"
              "\n"
              "\n"
              "****** Mensagem Técnica ******\n"
              "duplicate key value violates unique constraint \"empresa_pkey\"\n");
}

// An ordinary exception carries no server code, and its text reaches the memo unchanged.
TEST_F(TF_ErroTest, aMessageTheServerCannotWordIsShownAsItCame)
{
    ui::handleException(std::make_exception_ptr(std::runtime_error("Sequence x não existe!")));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].memo, "Sequence x não existe!");
}

TEST_F(TF_ErroTest, aLostSessionGivesAClearMessage)
{
    db::Database& base = test::dataBaseComponent();
    // Keeps the working handle while the component borrows a second session that can be killed
    // without harm to the rest of the tests.
    PGconn* kept = base.connection().handle();
    db::Connection doomed = db::Connection::open(test::TestDatabase::instance().url());
    base.adoptHandle(doomed.handle());
    // Ends the server process behind the borrowed session. The client does not notice until the
    // next statement, which is the one run below.
    conn().exec("select pg_terminate_backend($1)", {std::to_string(PQbackendPID(doomed.handle()))});

    // The guard passes the error to the installed handler and returns false instead of letting it
    // through.
    EXPECT_FALSE(ui::guard([&] { base.connection().exec("select 1"); }));
    // Put back before the assertion, since a failed assertion leaves the test and the following
    // tests would inherit the dead session.
    base.adoptHandle(kept);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].memo,
              "A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.");
    EXPECT_FALSE(m_erro.sMensagemTecnica().isEmpty());
}

TEST_F(TF_ErroTest, aFailedTranslationOfItsOwnKeepsTheUsersError)
{
    // Data_Base without a session and without parameters to log in with: the lookup fails in
    // the data layer, not in the server.
    db::Database& base = test::dataBaseComponent();
    PGconn* kept = base.connection().handle();
    // A copy, because the parameters are emptied two lines below. With them in place the component
    // could log in again and the lookup would not fail.
    const std::vector<std::string> params = base.params();
    // The handle kept above is adopted again later, which relies on close leaving that connection
    // itself open.
    base.close();
    base.setParams({});

    ui::handleException(std::make_exception_ptr(std::runtime_error("Saldo insuficiente.")));
    // Parameters and handle are both restored before the first assertion, so a failure here does
    // not spread to other tests.
    base.setParams(params);
    base.adoptHandle(kept);
    ASSERT_EQ(m_shown.size(), 1u);
    // The user's own error comes through: the failure of the lookup neither replaces it nor adds a
    // second message.
    EXPECT_EQ(m_shown[0].memo, "Saldo insuficiente.");
    EXPECT_EQ(m_erro.sMensagemTecnica(), "Saldo insuficiente.");
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(TF_ErroTest, aRegisteredHandlerTakesTheErrorsItMatchesInsteadOfTheMessage)
{
    struct Case
    {
        std::exception_ptr error;
        bool handled;
    };
    // The handler must match the code, not the text. The third case has 55P03 as its message but
    // is not a database error, so it goes to the dialog.
    const Case cases[] = {
        {std::make_exception_ptr(norva::db::DatabaseError("lock timeout", "55P03")), true},
        {std::make_exception_ptr(norva::db::DatabaseError("other", "23505")), false},
        {std::make_exception_ptr(std::runtime_error("55P03")), false},
    };
    std::vector<std::string> handled;
    // Handlers are registered under a key, which the removal at the end uses. This one refers to
    // the local vector and so has to be removed before the vector is gone.
    shared::ErrorHandlers::instance().add(
        "test.lockTimeout", {shared::sqlStateIs("55P03"), [&](const shared::ErrorFacts& facts,
                                                              const shared::ModalRunner& runModal) {
                                 handled.push_back(facts.message.toStdString());
                                 QDialog screen;
                                 // Run through the runner passed in, not with exec, so the
                                 // fixture's recorder sees the screen as a plain QDialog.
                                 runModal(screen);
                             }});
    for (const Case& c : cases) {
        // Both records start empty for each case, so the counts below belong to one error.
        m_shown.clear();
        handled.clear();
        ui::handleException(c.error);
        ASSERT_EQ(m_shown.size(), 1u);
        EXPECT_EQ(m_shown[0].className, c.handled ? "QDialog" : "norva::shared::TF_Erro");
        EXPECT_EQ(handled.size(), c.handled ? 1u : 0u);
    }
    shared::ErrorHandlers::instance().remove("test.lockTimeout");
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(TF_ErroTest, aSilentAbortShowsNothing)
{
    // The guard still reports failure, so the caller knows the action did not finish even though
    // nothing was shown. The next line tries Translate directly, without the guard.
    EXPECT_FALSE(ui::guard([] { throw norva::db::SilentAbort(); }));
    m_erro.Translate(std::make_exception_ptr(norva::db::SilentAbort()));
    EXPECT_TRUE(m_shown.empty());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(TF_ErroTest, isCentredOnTheScreenAndEnterInTheMemoClosesItWithOk)
{
    m_erro.show();
    // Key presses and focus need an active window, and the test waits for that before going on.
    QApplication::setActiveWindow(&m_erro);
    m_erro.messageMemo()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_erro));
    const QPoint centre = m_erro.screen()->availableGeometry().center();
    // Centres are whole pixels, so odd and even sizes can put them slightly apart. Two pixels in
    // all, across and down together, are allowed.
    EXPECT_LE((m_erro.geometry().center() - centre).manhattanLength(), 2);
    // Sent to the memo because it has the focus when the dialog opens here, and a text box would
    // normally use Enter itself.
    QTest::keyClick(m_erro.messageMemo(), Qt::Key_Return);
    EXPECT_FALSE(m_erro.isVisible());
    EXPECT_EQ(m_erro.result(), QDialog::Accepted);
}

// A journal entry of company 5 without items: the inconsistency the server records.
class PostingErrorTest : public TF_ErroTest
{
protected:
    // Runs for each test of this class, so the handlers are registered repeatedly.
    PostingErrorTest() { closing::registerErrorHandlers(); }
    // Hides the base version, which is called first so that the connection is ready. The journal
    // entries below need company 5.
    static void SetUpTestSuite()
    {
        TF_ErroTest::SetUpTestSuite();
        conn().exec("insert into norva_fis.empresa (codigo_empresa, razao_social)"
                    " values (5, 'Postagem Ltda') on conflict do nothing");
    }
    // Removes the entries, so those without items do not turn up as inconsistencies in a later
    // test.
    void TearDown() override { conn().exec("delete from norva_fis.lancamento_contabil"); }

    // An anonymous block that does nothing but fail. The handler recognises the CTB_ONLINE mark,
    // as the last test shows by using that word alone as the message.
    static constexpr const char* postingFailure =
        "do $$ begin raise exception 'CTB_ONLINE: lançamento não contabilizado'; end $$";
};

// Two entries without items give two rows. The recorder counted them while the screen was open,
// and the table is empty by the time the handler has returned, which is why 2 and 0 can both hold.
TEST_F(PostingErrorTest, recordedInconsistenciesAreListedInsteadOfAMessageAndThenCleared)
{
    conn().exec("insert into norva_fis.lancamento_contabil (id_lancamento_contabil,"
                " codigo_empresa, data, documento) values"
                " (901, 5, date '2024-03-05', 'NF 1'), (902, 5, date '2024-03-01', 'NF 2')");
    conn().exec("call norva.pkg_norva_set_empresa(5)");
    ui::handleException(serverError(postingFailure));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].className, "norva::closing::TF_ProcessarContabilizacaoInconsistencia");
    EXPECT_EQ(m_shown[0].inconsistencyRows, 2);
    // The handler took the error before the dialog could keep its technical text.
    EXPECT_TRUE(m_erro.sMensagemTecnica().isEmpty());
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(inconsistencyCount(), "0");
}

// The table holds a row left by another posting, but no journal entry is at fault. The old row
// must not be listed as if it belonged to this failure, and it is cleared all the same.
TEST_F(PostingErrorTest, withoutRecordedInconsistenciesNothingIsShownAtAll)
{
    conn().exec("insert into norva_fis.inconsistencia_contabilizacao (codigo_empresa, data,"
                " chave, especie, documento, descricao_erro)"
                " values (5, date '2024-01-01', '1', 'Antiga', 'X', 'de outra postagem')");
    ui::handleException(serverError(postingFailure));
    EXPECT_TRUE(m_shown.empty());
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(inconsistencyCount(), "0");
}

TEST_F(PostingErrorTest, theInconsistenciesAreClearedEvenWhenTheListFails)
{
    conn().exec("insert into norva_fis.lancamento_contabil (id_lancamento_contabil,"
                " codigo_empresa, data, documento) values (903, 5, date '2024-03-05', 'NF 3')");
    // Makes the list fail while it is being shown. The return type is written out because the body
    // never returns a value.
    m_erro.setModalRunner([](QDialog&) -> int { throw std::runtime_error("impressora travada"); });
    // Translate is called directly, without the application's handler in between, so the runner's
    // exception can reach the test.
    EXPECT_THROW(m_erro.Translate(std::make_exception_ptr(std::runtime_error("CTB_ONLINE"))),
                 std::runtime_error);
    // The clearing has to happen on the way out of the exception too, or the next posting error
    // would find old rows.
    EXPECT_EQ(inconsistencyCount(), "0");
}

} // namespace
