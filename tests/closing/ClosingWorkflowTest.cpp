// The closing list with the detail it makes for itself: the questionnaire is the detail's page
// and its rules run where the list and the detail call them.
#include "ModuleTestSupport.h"
#include "closing/ClosingExtemporaneousPage.h"
#include "closing/ClosingQuestionnairePage.h"
#include "closing/TF_ApuracaoContabil.h"
#include "closing/TF_ApuracaoContabilDetalhe.h"
#include "platform/db/Dataset.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "taxbooks/TaxBooksPage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace norva::test {
namespace {

using closing::TF_ApuracaoContabil;
using closing::TF_ApuracaoContabilDetalhe;

// Company 1 has an open 2019 closing at the 15 % rate and an open 2016 one at 17 %.
class ClosingWorkflowTest : public ModuleDatabaseTest
{
protected:
    // The base class's set-up runs first, since the inserts go through its connection. These rows
    // stay for the whole suite: company 1, the session user linked to it, and the state RJ, which
    // the registration test later picks by its key.
    static void SetUpTestSuite()
    {
        ModuleDatabaseTest::SetUpTestSuite();
        conn().exec(R"SQL(
insert into norva_fis.empresa (codigo_empresa, razao_social, tipo_pessoa, cgc) values
    (1, 'Beta Indústria', 'J', '12345678000199');
insert into norva.usuario (usuario, nome) values (session_user, 'Teste');
insert into norva.usuario_empresa (usuario, codigo_empresa) values (session_user, 1);
insert into norva_mat.estado (uf, nome, codigo_ibge) values ('RJ', 'Rio de Janeiro', 33);
)SQL");
    }

    // Every test starts from the same two open closings, whatever the previous one changed. The
    // rows, the company call and the error handler all come before the list is made, so the list
    // opens on them and its first errors are already collected.
    void SetUp() override
    {
        conn().exec(R"SQL(
delete from norva_fis.apuracao_contabil;
insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial,
    data_final, ecf_ind_aliq_csll) values
    (201, 1, '2019-01-01', '2019-12-31', '4'),
    (202, 1, '2016-01-01', '2016-12-31', '2');
call norva.pkg_norva_set_empresa(1);
)SQL");
        // Exceptions that reach the handler are kept as text instead of failing at once; TearDown
        // turns any that were collected into a test failure. The lambda holds this fixture's
        // pointer, so it must not stay installed after the test.
        m_previousHandler = ui::setErrorHandler(
            [this](std::exception_ptr error) { errors << ui::exceptionMessage(error); });
        list = std::make_unique<TF_ApuracaoContabil>(dataBaseComponent().connection());
        list->show();
    }

    void TearDown() override
    {
        // The list goes first, while the collecting handler is still installed, so an error
        // reported during its destruction counts too. Only then is the earlier handler put back
        // and the collected text checked.
        list.reset();
        ui::setErrorHandler(m_previousHandler);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    // The cast is to a reference, so a detail of another class throws std::bad_cast instead of
    // giving a null pointer.
    TF_ApuracaoContabilDetalhe& detail()
    {
        return dynamic_cast<TF_ApuracaoContabilDetalhe&>(*list->detail());
    }

    ui::DBRadioGroup& rate()
    {
        auto* page = detail().questionnaireTab()->findChild<closing::ClosingQuestionnairePage*>();
        EXPECT_NE(page, nullptr);
        return *page->findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRadioCSLL"));
    }

    // Runs `steps` inside the detail's modal run that `start` begins, then leaves it.
    void whileModal(const std::function<void()>& start, const std::function<void()>& steps)
    {
        // start blocks in the detail's own event loop, so the steps are queued beforehand on a
        // zero timer that fires from that loop. If start returns without running a loop, ran stays
        // false and the assertion below fails. The timer is local and dies with this call, so the
        // steps can't run late on captured references that are gone.
        bool ran = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &detail(), [&] {
            ran = true;
            steps();
            // A step such as a successful save may already have closed the detail. Otherwise it is
            // closed here, since start returns only when the modal run ends. A failed ASSERT in
            // the steps leaves only their own lambda, so this point is still reached.
            if (detail().isVisible())
                detail().done(QDialog::Rejected);
        });
        timer.start(0);
        start();
        ASSERT_TRUE(ran) << "the detail's modal run never began";
    }

