/*
 * Drives the layout 9 ECD export screen as a user would, against a database filled with a small
 * set of companies, branches and one closing, and checks what it shows, refuses, writes to disk
 * and stores back. The rows are inserted once for the suite, and before each test the session's
 * company is set again and the stored file of the closings is cleared. Helpers choose a company
 * and fill in valid parameters; a test then changes what it is about, clicks the generate button
 * and reads the captured messages, the progress window and the produced file. A test that adds
 * rows or changes process-wide state has to undo it, since later tests share both.
 */
#include "ecd/TF_ExportacaoECD_90.h"

#include "ModuleTestSupport.h"
#include "TestDatabase.h"
#include "ecd/TF_ExportacaoECDProgress.h"
#include "ecd/TF_exportacaoECD.h"
#include "forms/TF_Mensagem.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "shared/U_NORVA.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <set>

using namespace norva;
using norva::ecd::TF_exportacaoECD;
using norva::ecd::TF_ExportacaoECD_90;
using Nature = norva::ecd::TF_ExportacaoECD_90::Nature;
using norva::test::ModuleDatabaseTest;

namespace {

// A head company (book form G) with a branch, an affiliate and a branch no longer active; a
// company of each other book form; a company the session user may not see. Closing 501 is the
// head company's year 2024.
const char* const fixtureSql = R"(
insert into norva_mat.estado (uf, nome, codigo_ibge) values ('SP', 'São Paulo', 35);
insert into norva_fin.cidade (id_cidade, nome, uf, codigo_municipio_ibge)
values (1, 'São Paulo', 'SP', 3550308);
insert into norva_fin.cep (cep, logradouro, bairro, codigo_cidade)
values ('01310-100', 'Avenida Paulista', 'Bela Vista', 1);
insert into norva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, cep,
                               cidade, uf, forma_escrituracao_sped, numero_registro,
                               data_registro) values
 (1, 'Comércio Norva Ltda', '12.345.678/0001-95', '110.042.490.114', '01310-100', 'São Paulo',
  'SP', 'G', '35200000001', date '2010-03-01'),
 (2, 'Norva Filial Campinas Ltda', '12.345.678/0002-76', '244.001.002.113', null, 'Campinas',
  'SP', 'G', null, null),
 (3, 'Norva Participações S.A.', '23.456.789/0001-10', 'ISENTO', null, 'São Paulo', 'SP', 'G',
  null, null),
 (4, 'Resumida Comércio Ltda', null, null, null, null, 'SP', 'R', null, null),
 (5, 'Auxiliar Serviços Ltda', null, null, null, null, 'SP', 'A', null, null),
 (6, 'Balancetes Indústria Ltda', null, null, null, null, 'SP', 'B', null, null),
 (7, 'Razão Auxiliar Ltda', null, null, null, null, 'SP', 'Z', null, null),
 (8, 'Empresa Sem Permissão Ltda', null, null, null, null, 'SP', 'G', null, null),
 (9, 'Filial Desativada Ltda', null, null, null, null, 'SP', 'G', null, null);
insert into norva_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial, codigo_filial,
                              coligada, ativo) values
 (1, 1, 2, 1, 0, 1),
 (2, 1, 3, 2, 1, 1),
 (3, 1, 9, 3, 0, 0);
insert into norva.usuario (usuario, nome, no_insert, no_update, no_delete, todas_empresas)
values (session_user, 'Teste', 0, 0, 0, 'N');
insert into norva.usuario_empresa (usuario, codigo_empresa)
select session_user, c from unnest(array[1, 2, 3, 4, 5, 6, 7, 9]) c;
insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial,
                                         data_final, ecd_finalidade_escrituracao,
                                         ecd_hash_escritu_substituida, ecf_ecd_tipo,
                                         ecf_ecd_cod_scp)
values (501, 1, date '2024-01-01', date '2024-12-31', 0, null, 0, null);
)";

// The whole message of a clean run. When there is something to warn about, the same text opens the
// longer warning.
const QString concluido = QStringLiteral("Processamento Concluído!");
// Only the opening of the message for a stop while writing: the cause follows after a line break,
// so tests compare it with startsWith and check that more text comes after it.
const QString introducao =
    QStringLiteral("Ocorreu um erro tentar gerar o arquivo ECD. Segue abaixo o erro retornado.");
// Also told when the initial date is empty, because the period is checked before the other
// parameters.
const QString periodo = QStringLiteral(
    "Período não permitido nesta versão. Para datas até 31/12/2013 utilizar a versão anterior "
    "específica para o período!");

// The texts the progress window's second line showed each time it appeared.
class ProgressWatch : public QObject
{
public:
    // The window belongs to the screen, so a watch is declared after the screen it observes and is
    // destroyed before it. It has to exist before the click, as earlier appearances are not
    // recorded.
    explicit ProgressWatch(forms::TF_Mensagem& window) : m_window(window)
    {
        window.installEventFilter(this);
    }
    // One entry for each Show event, so its size tells how often the window appeared, and an empty
    // list proves that a run was refused before its first step.
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show)
            shown << m_window.taskLabel()->text();
        // False lets the event go on to the window; true would swallow it and alter the behaviour
        // under observation.
        return false;
    }

private:
    forms::TF_Mensagem& m_window;
};

class TF_ExportacaoECD_90Test : public ModuleDatabaseTest
{
protected:
    // Runs once for the suite, the base set-up first because the insert needs its connection. The
    // rows have fixed keys and are shared by all tests here, so a test that adds to them must
    // delete its own again.
    static void SetUpTestSuite()
    {
        ModuleDatabaseTest::SetUpTestSuite();
        conn().exec(fixtureSql);
    }

    void SetUp() override
    {
        // The session works in the branch: the screen opens with its head company.
        conn().exec("call norva.pkg_norva_set_empresa(2)");
        // One test has the generated file stored in closing 501 and another expects that column to
        // be null; clearing it here keeps them independent of the order they run in.
        conn().exec("update norva_fis.apuracao_contabil set ecd_arquivo_gerado = null");
    }
    // The working company belongs to the session, which outlives the test, so it is taken back to
    // none.
    void TearDown() override { conn().exec("call norva.pkg_norva_set_empresa(null)"); }

