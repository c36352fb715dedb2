/*
 * Exercises the detail window of an accounting closing against a real test database and real Qt
 * widgets. Each test puts closing rows in with SQL, opens the list, the company dataset and the
 * detail over them, and runs its steps inside the detail's modal loop, from a timer that ends the
 * run without saving. Steps act as a user would, through keys, clicks and picks, then compare
 * three things: the unsaved row in the list's dataset, the values stored in the database, and the
 * message and error texts collected on the way. The connection is shared by the tests, so rows and
 * windows are reset between them.
 */
#include "closing/TF_ApuracaoContabilDetalhe.h"

#include "../ecd/EcdFixture.h"
#include "ModuleTestSupport.h"
#include "TestDatabase.h"
#include "closing/ClosingQuery.h"
#include "ecd/TF_ExportacaoECD_90.h"
#include "forms/TF_EntryGrid5.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScopedMessageResponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace norva::test {
namespace {

using closing::TF_ApuracaoContabilDetalhe;
namespace fixture = ecdfixture;

// Company 1 with two branch companies (one a person) and one affiliate; the session user may
// do everything. Closings are added by each test. The ECD fixture brings the states.
const char* const companiesSql = R"(
insert into norva_fis.empresa (codigo_empresa, razao_social, cgc, tipo_pessoa, uf) values
 (1, 'Comércio Detalhe Ltda', '11222333000181', 'J', 'SP'),
 (2, 'Detalhe Filial Campinas Ltda', '11222333000262', 'J', 'SP'),
 (3, 'José Detalhe', '12345678909', 'F', 'SP'),
 (4, 'Sem Filiais Ltda', '44555666000170', 'J', 'SP');
insert into norva_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial, codigo_filial,
                              coligada, ativo) values
 (91, 1, 2, 1, 0, 1),
 (92, 1, 3, 2, 0, 1);
insert into norva.usuario (usuario, nome, no_insert, no_update, no_delete, todas_empresas)
values (session_user, 'Teste', 0, 0, 0, 'S')
on conflict (usuario) do update set no_insert = 0, no_update = 0, no_delete = 0;
insert into norva_fis.tipo_lancamento_lalur (id_tipo_lancamento_lalur, codigo_lancamento, tipo)
values (1, 'L1', 'R');
insert into norva_fis.tipo_lancamento_lacs (id_tipo_lancamento_lacs, codigo_lancamento, tipo)
values (1, 'C1', 'R');
)";

// Looks a widget up by object name and type anywhere below the form. A wrong name or type records
// a failure but still returns null, so a caller that uses the result at once will crash after the
// failure line; the name printed there tells which widget is absent. Asking for QWidget matches
// whatever control bears the name.
template <typename T> T* child(QWidget& form, const char* name)
{
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The companies and the ECD fixture are loaded once for the suite, while closings, windows,
// messages and errors belong to one test. GoogleTest makes a new object of this class for each
// test, so the members below start empty each time; what is in the database does not, and SetUp
// has to clean it.
class TF_ApuracaoContabilDetalheTest : public ModuleDatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        ModuleDatabaseTest::SetUpTestSuite();
        // The ECD fixture goes in before the companies because these name the state SP, which it
        // supplies.
        fixture::loadEcdFixture(conn());
        conn().exec(companiesSql);
    }

    void SetUp() override
    {
        // Frees the closing ids that the tests share: several insert a closing 10 or 11 for
        // company 1, and a row left by an earlier test would clash with theirs.
        conn().exec("delete from norva_fis.apuracao_contabil where codigo_empresa in (1, 4)");
        // Closing 9201 comes from the ECD fixture, so it is put back to an open, never generated
        // state instead of being deleted. The ECF file and its stamp are not among these columns;
        // the tests that generate an ECF from this closing clear them themselves.
        conn().exec("update norva_fis.apuracao_contabil set data_fechamento = null,"
                    " usuario_fechamento = null, ecd_arquivo_gerado = null,"
                    " ultima_data_geracao_ecd = null, usuario_ecd = null,"
                    " ecf_retificadora = 'N', ecf_num_rec = null"
                    " where id_apuracao_contabil = 9201");
        // Exceptions that reach the UI error handler become texts in `errors`, so a test can ask
        // for none or count them. The handler captures `this`, which is why TearDown must put the
        // previous one back before this object goes.
        m_previousHandler = ui::setErrorHandler(
            [this](std::exception_ptr error) { errors << ui::exceptionMessage(error); });
    }

    void TearDown() override
    {
        // The detail goes first because it was built over the list and the company dataset. The
        // handler is restored after the windows are gone, so an error raised while they are
        // destroyed still lands in `errors`. The last check keeps a test from handing an open
        // transaction to the next one on the shared connection.
        m_detail.reset();
        m_list.reset();
        m_companies.reset();
        ui::setErrorHandler(m_previousHandler);
        EXPECT_FALSE(conn().inTransaction());
    }

    // A closing of company 1 from `start` to `end` (ISO dates); closed ones by the fixture.
    static void insertClosing(long long id, const std::string& start, const std::string& end,
                              bool closed, const std::string& extraColumns = {},
                              const std::string& extraValues = {})
    {
        // The statement is put together as text, so `extraColumns` and `extraValues` must each
        // begin with a comma and list their items in the same order: ", ecf_sit_especial" with ",
        // 7" sets that column to 7. The company is fixed at 1. A closed row is given the user
        // 'fechou', which lets a test tell an untouched closure from one made by the session user.
        conn().exec("insert into norva_fis.apuracao_contabil (id_apuracao_contabil,"
                    " codigo_empresa, data_inicial, data_final, data_fechamento,"
                    " usuario_fechamento, usuario_criacao, data_criacao" +
                    extraColumns + ") values (" + std::to_string(id) + ", 1, date '" + start +
                    "', date '" + end + "', " +
                    (closed ? "timestamp '2023-02-01 00:00:00', 'fechou'" : "null, null") +
                    ", 'criou', timestamp '2023-01-01 00:00:00'" + extraValues + ")");
    }

    // The list of the company's closings, its company list and the detail over them.
    void openScreens(int company)
    {
        // The query needs its company parameter before it is opened, and both datasets are open
        // before the detail is built on them. The masks come in the order person, company: 11
        // digits are shown as 123.456.789-09 and 14 as 11.222.333/0001-81, while the field keeps
        // the bare digits.
        m_list = std::make_unique<forms::TF_EntryGrid5>(conn());
        closing::configureClosingQuery(m_list->MainTable());
        m_list->MainTable().setParam("empresa", db::Value(company));
        m_list->MainTable().open();
        m_companies = std::make_unique<db::Dataset>(
            conn(), "select codigo_empresa, razao_social, cgc from norva_fis.empresa"
                    " where codigo_empresa = " +
                        std::to_string(company));
        m_companies->open();
        m_detail = std::make_unique<TF_ApuracaoContabilDetalhe>(conn(), *m_list, *m_companies);
        m_detail->setTaxNumberMasks(QStringLiteral("999.999.999-99;0;_"),
                                    QStringLiteral("99.999.999/9999-99;0;_"));
    }

    // Edits the closing in the detail's modal run: `steps` run inside it, then the window is
    // closed without saving.
    void editClosing(long long id, const std::function<void()>& steps, int company = 1)
    {
        // Screens are made on first use, so a test that has to register hooks or choosers calls
        // openScreens itself beforehand. Once they exist, `company` has no effect and a later run
        // uses the same list. A test that replaces rows by SQL between cases therefore resets the
        // detail and then the list, so that the rows are read again.
        if (!m_list)
            openScreens(company);
        // AlteraRegistro edits the row on which the dataset stands, so the list is moved to the
        // wanted closing first. A failing ASSERT here leaves this helper but not the calling test.
        ASSERT_TRUE(m_list->MainTable().locate("id_apuracao_contabil", db::Value(id)));
        bool ran = false;
        QTimer timer;
        timer.setSingleShot(true);
        // AlteraRegistro does not return until the window is closed, so the steps have to be
        // queued before it is called; the zero timer fires once the modal loop handles events. The
        // lambda may capture the locals by reference because they outlive that call, and having
        // the detail as context drops the connection should the window be destroyed.
        QObject::connect(&timer, &QTimer::timeout, m_detail.get(), [&] {
            ran = true;
            steps();
            // Steps may have closed the window themselves, hence the test for visibility. Ending
            // with Rejected discards what was merely edited, so a value that a test later finds in
            // the table was written by the detail's own actions during the run.
            if (m_detail->isVisible())
                m_detail->done(QDialog::Rejected);
        });
        timer.start(0);
        m_detail->AlteraRegistro(m_list->MainTable());
        // Without this check a window that returned before its loop ran would skip the
        // expectations inside `steps` and the test would pass having checked nothing.
        ASSERT_TRUE(ran);
    }

    // This is the dataset the detail edits, so it shows values not yet saved; `stored` reads the
    // table instead. Tests compare the two to tell an edit from a write.
    db::Dataset& row() { return m_list->MainTable(); }
    TF_ApuracaoContabilDetalhe& detail() { return *m_detail; }

    // Types as the user does: the window active, the focus in the edit, keys.
    void type(QWidget* edit, const QString& text)
    {
        // Qt gives keyboard focus within the active window, so the window is activated and waited
        // for before the edit is focused. End puts the cursor behind the present text, which makes
        // `text` an addition to it. With an empty text the function just focuses the edit, and
        // callers then use selectAll to have the next key replace the content.
        QWidget* window = edit->window();
        if (!window->isActiveWindow()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, text);
    }
    // Leaves the focused control for one that takes no data.
    void leave() { child<QLineEdit>(detail(), "txtEmpresa")->setFocus(Qt::OtherFocusReason); }

    // A pick of the user's in a lookup: the entry whose key is `key`.
    static void pickKey(ui::DBLookupComboBox* combo, const db::Value& key)
    {
        // Qt emits `activated` for a user's pick but not for an index set from code, so the signal
        // is sent by hand with the index of the key. Keys are compared as db::Value, so the caller
        // passes a number or a text as the list holds it, such as 0 or "R". A key that is not in
        // the list fails the test and sends no signal.
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->keyAt(i) == key) {
                emit combo->activated(i);
                return;
            }
        }
        ADD_FAILURE() << combo->objectName().toStdString() << " has no such key";
    }

    // `column` is pasted into the select, so it may be an expression such as
    // encode(ecd_arquivo_rtf, 'hex') or a cast to date. A null comes back as the text "<null>",
    // which differs from an empty string.
    static std::string stored(long long id, const std::string& column)
    {
        return scalar(
            "select " + column +
            " from norva_fis.apuracao_contabil where id_apuracao_contabil = " + std::to_string(id));
    }

    // Stands in for the user at message boxes: it keeps their texts in the order shown and gives
    // the answers queued with answerNext. Tests with several cases clear it between them, since
    // the texts otherwise add up.
    ui::ScopedMessageResponder messages;
    QStringList errors;
    // Members are destroyed in reverse order of declaration, so the detail, declared last of the
    // three, goes before the list and the companies even without TearDown.
    std::unique_ptr<forms::TF_EntryGrid5> m_list;
    std::unique_ptr<db::Dataset> m_companies;
    std::unique_ptr<TF_ApuracaoContabilDetalhe> m_detail;