    void edit(long long id, const std::function<void()>& steps)
    {
        // The button acts on the list's current record, so the closing is located first. If it
        // isn't found, the assertion leaves before any modal run begins.
        ASSERT_TRUE(list->MainTable().locate("id_apuracao_contabil", db::Value(id)));
        whileModal([&] { list->B_Altera()->click(); }, steps);
    }

    closing::ClosingExtemporaneousPage& extemporaneous()
    {
        auto* page = detail().extemporaneousTab()->findChild<closing::ClosingExtemporaneousPage*>();
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // Both arguments are pasted into the query as SQL, so column may be a whole expression joining
    // several columns. The answer comes from the table, not from the list's dataset, and so shows
    // what was really saved.
    static std::string stored(const std::string& column, const std::string& where)
    {
        return scalar("select " + column + " from norva_fis.apuracao_contabil where " + where);
    }

    // Collects the texts of the messages shown, which the tests compare. Declared before list, so
    // it is destroyed after it.
    ui::ScopedMessageResponder messages;
    QStringList errors;
    std::unique_ptr<TF_ApuracaoContabil> list;

private:
    ui::ErrorHandler m_previousHandler;
};

TEST_F(ClosingWorkflowTest, aClosingOpenedFromTheListShowsTheRateChoicesOfItsYearAndKeepsItsAnswer)
{
    // Two closings are opened one after the other from the same list, so the second also shows
    // that the choices are replaced when the year changes: 15% for 2019 gives way to 17% for 2016.
    // The stored answers, 4 and 2, must survive that replacement.
    const struct
    {
        long long id;
        QStringList items;
        const char* value;
    } cases[] = {{201, {"9%", "15%", "20%"}, "4"}, {202, {"9%", "17%", "20%"}, "2"}};
    for (const auto& c : cases) {
        edit(c.id, [&] {
            EXPECT_EQ(rate().items(), c.items) << c.id;
            EXPECT_EQ(list->MainTable().field("ecf_ind_aliq_csll").asText(), c.value) << c.id;
        });
    }
}

TEST_F(ClosingWorkflowTest, aNewClosingTypedInTakesItsYearsRateAndEndDateAndIsSaved)
{
    whileModal([&] { list->B_Novo()->click(); },
               [&] {
                   auto* start = detail().findChild<QLineEdit*>(QStringLiteral("edtDataInicial"));
                   ASSERT_NE(start, nullptr);
                   detail().activateWindow();
                   // Qt gives keyboard focus only within the active window, so without this wait
                   // the focus changes below might not happen.
                   ASSERT_TRUE(QTest::qWaitForWindowActive(&detail()));
                   start->setFocus(Qt::OtherFocusReason);
                   QTest::keyClicks(start, QStringLiteral("01012023"));
                   // Moving the focus away ends the entry of the start date. The year's choices
                   // and the answer 1 are expected straight after it, before any save.
                   detail()
                       .findChild<QLineEdit*>(QStringLiteral("txtEmpresa"))
                       ->setFocus(Qt::OtherFocusReason);
                   EXPECT_EQ(rate().items(), QStringList({"9%", "15%", "20%"}));
                   EXPECT_EQ(list->MainTable().field("ecf_ind_aliq_csll").asText(), "1");
                   detail().Grava();
               });
    // Only the start date was typed, so the end date 31/12/2023 and the rate answer 1 must have
    // been filled in by the form.
    EXPECT_EQ(stored("to_char(data_final, 'DD/MM/YYYY') || ' ' || ecf_ind_aliq_csll",
                     "data_inicial = date '2023-01-01'"),
              "31/12/2023 1");
}

TEST_F(ClosingWorkflowTest, theSpecialRegimesRuleQuotesTheQuestionnairesOwnCaption)
{
    edit(201, [&] {
        // The answer is set in the list's dataset, not by a click; the detail saves that same
        // record. The refusal is caught here, so it never reaches the error handler and TearDown
        // still finds no errors.
        list->MainTable().field("ecf_ind_pj_hab").setValue(db::Value(std::string("S")));
        EXPECT_THROW(detail().Grava(), db::SilentAbort);
    });
    // An assertion, because front() below needs at least one message. Exactly one also means that
    // the refusal isn't told twice.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith(
        QStringLiteral("O campo \"PJ Habilitada ao Repes, Recap, Padis")))
        << messages.texts().front().toStdString();
    EXPECT_EQ(stored("ecf_ind_pj_hab", "id_apuracao_contabil = 201"), "N");
}

