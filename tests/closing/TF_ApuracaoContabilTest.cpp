/*
 * Drives the list of accounting closings through its own buttons, combo and grid against a real
 * database, then checks the dataset, the messages shown and the rows left in the tables. Companies
 * and access rights are inserted once for the suite, while the closings, the session's company and
 * the error handler are set afresh before each test. A test normally calls showList, moves to a
 * record, and uses whileModal to act inside the blocking detail dialog. Errors that reach the
 * handler gather in `errors`, and message boxes in `messages`. The connection is shared, so
 * whatever a test changes outside the closings table has to be put back.
 */
#include "closing/TF_ApuracaoContabil.h"

#include "ModuleTestSupport.h"
#include "SheetReader.h"
#include "closing/ClosingRules.h"
#include "platform/db/Dataset.h"
#include "platform/db/DateTime.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "shared/U_NORVA.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace norva::test {
namespace {

using closing::TF_ApuracaoContabil;
using Reason = domain::ClosingRefusalReason;

// A closing detail as small as the rules need: the start date and the monthly estimate form
// bound to the list's record, and the two legal-responsible buttons.
class TestDetail : public forms::TF_DetailGrid5
{
public:
    // The controls are created without a parent. Adding them to the layout of the client area
    // makes Qt reparent them there, and that parent then deletes them. The two edits are bound to
    // the list's dataset, while the radio buttons have no data source, so their choice reaches the
    // record only through the save.
    explicit TestDetail(TF_ApuracaoContabil& list)
        : m_start(new ui::DBEdit), m_estimate(new ui::DBEdit),
          m_accountant(new QRadioButton(QStringLiteral("Contador"))),
          m_attorney(new QRadioButton(QStringLiteral("Procurador")))
    {
        auto* layout = new QVBoxLayout(clientArea());
        m_start->setObjectName(QStringLiteral("edtDataInicial"));
        m_start->setDataSource(list.DS_MainTable(), "DATA_INICIAL");
        m_estimate->setObjectName(QStringLiteral("cmbFormaApuracaoEstimativaMensal"));
        m_estimate->setDataSource(list.DS_MainTable(), "ECF_MES_BAL_RED");
        m_accountant->setObjectName(QStringLiteral("rdbRespAssinante1"));
        m_attorney->setObjectName(QStringLiteral("rdbRespAssinante2"));
        // A braced list in a range-for needs one element type, hence the casts of the edits and
        // radio buttons to QWidget*.
        for (QWidget* control :
             {static_cast<QWidget*>(m_start), static_cast<QWidget*>(m_estimate),
              static_cast<QWidget*>(m_accountant), static_cast<QWidget*>(m_attorney)})
            layout->addWidget(control);
        setFirstTabField(m_start);
    }

    ui::DBEdit* start() const { return m_start; }
    ui::DBEdit* estimate() const { return m_estimate; }
    QRadioButton* accountant() const { return m_accountant; }
    QRadioButton* attorney() const { return m_attorney; }

private:
    // Plain pointers to widgets owned by their Qt parent; do not delete them here.
    ui::DBEdit* m_start;
    ui::DBEdit* m_estimate;
    QRadioButton* m_accountant;
    QRadioButton* m_attorney;
};

// Company 1 owns the plain branch 2 and the affiliate 3; company 4 owns the affiliate 5, which
// the user may not see. Company 1 has the closed 2021 closing 101 and the open 2022 closing 102;
// company 4 the open 2014 closing 401.
class TF_ApuracaoContabilTest : public ModuleDatabaseTest
{
protected:
    // Hides the base class's static function, so it has to call that one itself, and first, before
    // using the connection. The rows inserted here serve the whole suite and are not restored
    // between tests.
    static void SetUpTestSuite()
    {
        ModuleDatabaseTest::SetUpTestSuite();
        // The user rows take session_user, so the rights apply to whatever role runs the tests.
        // Access is granted to companies 1 to 4, which is what makes 5 invisible; `coligada` is 0
        // for branch 2 and 1 for affiliates 3 and 5.
        conn().exec(R"SQL(
insert into norva_fis.empresa (codigo_empresa, razao_social, tipo_pessoa, cgc) values
    (1, 'Beta Indústria', 'J', '12345678000199'),
    (2, 'Beta Filial Campinas', 'J', '12345678000270'),
    (3, 'Gama Coligada', 'J', '22345678000155'),
    (4, 'Alfa Serviços', 'F', '12345678901'),
    (5, 'Ômega Coligada Oculta', 'J', '32345678000111');
insert into norva_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial, codigo_filial,
    coligada) values (1, 1, 2, 1, 0), (2, 1, 3, 2, 1), (3, 4, 5, 1, 1);
insert into norva.usuario (usuario, nome) values (session_user, 'Teste');
insert into norva.usuario_empresa (usuario, codigo_empresa)
    select session_user, c from unnest(array[1, 2, 3, 4]) c;
)SQL");
    }

