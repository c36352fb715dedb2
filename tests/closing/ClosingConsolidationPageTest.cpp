/*
 * Drives the consolidation page of an accounting closing against a real database, with clicks,
 * typed text and direct handler calls, and then reads the stored rows back with SQL. The fixture
 * keeps one closings dataset, a data source over it and the page built on that source; the page
 * works on whichever closing is current in the dataset. A test normally opens a closing, ticks the
 * consolidation box through switchOn(), which runs the generation of companies and mappings, and
 * then works in the page's two dialogs inside inModalRun(). Ticking leaves the closing in edit
 * state, so the tests cancel it before they end.
 */
#include "closing/ClosingConsolidationPage.h"

#include "ModuleTestSupport.h"
#include "closing/ClosingQuery.h"
#include "closing/TF_ApuracaoContabilEmpresaConsolidada.h"
#include "closing/TF_ApuracaoContabilPlanoContasConsolidado.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScopedMessageResponder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace norva;
using closing::ClosingConsolidationPage;
using closing::TF_ApuracaoContabilEmpresaConsolidada;
using closing::TF_ApuracaoContabilPlanoContasConsolidado;
using norva::test::ModuleDatabaseTest;

namespace {

// The holding 51 with a plain branch (53) and an affiliate (54); 52 is a company of its own.
// The charts: the holding's synthetic "1" over "1.1" and "1.2"; 52's synthetic "1" over "1.1";
// the affiliate's "1.1", which the server maps to the holding's "1.1" of the same
// classification.
const char* const fixtureSql = R"(
insert into norva_fis.empresa (codigo_empresa, razao_social, cgc) values
 (51, 'Holding Consolidadora S.A.', '11222333000181'),
 (52, 'Controlada Independente Ltda', '22333444000172'),
 (53, 'Filial Comum Ltda', '11222333000262'),
 (54, 'Coligada Dois Ltda', '33444555000163');
insert into norva_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial, codigo_filial,
                              coligada, ativo) values
 (5153, 51, 53, 1, 0, 1),
 (5154, 51, 54, 2, 1, 1);
insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, classificacao, conta,
                                      descricao, sequencial_pai, grupo_contas, ativa) values
 (5101, 51, '1', 1, 'Ativo', null, 1, 1),
 (5102, 51, '1.1', 11, 'Caixa', 5101, 1, 1),
 (5103, 51, '1.2', 12, 'Bancos', 5101, 1, 1),
 (5104, 51, '1.3', 13, 'Conta Inativa', 5101, 1, 0),
 (5201, 52, '1', 1, 'Ativo Controlada', null, 1, 1),
 (5202, 52, '1.1', 21, 'Caixa Controlada', 5201, 1, 1),
 (5401, 54, '1.1', 41, 'Caixa Coligada', null, 1, 1);
insert into norva.usuario (usuario, nome, no_insert, no_update, no_delete, todas_empresas)
values (session_user, 'Teste', 0, 0, 0, 'S')
on conflict (usuario) do update set no_insert = 0, no_update = 0, no_delete = 0;
)";

constexpr long long open2023 = 9301;   // without consolidation
constexpr long long closed2022 = 9302; // consolidated and closed

template <typename T> T* child(QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr)
        throw std::runtime_error(std::string("no control ") + name);
    return found;
}