TEST_F(ClosingWorkflowTest, eachClosingShowsItsOwnExtemporaneousEntriesAttachableOnlyWhileOpen)
{
    conn().exec(R"SQL(
insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, data, valor)
values (96001, 1, '2018-05-02', 10), (96002, 1, '2018-07-09', 20);
insert into norva_fis.lancamento_extemporaneo (id_lancamento_extemporaneo, id_apuracao_contabil,
    id_lancamento_contabil, motivo) values (96101, 201, 96002, 'nota recebida em atraso');
update norva_fis.apuracao_contabil set data_fechamento = now(), usuario_fechamento = session_user
 where id_apuracao_contabil = 202;
)SQL");
    // Closing 201 comes twice, with the closed 202 in between: the attached entry must vanish and
    // return, and the buttons must be disabled and then enabled again. Entry 96001 is attached to
    // nothing, so 201 counts 1 and not 2.
    const struct
    {
        long long closing;
        int attachments;
        bool open;
    } cases[] = {{201, 1, true}, {202, 0, false}, {201, 1, true}};
    for (const auto& c : cases) {
        edit(c.closing, [&] {
            EXPECT_EQ(extemporaneous().qryLancaExtemporaneo().recordCount(), c.attachments)
                << c.closing;
            EXPECT_EQ(extemporaneous().B_InserirLancaExtemporaneo()->isEnabled(), c.open)
                << c.closing;
            EXPECT_EQ(extemporaneous().B_ExcluirLancaExtemporaneo()->isEnabled(), c.open)
                << c.closing;
        });
    }
    // SetUp empties only the closings, so rows added to other tables are removed here. The
    // attachment goes before the entries it refers to.
    conn().exec("delete from norva_fis.lancamento_extemporaneo where id_lancamento_extemporaneo = "
                "96101; delete from norva_fis.lancamento_contabil where id_lancamento_contabil in "
                "(96001, 96002)");
}

TEST_F(ClosingWorkflowTest, theTaxBooksAreMadeWhenTheUserMovesToThemAndShutOnAClosedClosing)
{
    conn().exec(R"SQL(
insert into norva_fis.tipo_lancamento_lalur (id_tipo_lancamento_lalur, codigo_lancamento,
    descricao_lancamento, tipo, tipo_lancamento) values
    (1, '1', 'Rótulo', 'R', 'R'), (2, '6', 'Adição', 'E', 'A');
update norva_fis.apuracao_contabil set ecf_forma_trib_per = 'R', ecf_forma_apuracao = 'T';
update norva_fis.apuracao_contabil set data_fechamento = now(), usuario_fechamento = session_user
 where id_apuracao_contabil = 202;
)SQL");
    // The list was made in SetUp, before these updates went straight to the table, so its records
    // are read again.
    list->MainTable().refresh();
    const auto lalurRows = [](long long closing) {
        return scalar("select count(*) from norva_fis.apuracao_lalur"
                      " where id_apuracao_contabil = $1::bigint",
                      {std::to_string(closing)});
    };
    edit(201, [&] {
        auto* page = detail().irpjCsllTab()->findChild<taxbooks::TaxBooksPage*>();
        ASSERT_NE(page, nullptr);
        // No rows exist while the detail is merely open; the change of page makes them. The two
        // line types inserted above come to 8 rows, of which period 3 holds 2.
        EXPECT_EQ(lalurRows(201), "0");
        detail().pgcParametros()->setCurrentWidget(detail().irpjCsllTab());
        EXPECT_EQ(lalurRows(201), "8");
        EXPECT_EQ(page->periodQuery(domain::TaxBook::Lalur, 3).recordCount(), 2);
        EXPECT_TRUE(page->findChild<QToolButton*>(QStringLiteral("B_AddM010"))->isEnabled());
    });
    edit(202, [&] {
        auto* page = detail().irpjCsllTab()->findChild<taxbooks::TaxBooksPage*>();
        detail().pgcParametros()->setCurrentWidget(detail().irpjCsllTab());
        for (const char* name : {"B_AddM010", "SPB_CopyM300T1", "B_ModM300T1"})
            EXPECT_FALSE(page->findChild<QToolButton*>(QString::fromLatin1(name))->isEnabled())
                << name;
    });
    // Neither opening the closings nor moving to the tax books may show a message, even on the
    // closed one.
    EXPECT_EQ(messages.texts(), QStringList());
    conn().exec("delete from norva_fis.apuracao_lalur;"
                "delete from norva_fis.tipo_lancamento_lalur");
}