    // The screen shown and active, as the user finds it.
    static void showActive(TF_ExportacaoECD_90& screen)
    {
        screen.show();
        screen.activateWindow();
        // Focus changes reach the widgets only in an active window, so tests on focus depend on
        // this wait. A failed ASSERT leaves just this helper; the calling test goes on and fails
        // at its own checks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    // What the user does when closing the company list on a company.
    static void chooseCompany(TF_ExportacaoECD_90& screen, int codigo)
    {
        // Finds the row by key, since the position depends on which companies the list holds. Rows
        // with a null key are passed over, and the loop ends at the first match.
        ui::DBLookupComboBox& lookup = *screen.companyCombo();
        int index = -1;
        for (int i = 0; i < lookup.count() && index < 0; ++i)
            if (!lookup.keyAt(i).isNull() && lookup.keyAt(i).toInteger() == codigo)
                index = i;
        ASSERT_GE(index, 0) << "company " << codigo << " is not in the list";
        // The signal stands for the user's choice, which a change of index from code would not
        // announce. No current index is set here, so the index it carries is all that tells which
        // company was meant.
        emit lookup.activated(index);
    }

    // Every parameter the checks pass for company 1's year 2024, the file going to `folder`.
    static void fillValid(TF_ExportacaoECD_90& screen, const QString& folder)
    {
        // Only the closing's id is set, not its values as fillFromClosing does. The screen
        // therefore still counts as opened by itself: the target is a folder and the closing's row
        // is not written.
        screen.setVIdApuracaoContabil(501);
        chooseCompany(screen, 1);
        TF_ExportacaoECD_90::setDate(*screen.initialDateEdit(), QDate(2024, 1, 1));
        TF_ExportacaoECD_90::setDate(*screen.finalDateEdit(), QDate(2024, 12, 31));
        screen.orderEdit()->setText(QStringLiteral("1"));
        // Taken as a folder: the file becomes ECD.txt inside it. Tests pass an ordinary file here
        // to provoke a failure while writing.
        screen.EditCaminho()->setText(folder);
    }

    // A file that cannot be opened gives an empty array, so a startsWith check on it fails
    // plainly. A check that some text is absent would pass on it, and needs such a positive check
    // beside it.
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // Takes the place of the user at message boxes, so a click on the generate button returns
    // without anyone answering. The fixture is built anew for each test, so the recorded requests
    // start empty; tests that loop over cases clear them themselves.
    ui::ScopedMessageResponder messages;
};

TEST_F(TF_ExportacaoECD_90Test, isTheLayoutNineGeneratorWithItsControls)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    EXPECT_EQ(screen.windowTitle(), "Escrituração Contábil Digital Versão 9.0 - Nova Versão");
    EXPECT_EQ(screen.B_Visualiza()->text(), "&Gerar Arquivo");
    // The screen is not shown in this test, so isVisible() would be false for every control.
    // isHidden() singles out those hidden on purpose.
    EXPECT_TRUE(screen.B_Imprime()->isHidden());
    EXPECT_EQ(screen.vIdApuracaoContabil(), 0);
    EXPECT_EQ(screen.rdgFinalidadeIndex(), 0);
    EXPECT_TRUE(screen.edtHash()->isHidden());
    EXPECT_TRUE(screen.hiddenMemo()->isHidden());
    EXPECT_EQ(screen.CB_IndicadorTipoECD()->count(), 3);
    EXPECT_EQ(screen.CB_IndicadorTipoECD()->itemText(2), "2 - ECD da SCP");
    EXPECT_EQ(screen.naturesBox()->title(), "Natureza do Livro");
    // Pins each nature to the number in its box's object name. Loops in later tests cast 1 to 12
    // to Nature and count on the same numbering, so a reordered nature has to be followed up there
    // as well.
    const struct
    {
        Nature nature;
        const char* box;
        QString caption;
    } natures[] = {
        {Nature::GeneralJournal, "CheckBox1", "Diário Geral"},
        {Nature::Ledger, "CheckBox2", "Razão"},
        {Nature::BanksJournal, "CheckBox3", "Diário Auxiliar de Bancos"},
        {Nature::CustomersJournal, "CheckBox4", "Diário Auxiliar de Clientes"},
        {Nature::SuppliersJournal, "CheckBox5", "Diário Auxiliar de Fornecedores"},
        {Nature::IncomingRegister, "CheckBox6", "Registro de Entradas"},
        {Nature::OutgoingRegister, "CheckBox7", "Registro de Saídas"},
        {Nature::IcmsRegister, "CheckBox8", "Registro de Apuração de ICMS"},
        {Nature::TradeBillsRegister, "CheckBox9", "Registro de Duplicatas"},
        {Nature::InventoryRegister, "CheckBox10", "Registro de Inventário"},
        {Nature::SummarizedJournal, "CheckBox11", "Diário com Escrituração Resumida"},
        {Nature::DailyTrialBalanceBook, "CheckBox12", "Livro Balancete Diário"},
    };
    for (const auto& n : natures) {
        EXPECT_EQ(screen.natureBox(n.nature)->objectName(), n.box);
        EXPECT_EQ(screen.natureBox(n.nature)->text(), n.caption) << n.box;
    }
    // The dates start empty.
    EXPECT_FALSE(TF_ExportacaoECD_90::dateOf(*screen.initialDateEdit()));
    EXPECT_FALSE(TF_ExportacaoECD_90::dateOf(*screen.finalDateEdit()));
    // Object names are part of what the tests rely on: the refusal test finds the field that
    // should have the focus by names such as cxDateEdit1 and Edit2.
    for (const char* name :
         {"DBLookupComboBox1", "MemoFilial", "b_filial", "cxDateEdit1", "cxDateEdit2", "Edit2",
          "CB_IndicadorTipoECD", "EdCodigoSCP", "rdgFinalidade", "edtHash", "GroupBox1",
          "CheckBox1", "CheckBox12", "EditCaminho", "SpeedButton2", "Memo1"})
        EXPECT_NE(screen.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(TF_ExportacaoECD_90Test, listsThePermittedCompaniesButNotThePlainBranchesOfAnother)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    // Being a set, it checks which companies are listed but neither their order nor whether one
    // appears twice.
    std::set<long long> listed;
    const ui::DBLookupComboBox& lookup = *screen.companyCombo();
    for (int i = 0; i < lookup.count(); ++i)
        listed.insert(lookup.keyAt(i).toInteger());
    // 2 and 9 are branches (9 even when inactive), 8 is not permitted; the affiliate 3 stays.
    EXPECT_EQ(listed, (std::set<long long>{1, 3, 4, 5, 6, 7}));
    // The displayed text puts the code, padded to two digits, before the name; findText gives -1
    // when no row has it.
    EXPECT_NE(lookup.findText(QStringLiteral("( 01) Comércio Norva Ltda")), -1);
}

TEST_F(TF_ExportacaoECD_90Test, openedByItselfItStartsWithTheHeadCompanyOfTheSessionsCompany)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    // SetUp put the session in company 2, which the first row of filial makes a branch of company
    // 1, so the screen has to climb to the owner. codigoEmpresa() is the company the list shows.
    EXPECT_EQ(screen.codigoEmpresa(), 1);
    EXPECT_EQ(screen.companyCombo()->currentText(), "( 01) Comércio Norva Ltda");
    // The company the list last handled. It can lag behind the one shown when the code is set
    // without the list's handler, as two later tests do.
    EXPECT_EQ(screen.empresa(), 1);
    // One branch code per line: 0 is the head office and 1 is the code of company 2 as a branch of
    // company 1, not its company code. The affiliate (code 2) and the inactive branch (code 3) are
    // left out.
    EXPECT_EQ(screen.MemoFilial()->toPlainText(), "0\n1");
    EXPECT_EQ(screen.CB_IndicadorTipoECD()->currentIndex(), 0);
    EXPECT_FALSE(screen.EdCodigoSCP()->isEnabled());
    // Book form G: no nature to tick.
    for (int n = 1; n <= 12; ++n)
        EXPECT_FALSE(screen.natureBox(Nature(n))->isEnabled()) << n;
}