// The companies and charts are loaded once for the suite, while the closings are made afresh for
// each test. Tests may therefore change what hangs on a closing, but should leave the accounts and
// companies as they found them.
class ClosingConsolidationPageTest : public ModuleDatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base class goes first, because the fixture rows are written through the connection
        // that it provides.
        ModuleDatabaseTest::SetUpTestSuite();
        conn().exec(fixtureSql);
    }

    void SetUp() override
    {
        // Deleting by company rather than by id also removes closing 9303, which the test of the
        // new closing stores for the same holding.
        conn().exec("delete from norva_fis.apuracao_contabil where codigo_empresa = 51");
        // The ids are fixed and must agree with open2023 and closed2022. Only 9302 has a closing
        // date, and that date is what openClosing() passes on as the closed state.
        conn().exec("insert into norva_fis.apuracao_contabil (id_apuracao_contabil,"
                    " codigo_empresa, data_inicial, data_final, escrituracao_consolidada,"
                    " data_fechamento, usuario_fechamento) values"
                    " (9301, 51, date '2023-01-01', date '2023-12-31', 0, null, null),"
                    " (9302, 51, date '2022-01-01', date '2022-12-31', 1,"
                    "  date '2023-03-31', 'contador')");
        // Errors that reach the handler are collected instead of shown, and TearDown fails the
        // test if there were any. Messages expected by a test are caught separately by a
        // ScopedMessageResponder.
        m_previousHandler = ui::setErrorHandler(
            [this](std::exception_ptr error) { m_errors << ui::exceptionMessage(error); });
        m_closings = std::make_unique<db::Dataset>(conn());
        closing::configureClosingQuery(*m_closings);
        // The company must be set before the query is opened; it limits the list to the holding's
        // closings.
        m_closings->setParam("empresa", 51);
        m_closings->open();
        m_row = std::make_unique<ui::DataSource>(m_closings.get());
        m_page = std::make_unique<ClosingConsolidationPage>(conn(), m_row.get());
        m_page->resize(900, 640);
    }

    void TearDown() override
    {
        // The page goes before the data source it was given, and the source before the dataset it
        // points to. The collecting handler is still installed meanwhile, so an error reported
        // while they are torn down is not lost.
        m_page.reset();
        m_row.reset();
        m_closings.reset();
        // The installed handler captures this fixture, so it has to be replaced before the fixture
        // object dies.
        ui::setErrorHandler(m_previousHandler);
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
        // The connection is shared by the tests: a transaction left open here would swallow the
        // next test's setup.
        EXPECT_FALSE(conn().inTransaction());
    }

    void goTo(long long id)
    {
        // A fatal assertion leaves only this helper, not the test that called it. The id in the
        // message tells which closing was missing.
        ASSERT_TRUE(m_closings->locate("id_apuracao_contabil", db::Value(id))) << id;
    }

    // The closing opened in the detail: the page shown, its data read, the enabling applied.
    void openClosing(long long id)
    {
        // The order matters: the closing must be current before the page reads its data, and the
        // page must be on screen, since a click on the box of a hidden page does nothing. The
        // enabling comes last and takes its closed flag from the closing date, so it is true for
        // 9302 and false for 9301.
        goTo(id);
        m_page->show();
        m_page->reload();
        m_page->applyEnabling(!m_closings->field("data_fechamento").isNull());
    }

    // Consolidation switched on for the open closing, as a click of the user's.
    void switchOn()
    {
        // Works on closing 9301 alone. The click is skipped when the box is already ticked,
        // because a second click would switch the consolidation off; calling this twice in one
        // test is therefore fine. After a click the closing is stored with 1 and stands in edit
        // state.
        openClosing(open2023);
        if (!m_page->DBCheckBox1()->isChecked())
            m_page->DBCheckBox1()->click();
        ASSERT_EQ(scalar("select escrituracao_consolidada from norva_fis.apuracao_contabil"
                         " where id_apuracao_contabil = 9301"),
                  "1");
    }

    bool locateAccount(const char* classification)
    {
        // Moves the chart's current record as well as answering whether it was found; the chart
        // button, the chart dialog and the current row of the grid follow that record.
        return m_page->Q_PlanoContasConsolidado().locate("classificacao",
                                                         db::Value(classification));
    }

    // The chart as "classification:mapping:situation" lines.
    std::string chart() const
    {
        // Reads the page's own dataset, not the database, so changes made by SQL show up only
        // after a reload. The walk leaves the dataset at its end: a test that needs a certain
        // account must locate it afterwards.
        db::Dataset& c = m_page->Q_PlanoContasConsolidado();
        std::string text;
        for (c.first(); !c.eof(); c.next())
            text += c.field("classificacao").asText() + ":" +
                    (c.field("mapeamento").isNull() ? "-" : c.field("mapeamento").asText()) + ":" +
                    c.field("situacao").asText() + " ";
        return text;
    }

    std::string companies(long long closing) const
    {
        // Gives code/participation pairs in order of code, such as "51/100 54/0". The cast to int
        // drops the decimals, so this suits whole percentages only.
        return scalar("select string_agg(codigo_empresa || '/' || participacao::int, ' '"
                      " order by codigo_empresa) from norva_fis.ecd_empresa_consolidada"
                      " where id_apuracao_contabil = " +
                      std::to_string(closing));
    }

    // Runs `steps` inside the modal run of whatever `open` shows; the window is closed
    // afterwards when the steps left it open.
    static void inModalRun(QDialog& dialog, const std::function<void()>& open,
                           const std::function<void()>& steps)
    {
        // The call to open() blocks in the dialog's own event loop, so the steps have to be queued
        // beforehand. The zero timer fires once that loop runs; if no loop ran the flag stays
        // false and the assertion after open() reports it.
        bool ran = false;
        QTimer::singleShot(0, &dialog, [&] {
            ran = true;
            // Keyboard focus works only in the active window, and type() sets the focus before it
            // sends its keys.
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            steps();
            // A successful save may have closed the dialog already. If it is still open it must be
            // ended here, or open() would never return and the test would hang.
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
        });
        open();
        ASSERT_TRUE(ran);
    }

    // Types into a control as the user does, replacing what it shows.
    static void type(QWidget* edit, const QString& text)
    {
        // Taking the focus also makes the edit that had it before lose it, as when a user moves on
        // to the next field.
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // What a user types into a cell of the grid, at the current row.
    static bool typeInCell(ui::DatasetGrid& grid, const char* field, const QString& text)
    {
        // Writes through the model's setData and returns its answer: false means that the value
        // was refused. The row is the dataset's current one, so the caller has to insert or locate
        // a record first.
        ui::DatasetTableModel& model = grid.model();
        const int row = model.currentRow();
        return model.setData(model.index(row, grid.columnIndex(QString::fromLatin1(field))), text);
    }

    QStringList m_errors;
    ui::ErrorHandler m_previousHandler;
    // Declared in order of dependence, since members are destroyed in reverse: even without the
    // resets in TearDown the page would go first and the dataset last.
    std::unique_ptr<db::Dataset> m_closings;
    std::unique_ptr<ui::DataSource> m_row;
    std::unique_ptr<ClosingConsolidationPage> m_page;
};