    // Deleting before inserting gives each test the same three closings under fixed keys, whatever
    // the previous one added or removed. The sequence is not reset, so no test may assume its next
    // value. The column ecf_mes_bal_red is left out of the insert, and the refused-save test
    // counts on finding 'E' in it.
    void SetUp() override
    {
        conn().exec(R"SQL(
delete from norva_fis.apuracao_contabil;
insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial,
    data_final, usuario_criacao, data_fechamento, usuario_fechamento, ecf_contador_cod_qualif,
    ecf_contador_resp_legal, ecf_procurador_resp_legal, ecf_contador_crc) values
    (101, 1, '2021-01-01', '2021-12-31', 'ana', '2022-03-10', 'bia', 203, 'S', 'N', null),
    (102, 1, '2022-01-01', '2022-12-31', 'ana', null, null, 900, 'S', 'N', 'CRC-102'),
    (401, 4, '2014-01-01', '2014-12-31', 'caio', null, null, 900, 'S', 'N', null);
)SQL");
        // The company is set on the shared connection, and some tests choose another or none, so
        // each test has to start by going back to company 1.
        setSessionCompany(1);
        // The lambda holds `this`, so the previous handler must return in TearDown, before the
        // fixture is destroyed.
        m_previousHandler = ui::setErrorHandler(
            [this](std::exception_ptr error) { errors << ui::exceptionMessage(error); });
    }

    void TearDown() override
    {
        ui::setErrorHandler(m_previousHandler);
        EXPECT_FALSE(conn().inTransaction()) << "a test left the shared session in a transaction";
    }

    // An empty optional is sent as SQL null, meaning no company chosen. A number travels as text
    // and is cast to numeric by the statement.
    static void setSessionCompany(std::optional<int> company)
    {
        conn().exec("call norva.pkg_norva_set_empresa($1::numeric)",
                    {company ? db::Param(std::to_string(*company)) : std::nullopt});
    }

    // The list shown, its detail a TestDetail.
    std::unique_ptr<TF_ApuracaoContabil> showList()
    {
        auto list = std::make_unique<TF_ApuracaoContabil>(dataBaseComponent().connection());
        // Set before the list is shown, so that the details it makes are TestDetail objects. The
        // counter belongs to the fixture, and lets a test check that one detail is reused.
        list->setDetailFactory([this](TF_ApuracaoContabil& owner) {
            ++detailsMade;
            return std::make_unique<TestDetail>(owner);
        });
        list->show();
        return list;
    }

    // The unchecked cast holds only for lists built by showList, whose factory makes a TestDetail.
    // The detail must already exist, as the pointer is dereferenced.
    static TestDetail& detailOf(TF_ApuracaoContabil& list)
    {
        return static_cast<TestDetail&>(*list.detail());
    }

    // Reads the rows by index, leaving the current record where it was, and returns the keys in
    // the list's own order. It shows what the dataset holds in memory, which can differ from the
    // table until the list is read again.
    static std::vector<long long> listedIds(TF_ApuracaoContabil& list)
    {
        std::vector<long long> ids;
        db::Dataset& closings = list.MainTable();
        for (int r = 0; r < closings.recordCount(); ++r)
            ids.push_back(
                closings.valueAt(r, closings.field("id_apuracao_contabil").index()).toInteger());
        return ids;
    }

    // The chosen company is the current record of the company dataset, not a separate value.
    static int chosenCompany(TF_ApuracaoContabil& list)
    {
        return static_cast<int>(list.Q_Empresa().field("codigo_empresa").asInteger());
    }

    // Runs `steps` once the detail's modal run has begun (`start` begins it), then ends it.
    static void whileModal(QDialog& dialog, const std::function<void()>& start,
                           const std::function<void()>& steps)
    {
        // The zero timer cannot fire until an event loop runs, and `start` enters one when it
        // opens the dialog modally. The steps thus run inside that loop, and closing the dialog
        // afterwards lets `start` return. If no loop begins, `ran` stays false and the timer dies
        // with this function, so the steps cannot run later on dead references.
        bool ran = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
            ran = true;
            steps();
            // The steps may have closed the dialog already; if not, the modal run would go on
            // forever.
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
        });
        timer.start(0);
        start();
        ASSERT_TRUE(ran) << "the detail's modal run never began";
    }

    // Saves the record being edited as the detail's Grava does; false when a rule refused.
    static bool save(forms::TF_DetailGrid5& detail)
    {
        // SilentAbort is how a refusal comes back once its message has been shown. Any other
        // exception passes through, so a database error is not mistaken for a refused rule.
        try {
            detail.Grava();
            return true;
        } catch (const db::SilentAbort&) {
            return false;
        }
    }

    static void moveTo(TF_ApuracaoContabil& list, long long id)
    {
        // ASSERT leaves this helper only, not the calling test, which would go on with the record
        // that was current before.
        ASSERT_TRUE(list.MainTable().locate("id_apuracao_contabil", db::Value(id))) << id;
    }

    // Takes the place of the message boxes and keeps what they would have shown. The deletion test
    // sets no answer, so it relies on the default one confirming the question.
    ui::ScopedMessageResponder messages;
    QStringList errors;
    int detailsMade = 0;