TEST_F(TF_ExportacaoECD_90Test, readsInTheSessionItIsGiven)
{
    // Another session, working in the company of book form R.
    db::Connection other = test::TestDatabase::instance().openSession();
    // Only this second session works in company 4; the fixture's own session stays in company 2. A
    // screen that read through the shared connection would therefore open with company 1 and fail
    // the next check.
    other.exec("call norva.pkg_norva_set_empresa(4)");
    TF_ExportacaoECD_90 screen(other);
    screen.show();
    EXPECT_EQ(screen.codigoEmpresa(), 4);
    // Company 4 owns no row in filial, so the head office is the only line.
    EXPECT_EQ(screen.MemoFilial()->toPlainText(), "0");
    EXPECT_TRUE(screen.natureBox(Nature::GeneralJournal)->isEnabled());
}

TEST_F(TF_ExportacaoECD_90Test, withoutASessionCompanyNoCompanyIsChosen)
{
    // Takes back the company SetUp chose, so the screen opens with nothing to start from. It must
    // neither fall back to the first company listed nor fill the branches.
    conn().exec("call norva.pkg_norva_set_empresa(null)");
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    EXPECT_EQ(screen.codigoEmpresa(), 0);
    EXPECT_EQ(screen.companyCombo()->currentIndex(), -1);
    EXPECT_TRUE(screen.MemoFilial()->toPlainText().isEmpty());
}

TEST_F(TF_ExportacaoECD_90Test, anotherCompanyRefillsTheBranchesAndAnAffiliateMayNotChangeThem)
{
    // The affiliate comes first because the screen already opens with company 1, and choosing the
    // same company again refills nothing. In this order each choice is a real change, and company
    // 1 after 3 also shows that the branch controls are enabled again.
    const struct
    {
        int company;
        QString memo;
        bool editable;
    } cases[] = {
        {3, "2", false},   // the affiliate: its branch code in the owner, never the head office
        {1, "0\n1", true}, // the active branch, not the inactive one nor the affiliate
        {4, "0", true},    // no branch: the head office alone
    };
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    for (const auto& c : cases) {
        chooseCompany(screen, c.company);
        EXPECT_EQ(screen.empresa(), c.company);
        EXPECT_EQ(screen.MemoFilial()->toPlainText(), c.memo) << c.company;
        EXPECT_EQ(screen.MemoFilial()->isEnabled(), c.editable) << c.company;
        EXPECT_EQ(screen.b_filial()->isEnabled(), c.editable) << c.company;
    }
}

TEST_F(TF_ExportacaoECD_90Test, theSameCompanyAgainKeepsTheBranchesTheUserTyped)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    // Shorter than the default list, so a refill would show up as "0\n1" again.
    screen.MemoFilial()->setPlainText(QStringLiteral("1"));
    chooseCompany(screen, 1);
    EXPECT_EQ(screen.MemoFilial()->toPlainText(), "1");
}

TEST_F(TF_ExportacaoECD_90Test, leavingTheCompanyListHandlesTheCompanyItShows)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    // The handler under test runs when the list loses the focus, which needs an active window.
    showActive(screen);
    // The list must hold the focus before the code changes; otherwise the later setFocus() would
    // not be leaving it.
    screen.companyCombo()->setFocus();
    screen.setCodigoEmpresa(3); // shown without the list's handler
    // Still company 1's branches: setting the code changes what the list shows and nothing else
    // until the list is left.
    EXPECT_EQ(screen.MemoFilial()->toPlainText(), "0\n1");
    screen.orderEdit()->setFocus();
    EXPECT_EQ(screen.empresa(), 3);
    EXPECT_EQ(screen.MemoFilial()->toPlainText(), "2");
    EXPECT_FALSE(screen.MemoFilial()->isEnabled());
}

TEST_F(TF_ExportacaoECD_90Test, theBookFormDecidesWhichNaturesMayBeTicked)
{
    // One company per book form. G allows no box at all, R and B boxes 1 to 10, A and Z boxes 11
    // and 12; no form allows both groups.
    const struct
    {
        int company;
        const char* form;
        bool firstTen; // boxes 1 to 10 enabled (and kept), else unchecked and disabled
        bool lastTwo;  // boxes 11 and 12 likewise
    } cases[] = {
        {1, "G", false, false}, {4, "R", true, false}, {6, "B", true, false},
        {5, "A", false, true},  {7, "Z", false, true},
    };
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    for (const auto& c : cases) {
        // Each case starts with the boxes enabled and ticked, whatever the one before left behind,
        // so a box that ends up off was switched off by this choice. Box 12 is left out because it
        // and box 11 exclude each other.
        for (int n = 1; n <= 11; ++n) {
            screen.natureBox(Nature(n))->setEnabled(true);
            screen.natureBox(Nature(n))->setChecked(true);
        }
        // The first case chooses company 1, which the screen already shows. The boxes must still
        // be reset, so the book form is applied even for an unchanged company, unlike the
        // branches, which are then kept.
        chooseCompany(screen, c.company);
        for (int n = 1; n <= 11; ++n) {
            // For form R, box 10 is expected on through firstTen and box 11 off through lastTwo.
            // The same flag serves for enabled and ticked, since an allowed box keeps its tick and
            // a forbidden one loses both.
            const bool enabled = n <= 10 ? c.firstTen : c.lastTwo;
            EXPECT_EQ(screen.natureBox(Nature(n))->isEnabled(), enabled) << c.form << " box " << n;
            EXPECT_EQ(screen.natureBox(Nature(n))->isChecked(), enabled) << c.form << " box " << n;
        }
        EXPECT_EQ(screen.natureBox(Nature::DailyTrialBalanceBook)->isEnabled(), c.lastTwo)
            << c.form;
        // Nothing ticked box 12, so it must be unticked even under A and Z, where it is enabled:
        // allowing a nature does not select it.
        EXPECT_FALSE(screen.natureBox(Nature::DailyTrialBalanceBook)->isChecked()) << c.form;
    }
}