// Ticks the box, changes the generated rows behind the page's back, then unticks and ticks again.
// The changed rows tell whether a step kept what was there, deleted it or generated it anew.
TEST_F(ClosingConsolidationPageTest, TickingRunsTheGenerationEachTimeAndUntickingKeepsTheRows)
{
    openClosing(open2023);
    EXPECT_FALSE(m_page->Q_EmpresaConsolidada().isActive());
    EXPECT_FALSE(m_page->insertCompanyButton()->isEnabled());

    m_page->DBCheckBox1()->click();
    // The closing was stored with the box ticked and is being edited again.
    EXPECT_EQ(m_closings->state(), db::DatasetState::Edit);
    EXPECT_EQ(companies(open2023), "51/100 54/0"); // its own company and its affiliate
    EXPECT_EQ(m_page->Q_EmpresaConsolidada().recordCount(), 2);
    // "1.1" is mapped to the affiliate's account of the same classification; "1.2" is not and
    // is marked; the synthetic "1" has no mapping; the inactive account is not listed.
    EXPECT_EQ(chart(), "1:-:C 1.1:2:C 1.2:1:I ");
    // A value entered by hand and a missing affiliate mark the present state: unticking must keep
    // the first and not bring back the second, while ticking again must do the opposite for the
    // affiliate and leave the value alone.
    conn().exec("insert into norva_fis.ecd_valor_eliminado (id_ecd_valor_eliminado,"
                " id_apuracao_contabil, codigo_conta_contabil, empresa_participante, valor, tipo)"
                " values (nextval('norva_fis.sq_ecd_valor_eliminado'), 9301, 5103, 54, 10, 'C')");
    conn().exec("delete from norva_fis.ecd_empresa_consolidada where id_apuracao_contabil = 9301"
                " and codigo_empresa = 54");

    m_page->DBCheckBox1()->click(); // off: the data closes, the rows stay
    EXPECT_EQ(scalar("select escrituracao_consolidada from norva_fis.apuracao_contabil"
                     " where id_apuracao_contabil = 9301"),
              "0");
    EXPECT_FALSE(m_page->Q_EmpresaConsolidada().isActive());
    EXPECT_FALSE(m_page->Q_PlanoContasConsolidado().isActive());
    for (QWidget* button : {static_cast<QWidget*>(m_page->insertCompanyButton()),
                            static_cast<QWidget*>(m_page->changeCompanyButton()),
                            static_cast<QWidget*>(m_page->deleteCompanyButton()),
                            static_cast<QWidget*>(m_page->B_AlterarPlanoContas())})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // Company 54 is still missing, which shows that unticking neither runs the generation nor
    // clears the rows.
    EXPECT_EQ(companies(open2023), "51/100");
    EXPECT_EQ(scalar("select count(*) from norva_fis.ecd_valor_eliminado"
                     " where id_apuracao_contabil = 9301"),
              "1");

    m_page->DBCheckBox1()->click(); // on again: the generation runs once more
    EXPECT_EQ(companies(open2023), "51/100 54/0");
    // One row with a sum of 10.00: the repeated generation has neither dropped the value entered
    // by hand nor doubled it.
    EXPECT_EQ(scalar("select count(*) || '/' || sum(valor) from norva_fis.ecd_valor_eliminado"
                     " where id_apuracao_contabil = 9301"),
              "1/10.00");
    // The single stored mapping is that of "1.1" to the affiliate's account. The chart shows 2 for
    // it because the account's own company counts as well, without a stored row.
    EXPECT_EQ(scalar("select count(*) from norva_fis.ecd_conta_consolidada"
                     " where id_apuracao_contabil = 9301"),
              "1");
    ASSERT_TRUE(locateAccount("1.2"));
    // The sums are kept apart by type. With one value of type C, the C column holds 10.00 and the
    // D column stays null rather than zero.
    EXPECT_EQ(m_page->Q_PlanoContasConsolidado().field("eliminado_c").asText(), "10.00");
    EXPECT_TRUE(m_page->Q_PlanoContasConsolidado().field("eliminado_d").isNull());

    // A click that does not come from the page on screen does nothing.
    m_page->hide();
    m_page->DBCheckBox1()->click();
    EXPECT_EQ(scalar("select escrituracao_consolidada from norva_fis.apuracao_contabil"
                     " where id_apuracao_contabil = 9301"),
              "1");
}

TEST_F(ClosingConsolidationPageTest, TheButtonsFollowTheBoxTheClosedStateAndTheCurrentAccount)
{
    struct Case
    {
        const char* what;
        long long closing;
        // When true, switchOn() opens closing 9301 whatever the closing column says, so the two
        // must agree.
        bool switchOn;
        const char* account; // where the chart stands; empty: nothing open
        bool companyActions;
        bool chartButton;
    };
    // The third case runs on a closing that the second one has already consolidated. The tick was
    // stored, so switchOn() finds the box ticked and only opens the data again.
    const Case cases[] = {
        {"open, no consolidation", open2023, false, "", false, false},
        {"open, analytic account", open2023, true, "1.2", true, true},
        {"open, synthetic account", open2023, true, "1", true, false},
        {"closed, analytic account", closed2022, false, "1.1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.switchOn)
            switchOn();
        else
            openClosing(c.closing);
        // An empty account stands for a closing without consolidation, whose chart dataset must
        // not even be open.
        if (*c.account)
            ASSERT_TRUE(locateAccount(c.account));
        else
            EXPECT_FALSE(m_page->Q_PlanoContasConsolidado().isActive());
        for (QToolButton* button : {m_page->insertCompanyButton(), m_page->changeCompanyButton(),
                                    m_page->deleteCompanyButton()})
            EXPECT_EQ(button->isEnabled(), c.companyActions) << button->objectName().toStdString();
        // The chart's menu entry goes with the company actions and not with the chart button: on
        // the synthetic account "1" the entry is enabled while the button is not.
        for (QAction* entry : {m_page->companyAddEntry(), m_page->companyChangeEntry(),
                               m_page->companyDeleteEntry(), m_page->chartChangeEntry()})
            EXPECT_EQ(entry->isEnabled(), c.companyActions) << entry->objectName().toStdString();
        EXPECT_EQ(m_page->B_AlterarPlanoContas()->isEnabled(), c.chartButton);
        EXPECT_EQ(m_page->DBCheckBox1()->isEnabled(), c.closing != closed2022);
        // The case that ticked the box leaves the closing in edit state, and this must end before
        // the next case moves to its closing. The case that only reopened it stays in browse
        // state, hence the condition.
        if (m_closings->state() != db::DatasetState::Browse)
            m_closings->cancel();
    }

    // A disabled button stops silently whichever way it is reached: no dialog opens (one that
    // does is closed at once, so that the test tells instead of waiting).
    openClosing(closed2022);
    QStringList opened;
    QTimer watchdog;
    // A zero timer also fires inside the event loop of a modal dialog, so it can name and close a
    // dialog that the blocked test code could not reach.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened << dialog->objectName();
            dialog->done(QDialog::Rejected);
        }
    });
    watchdog.start(0);
    ui::ScopedMessageResponder messages;
    // The handlers are called directly, since a click on a disabled button would not reach them.
    // They have to check for themselves that the action is allowed.
    m_page->B_AlterarPlanoContasClick();
    m_page->insertCompanyClick();
    m_page->changeCompanyClick();
    m_page->deleteCompanyClick();
    watchdog.stop();
    EXPECT_EQ(opened, QStringList());
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(scalar("select count(*) from norva_fis.ecd_empresa_consolidada"
                     " where id_apuracao_contabil = 9302"),
              "0");
}