private:
    ui::ErrorHandler m_previousHandler;
};

// These texts are compared whole with what the detail shows, so a change of wording, accent or
// punctuation there has to be made here as well.
const QString earlierOpen = QStringLiteral(
    "Operação não permitida! Existem períodos de apuração anterior ao atual em aberto.");
const QString laterClosed = QStringLiteral(
    "Operação não permitida! Existem períodos de apuração posterior ao atual já fechados.");
const QString lengthWarning =
    QStringLiteral("Atenção! Para CNPJ preencha com 14 digitos, para CPF preencha com 11 digitos.");
const QString checkDigitWarning = QStringLiteral(
    "Atenção! O dígito verificador do CNPJ/CPF não confere. Verifique o número informado.");
const QString noStartDate = QStringLiteral("ATENÇÃO! Informe a data inicial.");

TEST_F(TF_ApuracaoContabilDetalheTest, showsTheClosingWithItsCompanyBranchesPagesAndHooks)
{
    // The two flags are stored as 'N' and 'S', so the first signer's radio button must start
    // unchecked and the second checked.
    insertClosing(10, "2021-01-01", "2021-12-31", false,
                  ", ecf_contador_resp_legal, ecf_procurador_resp_legal", ", 'N', 'S'");
    openScreens(1);
    // Hooks are registered before the run because showing the closing is what calls them. The
    // values are gathered here and compared after the window has closed.
    std::vector<std::pair<bool, int>> enabling;
    int shown = 0;
    detail().addShowHook([&] { ++shown; });
    detail().addEnablingHook([&](bool closed, int year) { enabling.emplace_back(closed, year); });

    editClosing(10, [&] {
        EXPECT_EQ(detail().windowTitle(), QStringLiteral("Apuração Contábil Detalhe"));
        EXPECT_EQ(child<QLineEdit>(detail(), "txtEmpresa")->text(),
                  QStringLiteral("Comércio Detalhe Ltda"));
        EXPECT_EQ(child<QLineEdit>(detail(), "txtApuracao")->text(), QStringLiteral("10"));
        EXPECT_EQ(child<QLineEdit>(detail(), "edtDataInicial")->text(),
                  QStringLiteral("01/01/2021"));
        EXPECT_TRUE(child<QWidget>(detail(), "GpB_ApuracaoConsolidada")->isVisible());
        // Both branches of company 1 appear, each in the mask that fits its length: the 14 digits
        // of company 2 as 11.222.333/0002-62 and the 11 digits of the person, company 3, as
        // 123.456.789-09. The label beside them shows the head company's own number without a
        // mask.
        EXPECT_EQ(child<QPlainTextEdit>(detail(), "Memo_CNPJConsolidada")->toPlainText(),
                  QStringLiteral("11.222.333/0002-62, 123.456.789-09"));
        EXPECT_EQ(child<QLabel>(detail(), "Lbl_CNPJConsolidada")->text(),
                  QStringLiteral("11222333000181"));
        EXPECT_EQ(detail().txtVersaoECD()->text(), QStringLiteral("9.00"));
        EXPECT_EQ(detail().txtVersaoECF()->text(), QStringLiteral("0008"));
        EXPECT_FALSE(child<QRadioButton>(detail(), "rdbRespAssinante1")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(detail(), "rdbRespAssinante2")->isChecked());
        // A click on the first must also uncheck the second: the two are stored in separate
        // columns but behave as one exclusive choice.
        child<QRadioButton>(detail(), "rdbRespAssinante1")->click();
        EXPECT_TRUE(child<QRadioButton>(detail(), "rdbRespAssinante1")->isChecked());
        EXPECT_FALSE(child<QRadioButton>(detail(), "rdbRespAssinante2")->isChecked());

        QTabWidget* pages = detail().pgcParametros();
        QStringList titles;
        for (int i = 0; i < pages->count(); ++i)
            titles << pages->tabText(i);
        EXPECT_EQ(titles, QStringList({"Gerais", "Consolidação", "Lançamentos Extemporâneos",
                                       "Questionário", "IRPJ e CSLL"}));
        // Ties the accessor to the page position, index 3, that another test uses to move there. A
        // page inserted before it would break both.
        EXPECT_EQ(detail().questionnaireTab(), pages->widget(3));
        EXPECT_EQ(detail().pgcApuracao()->tabText(1), QStringLiteral("Fechamento"));
    });

    // The show hook must run once per showing. The enabling hook may run several times while the
    // window is filled, so its last call counts: an open closing, and 2021 taken from the start
    // date.
    EXPECT_EQ(shown, 1);
    ASSERT_FALSE(enabling.empty());
    EXPECT_EQ(enabling.back(), std::make_pair(false, 2021));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilDetalheTest, leavingTheStartDateSetsTheEndDateAndTheLayoutVersions)
{
    struct Case
    {
        const char* typed;
        int situation;
        const char* specialDate; // ISO, or null
        const char* end;         // dd/mm/yyyy
        const char* ecfVersion;
    };
    // With no special situation the end is the last day of the start year. With situation 9 it is
    // the day before the special date, so 30 June gives 29/06; with 5 it is the date itself. In
    // the last case the day before 1 January 2021 would lie ahead of the start, and the year end
    // is used again. A special situation also lowers the ECF layout for 2021 from 0008 to 0007,
    // while the ECD stays at 9.00.
    const Case cases[] = {
        {"15032021", 0, nullptr, "31/12/2021", "0008"},
        {"01012021", 9, "2021-06-30", "29/06/2021", "0007"},
        {"01012021", 5, "2021-06-30", "30/06/2021", "0007"},
        {"01012021", 9, "2021-01-01", "31/12/2021", "0007"},
    };
    // The closing is stored as 2020 and each run is rejected, so each case starts from 2020 again.
    // That is why the hook must report 2021 four times, once per case.
    insertClosing(10, "2020-01-01", "2020-12-31", false);
    openScreens(1);
    int yearChanges = 0;
    detail().setStartYearChangedHook([&](int year) { yearChanges += year == 2021; });
    for (const Case& c : cases) {
        editClosing(10, [&] {
            // Situation and date are set directly in the row and not picked in their controls, so
            // the end date can come only from what the dataset holds when the start date is left.
            row().field("ecf_sit_especial").setValue(db::Value(c.situation));
            row()
                .field("ecd_data_sit_esp")
                .setValue(c.specialDate ? db::Value(db::Date::parse(c.specialDate)) : db::Value());
            auto* start = child<QLineEdit>(detail(), "edtDataInicial");
            // The empty text just activates the window and focuses the edit. Selecting the content
            // afterwards lets the first digit replace the old date; the slashes belong to the
            // edit, so eight bare digits are enough.
            type(start, QString());
            start->selectAll();
            QTest::keyClicks(start, QString::fromLatin1(c.typed));
            // The end date and the layouts are worked out when the start date loses the focus, so
            // nothing may be compared before this call.
            leave();
            EXPECT_EQ(child<QLineEdit>(detail(), "edtDataFinal")->text(),
                      QString::fromLatin1(c.end))
                << c.typed << " situation " << c.situation;
            EXPECT_EQ(detail().txtVersaoECF()->text(), QString::fromLatin1(c.ecfVersion));
            EXPECT_EQ(detail().txtVersaoECD()->text(), QStringLiteral("9.00"));
        });
    }
    EXPECT_EQ(yearChanges, 4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilDetalheTest, theListsFollowTheLayoutOfThePeriodAndTheSignersRole)
{
    // Situation 7 and start indicator 3 are watched because their wording differs between layouts
    // while their keys stay the same.
    insertClosing(10, "2019-01-01", "2019-12-31", false, ", ecf_sit_especial", ", 7");
    // A key that is not in the list gives an empty string, which then shows up as a difference in
    // the list comparison at the end instead of stopping the run.
    const auto itemOf = [](ui::DBLookupComboBox* combo, int key) {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->keyAt(i) == db::Value(key))
                return combo->itemText(i);
        return QString();
    };
    const auto keysOf = [](ui::DBLookupComboBox* combo) {
        QStringList keys;
        for (int i = 0; i < combo->count(); ++i)
            keys << QString::fromStdString(combo->keyAt(i).toText());
        return keys;
    };
    QStringList before;
    QStringList after;
    editClosing(10, [&] {
        auto* situation = child<ui::DBLookupComboBox>(detail(), "cmbIndicadorSituacaoEspecial");
        auto* start = child<ui::DBLookupComboBox>(detail(), "cmbIndicadorInicioPeriodo");
        // The current text is taken along with the list entry: it is not enough that the list is
        // refilled, the entry already chosen must be kept and shown under its new wording.
        before << detail().txtVersaoECF()->text() << itemOf(situation, 7) << itemOf(start, 3)
               << situation->currentText();
        auto* edit = child<QLineEdit>(detail(), "edtDataInicial");
        type(edit, QString());
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("01012021"));
        leave();
        after << detail().txtVersaoECF()->text() << itemOf(situation, 7) << itemOf(start, 3)
              << situation->currentText();

        // The two lists share a source of qualifications but split it by role: 910 and 920 are
        // offered for the signer of the verification term and for nobody in the accountant's list,
        // which has 900 and 309 among its entries.
        const QStringList term =
            keysOf(child<ui::DBLookupComboBox>(detail(), "dblkpQualificacaoResponsavelTermo"));
        EXPECT_EQ(term, QStringList({"910", "920"}));
        const QStringList signers =
            keysOf(child<ui::DBLookupComboBox>(detail(), "lkpCodQualificacaoCont"));
        EXPECT_TRUE(signers.contains("900") && signers.contains("309"));
        EXPECT_FALSE(signers.contains("910") || signers.contains("920"));
    });
    // A special situation is filed in the layout of the year before: 2019 gives 0005.
    EXPECT_EQ(before, QStringList({"0005", "7 - Transformação", "3 - Resultante de Transformação",
                                   "7 - Transformação"}));
    // The start year 2021 with a special situation gives 0007, not the 0008 it would give without
    // one, and both labels change with it.
    EXPECT_EQ(after, QStringList({"0007", "7 - Mudança de Qualificação da Pessoa Jurídica",
                                  "3 - Resultante de Mudança de Qualificação da Pessoa Jurídica",
                                  "7 - Mudança de Qualificação da Pessoa Jurídica"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilDetalheTest, closesAndReopensOnlyWhenTheNeighbouringPeriodsAllowIt)
{
    struct Case
    {
        const char* name;
        bool earlierClosed; // the 2020 closing
        bool laterClosed;   // the 2022 closing
        bool closed;        // the 2021 closing, the one pressed
        QString refusal;    // empty: it goes through
    };
    // Closing 21 is pressed, between 20 and 22. Closing a period requires the earlier one to be
    // closed; reopening it requires the later one to be open. The later period does not matter for
    // closing in these cases, and in the last two the earlier one is closed so that the later one
    // alone decides.
    const Case cases[] = {
        {"an earlier open closing refuses Fechar", false, false, false, earlierOpen},
        {"earlier closed: Fechar closes", true, false, false, {}},
        {"a later closed closing refuses Reabrir", true, true, true, laterClosed},
        {"a later open closing does not block Reabrir", true, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn().exec("delete from norva_fis.apuracao_contabil where codigo_empresa = 1");
        insertClosing(20, "2020-01-01", "2020-12-31", c.earlierClosed);
        insertClosing(21, "2021-01-01", "2021-12-31", c.closed);
        insertClosing(22, "2022-01-01", "2022-12-31", c.laterClosed);
        // The rows were replaced by SQL, so the list has to be read anew; editClosing builds fresh
        // screens when it finds no list. The detail is dropped ahead of the list it was built on.
        m_detail.reset();
        m_list.reset();
        messages.clear();
        QString caption;
        editClosing(21, [&] {
            detail().B_ImprimirApuracao()->click();
            caption = detail().B_ImprimirApuracao()->text();
        });
        // An accepted press flips the state and a refused one keeps it. The second case starts
        // open and ends closed, so the button must then read "Reabrir"; the third is refused while
        // closed and also reads "Reabrir".
        const bool changes = c.refusal.isEmpty();
        EXPECT_EQ(messages.texts(), changes ? QStringList() : QStringList({c.refusal}));
        const bool closedNow = changes ? !c.closed : c.closed;
        EXPECT_EQ(caption, closedNow ? QStringLiteral("Reabrir") : QStringLiteral("Fechar"));
        if (closedNow && changes) {
            // The comparison is made in the database, so date and user are judged by the server's
            // own clock and session. The run itself was rejected, which shows that the button
            // writes the closure at once without waiting for a save.
            EXPECT_EQ(scalar("select data_fechamento = current_date and usuario_fechamento ="
                             " session_user::text from norva_fis.apuracao_contabil"
                             " where id_apuracao_contabil = 21"),
                      "t")
                << "stored: " << stored(21, "data_fechamento");
        } else if (closedNow) {
            // Reached by the refused reopening: the user set by insertClosing must still be there,
            // not the session user.
            EXPECT_EQ(stored(21, "usuario_fechamento"), "fechou");
        } else {
            // Covers two cases, the refused closing, which never had a date, and the successful
            // reopening, which must have cleared both the date and the user.
            EXPECT_EQ(stored(21, "data_fechamento"), "<null>");
            EXPECT_EQ(stored(21, "usuario_fechamento"), "<null>");
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilDetalheTest, aClosedClosingIsReadOnlyButForTheJustificationAndThePaths)
{
    insertClosing(10, "2021-01-01", "2021-12-31", true);
    insertClosing(11, "2022-01-01", "2022-12-31", false);
    struct State
    {
        bool enabled;
        bool readOnly;
    };
    // Reads the flag through Qt's property system, so one function serves edits, lookups and radio
    // groups. A control without such a property yields an invalid value and counts as not
    // read-only.
    const auto stateOf = [](QWidget* w) {
        const QVariant readOnly = w->property("readOnly");
        return State{w->isEnabled(), readOnly.isValid() && readOnly.toBool()};
    };
    const char* const locked[] = {"edtDataInicial",
                                  "cmbIndicadorSituacaoEspecial",
                                  "cmbFormaTributacao",
                                  "cmbIndicadorTipoECF",
                                  "edtNome",
                                  "edtContadorValidadeCRC",
                                  "rgFormaApuracao",
                                  "rdgRetificadoraECD",
                                  "cmbRastreamentoPlanoContas",
                                  "edtHashSubstituida",
                                  "lkpCodQualificacaoCont",
                                  "edtPatrimonioRemanescenteCasoCisao",
                                  "edtEmailRespTermo",
                                  "edtValidadeRespTermo",
                                  "dblkpQualificacaoResponsavelTermo"};
    // These must take input in both states: the justification, the two file paths and the receipt
    // number are still needed once the closing is closed, when the files are generated.
    const char* const free[] = {"edtJustificativaECFDiferenca", "edtCaminhoECD", "edtCaminhoECF",
                                "edtNumReciboECF"};
    // The same names are checked on a closed and on an open closing, so a control that is disabled
    // in both states fails as surely as one that stays enabled in both.
    for (const long long id : {10LL, 11LL}) {
        const bool closed = id == 10;
        editClosing(id, [&] {
            for (const char* name : locked) {
                const State state = stateOf(child<QWidget>(detail(), name));
                EXPECT_EQ(state.enabled, !closed) << name << (closed ? " closed" : " open");
                // The two radio groups are judged by being enabled alone; the other locked
                // controls must also agree on the read-only flag.
                if (QString::fromLatin1(name) != QLatin1String("rdgRetificadoraECD") &&
                    QString::fromLatin1(name) != QLatin1String("rgFormaApuracao")) {
                    EXPECT_EQ(state.readOnly, closed) << name;
                }
            }
            for (const char* name : free) {
                const State state = stateOf(child<QWidget>(detail(), name));
                EXPECT_TRUE(state.enabled && !state.readOnly) << name;
            }
            for (const char* name : {"chkMudancaPlanoContas", "rdbRespAssinante1",
                                     "rdbRespAssinante2", "btnBuscarTermo", "btnExcluirTermo"})
                EXPECT_EQ(child<QWidget>(detail(), name)->isEnabled(), !closed) << name;
            // Whether the ECF replaces a filed one is chosen when it is generated, closed.
            EXPECT_TRUE(child<QWidget>(detail(), "rdgRetificadoraECF")->isEnabled());
            EXPECT_TRUE(child<QWidget>(detail(), "btnCaminhoECD")->isEnabled());
            // The button must stay usable in both states because it is the way out of either; what
            // changes is its caption.
            EXPECT_TRUE(detail().B_ImprimirApuracao()->isEnabled());
            EXPECT_EQ(detail().B_ImprimirApuracao()->text(),
                      closed ? QStringLiteral("Reabrir") : QStringLiteral("Fechar"));
            EXPECT_EQ(detail().apFechada(), closed);
        });
    }
}

TEST_F(TF_ApuracaoContabilDetalheTest, changingTheClosingFormAsksPerBookAndNoKeepsTheValue)
{
    struct Case
    {
        const char* name;
        std::vector<ui::MessageAnswer> answers;
        QStringList questions;
        const char* lalurLeft;
        const char* lacsLeft;
    };
    const QString lalur = QStringLiteral(
        "Já existe apuração Anual, deseja apagá-la para gerar de forma trimestral para LALUR?");
    const QString lacs = QStringLiteral(
        "Já existe apuração Anual, deseja apagá-la para gerar de forma trimestral para LACS??");
    // A quarterly form is picked on an annual closing with one row in each book, and the counts
    // left are compared as text. "No" to the first question ends the matter, so the second is not
    // asked. "Yes" then "No" loses the LALUR row and keeps the LACS one, and even then the form
    // stays annual.
    const Case cases[] = {
        {"No keeps everything", {ui::MessageAnswer::No}, {lalur}, "1", "1"},
        {"Yes then No deletes LALUR only",
         {ui::MessageAnswer::Yes, ui::MessageAnswer::No},
         {lalur, lacs},
         "0",
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn().exec("delete from norva_fis.apuracao_contabil where codigo_empresa = 1");
        insertClosing(10, "2021-01-01", "2021-12-31", false, ", ecf_forma_apuracao", ", 'A'");
        // One annual row per book, using the entry types with id 1 that the suite's set-up
        // created. Without such rows there would be nothing to ask about.
        conn().exec("insert into norva_fis.apuracao_lalur (id_apuracao_lalur,"
                    " id_apuracao_contabil, data_inicial, data_final, id_tipo_lancamento_lalur)"
                    " values (1, 10, date '2021-01-01', date '2021-12-31', 1);"
                    "insert into norva_fis.apuracao_lacs (id_apuracao_lacs,"
                    " id_apuracao_contabil, data_inicial, data_final, id_tipo_lancamento_lacs)"
                    " values (1, 10, date '2021-01-01', date '2021-12-31', 1)");
        m_detail.reset();
        m_list.reset();
        messages.clear();
        std::string value;
        int page = -1;
        bool focused = false;
        editClosing(10, [&] {
            // Starts from the second main page so that the return to the first one can be seen; if
            // the run began there, the page check would prove nothing.
            detail().pgcApuracao()->setCurrentIndex(1);
            // The questions come up while pick is still running, so the answers must be queued
            // before it, in the order in which they will be asked.
            for (const ui::MessageAnswer answer : c.answers)
                messages.answerNext(answer);
            detail().activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&detail()));
            child<ui::DBRadioGroup>(detail(), "rgFormaApuracao")->pick(1);
            value = row().field("ecf_forma_apuracao").asText();
            // Packs both page indexes into one number: the main page 1 with the sub-page 0 would
            // give 10, and 0 is possible only when both are on their first page.
            page = detail().pgcApuracao()->currentIndex() * 10 +
                   detail().pgcParametros()->currentIndex();
            // Focus may sit on the group or on one of the buttons inside it, so the parent's name
            // is accepted too.
            focused = detail().focusWidget() != nullptr &&
                      (detail().focusWidget()->objectName() == "rgFormaApuracao" ||
                       detail().focusWidget()->parentWidget()->objectName() == "rgFormaApuracao");
        });
        EXPECT_EQ(messages.texts(), c.questions);
        EXPECT_EQ(value, "A");
        EXPECT_EQ(page, 0) << "back on Parâmetros / Gerais";
        EXPECT_TRUE(focused);
        // Another session sees what was deleted: each deletion was committed.
        db::Connection other = TestDatabase::instance().openSession();
        EXPECT_EQ(test::scalar(other, "select count(*) from norva_fis.apuracao_lalur"
                                      " where id_apuracao_contabil = 10"),
                  c.lalurLeft);
        EXPECT_EQ(test::scalar(other, "select count(*) from norva_fis.apuracao_lacs"
                                      " where id_apuracao_contabil = 10"),
                  c.lacsLeft);
        // The form stored is still annual after a deletion that was committed: the row of the
        // closing is not part of what the questions write.
        EXPECT_EQ(stored(10, "ecf_forma_apuracao"), "A");
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilDetalheTest, taxNumbersTakeDigitsOnlyAndWarnOfAWrongLengthOrCheckDigit)
{
    struct Case
    {
        const char* typed;
        const char* storedDigits; // what the field holds afterwards, "" for null
        const char* shown;        // the edit's text after leaving it
        QString warning;          // empty: none
    };
    // Thirteen digits fit neither length. For 123456789 the weighted sum is 210, remainder 1 by
    // 11, giving 0, and then 255, remainder 2, giving 9: so 09 is right and 00 is wrong. The
    // company number ends rightly in 81, not 82. A number that draws a warning is still kept in
    // the field, but shown without a mask; a good one is masked on leaving. An empty edit gives
    // null and no warning.
    const Case cases[] = {
        {"1234567890123", "1234567890123", "1234567890123", lengthWarning},
        {"123.456.789-09", "12345678909", "123.456.789-09", {}},
        {"11222333000181", "11222333000181", "11.222.333/0001-81", {}},
        {"12345678900", "12345678900", "12345678900", checkDigitWarning},
        {"11222333000182", "11222333000182", "11222333000182", checkDigitWarning},
        {"", "", "", {}},
    };
    insertClosing(10, "2021-01-01", "2021-12-31", false);
    openScreens(1);
    for (const Case& c : cases) {
        editClosing(10, [&] {
            messages.clear();
            auto* edit = child<ui::DBEdit>(detail(), "edtCNPJ_CPF");
            type(edit, QString());
            edit->selectAll();
            // Clears the edit before typing, so that the case with an empty text really leaves it
            // empty instead of keeping the number that was there.
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            leave();
            EXPECT_EQ(row().field("ecf_contador_cnpj_cpf").asText(), c.storedDigits) << c.typed;
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.typed;
            EXPECT_EQ(messages.texts(),
                      c.warning.isEmpty() ? QStringList() : QStringList({c.warning}))
                << c.typed;
            // A warning must bring the user back to the number. Events are processed first because
            // the focus may return through the event queue, after the message has been closed.
            if (!c.warning.isEmpty()) {
                QApplication::processEvents();
                EXPECT_EQ(detail().focusWidget(), edit) << c.typed;
            }
        });
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilDetalheTest, theRevenueCriterionDependsOnTheYearAndTheTaxationForm)
{
    struct Case
    {
        const char* start;
        int taxation;          // the form picked
        bool enabled;          // the revenue criterion
        const char* criterion; // ecf_ind_rec_receita afterwards
    };
    // The row starts with form 1 and criterion 2. In 2015 form 5 leaves the criterion disabled and
    // its 2 untouched. From the 2016 cases on, forms 5 and 7 enable it and set it to 1, while form
    // 9 keeps it disabled and empties it.
    const Case cases[] = {
        {"2015-01-01", 5, false, "2"},
        {"2016-01-01", 5, true, "1"},
        {"2016-01-01", 7, true, "1"},
        {"2016-01-01", 9, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " taxation " + std::to_string(c.taxation));
        conn().exec("delete from norva_fis.apuracao_contabil where codigo_empresa = 1");
        // The end date takes the year from the first four characters of the start, so "2015-01-01"
        // gives "2015-12-31".
        insertClosing(10, c.start, std::string(c.start).substr(0, 4) + "-12-31", false,
                      ", ecf_forma_tributacao, ecf_ind_rec_receita", ", 1, 2");
        m_detail.reset();
        m_list.reset();
        std::vector<std::pair<bool, int>> enabling;
        // Opened here and not left to editClosing, because the hook has to be registered on this
        // case's new detail before it is shown.
        openScreens(1);
        detail().addEnablingHook(
            [&](bool closed, int year) { enabling.emplace_back(closed, year); });
        editClosing(10, [&] {
            auto* criterion = child<ui::DBLookupComboBox>(detail(), "cmbIndRecReceita");
            EXPECT_FALSE(criterion->isEnabled()) << "taxation 1 leaves no criterion";
            pickKey(child<ui::DBLookupComboBox>(detail(), "cmbFormaTributacao"),
                    db::Value(c.taxation));
            EXPECT_EQ(criterion->isEnabled(), c.enabled);
            EXPECT_EQ(row().field("ecf_ind_rec_receita").asText(), c.criterion);
            // The presumed-profit bookkeeping follows the taxation form alike.
            const bool presumed = c.taxation == 5 || c.taxation == 7;
            // Unlike the criterion, this does not depend on the year: in the 2015 case with form 5
            // the bookkeeping is enabled while the criterion is not.
            EXPECT_EQ(child<QWidget>(detail(), "cmbEscrituracao")->isEnabled(), presumed);
        });
        ASSERT_FALSE(enabling.empty());
        // The picks must not disturb the year that the hook receives; it is still that of the
        // start date.
        EXPECT_EQ(enabling.back().second, std::stoi(std::string(c.start).substr(0, 4)));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilDetalheTest, noScpTypeClearsTheScpAndNoSpecialSituationClearsItsDate)
{
    // A consistent starting point: type 2 with its code and quantity, and situation 9 on 30 June
    // with the period ending the day before. The checks further down can then tell clearing from
    // never having been filled.
    insertClosing(10, "2021-01-01", "2021-06-29", false,
                  ", ecf_ecd_tipo, ecf_ecd_cod_scp, ecf_ind_qte_scp, ecf_sit_especial,"
                  " ecd_data_sit_esp, ecf_forma_trib_per",
                  ", 2, 'SCP01', 3, 9, date '2021-06-30', 'P'");
    editClosing(10, [&] {
        auto* code = child<ui::DBEdit>(detail(), "edtCodigoSCP");
        auto* date = child<ui::DBDateEdit>(detail(), "edtDataSituacaoEspecial2");
        EXPECT_FALSE(code->isReadOnly());
        EXPECT_FALSE(date->isReadOnly());
        // Presumed profit in the period: no tax books.
        EXPECT_FALSE(detail().pgcParametros()->isTabVisible(4));

        // Choosing type 0 must empty the code and the quantity as well as lock them; a locked edit
        // that kept its old value would be saved with a closing that no longer has such a
        // partnership.
        pickKey(child<ui::DBLookupComboBox>(detail(), "cmbIndicadorTipoECF"), db::Value(0));
        EXPECT_TRUE(row().field("ecf_ecd_cod_scp").isNull());
        EXPECT_TRUE(row().field("ecf_ind_qte_scp").isNull());
        EXPECT_TRUE(code->isReadOnly());
        EXPECT_TRUE(child<ui::DBEdit>(detail(), "edtQtdeSCP")->isReadOnly());

        // The same rule for the special situation: key 0 removes the date and locks its edit.
        pickKey(child<ui::DBLookupComboBox>(detail(), "cmbIndicadorSituacaoEspecial"),
                db::Value(0));
        EXPECT_TRUE(row().field("ecd_data_sit_esp").isNull());
        EXPECT_TRUE(date->isReadOnly());

        // With "R" in place of the stored 'P' the page of the tax books, index 4, must come back.
        // The rule that shows or hides the page is called directly before looking at it.
        pickKey(child<ui::DBLookupComboBox>(detail(), "cmbFormaTributacaoPeriodoDetalhe"),
                db::Value("R"));
        detail().taxBookPageRule();
        EXPECT_TRUE(detail().pgcParametros()->isTabVisible(4));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilDetalheTest, badInputNeverReachesTheClosingNorASave)
{
    insertClosing(10, "2021-01-01", "2021-12-31", false, ", ecf_ecd_tipo, ecf_ind_qte_scp",
                  ", 1, 2");
    QString startShown;
    editClosing(10, [&] {
        // Letters do not get into the start date; a day that does not exist is refused.
        auto* start = child<QLineEdit>(detail(), "edtDataInicial");
        // The selected date is deleted by the first key even though the letters are refused, so
        // what remains is the edit's own slashes, "//".
        type(start, QString());
        start->selectAll();
        QTest::keyClicks(start, QStringLiteral("ab"));
        startShown = start->text();
        start->selectAll();
        // 2021 is not a leap year, so 29 February cannot be read as a date. The row keeps both its
        // start and its end, which shows that the end is not recalculated from a refused start.
        QTest::keyClicks(start, QStringLiteral("29022021"));
        leave();
        EXPECT_EQ(row().field("data_inicial").asText(), "2021-01-01");
        EXPECT_EQ(row().field("data_final").asText(), "2021-12-31");

        auto* quantity = child<ui::DBEdit>(detail(), "edtQtdeSCP");
        // The letters are typed behind the present 2, so the edit holds "2abc"; the field must
        // keep its number.
        type(quantity, QStringLiteral("abc"));
        leave();
        EXPECT_EQ(row().field("ecf_ind_qte_scp").asText(), "2");

        // Saving with the bad text still in the edits stops before anything is written.
        quantity->setFocus();
        // The refused save leaves the window open, and editClosing closes it afterwards. Had the
        // save gone through, the window would have been gone here.
        child<QToolButton>(detail(), "B_Grava")->click();
        EXPECT_TRUE(detail().isVisible());
    });
    EXPECT_EQ(startShown, QStringLiteral("//"));
    // Refusals of bad input arrive through the error handler and not as message boxes, which is
    // why they are counted in `errors`. The number is a lower bound, since one bad text may be
    // refused on leaving and again on saving.
    EXPECT_GE(errors.size(), 2) << "each refusal is told";
    EXPECT_EQ(stored(10, "ecf_ind_qte_scp"), "2");
    EXPECT_EQ(stored(10, "data_inicial"), "2021-01-01");
    // A save that stops early must not leave a transaction behind on the connection.
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(TF_ApuracaoContabilDetalheTest, anotherSubPageNeedsAStartDate)
{
    // insertClosing requires a start date, so it is removed by a separate update before the list
    // is opened.
    insertClosing(10, "2021-01-01", "2021-12-31", false);
    conn().exec("update norva_fis.apuracao_contabil set data_inicial = null"
                " where id_apuracao_contabil = 10");
    int page = -1;
    editClosing(10, [&] {
        // Index 3 is asked for by code and the detail must go back to 0 by itself, telling the
        // user why once.
        detail().pgcParametros()->setCurrentIndex(3);
        page = detail().pgcParametros()->currentIndex();
    });
    EXPECT_EQ(page, 0);
    EXPECT_EQ(messages.texts(), QStringList({noStartDate}));
}

TEST_F(TF_ApuracaoContabilDetalheTest, attachesAndRemovesTheVerificationTerm)
{
    // Finality 1 marks a substitute book, the case in which the panel for the term is shown.
    insertClosing(10, "2021-01-01", "2021-12-31", false, ", ecd_finalidade_escrituracao", ", 1");
    const QString folder = makeTemporaryFolder();
    const QString term = QDir(folder).filePath(QStringLiteral("termo.rtf"));
    QFile file(term);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The two escaped bytes are single-byte accented letters and not valid UTF-8, so the test
    // notices if the file is treated as text on its way to the database. The escape ends at the
    // 'o' because that is no hexadecimal digit; a letter from a to f there would become part of
    // it.
    file.write("{\\rtf1 Termo de verifica\xe7\xe3o}");
    file.close();
    openScreens(1);
    // Replaces the file dialog, which would otherwise wait for a user within the run.
    detail().setOpenFileChooser([&](QWidget*, const QString&) { return term; });
    editClosing(10, [&] {
        // isHidden reports what was set on the panel itself, whereas isVisible would also be false
        // while the page that holds it is not in front.
        EXPECT_FALSE(child<QWidget>(detail(), "pnlECDRespTermo")->isHidden());
        child<QToolButton>(detail(), "btnBuscarTermo")->click();
        EXPECT_EQ(row().field("ecd_nome_arquivo_rtf").asText(), "termo.rtf");
        // Read from the table while the window is still open and nothing has been saved: attaching
        // writes the file and its name at once. The content is compared as hexadecimal, byte for
        // byte.
        EXPECT_EQ(stored(10, "encode(ecd_arquivo_rtf, 'hex')"),
                  QByteArray("{\\rtf1 Termo de verifica\xe7\xe3o}").toHex().toStdString());
        EXPECT_EQ(stored(10, "ecd_nome_arquivo_rtf"), "termo.rtf");

        // Removing must clear the content and the name together, in the table as well as in the
        // row on screen.
        child<QToolButton>(detail(), "btnExcluirTermo")->click();
        EXPECT_TRUE(row().field("ecd_nome_arquivo_rtf").isNull());
        EXPECT_EQ(stored(10, "ecd_arquivo_rtf"), "<null>");
        EXPECT_EQ(stored(10, "ecd_nome_arquivo_rtf"), "<null>");

        // The first option of the group takes the closing out of the substitute case, and the
        // panel goes with it.
        child<ui::DBRadioGroup>(detail(), "rdgRetificadoraECD")->pick(0);
        EXPECT_TRUE(child<QWidget>(detail(), "pnlECDRespTermo")->isHidden());
    });

    // A file that cannot be read: the error box names the failure and nothing changes.
    detail().setOpenFileChooser(
        [&](QWidget*, const QString&) { return QDir(folder).filePath("falta.rtf"); });
    // The first run was rejected, so the table still has finality 1 and the closing can be opened
    // again in the same state.
    editClosing(10, [&] { child<QToolButton>(detail(), "btnBuscarTermo")->click(); });
    ASSERT_EQ(messages.texts().size(), 1);
    // Only the beginning is compared, because the reason that follows the line break depends on
    // the system.
    EXPECT_TRUE(messages.texts().front().startsWith(
        QStringLiteral("Ocorreu um erro ao anexar o arquivo. Por favor verifique.\n")));
    EXPECT_EQ(stored(10, "ecd_nome_arquivo_rtf"), "<null>");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilDetalheTest, theEcdIsGeneratedOnlyForAClosedClosingWithAPathAndATerm)
{
    struct Case
    {
        const char* name;
        bool closed;
        int finality;
        const char* path; // relative to a temporary folder; "" for none
        QString message;
    };
    // Each case passes the conditions of the ones before it and fails at its own: the closing must
    // be closed, then have a path, then a term if it is a substitute. The last one meets the three
    // conditions but names a folder that does not exist, so the failure comes from the file and
    // its message is checked for the path alone.
    const Case cases[] = {
        {"open", false, 0, "ECD.txt",
         "Operação não permitida! Não existe apuração fechada no período informado."},
        {"no path", true, 0, "", "Operação não permitida! Informar o caminho do arquivo ECD."},
        {"substitute without a term", true, 1, "ECD.txt",
         "Operação não permitida!\nÉ necessário Informar o Termo de Verificação quando a "
         "Finalidade da Escrituração for Substituta."},
        {"a folder that does not exist", true, 0, "falta/ECD.txt", {}},
    };
    const QString folder = makeTemporaryFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn().exec("delete from norva_fis.apuracao_contabil where codigo_empresa = 1");
        insertClosing(10, "2021-01-01", "2021-12-31", c.closed, ", ecd_finalidade_escrituracao",
                      ", " + std::to_string(c.finality));
        m_detail.reset();
        m_list.reset();
        messages.clear();
        const QString path = *c.path ? QDir(folder).filePath(QString::fromLatin1(c.path)) : "";
        // Starts as true so that the later check fails if the steps never reach the line that sets
        // it.
        bool stamped = true;
        editClosing(10, [&] {
            detail().edtCaminhoECD()->setText(path);
            child<QPushButton>(detail(), "btnGerarECD")->click();
            stamped = !row().field("ultima_data_geracao_ecd").isNull();
        });
        ASSERT_EQ(messages.texts().size(), 1);
        if (c.message.isEmpty())
            EXPECT_TRUE(messages.texts().front().contains(path))
                << messages.texts().front().toStdString();
        else
            EXPECT_EQ(messages.texts().front(), c.message);
        // A refused or failed generation leaves no trace: no stamp in the row, no text in the
        // table and no file on disk.
        EXPECT_FALSE(stamped);
        EXPECT_EQ(stored(10, "ecd_arquivo_gerado"), "<null>");
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(TF_ApuracaoContabilDetalheTest, generatesTheEcdOfAClosedClosingKeepsItAndExportsItBack)
{
    // SetUp left this closing open, and the ECD is generated for a closed one, so it is closed
    // here by SQL before the list reads it.
    conn().exec("update norva_fis.apuracao_contabil set data_fechamento = date '2023-02-01',"
                " usuario_fechamento = 'fechou' where id_apuracao_contabil = 9201");
    const QString folder = makeTemporaryFolder();
    const QString target = QDir(folder).filePath(QStringLiteral("ECD.txt"));
    const QString exported = QDir(folder).filePath(QStringLiteral("exportado.txt"));
    const QString nowhere = QDir(folder).filePath(QStringLiteral("falta/exportado.txt"));
    openScreens(fixture::kHeadCompany);
    // The save dialog is replaced too; it must be offered the plain name "ECD.txt", and the path
    // it returns must end up in the edit.
    detail().setSaveFileChooser([&](QWidget*, const QString& proposed) {
        EXPECT_EQ(proposed, QStringLiteral("ECD.txt"));
        return target;
    });
    bool generatorShown = false;
    QStringList stamps;
    QStringList exportMessages;
    editClosing(
        fixture::kClosing2022,
        [&] {
            detail().pgcApuracao()->setCurrentIndex(1);
            EXPECT_EQ(detail().txtVersaoECD()->text(), QStringLiteral("9.00"));
            child<QToolButton>(detail(), "btnCaminhoECD")->click();
            EXPECT_EQ(detail().edtCaminhoECD()->text(), target);
            // The generator is modal in its turn (it processes events while it is being
            // made): once it runs, write the file from it, then close it.
            QTimer poll;
            // The timer is needed because the click further down blocks until the generator is
            // closed, so whatever happens inside the generator has to be started from its event
            // loop.
            poll.setInterval(10);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                // Until the generator is on top, the active modal widget is the detail, and the
                // cast gives null; the timer then simply tries again. It is stopped before the
                // generator is used, since writing the file may process events and fire it a
                // second time.
                auto* generator =
                    qobject_cast<ecd::TF_ExportacaoECD_90*>(QApplication::activeModalWidget());
                if (generator == nullptr || !generator->isVisible())
                    return;
                poll.stop();
                generatorShown = true;
                // The generator receives the path, the closing and the company from the detail,
                // and its path is locked: the file it writes must be the one the detail reads back
                // and stores.
                EXPECT_EQ(generator->EditCaminho()->text(), target);
                EXPECT_FALSE(generator->EditCaminho()->isEnabled());
                EXPECT_EQ(generator->vIdApuracaoContabil(), fixture::kClosing2022);
                EXPECT_EQ(generator->codigoEmpresa(), fixture::kHeadCompany);
                generator->orderEdit()->setText(QStringLiteral("1"));
                generator->B_VisualizaClick();
                // Accepted follows a written file here; another test closes the generator with
                // Rejected and expects no stamp.
                generator->done(QDialog::Accepted);
            });
            poll.start();
            child<QPushButton>(detail(), "btnGerarECD")->click();
            // The click returns after the generator has closed, so the stamp can be read straight
            // from the row, without opening the closing again.
            const db::Field& stampDate = row().field("ultima_data_geracao_ecd");
            stamps << (stampDate.isNull() ? QString()
                                          : QString::fromStdString(stampDate.asDate().toIso()))
                   << QString::fromStdString(row().field("usuario_ecd").asText());

            // Drops whatever the generation may have said, so that exactly two texts remain: one
            // for the export that works and one for the folder that does not exist.
            messages.clear();
            detail().edtCaminhoECD()->setText(exported);
            child<QPushButton>(detail(), "btnExportarECD")->click();
            detail().edtCaminhoECD()->setText(nowhere);
            child<QPushButton>(detail(), "btnExportarECD")->click();
            exportMessages = messages.texts();
        },
        fixture::kHeadCompany);

    EXPECT_TRUE(generatorShown);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("|0000|LECD|"));
    // The file's bytes are sent as a hexadecimal bytea and decoded from WIN1252 by the server,
    // then compared with the stored text. Comparing the text alone in the client would not show a
    // wrong encoding of accented letters.
    EXPECT_EQ(scalar("select ecd_arquivo_gerado = convert_from($1::bytea, 'WIN1252')"
                     "  from norva_fis.apuracao_contabil where id_apuracao_contabil = 9201",
                     {"\\x" + bytes.toHex().toStdString()}),
              "t");
    EXPECT_EQ(stamps, QStringList({QString::fromStdString(scalar("select current_date::text")),
                                   QString::fromStdString(scalar("select session_user"))}));

    ASSERT_EQ(exportMessages.size(), 2);
    EXPECT_EQ(exportMessages.at(0), QStringLiteral("Arquivo Exportado com sucesso!"));
    EXPECT_TRUE(exportMessages.at(1).contains(nowhere)) << exportMessages.at(1).toStdString();
    QFile back(exported);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    // The exported copy must match the generated file byte for byte, which also proves that
    // turning the stored text back into WIN1252 loses nothing.
    EXPECT_EQ(back.readAll(), bytes);
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(TF_ApuracaoContabilDetalheTest, generatesTheEcfOfAClosedClosingKeepsItAndStampsIt)
{
    // SetUp does not reset the ECF file and its stamp, so they are cleared here; otherwise values
    // left by another generating test could satisfy the checks at the end.
    conn().exec("update norva_fis.apuracao_contabil set data_fechamento = date '2023-02-01',"
                " usuario_fechamento = 'fechou', ecf_arquivo_gerado = null,"
                " ultima_data_geracao_ecf = null, usuario_ecf = null"
                " where id_apuracao_contabil = 9201");
    const QString folder = makeTemporaryFolder();
    const QString target = QDir(folder).filePath(QStringLiteral("ECF.txt"));
    openScreens(fixture::kHeadCompany);
    editClosing(
        fixture::kClosing2022,
        [&] {
            detail().pgcApuracao()->setCurrentIndex(1);
            EXPECT_EQ(detail().txtVersaoECF()->text(), QStringLiteral("0009"));
            detail().edtCaminhoECF()->setText(target);
            // Item 0 is the original ECF, which needs no receipt. No second window has to be
            // served for this file: the click on btnGerarECF writes it before returning.
            detail().rdgRetificadoraECFItem(0)->setChecked(true);
            child<QPushButton>(detail(), "btnGerarECF")->click();
        },
        fixture::kHeadCompany);

    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Looks for the success text among the messages instead of comparing the whole list, so
    // further messages are allowed.
    EXPECT_TRUE(
        messages.texts().contains(QStringLiteral("O arquivo do SPED ECF foi gerado com sucesso!")))
        << messages.texts().join('\n').toStdString();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The opening record must carry the layout the detail showed, 0009 for 2022, followed by the
    // company's tax number in bare digits.
    EXPECT_TRUE(bytes.startsWith("|0000|LECF|0009|12345678000195|"))
        << bytes.left(60).toStdString();
    EXPECT_EQ(scalar("select ecf_arquivo_gerado = convert_from($1::bytea, 'WIN1252')"
                     "  from norva_fis.apuracao_contabil where id_apuracao_contabil = 9201",
                     {"\\x" + bytes.toHex().toStdString()}),
              "t");
    // The stamp is cast to a date because it may carry a time, and both sides come from the server
    // so that its clock alone decides.
    EXPECT_EQ(stored(fixture::kClosing2022, "ultima_data_geracao_ecf::date"),
              scalar("select current_date::text"));
    EXPECT_EQ(stored(fixture::kClosing2022, "usuario_ecf"), scalar("select session_user"));
}

TEST_F(TF_ApuracaoContabilDetalheTest, exportingBeforeAnyGenerationWarnsAndAnOpenClosingDoesNothing)
{
    // Closing 10 is closed and 11 is open, and both get the same path for their files, so one
    // check at the end shows that neither run wrote anything.
    insertClosing(10, "2021-01-01", "2021-12-31", true);
    insertClosing(11, "2022-01-01", "2022-12-31", false);
    const QString folder = makeTemporaryFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("ECF.txt"));
    QStringList closedMessages;
    editClosing(10, [&] {
        detail().edtCaminhoECD()->setText(path);
        detail().edtCaminhoECF()->setText(path);
        child<QPushButton>(detail(), "btnExportarECD")->click();
        child<QPushButton>(detail(), "btnExportarECF")->click();
        // No ECF generator is known for "0008": told, and nothing is written or stamped.
        detail().generators().registerEcf(QStringLiteral("0008"), nullptr);
        child<QPushButton>(detail(), "btnGerarECF")->click();
        EXPECT_TRUE(row().field("ultima_data_geracao_ecf").isNull());
        closedMessages = messages.texts();
    });
    // The three texts follow the order of the three clicks. The last one names the layout 0008,
    // which 2021 gives, since the generator for it was taken out of the registry.
    EXPECT_EQ(
        closedMessages,
        QStringList(
            {QStringLiteral("Não foi encontrado o arquivo gerado para a transmissão do SPED ECD!"),
             QStringLiteral("Não foi encontrado o arquivo gerado para a transmissão do SPED ECF!"),
             QStringLiteral("Operação não permitida! A Apuração Contábil é do leiaute 0008 da "
                            "ECF, que este módulo não gera. Nenhum arquivo foi gravado.")}));
    EXPECT_EQ(stored(10, "ultima_data_geracao_ecf"), "<null>");
    EXPECT_EQ(stored(10, "ecf_arquivo_gerado"), "<null>");
    messages.clear();
    editClosing(11, [&] {
        detail().edtCaminhoECF()->setText(path);
        child<QPushButton>(detail(), "btnExportarECF")->click();
        child<QPushButton>(detail(), "btnGerarECF")->click();
    });
    // Two buttons were pressed on the open closing but one message is expected: exporting does
    // nothing there, while generating says that the closing must be closed first.
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("A Apuração Contábil precisa estar "
                                                            "fechada para gerar o arquivo do "
                                                            "SPED ECF!")}));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A rectifying ECF is chosen, with the receipt of the file it replaces, on the closed closing
// it is generated from: without the receipt it is refused, with it the opening says so.
TEST_F(TF_ApuracaoContabilDetalheTest, aRectifyingEcfNamesTheReceiptItReplacesAndNeedsIt)
{
    // Puts the fixture's closing into a closed state without an ECF, since SetUp leaves it open
    // and does not touch the ECF columns.
    conn().exec("update norva_fis.apuracao_contabil set data_fechamento = date '2023-02-01',"
                " usuario_fechamento = 'fechou', ecf_arquivo_gerado = null,"
                " ultima_data_geracao_ecf = null, usuario_ecf = null"
                " where id_apuracao_contabil = 9201");
    const QString folder = makeTemporaryFolder();
    const QString target = QDir(folder).filePath(QStringLiteral("ECF.txt"));
    const QString receipt = QStringLiteral("3A.4B.5C.6D.7E-8F.9A.0B.1C.2D-3E.4F.5A.6B");
    QStringList refusal;
    // Begins as true so that the check proves the refused attempt was really looked at.
    bool stampedWhenRefused = true;
    openScreens(fixture::kHeadCompany);
    editClosing(
        fixture::kClosing2022,
        [&] {
            detail().pgcApuracao()->setCurrentIndex(1);
            detail().edtCaminhoECF()->setText(target);
            detail().rdgRetificadoraECFItem(1)->click();
            // First attempt, with no receipt yet: it must be refused before a file or a stamp is
            // made. The messages are then saved and cleared, which keeps the refusal apart from
            // the second attempt.
            child<QPushButton>(detail(), "btnGerarECF")->click();
            refusal = messages.texts();
            stampedWhenRefused = !row().field("ultima_data_geracao_ecf").isNull();
            messages.clear();
            auto* edit = child<QLineEdit>(detail(), "edtNumReciboECF");
            type(edit, receipt);
            // click() called from code does not move the focus, so the edit would not be left
            // before the second attempt; Return is pressed to have the typed receipt taken over.
            QTest::keyClick(edit, Qt::Key_Return);
            child<QPushButton>(detail(), "btnGerarECF")->click();
        },
        fixture::kHeadCompany);

    EXPECT_EQ(refusal, QStringList({QStringLiteral(
                           "É necessário informar o Nº do Recibo da ECF anterior quando a "
                           "Finalidade Escrituração não é \"ECF Original\"! Por favor, "
                           "verifique!")}));
    EXPECT_FALSE(stampedWhenRefused);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The first line of the file holds the period as ddmmyyyy, 01012022 to 31122022, then the S of
    // a rectifying file and the receipt, in that order.
    const QByteArray opening = written.readLine();
    EXPECT_TRUE(opening.contains("|01012022|31122022|S|" + receipt.toLatin1() + "|"))
        << opening.toStdString();
    // The run was rejected, yet the choice and the receipt are in the table: the generation stores
    // them along with its stamp.
    EXPECT_EQ(stored(fixture::kClosing2022, "ecf_retificadora"), "S");
    EXPECT_EQ(stored(fixture::kClosing2022, "ecf_num_rec"), receipt.toStdString());
    EXPECT_EQ(stored(fixture::kClosing2022, "ultima_data_geracao_ecf::date"),
              scalar("select current_date::text"));

    // Shown again, the closing shows what it stores.
    editClosing(fixture::kClosing2022, [&] {
        EXPECT_TRUE(detail().rdgRetificadoraECFItem(1)->isChecked());
        EXPECT_EQ(child<QLineEdit>(detail(), "edtNumReciboECF")->text(), receipt);
    });
}

// An ECD generator closed without writing, and a layout no generator writes, leave the last
// generation as it was; the second is told.
TEST_F(TF_ApuracaoContabilDetalheTest, theEcdGenerationIsStampedOnlyWhenAFileWasWritten)
{
    // The two years choose the two paths: 2013 leads to the ECD layout 2.00, for which there is no
    // generator, and 2021 to 9.00, whose generator window opens.
    insertClosing(10, "2013-01-01", "2013-12-31", true);
    insertClosing(11, "2021-01-01", "2021-12-31", true);
    const QString folder = makeTemporaryFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("ECD.txt"));
    bool generatorShown = false;
    editClosing(10, [&] {
        detail().edtCaminhoECD()->setText(path);
        child<QPushButton>(detail(), "btnGerarECD")->click();
        EXPECT_TRUE(row().field("ultima_data_geracao_ecd").isNull());
    });
    // One message and no window: the detail finds out that the layout has no generator before
    // anything is opened.
    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral("Operação não permitida! A Apuração Contábil é do "
                                          "leiaute 2.00 da ECD, que este módulo não gera. "
                                          "Nenhum arquivo foi gravado.")}));
    messages.clear();
    editClosing(11, [&] {
        detail().edtCaminhoECD()->setText(path);
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* generator =
                qobject_cast<ecd::TF_ExportacaoECD_90*>(QApplication::activeModalWidget());
            // The timer can fire before the generator has been shown, while the detail is still
            // the active modal window, so it waits for the next tick.
            if (generator == nullptr || !generator->isVisible())
                return;
            poll.stop();
            generatorShown = true;
            // Closes the generator as a user who gives up would, without having written the file.
            generator->done(QDialog::Rejected);
        });
        poll.start();
        child<QPushButton>(detail(), "btnGerarECD")->click();
        // Neither the date nor the user may be set when the generator was closed with Rejected,
        // although the closing met the conditions for generating.
        EXPECT_TRUE(row().field("ultima_data_geracao_ecd").isNull());
        EXPECT_TRUE(row().field("usuario_ecd").isNull());
    });
    EXPECT_TRUE(generatorShown);
    // Giving up is the user's own choice and calls for no message, in contrast to the layout
    // without a generator.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(stored(11, "ultima_data_geracao_ecd"), "<null>");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace
} // namespace norva::test