TEST_F(TF_ExportacaoECD_90Test, aKeyReleasedInTheCompanyListAppliesTheBookFormAlone)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    screen.setCodigoEmpresa(5); // form A, without the list's handler
    // A release alone, without the press, so the list does not move to another row by itself and
    // company 5 stays the one shown.
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    // Delivered synchronously, so its effect can be checked on the next line.
    QApplication::sendEvent(screen.companyCombo(), &released);
    EXPECT_FALSE(screen.natureBox(Nature::GeneralJournal)->isEnabled());
    // Form A of company 5 is already in force here while the branches below are still those of
    // company 1. Both agree again once the list is left or a company is chosen.
    EXPECT_TRUE(screen.natureBox(Nature::SummarizedJournal)->isEnabled());
    // The branches are those of the company the list last handled.
    EXPECT_EQ(screen.empresa(), 1);
    EXPECT_EQ(screen.MemoFilial()->toPlainText(), "0\n1");
}

TEST_F(TF_ExportacaoECD_90Test, theLastTwoNaturesExcludeEachOther)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    // Company 5 keeps book form A, which enables boxes 11 and 12. On a disabled box click() would
    // do nothing.
    chooseCompany(screen, 5);
    screen.natureBox(Nature::SummarizedJournal)->click();
    EXPECT_TRUE(screen.natureBox(Nature::SummarizedJournal)->isChecked());
    screen.natureBox(Nature::DailyTrialBalanceBook)->click();
    EXPECT_TRUE(screen.natureBox(Nature::DailyTrialBalanceBook)->isChecked());
    EXPECT_FALSE(screen.natureBox(Nature::SummarizedJournal)->isChecked());
    screen.natureBox(Nature::SummarizedJournal)->click();
    EXPECT_FALSE(screen.natureBox(Nature::DailyTrialBalanceBook)->isChecked());
    // Both boxes may be off at once, so this is not a radio pair: ticking one clears the other,
    // but unticking one selects nothing.
    screen.natureBox(Nature::SummarizedJournal)->click(); // unchecking one leaves the other alone
    EXPECT_FALSE(screen.natureBox(Nature::SummarizedJournal)->isChecked());
    EXPECT_FALSE(screen.natureBox(Nature::DailyTrialBalanceBook)->isChecked());
}

TEST_F(TF_ExportacaoECD_90Test, aSubstituteBookEnablesTheHashAndAnyChoiceClearsIt)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    screen.rdgFinalidadeItem(1)->click();
    EXPECT_TRUE(screen.edtHash()->isEnabled());
    screen.edtHash()->setText(QStringLiteral("ABCDEF"));
    // Clicking the option that is already selected changes no state yet still clears the hash, so
    // the clearing hangs on the click and not on a change of selection.
    screen.rdgFinalidadeItem(1)->click();
    EXPECT_TRUE(screen.edtHash()->text().isEmpty());
    screen.edtHash()->setText(QStringLiteral("ABCDEF"));
    screen.rdgFinalidadeItem(0)->click();
    EXPECT_FALSE(screen.edtHash()->isEnabled());
    EXPECT_TRUE(screen.edtHash()->text().isEmpty());
}

TEST_F(TF_ExportacaoECD_90Test, anScpCodeIsTypedOnlyForAPartnerOfAnScpOrTheScpItself)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    // The screen paints the code field in the menu's window colour while typing is off; reading
    // the same palette keeps the test independent of the desktop's theme.
    const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
    // Item 0 comes last so that the field goes from enabled back to disabled.
    for (int item : {1, 2, 0}) {
        // Filled in before each choice, so that items 1 and 2 are seen to keep the text and item 0
        // to clear it.
        screen.EdCodigoSCP()->setText(QStringLiteral("SCP01"));
        screen.CB_IndicadorTipoECD()->setCurrentIndex(item);
        // setCurrentIndex() does not send activated(), which Qt reserves for the user's choice, so
        // it is emitted by hand.
        emit screen.CB_IndicadorTipoECD()->activated(item);
        EXPECT_EQ(screen.EdCodigoSCP()->isEnabled(), item > 0) << item;
        EXPECT_EQ(screen.EdCodigoSCP()->text().isEmpty(), item == 0) << item;
        EXPECT_EQ(screen.EdCodigoSCP()->palette().color(QPalette::Base) == menu, item == 0) << item;
    }
}

TEST_F(TF_ExportacaoECD_90Test, theBranchLookupAppendsTheChosenCodeAndF3OpensItToo)
{
    forms::TF_PesquisaGlobal5 pesquisa(test::dataBaseComponent());
    // A global pointer to a local object: it has to be reset to null before the test returns,
    // which the last line does.
    forms::setF_PesquisaGlobal5(&pesquisa);
    TF_ExportacaoECD_90 screen(shared::dataBase());
    showActive(screen);
    QStringList listed;
    // Captured by reference, so the runner follows each later change: 1 and 0 are branch codes to
    // choose, a negative value cancels the dialog.
    long long pick = 1;
    // Takes the place of the modal loop, which would wait for a user. It notes the rows offered
    // and returns the dialog's result code.
    pesquisa.setModalRunner([&](QDialog&) {
        db::Dataset& rows = *pesquisa.Query();
        listed.clear();
        for (rows.first(); !rows.eof(); rows.next())
            listed << QString::fromStdString(rows.field("Código").asText() + " " +
                                             rows.field("Razão Social").asText());
        if (pick < 0)
            return int(QDialog::Rejected);
        // The walk above left the cursor behind the last row, so the choice has to be positioned
        // again before accepting; the screen takes its code from the current row.
        EXPECT_TRUE(rows.locate("Código", db::Value(pick)));
        return int(QDialog::Accepted);
    });

    screen.b_filial()->click();
    // The active plain branches of the company and the head office, by code.
    EXPECT_EQ(listed, QStringList({"0 <Matriz>", "1 Norva Filial Campinas Ltda"}));
    // The code is appended on a line of its own even though 1 is already listed: the lookup does
    // not filter out duplicates.
    EXPECT_EQ(screen.MemoFilial()->toPlainText(), "0\n1\n1");
    EXPECT_EQ(screen.focusWidget(), screen.MemoFilial());

    pick = 0;
    // The key goes to the branch field, not to the button, and must open the same lookup.
    QTest::keyClick(screen.MemoFilial(), Qt::Key_F3);
    EXPECT_EQ(screen.MemoFilial()->toPlainText(), "0\n1\n1\n0");

    pick = -1; // cancelled
    screen.b_filial()->click();
    EXPECT_EQ(screen.MemoFilial()->toPlainText(), "0\n1\n1\n0");
    forms::setF_PesquisaGlobal5(nullptr);
}