TEST_F(ClosingConsolidationPageTest, AnAccountMappedToFewerCompaniesThanConsolidatedIsMarkedRed)
{
    switchOn();
    // Stands the chart on the account first, because the style is asked for by row number and the
    // row is taken from the grid's current one. The result joins colour and weight, as in "red
    // bold".
    const auto mark = [&](const char* classification) {
        EXPECT_TRUE(locateAccount(classification));
        const int row = m_page->chartGrid()->model().currentRow();
        const QStyleOptionViewItem option = m_page->mappingCellStyle(row);
        const QColor colour = option.palette.color(QPalette::Text);
        return std::string(colour == QColor(Qt::red)     ? "red"
                           : colour == QColor(Qt::black) ? "black"
                                                         : "other") +
               (option.font.bold() ? " bold" : "");
    };
    // Two companies are consolidated here. "1.1" has two mappings and stays black, "1.2" has only
    // its own and turns red, and the synthetic "1" has no mapping count and is not marked.
    EXPECT_EQ(mark("1.1"), "black");
    EXPECT_EQ(mark("1.2"), "red bold");
    EXPECT_EQ(mark("1"), "black");

    // With only its own company, the automatic mapping suffices.
    conn().exec("delete from norva_fis.ecd_empresa_consolidada where id_apuracao_contabil = 9301"
                " and codigo_empresa = 54");
    m_page->reload();
    EXPECT_EQ(chart(), "1:-:C 1.1:2:C 1.2:1:C ");
    EXPECT_EQ(mark("1.2"), "black");
    m_closings->cancel();
}

// Sends each case through the insert dialog and compares both the message and the stored rows,
// then checks a save that bypasses the code's exit, and finally a change of an existing row.
TEST_F(ClosingConsolidationPageTest, AConsolidatedCompanyMustBeAHeadCompanyWithinTheClosingsPeriod)
{
    const char* const periodMessage =
        "O Período de Consolidação deverá pertencer ao Período da Apuração! Por favor, verifique! ";
    // This text comes from leaving the company code. The save has its own, which differs in a
    // single letter, so the exact comparison tells which of the two checks refused.
    const char* const exitMessage = "Empresa não encontrada ou não é uma Empresa Matiz!";
    struct Case
    {
        const char* what;
        const char* code;
        const char* start;
        const char* end;
        const char* message; // empty: stored
        const char* stored;  // the company's name as stored in the grid
    };
    // The closing runs from 2023-01-01 to 2023-12-31 and both of these days are accepted;
    // 2022-12-31 as start or 2024-01-01 as end gives the period message. An affiliate counts as a
    // company that may be consolidated, a plain branch does not.
    const Case cases[] = {
        {"the closing's own days", "52", "2023-01-01", "2023-12-31", "",
         "Controlada Independente Ltda"},
        {"a day before the start", "52", "2022-12-31", "2023-12-31", periodMessage, ""},
        {"a day after the end", "52", "2023-01-01", "2024-01-01", periodMessage, ""},
        {"an end before the start, inside", "52", "2023-06-30", "2023-06-01", "",
         "Controlada Independente Ltda"},
        {"a plain branch", "53", "2023-01-01", "2023-12-31", exitMessage, ""},
        {"an affiliate", "54", "2023-01-01", "2023-12-31", "", "Coligada Dois Ltda"},
        {"no such company", "999", "2023-01-01", "2023-12-31", exitMessage, ""},
        {"code 0, not looked up", "0", "2023-06-01", "2023-06-30", "", ""},
    };
    switchOn();
    // The generation has already stored rows for 51 and 54. They go, so that the count for each
    // case sees nothing but the row that the case itself stores.
    conn().exec("delete from norva_fis.ecd_empresa_consolidada where id_apuracao_contabil = 9301");
    m_page->reload();
    TF_ApuracaoContabilEmpresaConsolidada& dialog = m_page->companyDialog();
    db::Dataset& rows = m_page->Q_EmpresaConsolidada();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScopedMessageResponder messages;
        inModalRun(
            dialog, [&] { m_page->insertCompanyClick(); },
            [&] {
                EXPECT_TRUE(dialog.edtCodigoEmpresa()->isEnabled());
                // A new row starts with participation 0 and the closing's first day, before
                // anything is typed.
                EXPECT_EQ(rows.field("participacao").asText(), "0");
                EXPECT_EQ(rows.field("data_inicial").asDate(), db::Date(2023, 1, 1));
                // The dates are set straight into the fields, but the code is typed in the edit,
                // so that its exit check takes part.
                rows.field("data_inicial").setValue(db::Date::parse(c.start));
                rows.field("data_final").setValue(db::Date::parse(c.end));
                type(dialog.edtCodigoEmpresa(), QString::fromLatin1(c.code));
                dialog.B_Grava()->click();
                // A refused save leaves the dialog open with the row still being inserted;
                // cancelling drops it, so that the next case can insert its own.
                if (dialog.isVisible())
                    dialog.Cancela();
            });
        EXPECT_EQ(messages.texts().join('|').toStdString(), c.message);
        const std::string found =
            scalar("select count(*) from norva_fis.ecd_empresa_consolidada"
                   " where id_apuracao_contabil = 9301 and codigo_empresa = " +
                   std::string(c.code) + " and data_inicial = date '" + c.start + "'");
        // A case with a message must have stored nothing, one without a message exactly one row
        // with its code and start date.
        EXPECT_EQ(found, *c.message ? "0" : "1");
        if (!*c.message) {
            ASSERT_TRUE(rows.locate("codigo_empresa", db::Value(std::stoi(c.code))));
            EXPECT_EQ(rows.field("razao_social").asText(), c.stored);
            // Company 52 is stored by more than one case. Removing the row at once keeps the cases
            // independent of their order.
            conn().exec("delete from norva_fis.ecd_empresa_consolidada"
                        " where id_apuracao_contabil = 9301");
            m_page->reload();
        }
    }

    // Stored without passing the code's exit, a branch is still refused, and an existing row
    // keeps its company.
    ui::ScopedMessageResponder messages;
    inModalRun(
        dialog, [&] { m_page->insertCompanyClick(); },
        [&] {
            // With the focus on the date, the code edit is not the one being left. The code then
            // goes directly into the field, so only the check made on saving can refuse branch 53.
            dialog.edtDataInicial()->setFocus(Qt::OtherFocusReason);
            rows.field("codigo_empresa").setValue(db::Value(53));
            dialog.B_Grava()->click();
            dialog.Cancela();
        });
    EXPECT_EQ(messages.texts(),
              QStringList({"Empresa não encontrada ou não é uma Empresa Matriz!"}));
    // Gives the change dialog a row to open, as the table is empty at this point.
    conn().exec("insert into norva_fis.ecd_empresa_consolidada (id_ecd_empresa_consolidada,"
                " id_apuracao_contabil, codigo_empresa, data_inicial, data_final) values"
                " (nextval('norva_fis.sq_ecd_empresa_consolidada'), 9301, 52,"
                "  date '2023-01-01', date '2023-12-31')");
    m_page->reload();
    inModalRun(
        dialog, [&] { m_page->changeCompanyClick(); },
        [&] {
            EXPECT_FALSE(dialog.edtCodigoEmpresa()->isEnabled());
            EXPECT_FALSE(dialog.btnPesquisaEmpresa()->isEnabled());
            EXPECT_EQ(dialog.edtRazaoSocial()->text(), "Controlada Independente Ltda");
        });
    m_closings->cancel();
}