// The attorney chosen as an accountant, with the registration typed, is stored with it: the
// save keeps or clears the registration by the qualification chosen, not the one stored.
TEST_F(ClosingWorkflowTest, theRegistrationTypedForANewlyChosenAccountantIsStored)
{
    // The stored qualification must differ from the 900 picked below, otherwise the test couldn't
    // tell which of the two the save goes by.
    conn().exec("update norva_fis.apuracao_contabil set ecf_procurador_cod_qualif = 309,"
                " id_ecf_proc_cod_qualificacao = 309 where id_apuracao_contabil = 201");
    // Chooses by key, not by position. QComboBox emits activated only for a user's choice, not
    // when code sets the index, so the signal is sent by hand to run what a real choice would run.
    const auto pick = [](ui::DBLookupComboBox* combo, const db::Value& key) {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->keyAt(i) == key) {
                emit combo->activated(i);
                return;
            }
        ADD_FAILURE() << combo->objectName().toStdString() << " has no such key";
    };
    edit(201, [&] {
        auto* qualification = detail().findChild<ui::DBLookupComboBox*>(
            QStringLiteral("lkpCodQualificacaoProcurador"));
        ASSERT_NE(qualification, nullptr);
        pick(qualification, db::Value(900));
        auto* crc = detail().findChild<QLineEdit*>(QStringLiteral("edtCRC_Procurador"));
        auto* validity = detail().findChild<QLineEdit*>(QStringLiteral("edtProcuradorValidadeCRC"));
        ASSERT_TRUE(crc != nullptr && validity != nullptr);
        EXPECT_TRUE(crc->isEnabled());
        crc->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(crc, QStringLiteral("1SP765432"));
        QTest::keyClick(crc, Qt::Key_Return);
        pick(detail().findChild<ui::DBLookupComboBox*>(QStringLiteral("lpkProcuradorUFCRC")),
             db::Value("RJ"));
        validity->setFocus(Qt::OtherFocusReason);
        // The digits are typed from the first position, so that 31122026 is read as 31 December
        // 2026.
        validity->setCursorPosition(0);
        QTest::keyClicks(validity, QStringLiteral("31122026"));
        QTest::keyClick(validity, Qt::Key_Return);
        // The save happens in this call, before whileModal leaves the detail with Rejected, so the
        // row read below owes nothing to the closing of the dialog.
        detail().saveAndEditAgain();
    });
    // In PostgreSQL, joining with a null gives null, so a single cleared column spoils the whole
    // text and the comparison fails.
    EXPECT_EQ(stored("ecf_procurador_cod_qualif || ' ' || ecf_procurador_crc || ' ' ||"
                     " ecf_procurador_crc_uf || ' ' || ecf_procurador_crc_data::date",
                     "id_apuracao_contabil = 201"),
              "900 1SP765432 RJ 2026-12-31");
}

} // namespace
} // namespace norva::test