TEST_F(TF_ExportacaoECD_90Test, theFolderButtonStartsAtHomeAndPutsTheFolderIntoTheTarget)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    QString startedAt;
    QString chosen = QStringLiteral("/srv/contabilidade/ecd");
    // Replaces the system's folder dialog; an empty result stands for a cancelled one. Both
    // variables are captured by reference, so clearing the folder below changes the next answer.
    screen.setFolderChooser([&](QWidget*, const QString& start) {
        startedAt = start;
        return chosen;
    });
    screen.folderButton()->click();
    EXPECT_EQ(startedAt, QDir::homePath());
    EXPECT_EQ(screen.EditCaminho()->text(), "/srv/contabilidade/ecd");
    chosen.clear(); // cancelled
    screen.folderButton()->click();
    // A cancelled dialog leaves the earlier folder in place instead of emptying the field.
    EXPECT_EQ(screen.EditCaminho()->text(), "/srv/contabilidade/ecd");
}

TEST_F(TF_ExportacaoECD_90Test, theParametersAreTheControlsAsTyped)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    screen.MemoFilial()->setPlainText(QStringLiteral("1\n\n 2 "));
    TF_ExportacaoECD_90::setDate(*screen.initialDateEdit(), QDate(2024, 1, 1));
    // The leading blank is deliberate: it must arrive in the parameters as typed, without
    // trimming.
    screen.orderEdit()->setText(QStringLiteral(" 12"));
    screen.EditCaminho()->setText(QStringLiteral("/srv/ecd/"));
    chooseCompany(screen, 4); // form R: boxes 1 to 10 may be ticked
    // Typed once more because choosing company 4 has just replaced the earlier lines with its own
    // default, "0".
    screen.MemoFilial()->setPlainText(QStringLiteral("1\n\n 2 "));
    screen.natureBox(Nature::Ledger)->setChecked(true);
    screen.natureBox(Nature::InventoryRegister)->setChecked(true);

    const ecd::EcdParameters p = screen.Parametros();
    EXPECT_EQ(p.closingId, 0);
    EXPECT_EQ(p.company, 4);
    ASSERT_TRUE(p.initialDate);
    EXPECT_EQ(*p.initialDate, db::Date(2024, 1, 1));
    EXPECT_FALSE(p.finalDate);
    EXPECT_EQ(p.order, " 12");
    // Empty lines and surrounding blanks are handed on as they are. The refusal test shows that
    // blanks around a code are ignored later, when the branches are checked.
    EXPECT_EQ(p.branchLines, (std::vector<std::string>{"1", "", " 2 "}));
    // Box n is stored at position n - 1: Ledger, box 2, is natures[1] and InventoryRegister, box
    // 10, is natures[9].
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(p.natures[static_cast<size_t>(n - 1)], n == 2 || n == 10) << n;
    // Opened by itself, the file is always ECD.txt in the chosen folder.
    EXPECT_EQ(p.target, "/srv/ecd/ECD.txt");
    EXPECT_FALSE(p.storeInClosing);

    screen.MemoFilial()->clear();  // none: the session's last list stays
    screen.EditCaminho()->clear(); // none: the engine's check refuses it
    EXPECT_TRUE(screen.Parametros().branchLines.empty());
    EXPECT_TRUE(screen.Parametros().target.empty());
}

TEST_F(TF_ExportacaoECD_90Test, filledFromAClosingItsValuesAreShownAndCannotBeChanged)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    TF_ExportacaoECD_90::Closing closing;
    closing.id = 501;
    closing.company = 1;
    closing.initialDate = QDate(2024, 1, 1);
    closing.finalDate = QDate(2024, 12, 31);
    closing.target = QStringLiteral("/srv/ecd/ECD_2024.txt");
    // With 1, a substitute book, the hash field comes into use, so the replaced hash below has to
    // appear in it.
    closing.finality = 1;
    closing.ecdType = 1;
    closing.scpCode = QStringLiteral("SCP01");
    closing.replacedHash = QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567");
    // Called before the screen is shown. Showing it must then leave these values alone, whereas a
    // screen opened by itself picks the session's company and the first ECD type at that point.
    screen.fillFromClosing(closing);
    screen.show();

    EXPECT_EQ(screen.vIdApuracaoContabil(), 501);
    EXPECT_EQ(screen.codigoEmpresa(), 1);
    EXPECT_EQ(screen.MemoFilial()->toPlainText(), "0\n1");
    // The company, the SCP code and the hash are made read-only; the other fixed controls are
    // disabled altogether, so the checks below differ.
    EXPECT_TRUE(screen.companyCombo()->isReadOnly());
    for (QWidget* fixed : std::initializer_list<QWidget*>{
             screen.initialDateEdit(), screen.finalDateEdit(), screen.EditCaminho(),
             screen.folderButton(), screen.rdgFinalidade(), screen.CB_IndicadorTipoECD()})
        EXPECT_FALSE(fixed->isEnabled()) << fixed->objectName().toStdString();
    EXPECT_EQ(TF_ExportacaoECD_90::dateOf(*screen.finalDateEdit()), QDate(2024, 12, 31));
    EXPECT_EQ(screen.rdgFinalidadeIndex(), 1);
    EXPECT_EQ(screen.CB_IndicadorTipoECD()->currentIndex(), 1); // not reset when shown
    EXPECT_TRUE(screen.EdCodigoSCP()->isReadOnly());
    EXPECT_EQ(screen.EdCodigoSCP()->text(), "SCP01");
    EXPECT_TRUE(screen.edtHash()->isReadOnly());
    EXPECT_EQ(screen.edtHash()->text(), closing.replacedHash);

    const ecd::EcdParameters p = screen.Parametros();
    EXPECT_EQ(p.closingId, 501);
    EXPECT_EQ(p.target, "/srv/ecd/ECD_2024.txt"); // the full name, as given
    EXPECT_TRUE(p.storeInClosing);

    // A closing without an ECD type shows none.
    TF_ExportacaoECD_90 other(shared::dataBase());
    // Without a value the list must show no item at all. Index 0 would claim a type that the
    // closing does not hold.
    closing.ecdType.reset();
    other.fillFromClosing(closing);
    other.show();
    EXPECT_EQ(other.CB_IndicadorTipoECD()->currentIndex(), -1);
}