TEST_F(ClosingConsolidationPageTest, TheCompanySearchOffersHeadCompaniesAndFillsTheRow)
{
    forms::TF_PesquisaGlobal5 pesquisa(conn());
    // The company search uses a window registered globally. This one lives on the test's stack, so
    // the registration is cleared again below, before the window goes out of scope.
    forms::setF_PesquisaGlobal5(&pesquisa);
    QStringList listed;
    // Steers what the next search answers: a company code to choose, or a negative number to
    // cancel. The runner reads it at the time of the search, so the steps can change it between
    // two searches.
    long long pick = 54;
    // Stands in for showing the search window: it notes the companies offered, moves to the chosen
    // one and returns the dialog result as if the user had confirmed it.
    pesquisa.setModalRunner([&](QDialog&) {
        db::Dataset& found = *pesquisa.Query();
        listed.clear();
        for (found.first(); !found.eof(); found.next())
            listed << QString::fromStdString(found.field("Empresa").asText());
        if (pick < 0)
            return int(QDialog::Rejected);
        EXPECT_TRUE(found.locate("Codigo Empresa", db::Value(pick)));
        return int(QDialog::Accepted);
    });
    switchOn();
    TF_ApuracaoContabilEmpresaConsolidada& dialog = m_page->companyDialog();
    db::Dataset& rows = m_page->Q_EmpresaConsolidada();
    inModalRun(
        dialog, [&] { m_page->insertCompanyClick(); },
        [&] {
            dialog.btnPesquisaEmpresa()->click();
            // Entries have the form code-name, like "52-Controlada Independente Ltda", so
            // filtering on the hyphen must not drop one.
            EXPECT_EQ(listed.filter(QStringLiteral("-")).size(), listed.size());
            EXPECT_TRUE(listed.contains("52-Controlada Independente Ltda"));
            EXPECT_TRUE(listed.contains("54-Coligada Dois Ltda"));
            EXPECT_FALSE(listed.contains("53-Filial Comum Ltda"));
            EXPECT_EQ(rows.field("codigo_empresa").asText(), "54");
            EXPECT_EQ(dialog.edtRazaoSocial()->text(), "Coligada Dois Ltda");
            // The row gets more than the code: the name follows, and the stored digits
            // 33444555000163 appear with their punctuation.
            EXPECT_EQ(dialog.edtCNPJ()->text(), "33.444.555/0001-63");

            pick = 52; // F3 in the code edit searches too
            QTest::keyClick(dialog.edtCodigoEmpresa(), Qt::Key_F3);
            EXPECT_EQ(rows.field("codigo_empresa").asText(), "52");
            EXPECT_EQ(rows.field("razao_social").asText(), "Controlada Independente Ltda");

            pick = -1; // cancelled: nothing changes
            dialog.btnPesquisaEmpresa()->click();
            EXPECT_EQ(rows.field("codigo_empresa").asText(), "52");
            dialog.Cancela();
        });
    forms::setF_PesquisaGlobal5(nullptr);
    m_closings->cancel();
}

// Tries the cases one after another on the single account "1.2" in one run of the dialog. Refused
// rows are cancelled and accepted ones stay, so the final query shows exactly what got through.
TEST_F(ClosingConsolidationPageTest, TheMappingsRefuseWhatCannotBeConsolidated)
{
    const char* const headMessage = "Empresa não encontrada ou não é uma Empresa Matriz!";
    struct Case
    {
        const char* what;
        const char* company;
        const char* account; // empty: not typed
        const char* message; // empty: stored
    };
    // The account column holds the account's short number, not its id or classification: "21" is
    // 52's "1.1", and "41" belongs to affiliate 54, which is why it is not found for company 52.
    const Case cases[] = {
        {"the closing's own company", "51", "12",
         "A Empresa informada deverá ser diferente da Empresa da Apuração! Por favor, "
         "verifique! "},
        {"a plain branch", "53", "", headMessage},
        {"no such company", "999", "", headMessage},
        {"a synthetic account", "52", "1",
         "Não é permitido informar Contas Sintéticas! Por favor, verifique!"},
        {"an account of another company", "52", "41", "Conta Contábil não encontrada!"},
        {"no account", "52", "",
         "É necessário informar a Conta Contábil para o Mapeamento de Contas! "},
        {"a head company's account", "52", "21", ""},
        {"an affiliate's account", "54", "41", ""},
    };
    switchOn();
    ASSERT_TRUE(locateAccount("1.2"));
    ASSERT_TRUE(m_page->B_AlterarPlanoContas()->isEnabled());
    TF_ApuracaoContabilPlanoContasConsolidado& dialog = m_page->chartDialog();
    db::Dataset& mappings = dialog.Q_Mapeamento();
    ui::DatasetGrid& grid = *dialog.mappingsGrid();
    inModalRun(
        dialog, [&] { m_page->B_AlterarPlanoContasClick(); },
        [&] {
            EXPECT_EQ(dialog.edtClassificacao()->text(), "1.2");
            // Asked relative to the dialog, so that the answer concerns the buttons' own hiding
            // and not whether the window is on screen.
            EXPECT_FALSE(dialog.B_Grava()->isVisibleTo(&dialog));
            EXPECT_FALSE(dialog.B_Novo()->isVisibleTo(&dialog));
            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                ui::ScopedMessageResponder messages;
                dialog.btnInserirMapeamento()->click();
                ASSERT_EQ(mappings.state(), db::DatasetState::Insert);
                // The company goes first because the account is looked up within it. If the
                // company is refused, the account is not typed and nothing is posted, which keeps
                // each failed case to a single message.
                const bool typed =
                    typeInCell(grid, "codigo_empresa", QString::fromLatin1(c.company)) &&
                    (!*c.account || typeInCell(grid, "conta", QString::fromLatin1(c.account)));
                // The guard turns an error thrown by the post into a message, which the responder
                // then collects for the comparison below.
                if (typed)
                    ui::guard([&] { mappings.post(); });
                EXPECT_EQ(messages.texts().join('|').toStdString(), c.message);
                if (*c.message) {
                    // The row stays being inserted with what was accepted of the input.
                    EXPECT_EQ(mappings.state(), db::DatasetState::Insert);
                    mappings.cancel();
                }
            }
        });
    // Only the last two cases have left rows: account 21 for company 52 and account 41 for company
    // 54.
    EXPECT_EQ(scalar("select string_agg(m.codigo_empresa || ':' || c.conta, ' '"
                     " order by m.codigo_empresa)"
                     "  from norva_fis.ecd_conta_consolidada m"
                     "  join norva_fis.conta_contabil c on c.codigo_conta_contabil ="
                     "       m.conta_consolidada"
                     " where m.id_apuracao_contabil = 9301 and m.codigo_conta_contabil = 5103"),
              "52:21 54:41");
    // Back on the page, the account counts three mappings for its two companies.
    EXPECT_EQ(chart(), "1:-:C 1.1:2:C 1.2:3:C ");
    // The count of three in the chart is the account's own mapping plus the two stored here.
    // Company 52 is not among the consolidated ones, yet its mapping counts too.
    m_closings->cancel();
}