private:
    ui::ErrorHandler m_previousHandler;
};

// Branch 2 is missing because it is not an affiliate, and 5 because the user has no right to it.
// The mask follows the kind of person: 12345678000199 becomes 12.345.678/0001-99 for a 'J', and
// 12345678901 becomes 123.456.789-01 for the 'F'. The order follows the code, since by bare name
// Alfa would come first.
TEST_F(TF_ApuracaoContabilTest, offersTheVisibleCompaniesButPlainBranchesNamedWithTheirCode)
{
    auto list = showList();
    db::Dataset& companies = list->Q_Empresa();
    QStringList offered;
    for (int r = 0; r < companies.recordCount(); ++r) {
        companies.moveTo(r);
        offered << QString::fromStdString(companies.field("razao_social").asText() + " | " +
                                          companies.field("cgc").asText());
    }
    EXPECT_EQ(offered, (QStringList{"( 01) Beta Indústria | 12.345.678/0001-99",
                                    "( 03) Gama Coligada | 22.345.678/0001-55",
                                    "( 04) Alfa Serviços | 123.456.789-01"}));
    EXPECT_EQ(list->DBLookupComboBoxEmpresa()->count(), 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Branch 2 gives way to its owner 1, while affiliate 3 stands for itself even with no closings.
// Affiliate 5 does not lead to its owner 4: being invisible, it falls back to the first company
// offered, as a session with no company does.
TEST_F(TF_ApuracaoContabilTest, opensOnTheSessionsCompanyOrItsOwnerOrElseTheFirstOne)
{
    const struct
    {
        const char* name;
        std::optional<int> session;
        int chosen;
        std::vector<long long> closings;
    } cases[] = {
        {"plain branch", 2, 1, {101, 102}},
        {"visible affiliate", 3, 3, {}},
        {"affiliate the user may not see", 5, 1, {101, 102}},
        {"head company", 4, 4, {401}},
        {"no company", std::nullopt, 1, {101, 102}},
    };
    for (const auto& c : cases) {
        setSessionCompany(c.session);
        auto list = showList();
        EXPECT_EQ(chosenCompany(*list), c.chosen) << c.name;
        // The combo's index counts from zero, and so must recNo for the two to agree.
        EXPECT_EQ(list->DBLookupComboBoxEmpresa()->currentIndex(), list->Q_Empresa().recNo())
            << c.name;
        EXPECT_EQ(listedIds(*list), c.closings) << c.name;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilTest, choosingAnotherCompanyInTheComboReloadsTheList)
{
    auto list = showList();
    ui::DBLookupComboBox& combo = *list->DBLookupComboBoxEmpresa();
    ASSERT_EQ(listedIds(*list), (std::vector<long long>{101, 102}));

    // Raising the signal by hand does not move the combo's index, so the text check below also
    // proves that the combo follows the chosen company. Index 2 is the third company offered,
    // after 1 and 3.
    combo.activated(2); // "( 04) Alfa Serviços", as the user picks it
    EXPECT_EQ(chosenCompany(*list), 4);
    EXPECT_EQ(combo.currentText(), QStringLiteral("( 04) Alfa Serviços"));
    EXPECT_EQ(listedIds(*list), (std::vector<long long>{401}));

    combo.activated(1);
    EXPECT_EQ(chosenCompany(*list), 3);
    EXPECT_TRUE(listedIds(*list).empty());
    EXPECT_FALSE(list->B_Altera()->isEnabled());
}

TEST_F(TF_ApuracaoContabilTest, showsTheClosingsInSixReadOnlyColumnsUnderItsOwnToolbar)
{
    // The masks have to be in place before the list opens, as it keeps the ones it read. They go
    // back to their defaults before the first check, so a failing assertion cannot leave them to
    // later tests; SetUp does not touch this table.
    conn().exec("update norva.config_norva set mascara_cnpj = '00.000.000/0000-00;0;_',"
                " mascara_cpf = '000.000.000-00;0;_'");
    auto list = showList();
    conn().exec("update norva.config_norva set mascara_cnpj = default, mascara_cpf = default");

    EXPECT_EQ(list->windowTitle(), QStringLiteral("Apuração Contábil"));
    EXPECT_EQ(list->lblEmpresa()->text(), QStringLiteral("Empresa"));
    EXPECT_EQ(list->MASK_CNPJ(), QStringLiteral("00.000.000/0000-00;0;_"));
    EXPECT_EQ(list->MASK_CPF(), QStringLiteral("000.000.000-00;0;_"));
    ui::DatasetGrid& grid = *list->cxGridApuracaoContabil();
    EXPECT_EQ(grid.objectName(), QStringLiteral("cxGridApuracaoContabil"));
    // The expected columns in display order. Each name is only the ending: the first column's full
    // name is cxGridApuracaoContabilDBTableView1ChaveApuracao.
    const struct
    {
        const char* name;
        const char* caption;
        const char* field;
    } columns[] = {
        {"ChaveApuracao", "Chave Apuração", "ID_APURACAO_CONTABIL"},
        {"DataInicial", "Data Inicial", "DATA_INICIAL"},
        {"DataFinal", "Data Final", "DATA_FINAL"},
        {"UsuarioApuracao", "Usuário Apuração", "USUARIO_CRIACAO"},
        {"DataFechamento", "Data Fechamento", "DATA_FECHAMENTO"},
        {"UsuarioFechamento", "Usuário Fechamento", "USUARIO_FECHAMENTO"},
    };
    // Stops the test here on a wrong count, since the loop below indexes six columns.
    ASSERT_EQ(grid.columnCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const ui::GridColumn& column = grid.column(i);
        EXPECT_EQ(column.name, QStringLiteral("cxGridApuracaoContabilDBTableView1") +
                                   QString::fromUtf8(columns[i].name));
        EXPECT_EQ(grid.model().headerData(i, Qt::Horizontal).toString(),
                  QString::fromUtf8(columns[i].caption));
        EXPECT_EQ(column.field, columns[i].field);
        EXPECT_EQ(column.headerAlignment, Qt::AlignCenter);
        EXPECT_TRUE(column.readOnly);
    }
    EXPECT_TRUE(grid.isReadOnly());
    // Row 0 is closing 101, whose closing date 2022-03-10 has to appear day first.
    EXPECT_EQ(grid.model().data(grid.model().index(0, 4)).toString(), QStringLiteral("10/03/2022"));
    EXPECT_EQ(grid.model().data(grid.model().index(0, 5)).toString(), QStringLiteral("bia"));

    // isHidden tells whether the widget itself was hidden, whatever the state of its parents, so
    // B_Novo can be checked the same way further down.
    EXPECT_TRUE(list->B_Filtro()->isHidden());
    EXPECT_TRUE(list->B_Print()->isHidden());
    EXPECT_FALSE(list->Filtro1()->isVisible());
    EXPECT_FALSE(list->Imprime1()->isVisible());
    EXPECT_FALSE(list->B_Novo()->isHidden());
    EXPECT_EQ(list->btnExportaExcel()->toolTip(), QStringLiteral("Exportar"));
    // Seen without an icon theme too: a caption and a picture of the style's own.
    EXPECT_EQ(list->btnExportaExcel()->text(), QStringLiteral("Exportar"));
    EXPECT_FALSE(list->btnExportaExcel()->icon().isNull());
    QAction* localizar = list->Localizar1();
    EXPECT_EQ(localizar->objectName(), QStringLiteral("Localizar1"));
    EXPECT_EQ(localizar->text(), QStringLiteral("&Localizar"));
    EXPECT_EQ(localizar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_TRUE(list->findChild<QMenu*>("PopupMenu1")->actions().contains(localizar));
}

TEST_F(TF_ApuracaoContabilTest, localizarReadsTheListAgainWithOtherUsersClosings)
{
    auto list = showList();
    // Written straight to the table, behind the dataset's back, as another user would do. The list
    // must still show two closings until it is told to read again, first by the menu action and
    // then by the button.
    conn().exec("insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa,"
                " data_inicial) values (103, 1, '2023-01-01')");
    EXPECT_EQ(listedIds(*list), (std::vector<long long>{101, 102}));
    list->Localizar1()->trigger();
    EXPECT_EQ(listedIds(*list), (std::vector<long long>{101, 102, 103}));

    conn().exec("delete from norva_fis.apuracao_contabil where id_apuracao_contabil = 103");
    list->B_Localiza()->click();
    EXPECT_EQ(listedIds(*list), (std::vector<long long>{101, 102}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilTest, exportsTheListToASpreadsheetAndNothingWhenItIsEmpty)
{
    const QString file = QDir(makeTemporaryFolder()).filePath(QStringLiteral("apuracoes.xlsx"));
    int asked = 0;
    // The chooser is shared by the whole program and this one refers to locals of the test, so the
    // previous one is kept and put back after the last export. Returning a path avoids a file
    // dialog, and `asked` counts the times one would have opened.
    auto previous = shared::setExcelFileChooser([&](QWidget*) {
        ++asked;
        return file;
    });
    auto list = showList();
    list->btnExportaExcel()->click();
    ASSERT_EQ(asked, 1);
    const QJsonArray rows = readSheet(file);
    // One heading row plus closings 101 and 102.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(cellText(rows, 0, 0), QStringLiteral("Chave Apuração"));
    EXPECT_EQ(cellText(rows, 0, 5), QStringLiteral("Usuário Fechamento"));
    // Compared as a number, so the way the sheet writes the key as text does not matter.
    EXPECT_EQ(cellText(rows, 1, 0).toDouble(), 101);
    EXPECT_EQ(cellText(rows, 1, 3), QStringLiteral("ana"));
    EXPECT_EQ(cellText(rows, 2, 0).toDouble(), 102);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Exportação do grid concluída.")});

    // With nothing to export, the command stops before asking for a file, so the count stays at 1.
    list->chooseCompany(3); // no closings
    list->btnExportaExcel()->click();
    EXPECT_EQ(asked, 1);
    shared::setExcelFileChooser(std::move(previous));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilTest, changingAClosingOffersTheRatesOfItsStartYearInOneDetail)
{
    // Inserted before the list is shown, so it is among the records read. It has no start date,
    // which is the case that must not call the hook.
    conn().exec("insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa)"
                " values (103, 1)");
    auto list = showList();
    std::vector<int> years;
    list->setRateChoicesHook([&](int year) { years.push_back(year); });
    // The dialog is passed to whileModal before the click happens, so the detail has to exist by
    // then.
    ASSERT_NE(list->detail(), nullptr);

    moveTo(*list, 102);
    // Altera puts the record in edit state before the dialog runs. Closing 102 starts in 2022,
    // which gives the first year collected.
    whileModal(
        *list->detail(), [&] { list->B_Altera()->click(); },
        [&] { EXPECT_EQ(list->MainTable().state(), db::DatasetState::Edit); });
    moveTo(*list, 103); // no start: no choices
    whileModal(
        *list->detail(), [&] { list->B_Altera()->click(); }, [] {});
    moveTo(*list, 101);
    // A double click on the grid has to open the same detail as the button, here with 2021 for
    // closing 101.
    whileModal(
        *list->detail(), [&] { list->cxGridApuracaoContabil()->doubleClicked(); }, [] {});

    EXPECT_EQ(years, (std::vector<int>{2022, 2021}));
    EXPECT_EQ(detailsMade, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilTest, aNewClosingTakesTheSequenceStampsAndTheLatestClosingsValues)
{
    auto list = showList();
    // Zero means no closing has been used as a source yet; it becomes 102 once a new record is
    // begun.
    EXPECT_EQ(list->v_ultima_apuracao(), 0);
    // Reading the sequence uses up a value, so the form gets the one after: if this returns 7, the
    // new closing must be 8. This holds for a sequence that steps by one.
    const std::string next =
        std::to_string(std::stoll(scalar("select nextval('norva_fis.sq_apuracao_contabil')")) + 1);
    // The date comes from the server, so a test machine with another clock or time zone still
    // agrees.
    const db::Value today(db::DateTime(db::Date::parse(scalar("select current_date"))));
    whileModal(
        *list->detail(), [&] { list->B_Novo()->click(); },
        [&] {
            db::Dataset& record = list->MainTable();
            EXPECT_EQ(record.state(), db::DatasetState::Insert);
            EXPECT_EQ(record.field("id_apuracao_contabil").asText(), next);
            EXPECT_EQ(record.field("codigo_empresa").asInteger(), 1);
            EXPECT_EQ(record.field("usuario_criacao").asText(), scalar("select session_user"));
            EXPECT_EQ(record.field("data_criacao").value(), today);
            // Only 102 has a CRC, so finding it here shows that the values came from the company's
            // latest closing and not from 101.
            EXPECT_EQ(record.field("ecf_contador_crc").asText(), "CRC-102");
            EXPECT_EQ(list->v_ultima_apuracao(), 102);
            // An open closing without a start is saved with the last day of day zero's year.
            EXPECT_TRUE(save(*list->detail()));
        });
    // Read back from the table and not from the dataset, to prove that the save was written.
    EXPECT_EQ(scalar("select to_char(data_final, 'DD/MM/YYYY') from norva_fis.apuracao_contabil"
                     " where id_apuracao_contabil = $1::bigint",
                     {next}),
              "31/12/1899");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TF_ApuracaoContabilTest, aFailingSequenceMakesNoClosing)
{
    auto list = showList();
    {
        // PostgreSQL can undo a rename, so leaving this block restores the sequence. The block has
        // to end before the checks, both for the queries below and because TearDown expects no
        // open transaction.
        db::Transaction undone(conn()); // its rollback brings the sequence back
        conn().exec("alter sequence norva_fis.sq_apuracao_contabil rename to sq_sumiu");
        list->B_Novo()->click();
    }
    // The failure reaches the user through the error handler, not as an exception thrown out of
    // the click.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(),
              QStringLiteral("Sequence NORVA_FIS.SQ_APURACAO_CONTABIL não existe!"));
    EXPECT_EQ(list->MainTable().state(), db::DatasetState::Browse);
    EXPECT_EQ(listedIds(*list), (std::vector<long long>{101, 102}));
    // Counts the closings of both companies, so 3 means the table is exactly as SetUp left it.
    EXPECT_EQ(scalar("select count(*) from norva_fis.apuracao_contabil"), "3");
}

TEST_F(TF_ApuracaoContabilTest, aRefusedSaveShowsItsMessageTakesTheUserToTheFieldAndWritesNothing)
{
    auto list = showList();
    moveTo(*list, 101); // closed, annual
    whileModal(
        *list->detail(), [&] { list->B_Altera()->click(); },
        [&] {
            TestDetail& detail = detailOf(*list);
            // Focus starts on another control, so that finding it on the estimate later proves
            // that the refusal moved it.
            detail.start()->setFocus();
            detail.accountant()->setChecked(true);
            // Empties the value in the record being edited only; the table keeps its 'E', which
            // the last check looks for.
            list->MainTable().field("ecf_mes_bal_red").clear();
            EXPECT_FALSE(save(detail));
            ASSERT_EQ(messages.requests().size(), 1u);
            const ui::MessageRequest& shown = messages.requests().front();
            EXPECT_EQ(shown.kind, ui::MessageKind::Error);
            EXPECT_EQ(shown.caption, QStringLiteral("Apuração Contábil"));
            EXPECT_EQ(shown.text, QStringLiteral("Se Forma de Apuração igual \"Anual\" a forma de "
                                                 "apuração da estivativa mensal deve ser "
                                                 "informada!"));
            // Asks the dialog which child would have the focus, which works even when its window
            // is not the active one.
            EXPECT_EQ(detail.focusWidget(), detail.estimate());
            ASSERT_TRUE(list->lastRefusal());
            EXPECT_EQ(list->lastRefusal()->reason, Reason::MonthlyEstimateMissing);
            EXPECT_EQ(list->lastRefusal()->column, "ecf_mes_bal_red");
            // The record stays open after a refusal, so the user can correct it and save again.
            EXPECT_EQ(list->MainTable().state(), db::DatasetState::Edit);
        });
    EXPECT_EQ(scalar("select ecf_mes_bal_red from norva_fis.apuracao_contabil"
                     " where id_apuracao_contabil = 101"),
              "E");
}

TEST_F(TF_ApuracaoContabilTest,
       savingWritesTheChosenLegalResponsibleTheEndAndQuotesTheRegimeQuestion)
{
    auto list = showList();
    // The caption supplied here is the text that the second message has to quote.
    list->setPjHabCaptionHook([] { return QStringLiteral("PJ Habilitada"); });
    moveTo(*list, 102);
    whileModal(
        *list->detail(), [&] { list->B_Altera()->click(); },
        [&] {
            TestDetail& detail = detailOf(*list);
            db::Dataset& record = list->MainTable();
            detail.attorney()->setChecked(true);
            // The special situation date, 1 February 2021, comes before the start, 15 March 2021,
            // which brings up the first message. The 'S' in ecf_ind_pj_hab with no related field
            // at 'S' brings up the second.
            record.field("data_inicial").setValue(db::Date(2021, 3, 15));
            record.field("ecf_sit_especial").setValue(3);
            record.field("ecd_data_sit_esp").setValue(db::Date(2021, 2, 1));
            record.field("ecf_ind_pj_hab").setValue("S");
            EXPECT_FALSE(save(detail));
            // One save shows both messages, so the date message does not stop the checks after it.
            EXPECT_EQ(
                messages.texts(),
                (QStringList{QStringLiteral("Data Situação Especial precisa ser maior que Data "
                                            "Inicial! Por favor, verifique!"),
                             QStringLiteral("O campo \"PJ Habilitada\"\restá valendo 'Sim' e neste "
                                            "caso é necessário que ao menos um dos próximos campos "
                                            "da mesma aba esteja valendo 'Sim' também!")}));
            messages.clear();
            // Setting one related field is enough. The dates are left as they were, and the save
            // now passes, so the date message only warns while the other one refuses.
            record.field("ind_recine").setValue("S");
            EXPECT_TRUE(save(detail));
        });
    // The seeded 'S' and 'N' have changed places because the attorney was chosen. The end moved
    // from 31/12/2022 to the last day of the new start's year, 2021.
    EXPECT_EQ(scalar("select ecf_contador_resp_legal || ecf_procurador_resp_legal ||"
                     " to_char(data_final, 'DD/MM/YYYY') from norva_fis.apuracao_contabil"
                     " where id_apuracao_contabil = 102"),
              "NS31/12/2021");
}

TEST_F(TF_ApuracaoContabilTest, aClosedClosingIsNotDeletedAndAnOpenOneIs)
{
    auto list = showList();
    moveTo(*list, 101);
    list->B_Exclui()->click();
    // The question comes first and the refusal second: the closed state is checked only after the
    // user confirms.
    ASSERT_EQ(messages.requests().size(), 2u);
    EXPECT_EQ(messages.requests()[0].text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(messages.requests()[1].kind, ui::MessageKind::Information);
    EXPECT_EQ(messages.requests()[1].text,
              QStringLiteral("Não é possível excluir o período de apuração contábil pois o mesmo "
                             "se encontra fechado!"));
    EXPECT_EQ(listedIds(*list), (std::vector<long long>{101, 102}));
    EXPECT_EQ(scalar("select count(*) from norva_fis.apuracao_contabil where codigo_empresa = 1"),
              "2");

    // Closing 102 has no closing date, so the same button now removes it from both the list and
    // the table.
    moveTo(*list, 102);
    list->B_Exclui()->click();
    EXPECT_EQ(listedIds(*list), (std::vector<long long>{101}));
    EXPECT_EQ(scalar("select count(*) from norva_fis.apuracao_contabil where codigo_empresa = 1"),
              "1");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace
} // namespace norva::test