TEST_F(TF_ExportacaoECD_90Test, eachRefusedParameterIsToldAndItsFieldFocused)
{
    // One folder serves every case, because none of them may leave a file in it.
    const QString folder = test::makeTemporaryFolder();
    // Each case spoils one thing in otherwise valid parameters. In the first branch case the lines
    // are "0" and " 7 ": 0 is accepted and 7 is named without its blanks. In the second, code 3
    // exists for company 1 but is inactive, and is refused in the same words.
    const struct
    {
        const char* what;
        std::function<void(TF_ExportacaoECD_90&)> change;
        ui::MessageKind kind;
        QString text;
        const char* focus; // nullptr: no field to correct
    } cases[] = {
        {"an empty initial date fails the period first",
         [](TF_ExportacaoECD_90& s) { TF_ExportacaoECD_90::setDate(*s.initialDateEdit(), {}); },
         ui::MessageKind::Warning, periodo, nullptr},
        {"a period reaching into 2013",
         [](TF_ExportacaoECD_90& s) {
             // The last day still refused: the final date stays in 2024, so a period is judged by
             // where it begins.
             TF_ExportacaoECD_90::setDate(*s.initialDateEdit(), QDate(2013, 12, 31));
         },
         ui::MessageKind::Warning, periodo, nullptr},
        {"a branch the head company does not have",
         [](TF_ExportacaoECD_90& s) { s.MemoFilial()->setPlainText(QStringLiteral("0\n 7 ")); },
         ui::MessageKind::Error, "Filial (7) não cadastrada para empresa informada!", "MemoFilial"},
        {"a branch no longer active",
         [](TF_ExportacaoECD_90& s) { s.MemoFilial()->setPlainText(QStringLiteral("3")); },
         ui::MessageKind::Error, "Filial (3) não cadastrada para empresa informada!", "MemoFilial"},
        {"the period ending before it begins",
         [](TF_ExportacaoECD_90& s) {
             // Both dates lie in 2024, so the period check passes and it is their order that is
             // refused. The focus goes to the initial date.
             TF_ExportacaoECD_90::setDate(*s.initialDateEdit(), QDate(2024, 12, 31));
             TF_ExportacaoECD_90::setDate(*s.finalDateEdit(), QDate(2024, 1, 1));
         },
         ui::MessageKind::Error, "A Data Final deverá ser maior que a Data Inicial!",
         "cxDateEdit1"},
        {"no order number", [](TF_ExportacaoECD_90& s) { s.orderEdit()->clear(); },
         ui::MessageKind::Error, "É necessário preencher o campo Ordem!", "Edit2"},
        {"no folder", [](TF_ExportacaoECD_90& s) { s.EditCaminho()->clear(); },
         ui::MessageKind::Error, "É necessário informar o Caminho onde o Arquivo será gerado!",
         "EditCaminho"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen for each case, so the spoiled value of one does not reach the next.
        TF_ExportacaoECD_90 screen(shared::dataBase());
        showActive(screen);
        fillValid(screen, folder);
        c.change(screen);
        ProgressWatch progress(screen.F_Mensagem());
        // The responder lives as long as the test, so without this the count below would include
        // earlier cases.
        messages.clear();

        screen.B_Visualiza()->click();

        ASSERT_EQ(messages.requests().size(), 1u);
        EXPECT_EQ(messages.requests()[0].kind, c.kind);
        EXPECT_EQ(messages.requests()[0].text, c.text);
        EXPECT_EQ(messages.requests()[0].buttons, ui::MessageButtons::Ok);
        if (c.focus != nullptr) {
            EXPECT_EQ(screen.focusWidget(),
                      screen.findChild<QWidget*>(QString::fromLatin1(c.focus)));
        }
        EXPECT_TRUE(progress.shown.isEmpty()); // refused before anything is written
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
        // The flag must fall back after a refusal too; while it is set, further clicks are
        // ignored.
        EXPECT_FALSE(screen.BotaoClicado());
    }
}

TEST_F(TF_ExportacaoECD_90Test, aGenerationShowsProgressWritesTheFileAndTellsItIsDone)
{
    const QString folder = test::makeTemporaryFolder();
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    fillValid(screen, folder);
    ProgressWatch progress(screen.F_Mensagem());

    // Returns only when the generation is over and its message answered, so the file and the
    // messages can be read straight away.
    screen.B_Visualiza()->click();

    ASSERT_EQ(messages.texts(), QStringList{concluido});
    EXPECT_EQ(messages.requests()[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(progress.shown, QStringList{"Gerando arquivo ECD"});
    EXPECT_FALSE(screen.F_Mensagem().isVisible());
    // The last count of records stays in the label after the window has closed, which proves that
    // steps were reported.
    EXPECT_FALSE(screen.F_Mensagem().LabelProgresso()->text().isEmpty());
    // Only the file itself stays, named ECD.txt in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"ECD.txt"});
    const QByteArray file = fileBytes(QDir(folder).filePath("ECD.txt"));
    // The accented letter must be the single byte E9, not the two bytes of UTF-8. The escape ends
    // there because the following "r" is no hexadecimal digit. The dates are written as day, month
    // and year without separators.
    EXPECT_TRUE(file.startsWith("|0000|LECD|01012024|31122024|Com\xe9rcio Norva Ltda|"))
        << file.left(120).toStdString();
    EXPECT_TRUE(file.endsWith("\r\n"));
    EXPECT_FALSE(file.contains("QTD_LIN_"));
    // Opened by itself, the screen leaves the closing alone.
    EXPECT_EQ(scalar("select ecd_arquivo_gerado is null from norva_fis.apuracao_contabil"
                     " where id_apuracao_contabil = 501"),
              "t");
}

// An entry of 2024 with an item in an inactive account, under a history whose description holds
// a bar: the file is written, and one warning tells the success, the bar written as a slash and
// the entry and account to correct.
TEST_F(TF_ExportacaoECD_90Test, itemsInAccountsTheFileLeavesOutAreWarnedOfWithTheSuccess)
{
    // Entry 7001 debits account 7002 and credits account 7003 with 100 each. Account 7003 is
    // inactive, so the credit is the item the file leaves out. Parents come before the rows that
    // refer to them.
    conn().exec(R"(
insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, classificacao, conta,
                                      descricao, sequencial_pai, grupo_contas, ativa) values
 (7001, 1, '1', 1, 'ATIVO', null, 1, 1),
 (7002, 1, '1.01', 2, 'CAIXA', 7001, 1, 1),
 (7003, 1, '1.02', 3, 'BANCO ENCERRADO', 7001, 1, 0);
insert into norva_fis.historico (id_historico, codigo_historico, descricao)
values (7001, 'H7', 'AJUSTE|RECLASSIFICACAO');
insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, data,
                                           sequencial_dia, origem, documento, id_historico, valor)
values (7001, 1, date '2024-03-01', 1, 1, 'AJ-1', 7001, 100);
insert into norva_fis.item_lancamento_contabil (id_item_lancamento, id_lancamento_contabil,
                                                codigo_conta_contabil, id_filial, tipo, valor)
values (70011, 7001, 7002, null, 'D', 100), (70012, 7001, 7003, null, 'C', 100);
)");
    // Deletes in its destructor, so the rows go even when an ASSERT ends the test early. Left
    // behind, they would turn the plain success message of other tests for company 1's year 2024
    // into this warning.
    struct Undo
    {
        ~Undo()
        {
            conn().exec("delete from norva_fis.lancamento_contabil where id_lancamento_contabil = "
                        "7001;"
                        "delete from norva_fis.historico where id_historico = 7001;"
                        "delete from norva_fis.conta_contabil where codigo_conta_contabil in "
                        "(7003, 7002, 7001);");
        }
    } undo;
    const QString folder = test::makeTemporaryFolder();
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    fillValid(screen, folder);

    screen.B_Visualiza()->click();

    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests()[0].kind, ui::MessageKind::Warning);
    // Success and warnings share one message. Its counts follow from the rows above: one bar in
    // the history's text, one entry, one account. The account is named by its classification,
    // 1.02, not by its code 7003.
    EXPECT_EQ(messages.requests()[0].text,
              concluido +
                  QStringLiteral(
                      "\n\n1 barra(s) vertical(is) (\"|\") dentro de textos gravada(s) como "
                      "\"/\", pois a barra separa os campos do arquivo."
                      "\n\nAtenção: partidas de 1 lançamento(s) estão em 1 conta(s) que o arquivo "
                      "não inclui (inativas ou sem a conta superior no plano de contas).\n"
                      "O valor desses lançamentos no I200 não é a soma das suas partidas no I250 "
                      "e os débitos e créditos dos meses não fecham. Corrija o plano de contas e "
                      "gere o arquivo novamente.\n"
                      "Lançamento 7001 de 01/03/2024, conta 1.02"));
    const QByteArray file = fileBytes(QDir(folder).filePath("ECD.txt"));
    // The line breaks around the text make it match a complete line of the file.
    EXPECT_TRUE(file.contains("\r\n|I075|H7|AJUSTE/RECLASSIFICACAO|\r\n"));
    // The entry keeps its full value of 100 although one of its two items is missing, which is the
    // mismatch the warning describes.
    EXPECT_TRUE(file.contains("\r\n|I200|7001|01032024|100|N| |\r\n"));
}