TEST_F(ClosingConsolidationPageTest, TheAutomaticMappingIsFixedAndAnExistingOneMayTakeAnyCompany)
{
    switchOn();
    // Adds a stored mapping of "1.2" to 52's account by SQL, so that the dialog shows one
    // automatic row and one manual row side by side.
    conn().exec("insert into norva_fis.ecd_conta_consolidada (id_ecd_conta_consolidada,"
                " id_apuracao_contabil, codigo_conta_contabil, codigo_empresa, conta_consolidada)"
                " values (nextval('norva_fis.sq_ecd_conta_consolidada'), 9301, 5103, 52, 5202)");
    m_page->reload();
    ASSERT_TRUE(locateAccount("1.2"));
    TF_ApuracaoContabilPlanoContasConsolidado& dialog = m_page->chartDialog();
    db::Dataset& mappings = dialog.Q_Mapeamento();
    ui::DatasetGrid& grid = *dialog.mappingsGrid();
    inModalRun(
        dialog, [&] { m_page->B_AlterarPlanoContasClick(); },
        [&] {
            // Ordered by company: the account's own first.
            ASSERT_EQ(mappings.recordCount(), 2);
            mappings.first();
            EXPECT_EQ(mappings.field("origem").asText(), "Automático");
            EXPECT_EQ(mappings.field("codigo_empresa").asText(), "51");
            EXPECT_EQ(mappings.field("conta").asText(), "12");
            // The automatic row has no record of its own in the mapping table; its id is 0. It has
            // nothing to update or delete, which is why the checks that follow expect it to be
            // fixed.
            EXPECT_EQ(mappings.field("id_ecd_conta_consolidada").asText(), "0");
            EXPECT_FALSE(dialog.btnAlterarMapeamento()->isEnabled());
            EXPECT_FALSE(dialog.btnExcluirMapeamento()->isEnabled());
            EXPECT_FALSE(dialog.Modifica1()->isEnabled());
            ui::ScopedMessageResponder messages;
            // Tries the ways around the disabled buttons: the handlers, typing in a cell, and the
            // dataset's own edit and delete. The dataset refuses with SilentAbort, so no message
            // appears, as the check at the end of these steps confirms.
            dialog.btnAlterarMapeamentoClick();
            dialog.btnExcluirMapeamentoClick();
            EXPECT_EQ(mappings.state(), db::DatasetState::Browse);
            EXPECT_FALSE(typeInCell(grid, "codigo_empresa", "52"));
            EXPECT_THROW(mappings.edit(), db::SilentAbort);
            EXPECT_THROW(mappings.deleteRecord(), db::SilentAbort);
            EXPECT_EQ(mappings.recordCount(), 2);

            mappings.next();
            EXPECT_EQ(mappings.field("origem").asText(), "Manual");
            EXPECT_EQ(mappings.field("razao_social").asText(), "Controlada Independente Ltda");
            EXPECT_TRUE(dialog.btnAlterarMapeamento()->isEnabled());
            dialog.btnAlterarMapeamento()->click();
            ASSERT_EQ(mappings.state(), db::DatasetState::Edit);
            // The closing's own company is accepted on a row that exists.
            EXPECT_TRUE(typeInCell(grid, "codigo_empresa", "51"));
            // Number 11 is now looked up in company 51, whose account it is, and gives id 5102.
            // Entering the company first is what makes this lookup succeed.
            EXPECT_TRUE(typeInCell(grid, "conta", "11"));
            EXPECT_TRUE(ui::guard([&] { mappings.post(); }));
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        });
    // One row comes back, so the change was written to the existing mapping; the automatic one is
    // not in the table.
    EXPECT_EQ(scalar("select codigo_empresa || ':' || conta_consolidada"
                     "  from norva_fis.ecd_conta_consolidada"
                     " where id_apuracao_contabil = 9301 and codigo_conta_contabil = 5103"),
              "51:5102");

    // Deleting asks first; "Não" keeps the row.
    inModalRun(
        dialog, [&] { m_page->B_AlterarPlanoContasClick(); },
        [&] {
            // The stored mapping comes after the automatic one, and only the stored one can be
            // deleted.
            mappings.last();
            ui::ScopedMessageResponder messages;
            // Only the first question is answered with No. The second takes the responder's
            // default answer, and the count of 0 below shows that the row is then deleted.
            messages.answerNext(ui::MessageAnswer::No);
            dialog.btnExcluirMapeamento()->click();
            EXPECT_EQ(mappings.recordCount(), 2);
            dialog.btnExcluirMapeamento()->click();
            EXPECT_EQ(messages.texts(),
                      QStringList({"Deseja excluir registro?", "Deseja excluir registro?"}));
        });
    EXPECT_EQ(scalar("select count(*) from norva_fis.ecd_conta_consolidada"
                     " where id_apuracao_contabil = 9301 and codigo_conta_contabil = 5103"),
              "0");
    m_closings->cancel();
}