TEST_F(TF_ExportacaoECD_90Test, filledFromAClosingTheFileGoesToItsNameAndIntoTheClosing)
{
    const QString target = QDir(test::makeTemporaryFolder()).filePath("ECD_2024.txt");
    // Gives the target earlier content, and is closed before the run so that the test holds no
    // handle on the file being replaced.
    QFile old(target); // an older file of that name is replaced
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo\r\n");
    old.close();
    TF_ExportacaoECD_90 screen(shared::dataBase());
    TF_ExportacaoECD_90::Closing closing;
    closing.id = 501;
    closing.company = 1;
    closing.initialDate = QDate(2024, 1, 1);
    closing.finalDate = QDate(2024, 12, 31);
    closing.target = target;
    closing.finality = 0;
    closing.ecdType = 0;
    screen.fillFromClosing(closing);
    screen.show();
    // The order number does not come with the closing and stays editable; without it the run would
    // be refused.
    screen.orderEdit()->setText(QStringLiteral("3"));

    screen.B_Visualiza()->click();

    ASSERT_EQ(messages.texts(), QStringList{concluido});
    const QByteArray file = fileBytes(target);
    // Had the new content been appended, the file would still begin with the old text.
    EXPECT_TRUE(file.startsWith("|0000|LECD|")) << file.left(60).toStdString();
    // The 11 characters are exactly "|0000|LECD|". SetUp emptied the column, so what is found here
    // comes from this run.
    EXPECT_EQ(scalar("select left(ecd_arquivo_gerado, 11) from norva_fis.apuracao_contabil"
                     " where id_apuracao_contabil = 501"),
              "|0000|LECD|");
}

TEST_F(TF_ExportacaoECD_90Test, whileTheFileIsWrittenTheInputsAreOffAndASecondClickDoesNothing)
{
    const QString folder = test::makeTemporaryFolder();
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    fillValid(screen, folder);
    // Both flags start with the opposite of what is expected, so the test also fails if the timer
    // never fires during the run.
    bool clickedWhileRunning = false;
    bool inputsWhileRunning = true;
    // Runs while the generation processes window messages to keep the screen painted.
    QTimer::singleShot(0, &screen, [&] {
        clickedWhileRunning = screen.BotaoClicado();
        // Joined with "or": a single one of the three left enabled is enough to fail.
        inputsWhileRunning = screen.orderEdit()->isEnabled() || screen.b_filial()->isEnabled() ||
                             screen.companyCombo()->isEnabled();
        // A second click in the middle of the run. Were it accepted, a second message would follow
        // and the comparison with a single text below would fail.
        screen.B_Visualiza()->click();
    });

    // The timer's function runs inside this call, when the generation lets pending events through,
    // not after it.
    screen.B_Visualiza()->click();

    EXPECT_TRUE(clickedWhileRunning);
    EXPECT_FALSE(inputsWhileRunning);
    EXPECT_TRUE(screen.orderEdit()->isEnabled());
    EXPECT_EQ(messages.texts(), QStringList{concluido});
    EXPECT_FALSE(screen.BotaoClicado());
}