// Checks the cells of the eliminated values as they are typed, one new row for each case. Unlike
// the mappings, the refusal comes at the cell and not on posting.
TEST_F(ClosingConsolidationPageTest, EliminatedValuesTakeHeadCompaniesAndAnalyticAccountsOfTheChart)
{
    const char* const headMessage = "Empresa não encontrada ou não é uma Empresa Matriz!";
    struct Case
    {
        const char* what;
        const char* field;
        const char* text;
        const char* message;
        // Written as field=value and split at the equals sign. Nothing after the sign means that
        // the field must be empty: a refused company leaves no name, and a refused account leaves
        // no counter account.
        const char* filled; // field=value the row then holds
    };
    // The counter account must be an active analytic account of the closing's own chart: "11" is
    // accepted, while "13" is inactive and "21" belongs to company 52, and both are reported as
    // not found.
    const Case cases[] = {
        {"a plain branch", "empresa_participante", "53", headMessage, "razao_social="},
        {"the closing's own company", "empresa_participante", "51", "",
         "razao_social=Holding Consolidadora S.A."},
        {"a synthetic counter account", "conta", "1",
         "Não é permitido informar Contas Sintéticas! Por favor, verifique!", "contra_partida="},
        {"another company's account", "conta", "21", "Conta Contábil não encontrada!",
         "contra_partida="},
        {"an inactive account", "conta", "13", "Conta Contábil não encontrada!", "contra_partida="},
        {"an analytic account of the chart", "conta", "11", "", "descricao_contra_partida=Caixa"},
    };
    switchOn();
    ASSERT_TRUE(locateAccount("1.2"));
    TF_ApuracaoContabilPlanoContasConsolidado& dialog = m_page->chartDialog();
    db::Dataset& values = dialog.Q_ValoresElimindados();
    ui::DatasetGrid& grid = *dialog.eliminatedGrid();
    inModalRun(
        dialog, [&] { m_page->B_AlterarPlanoContasClick(); },
        [&] {
            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                ui::ScopedMessageResponder messages;
                dialog.btnInserirValor()->click();
                // A case without a message must be accepted by the cell, one with a message
                // refused.
                EXPECT_EQ(typeInCell(grid, c.field, QString::fromLatin1(c.text)), !*c.message);
                EXPECT_EQ(messages.texts().join('|').toStdString(), c.message);
                const std::string filled(c.filled);
                const auto split = filled.find('=');
                EXPECT_EQ(values.field(filled.substr(0, split)).asText(), filled.substr(split + 1));
                // Drops the row whether or not its value was accepted, so that each case starts
                // from a fresh one.
                values.cancel();
            }
            // Nothing is checked on storing: an empty row is written.
            dialog.btnInserirValor()->click();
            EXPECT_TRUE(ui::guard([&] { values.post(); }));
        });
    EXPECT_EQ(scalar("select count(*) from norva_fis.ecd_valor_eliminado"
                     " where id_apuracao_contabil = 9301 and valor is null and tipo is null"),
              "1");
    m_closings->cancel();
}

TEST_F(ClosingConsolidationPageTest, ACompanyAndAnEliminatedValueSavedThroughTheDialogsAreStored)
{
    switchOn();
    // Leaves the holding as the only consolidated company. With 52 added below there are two,
    // which the situation of "1.2" at the end depends on.
    conn().exec("delete from norva_fis.ecd_empresa_consolidada where id_apuracao_contabil = 9301"
                " and codigo_empresa = 54");
    m_page->reload();
    ui::ScopedMessageResponder messages;
    TF_ApuracaoContabilEmpresaConsolidada& companyDialog = m_page->companyDialog();
    inModalRun(
        companyDialog, [&] { m_page->insertCompanyClick(); },
        [&] {
            type(companyDialog.edtCodigoEmpresa(), "52");
            // Typed with a decimal comma: "62,5" is stored as 62.5000 and shown in the grid as
            // "62,50%".
            type(companyDialog.edtParticipacao(), "62,5");
            type(companyDialog.edtConsolidacao(), "100");
            companyDialog.B_Grava()->click();
        });
    // The dates were not typed; they are the first and last day of the closing, filled in when the
    // row was inserted.
    EXPECT_EQ(scalar("select codigo_empresa || '|' || data_inicial || '|' || data_final || '|' ||"
                     " participacao || '|' || percentual_consolidacao"
                     "  from norva_fis.ecd_empresa_consolidada"
                     " where id_apuracao_contabil = 9301 and codigo_empresa = 52"),
              "52|2023-01-01|2023-12-31|62.5000|100.0000");
    ASSERT_TRUE(m_page->Q_EmpresaConsolidada().locate("codigo_empresa", db::Value(52)));
    EXPECT_EQ(
        m_page->companiesGrid()->model().text(m_page->companiesGrid()->model().currentRow(), 3),
        "62,50%");
    EXPECT_EQ(m_page->Q_EmpresaConsolidada().field("cgc").asText(), "22.333.444/0001-72");

    ASSERT_TRUE(locateAccount("1.2"));
    TF_ApuracaoContabilPlanoContasConsolidado& chartDialog = m_page->chartDialog();
    ui::DatasetGrid& grid = *chartDialog.eliminatedGrid();
    inModalRun(
        chartDialog, [&] { m_page->B_AlterarPlanoContasClick(); },
        [&] {
            chartDialog.btnInserirValor()->click();
            EXPECT_TRUE(typeInCell(grid, "empresa_participante", "52"));
            EXPECT_TRUE(typeInCell(grid, "conta", "11"));
            // The point separates thousands and the comma decimals, so "1.234,56" is stored as
            // 1234.56 and shown again in its typed form.
            EXPECT_TRUE(typeInCell(grid, "valor", "1.234,56"));
            EXPECT_TRUE(typeInCell(grid, "tipo", "D"));
            // Closing the window stores the row still being inserted.
            chartDialog.close();
        });
    // The counter account is stored by its id: the typed number 11 becomes 5102.
    EXPECT_EQ(scalar("select empresa_participante || '|' || contra_partida || '|' || valor || '|'"
                     " || tipo from norva_fis.ecd_valor_eliminado"
                     " where id_apuracao_contabil = 9301 and codigo_conta_contabil = 5103"),
              "52|5102|1234.56|D");
    // The chart is read again on the same account.
    EXPECT_EQ(m_page->Q_PlanoContasConsolidado().field("classificacao").asText(), "1.2");
    // The value has type D, so it appears in the sum for D. The test has not located the account
    // again, so the page itself returned to it.
    EXPECT_EQ(m_page->Q_PlanoContasConsolidado().field("eliminado_d").asText(), "1234.56");
    const int row = m_page->chartGrid()->model().currentRow();
    EXPECT_EQ(m_page->chartGrid()->model().text(row, 5), "1.234,56");
    // Two companies now, and "1.2" mapped to its own only.
    EXPECT_EQ(m_page->Q_PlanoContasConsolidado().field("situacao").asText(), "I");
    EXPECT_EQ(messages.texts(), QStringList());
    m_closings->cancel();
}

// Prepares a consolidated 2023 closing with an eliminated value, then inserts a closing for 2024
// and enters the page. What the new closing holds afterwards can only have come from the earlier
// one or from the generation.
TEST_F(ClosingConsolidationPageTest, ANewClosingTakesThePreviousConsolidationWhenThePageIsEntered)
{
    switchOn();
    conn().exec("insert into norva_fis.ecd_valor_eliminado (id_ecd_valor_eliminado,"
                " id_apuracao_contabil, codigo_conta_contabil, empresa_participante, valor, tipo)"
                " values (nextval('norva_fis.sq_ecd_valor_eliminado'), 9301, 5103, 54, 10, 'C')");
    // Ends the edit state left by the tick. The tick itself and the generated rows are already
    // stored, so the cancel does not undo them.
    m_closings->cancel();
    long long asked = 0;
    // The page asks this function which closing to take the consolidation from. The counter shows
    // whether it asked at all, and how often.
    m_page->setLatestClosing([&] {
        ++asked;
        return open2023;
    });

    // A closing that is not being inserted is left alone.
    goTo(open2023);
    m_page->pageEntered();
    EXPECT_EQ(asked, 0);

    m_closings->insert();
    m_closings->field("id_apuracao_contabil").setValue(db::Value(9303));
    m_closings->field("codigo_empresa").setValue(db::Value(51));
    m_closings->field("data_inicial").setValue(db::Date(2024, 1, 1));
    m_closings->field("data_final").setValue(db::Date(2024, 12, 31));
    // The new closing has its consolidation switched on from the start; no click on the box is
    // involved here.
    m_closings->field("escrituracao_consolidada").setValue(db::Value(1));
    m_closings->field("usuario_criacao").setValue(db::Value("criou"));
    m_closings->field("data_criacao").setValue(db::Date(2024, 1, 1));
    m_page->pageEntered();
    EXPECT_EQ(asked, 1);
    // The state has passed from insert to edit: entering the page has stored the closing, and the
    // copied rows can refer to its id 9303.
    EXPECT_EQ(m_closings->state(), db::DatasetState::Edit);
    EXPECT_EQ(companies(9303), "51/100 54/0");
    // The company rows carry the new closing's days, 2024-01-01 to 2024-12-31, and not those of
    // the 2023 closing they were taken from.
    EXPECT_EQ(scalar("select min(data_inicial) || '/' || max(data_final)"
                     "  from norva_fis.ecd_empresa_consolidada where id_apuracao_contabil = 9303"),
              "2024-01-01/2024-12-31");
    // The eliminated value entered for 9301 now exists for 9303 as well; the generation alone
    // would not have made one.
    EXPECT_EQ(scalar("select count(*) from norva_fis.ecd_valor_eliminado"
                     " where id_apuracao_contabil = 9303"),
              "1");
    EXPECT_EQ(m_page->Q_EmpresaConsolidada().recordCount(), 2);
    EXPECT_TRUE(m_page->insertCompanyButton()->isEnabled());
    EXPECT_EQ(chart(), "1:-:C 1.1:2:C 1.2:1:I ");

    m_page->pageEntered(); // being edited now: nothing more
    EXPECT_EQ(asked, 1);
    m_closings->cancel();
}

TEST_F(ClosingConsolidationPageTest, PicturesOfThePageAndItsDialogs)
{
    const QString folder = QStringLiteral(SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // Waits until the widget is exposed before grabbing it, so that the picture is taken of a
    // window that has been laid out and shown.
    const auto save = [&](QWidget& widget, const char* name) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    };
    switchOn();
    save(*m_page, "ClosingConsolidationPage.png");
    TF_ApuracaoContabilEmpresaConsolidada& companyDialog = m_page->companyDialog();
    // Uses the change action rather than the insert one, so that the dialog shows a filled row;
    // the generation run by switchOn() has supplied it.
    inModalRun(
        companyDialog, [&] { m_page->changeCompanyClick(); },
        [&] { save(companyDialog, "TF_ApuracaoContabilEmpresaConsolidada.png"); });
    // The chart button works only on an analytic account, and "1.1" has both its own mapping and
    // the generated one to show.
    ASSERT_TRUE(locateAccount("1.1"));
    TF_ApuracaoContabilPlanoContasConsolidado& chartDialog = m_page->chartDialog();
    inModalRun(
        chartDialog, [&] { m_page->B_AlterarPlanoContasClick(); },
        [&] { save(chartDialog, "TF_ApuracaoContabilPlanoContasConsolidado.png"); });
    m_closings->cancel();
}

} // namespace