TEST_F(TF_ExportacaoECD_90Test, aFolderThatCannotBeWrittenGivesTheGeneratorsErrorAndNoFile)
{
    const QString parent = test::makeTemporaryFolder();
    // A file where the folder should be: no user, root included, can write under it.
    const QString notAFolder = QDir(parent).filePath("arquivo");
    QFile blocker(notAFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    fillValid(screen, notAFolder);
    ProgressWatch progress(screen.F_Mensagem());

    screen.B_Visualiza()->click();

    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests()[0].kind, ui::MessageKind::Error);
    const QString told = messages.texts().at(0);
    EXPECT_TRUE(told.startsWith(introducao + "\n")) << told.toStdString();
    // More than the introduction and its line break, so some cause follows; its wording is left
    // open.
    EXPECT_GT(told.size(), introducao.size() + 1); // and the cause
    // Unlike a refused parameter, this stop comes after the first step, so the window has appeared
    // once and has to be closed again.
    EXPECT_EQ(progress.shown.size(), 1);
    EXPECT_FALSE(screen.F_Mensagem().isVisible());
    EXPECT_EQ(QDir(parent).entryList(QDir::Files), QStringList{"arquivo"});

    // The button works again afterwards.
    messages.clear();
    // The parent is a real folder, so the same screen must now succeed. That shows the failed run
    // left neither the button blocked nor the inputs unusable.
    screen.EditCaminho()->setText(parent);
    screen.B_Visualiza()->click();
    EXPECT_EQ(messages.texts(), QStringList{concluido});
}

// Layout 1 shows a stop while writing as it was raised, without the generator's introduction;
// like every layout it tells a failure, never the success, and leaves no file.
TEST_F(TF_ExportacaoECD_90Test, layoutOneTellsAStopByItsCauseAloneAndNeverAsDone)
{
    const QString parent = test::makeTemporaryFolder();
    const QString notAFolder = QDir(parent).filePath("arquivo");
    QFile blocker(notAFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The same obstacle is put before both layouts, so the difference in the message comes from
    // the layout alone.
    for (const bool layoutOne : {true, false}) {
        SCOPED_TRACE(layoutOne ? "layout 1" : "layout 9");
        messages.clear();
        std::unique_ptr<TF_ExportacaoECD_90> screen;
        // The layout 1 screen derives from the layout 9 one, so a pointer to the base and the same
        // helpers serve for both.
        if (layoutOne)
            screen = std::make_unique<TF_exportacaoECD>(shared::dataBase());
        else
            screen = std::make_unique<TF_ExportacaoECD_90>(shared::dataBase());
        screen->show();
        fillValid(*screen, notAFolder);

        screen->B_Visualiza()->click();

        ASSERT_EQ(messages.requests().size(), 1u);
        EXPECT_EQ(messages.requests()[0].kind, ui::MessageKind::Error);
        const QString told = messages.texts().at(0);
        // Layout 9 puts the introduction before the cause and layout 1 does not; both must name
        // the path that could not be written.
        EXPECT_EQ(told.startsWith(introducao), !layoutOne) << told.toStdString();
        EXPECT_TRUE(told.contains(notAFolder)) << told.toStdString();
        EXPECT_NE(told, concluido);
        EXPECT_EQ(QDir(parent).entryList(QDir::Files), QStringList{"arquivo"});
    }
}

TEST_F(TF_ExportacaoECD_90Test, theProgressWindowComesWithTheFirstStepAndIsRepaintedSparingly)
{
    forms::TF_Mensagem window;
    {
        // Its lifetime is one run: the inner block ends it, and its destruction has to close the
        // window, as checked after the block.
        ecd::TF_ExportacaoECDProgress progress(window, QStringLiteral("ECD"));
        EXPECT_FALSE(window.isVisible());
        QElapsedTimer clock;
        // Started before the first step, so the time it shows is never less than what has passed
        // since that step was painted.
        clock.start();
        progress.advanced("0", 0);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.taskLabel()->text(), "Gerando arquivo ECD");
        EXPECT_EQ(window.LabelProgresso()->text(), "Bloco 0: 0 registros");
        progress.advanced("0", 3);
        // On a slow machine a repaint may rightly be due already, so this is checked only within
        // 90 ms. The interval between repaints lies between these 90 ms and the 110 ms waited
        // below.
        if (!clock.hasExpired(90)) {
            EXPECT_EQ(progress.repaints(), 1);
            EXPECT_EQ(window.LabelProgresso()->text(), "Bloco 0: 0 registros");
        }
        progress.advanced("I", 4); // a new block is shown at once
        EXPECT_EQ(window.LabelProgresso()->text(), "Bloco I: 4 registros");
        // Compared relatively, because the number so far depends on whether the second step came
        // in time to be held back.
        const int repaints = progress.repaints();
        QTest::qWait(110);
        progress.advanced("I", 9);
        EXPECT_EQ(progress.repaints(), repaints + 1);
        EXPECT_EQ(window.LabelProgresso()->text(), "Bloco I: 9 registros");
    }
    EXPECT_FALSE(window.isVisible());
    // A run refused before its first step never shows the window.
    {
        // Built and destroyed without reporting a step, as in a run that is refused.
        ecd::TF_ExportacaoECDProgress unused(window, QStringLiteral("ECD"));
    }
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TF_ExportacaoECD_90Test, inSpanishTheScreenAndTheEnginesRefusalsAreTranslated)
{
    TF_ExportacaoECD_90 screen(shared::dataBase());
    screen.show();
    fillValid(screen, test::makeTemporaryFolder());
    // Set after the valid values, to provoke a refusal whose text comes from the engine and not
    // from the screen.
    TF_ExportacaoECD_90::setDate(*screen.initialDateEdit(), QDate(2013, 1, 1));
    // The language holds for the whole process. The texts are therefore gathered first and
    // Portuguese restored before any check, so that a failing ASSERT cannot leave later tests in
    // Spanish.
    ui::LanguageDispatcher::instance().setLanguage(ui::LanguageDispatcher::Spanish);
    const QString title = screen.windowTitle();
    const QString action = screen.B_Visualiza()->text();
    screen.B_Visualiza()->click();
    ui::LanguageDispatcher::instance().setLanguage(ui::LanguageDispatcher::Portuguese);

    EXPECT_EQ(title, "Escrituración Contable Digital Versión 9.0 - Nueva Versión");
    EXPECT_EQ(action, "&Generar Archivo");
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_NE(messages.texts().at(0), periodo);
    EXPECT_TRUE(messages.texts().at(0).startsWith("Período no permitido en esta versión"))
        << messages.texts().at(0).toStdString();
    // The open screen follows the change back as well, without being built again.
    EXPECT_EQ(screen.windowTitle(), "Escrituração Contábil Digital Versão 9.0 - Nova Versão");
}

} // namespace
