/*
 * Drives the page that attaches entries dated before a closing's period to that closing, and
 * compares what the user would see with what the tables hold. The fixture reloads its rows before
 * each test, opens the closings query and builds the page on a data source over it, so the cursor
 * of that query decides which closing the page works on. Two callbacks stand in for the search and
 * reason dialogs; a test scripts them through m_pick, m_reason and m_confirm, sets the dates and
 * clicks a button. Since moving the cursor does not by itself reload the page here, goTo does
 * both.
 */
#include "closing/ClosingExtemporaneousPage.h"

#include "ModuleTestSupport.h"
#include "closing/ClosingQuery.h"
#include "closing/TF_MotivoLancamentoExtemporaneo.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/ScopedMessageResponder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace norva;
using norva::closing::ClosingExtemporaneousPage;
using norva::closing::TF_MotivoLancamentoExtemporaneo;
using norva::test::ModuleDatabaseTest;

namespace {

// Repeated as the literal 41 in kData and in the cleanup of SetUp, so the three must change
// together.
constexpr int company = 41;
// These ids are also written as literals in kData and in the SQL and expected texts of the tests.
constexpr long long closing2020 = 9201; // open, the one the page shows
constexpr long long closing2021 = 9202; // open, another closing of the company
constexpr long long closing2022 = 9203; // closed

// The entries are placed around the range 01/03/2019 to 30/06/2019: 94001 and 94002 lie on its
// ends, 94003 inside, 94004 one day before and 94005 one day after. 94006 is inside but belongs to
// company 42, and 94007 falls in the period of closing 9201. Companies, accounts and histories
// tolerate a conflict because SetUp does not delete them; closings and entries have no such clause
// and must be gone first.
const char* const kData = R"(
do $$ begin
insert into norva_fis.empresa (codigo_empresa, razao_social) values
    (41, 'Comércio Extemporâneo Ltda'), (42, 'Outra Empresa Ltda') on conflict do nothing;
insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, classificacao, conta,
       descricao, grupo_contas, tipo_classificacao, ativa) values
    (94101, 41, '1.01.01', 101, 'CAIXA GERAL', 1, 'D', 1),
    (94102, 41, '3.01.01', 301, 'RECEITA DE VENDAS', 3, 'R', 1)
    on conflict do nothing;
insert into norva_fis.historico (id_historico, codigo_historico, descricao) values
    (94101, 'EX01', 'VENDA A VISTA') on conflict do nothing;
insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial,
       data_final, data_fechamento, usuario_fechamento) values
    (9201, 41, date '2020-01-01', date '2020-12-31', null, null),
    (9202, 41, date '2021-01-01', date '2021-12-31', null, null),
    (9203, 41, date '2022-01-01', date '2022-12-31', date '2023-03-31', 'contador');
insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, data,
       sequencial_dia, origem, documento, id_historico, complemento, valor) values
    (94001, 41, date '2019-03-01', 1, 1, 'NF-1', 94101, 'primeiro dia', 1500.25),
    (94002, 41, date '2019-06-30', 2, 1, 'NF-2', 94101, 'ultimo dia', 80.00),
    (94003, 41, date '2019-04-10', 3, 1, 'NF-3', null, 'no meio', 12.00),
    (94004, 41, date '2019-02-28', 4, 1, 'NF-4', null, 'antes', 1.00),
    (94005, 41, date '2019-07-01', 5, 1, 'NF-5', null, 'depois', 2.00),
    (94006, 42, date '2019-04-01', 6, 1, 'NF-6', null, 'outra empresa', 3.00),
    (94007, 41, date '2020-01-15', 7, 1, 'NF-7', null, 'no periodo', 4.00);
insert into norva_fis.item_lancamento_contabil (id_item_lancamento, id_lancamento_contabil,
       codigo_conta_contabil, tipo, valor) values
    (94001, 94001, 94101, 'D', 1500.25), (94002, 94001, 94102, 'C', 1500.25),
    (94003, 94002, 94101, 'D', 80.00);
end $$;
)";

// Holds the page, the rows it reads and the script of the two dialogs. The callbacks capture this,
// so a test can change the script between two clicks.
class ClosingExtemporaneousPageTest : public ModuleDatabaseTest
{
protected:
    void SetUp() override
    {
        // Attachments go first because each row names both an entry and a closing, which are
        // deleted next.
        conn().exec("delete from norva_fis.lancamento_extemporaneo"
                    " where id_lancamento_contabil between 94001 and 94099");
        // Entries are removed by id and not by company, since 94006 belongs to company 42.
        conn().exec("delete from norva_fis.lancamento_contabil"
                    " where id_lancamento_contabil between 94001 and 94099");
        conn().exec("delete from norva_fis.apuracao_contabil where codigo_empresa = 41");
        conn().exec(kData);
        m_closings = std::make_unique<db::Dataset>(conn());
        closing::configureClosingQuery(*m_closings);
        // The company has to be set before open, which runs the query with it.
        m_closings->setParam("empresa", company);
        m_closings->open();
        // From here each object is built on a pointer to the one before: dataset, data source,
        // page. None of those pointers owns its target, so the fixture must keep all three alive.
        m_row = std::make_unique<ui::DataSource>(m_closings.get());
        m_page = std::make_unique<ClosingExtemporaneousPage>(conn(), m_row.get());
        // The page is not handed this dialog; it is registered globally instead, which has to
        // happen before the first click that searches.
        m_search = std::make_unique<forms::TF_PesquisaGlobal5>(test::dataBaseComponent());
        forms::setF_PesquisaGlobal5(m_search.get());
        // Plays the user in the search: it notes the ids on offer, then either cancels or leaves
        // the cursor on the picked row, which is how the choice reaches the caller.
        m_search->setModalRunner([this](QDialog&) {
            db::Dataset& rows = *m_search->Query();
            // Cleared per search, so m_offered tells about the latest one and does not add up over
            // a test.
            m_offered.clear();
            for (rows.first(); !rows.eof(); rows.next())
                m_offered.push_back(rows.field("ID").asInteger());
            ++m_searches;
            // The offer has been recorded by now, so a test that wants just the offered ids can
            // set m_pick to -1 and attach nothing.
            if (m_pick < 0)
                return int(QDialog::Rejected);
            // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
            // callback must return an int. Picking an id that was not offered therefore fails the
            // test but still reports acceptance.
            EXPECT_TRUE(rows.locate("ID", db::Value(m_pick))) << m_pick;
            return int(QDialog::Accepted);
        });
        // Clicks the dialog's own buttons and returns the result they leave, so the dialog's
        // handlers are part of what is tested.
        m_page->setReasonRunner([this](TF_MotivoLancamentoExtemporaneo& dialog) {
            ++m_reasonsAsked;
            // The text is filled in before a cancel too, which lets a test show that a typed
            // reason is dropped.
            dialog.Memo1()->setPlainText(m_reason);
            if (m_confirm)
                dialog.btnConfirmar()->click();
            else
                dialog.B_Sair()->click();
            return dialog.result();
        });
        // Tests start on the open closing of 2020, hence the expected "9201" after attaching
        // without any other goTo.
        goTo(closing2020);
    }

    void TearDown() override
    {
        // Reverse of the building order: the page goes before the data source it points to, and
        // that before its dataset.
        m_page.reset();
        m_search.reset();
        m_row.reset();
        m_closings.reset();
    }

    // Puts the cursor on the closing and has the page load its attachments. A failed ASSERT leaves
    // just this helper, so the calling test runs on with the page not reloaded.
    void goTo(long long id)
    {
        ASSERT_TRUE(m_closings->locate("id_apuracao_contabil", db::Value(id))) << id;
        m_page->reload();
    }

    // Setting the text does not move the focus, so the checks made on leaving a date do not run.
    // Tests can thus bring dates to the search that a user leaving the field would be refused.
    void setDates(const char* from, const char* to)
    {
        m_page->edtDataIniExtemporaneo()->setText(QString::fromLatin1(from));
        m_page->edtDataFimExtemporaneo()->setText(QString::fromLatin1(to));
    }

    // What the page shows: the attached entries in order.
    std::vector<long long> shown()
    {
        std::vector<long long> ids;
        db::Dataset& rows = m_page->qryLancaExtemporaneo();
        // A dataset that is not open counts as nothing shown.
        if (!rows.isActive())
            return ids;
        // The walk leaves the cursor past the last row. A test that goes on to use the current
        // attachment must place the cursor again with first() or last().
        for (rows.first(); !rows.eof(); rows.next())
            ids.push_back(rows.field("id_lancamento_contabil").asInteger());
        return ids;
    }

    // The query has no filter on the closing, so the answer names whichever closing holds the
    // entry; the tests expect "<null>" for a free one.
    std::string attachedTo(long long entry)
    {
        return scalar("select id_apuracao_contabil from norva_fis.lancamento_extemporaneo"
                      " where id_lancamento_contabil = " +
                      std::to_string(entry));
    }

    std::unique_ptr<db::Dataset> m_closings;
    std::unique_ptr<ui::DataSource> m_row;
    std::unique_ptr<ClosingExtemporaneousPage> m_page;
    std::unique_ptr<forms::TF_PesquisaGlobal5> m_search;
    // Ids in the order the latest search listed them, so comparisons check the sorting as well as
    // the content.
    std::vector<long long> m_offered;
    // Entry to choose in the next search; a negative value cancels it.
    long long m_pick = -1;
    // This count and the next run over the whole test. They start at zero because GoogleTest
    // builds a new fixture object for each test.
    int m_searches = 0;
    int m_reasonsAsked = 0;
    QString m_reason;
    // False cancels the reason dialog after its text has been filled in.
    bool m_confirm = true;
};

// The comparison is strict: a start date equal to the closing's first day is refused with this
// text.
const QString iniMessage = QString::fromUtf8("Atenção! A Data Inicial deve ser menor que a Data "
                                             "Inicial da Apuração. Por favor, verifique!");
// Equal dates pass, so a search of a single day is possible.
const QString fimOrderMessage = QString::fromUtf8(
    "Atenção! A Data Final não pode ser menor que a Data Inicial. Por favor, verifique!");
const QString fimMessage = QString::fromUtf8("Atenção! A Data Final deve ser menor que a Data "
                                             "Inicial da Apuração. Por favor, verifique!");

TEST_F(ClosingExtemporaneousPageTest, LeavingASearchDateChecksItAgainstTheClosingAndTheOtherDate)
{
    struct Case
    {
        const char* from;
        const char* to;
        // Picks the field that gets and loses the focus, and so which field's rules are exercised.
        bool leaveEnd;   // else the start date is left
        QString message; // empty: none
    };
    // All rows run against closing 9201, which starts on 01/01/2020, so 31/12/2019 is the last
    // date accepted. With 01/01/2021 and 01/06/2020 the end breaks both of its rules and one
    // message is expected. A blank start with 02/01/2020 shows that the end is still compared with
    // the closing when there is no start to compare with.
    const Case cases[] = {
        {"01/01/2020", "", false, iniMessage}, // the closing's first day
        {"15/03/2020", "", false, iniMessage},
        {"31/12/2019", "", false, {}},
        {"", "", false, {}},
        {"01/06/2019", "01/05/2019", true, fimOrderMessage},
        {"01/01/2021", "01/06/2020", true, fimOrderMessage}, // the order is told first
        {"01/06/2019", "01/01/2020", true, fimMessage},
        {"", "02/01/2020", true, fimMessage},
        {"01/06/2019", "01/06/2019", true, {}},
        {"01/06/2019", "31/12/2019", true, {}},
        {"01/06/2019", "", true, {}},
    };
    // Focus changes reach the fields only in an active window, so the page is shown and waited
    // for; without this no check on leaving would run.
    m_page->resize(900, 500);
    m_page->show();
    m_page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_page.get()));
    QLineEdit& from = *m_page->edtDataIniExtemporaneo();
    QLineEdit& to = *m_page->edtDataFimExtemporaneo();
    // Serves merely as another place for the focus. It gets no click, so no search starts.
    QPushButton& elsewhere = *m_page->B_InserirLancaExtemporaneo();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.to << " " << c.leaveEnd);
        setDates(c.from, c.to);
        QLineEdit& left = c.leaveEnd ? to : from;
        // The field needs the focus before it can lose it; the events are processed so that this
        // has happened before messages are collected.
        left.setFocus();
        QApplication::processEvents();
        // Created after the first focus change, so it collects what leaving the field causes and
        // nothing from the preparation.
        ui::ScopedMessageResponder messages;
        elsewhere.setFocus();
        QApplication::processEvents();
        // Compares the whole list, so a second message for the same mistake fails too.
        EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList() : QStringList({c.message}));
        // A refused date stays where it was typed, the focus on it.
        EXPECT_EQ(QApplication::focusWidget(),
                  c.message.isEmpty() ? static_cast<QWidget*>(&elsewhere) : &left);
        // A field set to an empty text reads back as "//", the separators alone, so blank cases
        // expect that text.
        EXPECT_EQ(left.text(), QString::fromLatin1(c.leaveEnd ? c.to : c.from).isEmpty()
                                   ? QStringLiteral("//")
                                   : QString::fromLatin1(c.leaveEnd ? c.to : c.from));
    }
}

// Follows one closing through a refused search, two attachments and a wider search, each step
// relying on the rows left by the one before.
TEST_F(ClosingExtemporaneousPageTest,
       AttachingOffersTheCompanysFreeEntriesOfTheRangeAndKeepsTheReason)
{
    // Without both dates there is no search.
    for (const auto& [from, to] : {std::pair{"", "30/06/2019"}, std::pair{"01/03/2019", ""}}) {
        // One date is blank in each round, so either of them missing is enough to stop.
        setDates(from, to);
        ui::ScopedMessageResponder messages;
        m_page->B_InserirLancaExtemporaneo()->click();
        EXPECT_EQ(messages.texts(),
                  QStringList({QString::fromUtf8("Atenção! É necessário preencher a Data Início e "
                                                 "Data Fim da pesquisa. Por favor, verifique!")}));
    }
    EXPECT_EQ(m_searches, 0);

    // An entry of the company attached to another closing is not offered.
    conn().exec("insert into norva_fis.lancamento_extemporaneo (id_lancamento_extemporaneo,"
                " id_apuracao_contabil, id_lancamento_contabil, motivo)"
                " values (nextval('norva_fis.sq_lancamento_extemporaneo'), 9202, 94003, 'x')");
    // 94003 lies in this range too, dated 10/04/2019, so its absence from the offer is due to the
    // attachment just inserted for 9202.
    setDates("01/03/2019", "30/06/2019");
    ui::ScopedMessageResponder messages;
    m_pick = 94002;
    m_reason = QString::fromUtf8("Nota lançada em atraso\nsegunda linha");
    // One click runs the search, the reason and the insert, since both callbacks return at once;
    // the results can be read right after it.
    m_page->B_InserirLancaExtemporaneo()->click();
    // Both ends of the range, not the entries outside it nor another company's.
    EXPECT_EQ(m_offered, (std::vector<long long>{94001, 94002}));
    EXPECT_EQ(attachedTo(94002), "9201");
    EXPECT_EQ(scalar("select motivo from norva_fis.lancamento_extemporaneo"
                     " where id_lancamento_contabil = 94002"),
              "Nota lançada em atraso\nsegunda linha");
    EXPECT_EQ(shown(), (std::vector<long long>{94002}));

    // A second one shows in date order, and its items follow the cursor.
    m_pick = 94001;
    m_reason.clear(); // an empty reason is accepted
    m_page->B_InserirLancaExtemporaneo()->click();
    // 94002 is attached by now, which leaves one entry free in the range.
    EXPECT_EQ(m_offered, (std::vector<long long>{94001}));
    // 94001 was attached second but is dated 01/03/2019, ahead of 30/06/2019, so attaching order
    // does not decide the position.
    EXPECT_EQ(shown(), (std::vector<long long>{94001, 94002}));
    // coalesce makes a null visible as '<null>', so this tells a stored empty reason from a
    // missing one.
    EXPECT_EQ(scalar("select coalesce(motivo, '<null>') from norva_fis.lancamento_extemporaneo"
                     " where id_lancamento_contabil = 94001"),
              "");
    db::Dataset& attachments = m_page->qryLancaExtemporaneo();
    // shown() has run past the end, so the cursor is put back on 94001 before its fields are read.
    attachments.first();
    EXPECT_EQ(attachments.field("historico").asText(), "EX01");
    EXPECT_EQ(attachments.field("descricao").asText(), "VENDA A VISTA");
    db::Dataset& items = m_page->qryItemLancaExtemporaneo();
    // kData gives 94001 a debit and a credit item and 94002 a single debit, so the count changes
    // from 2 to 1 when the cursor moves.
    EXPECT_EQ(items.recordCount(), 2);
    EXPECT_EQ(items.field("descricao_conta").asText(), "CAIXA GERAL");
    attachments.next();
    EXPECT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.field("valor").asText(), "80.00");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();

    // A wider range offers another company's entry never.
    setDates("01/01/2019", "31/12/2019");
    // Of the entries dated in 2019, three are attached and 94006 belongs to company 42; 94004 and
    // 94005 remain.
    m_pick = -1;
    m_page->B_InserirLancaExtemporaneo()->click();
    EXPECT_EQ(m_offered, (std::vector<long long>{94004, 94005}));
}

// Covers the two places where the user can back out, one after the other on the same closing.
TEST_F(ClosingExtemporaneousPageTest, CancellingTheSearchOrTheReasonAttachesNothing)
{
    setDates("01/03/2019", "30/06/2019");
    ui::ScopedMessageResponder messages;
    m_pick = -1; // no entry chosen: no reason asked
    m_page->B_InserirLancaExtemporaneo()->click();
    EXPECT_EQ(m_searches, 1);
    EXPECT_EQ(m_reasonsAsked, 0);

    // This time an entry is chosen and the cancel comes from the reason dialog, after a text was
    // typed.
    m_pick = 94001;
    m_confirm = false;
    m_reason = QStringLiteral("desisti");
    m_page->B_InserirLancaExtemporaneo()->click();
    EXPECT_EQ(m_reasonsAsked, 1);
    // Counts over the whole id range of the sample entries, so an attachment of some other entry
    // would show as well.
    EXPECT_EQ(scalar("select count(*) from norva_fis.lancamento_extemporaneo"
                     " where id_lancamento_contabil between 94001 and 94099"),
              "0");
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ClosingExtemporaneousPageTest, AnEntryOfTheClosingsOwnPeriodIsRefusedWithTheDatabasesReason)
{
    // The dates are not left, so their rules do not run: the database still refuses.
    setDates("01/12/2019", "31/01/2020");
    ui::ScopedMessageResponder messages;
    m_pick = 94007;
    m_page->B_InserirLancaExtemporaneo()->click();
    // Fatal, because front() below must not be called on an empty list.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QString::fromUtf8("não é extemporâneo")))
        << messages.texts().front().toStdString();
    // The refused insert leaves no row behind, neither in the table nor on the page.
    EXPECT_EQ(attachedTo(94007), "<null>");
    EXPECT_TRUE(shown().empty());
}

TEST_F(ClosingExtemporaneousPageTest, DetachingAsksAndFreesTheEntryForAnotherSearch)
{
    // Inserted with 94003 ahead of 94001, the reverse of their dates, so the order expected below
    // comes from the page's query.
    conn().exec("insert into norva_fis.lancamento_extemporaneo (id_lancamento_extemporaneo,"
                " id_apuracao_contabil, id_lancamento_contabil, motivo) values"
                " (nextval('norva_fis.sq_lancamento_extemporaneo'), 9202, 94003, 'a'),"
                " (nextval('norva_fis.sq_lancamento_extemporaneo'), 9202, 94001, 'b')");
    goTo(closing2021);
    EXPECT_EQ(shown(), (std::vector<long long>{94001, 94003}));
    // Selects 94003, the later of the two, as the row to detach.
    m_page->qryLancaExtemporaneo().last();

    ui::ScopedMessageResponder messages;
    // Applies to the next question alone; the second click below gets the responder's usual
    // answer, Yes.
    messages.answerNext(ui::MessageAnswer::No);
    m_page->B_ExcluirLancaExtemporaneo()->click();
    EXPECT_EQ(messages.texts(),
              QStringList({QString::fromUtf8(
                  "Atenção! Tem certeza que deseja excluir o registro selecionado?")}));
    EXPECT_EQ(attachedTo(94003), "9202");

    m_page->qryLancaExtemporaneo().last();
    m_page->B_ExcluirLancaExtemporaneo()->click(); // Yes
    EXPECT_EQ(attachedTo(94003), "<null>");
    // The other attachment of the same closing is untouched: the delete takes the selected row and
    // no more.
    EXPECT_EQ(attachedTo(94001), "9202");
    EXPECT_EQ(shown(), (std::vector<long long>{94001}));
    // The entry itself stays.
    EXPECT_EQ(scalar("select documento from norva_fis.lancamento_contabil"
                     " where id_lancamento_contabil = 94003"),
              "NF-3");

    // Free again: another closing's search offers it.
    goTo(closing2020);
    setDates("01/03/2019", "30/06/2019");
    // Cancels after the offer is recorded. 94001 is still attached to 9202, and 94003 of 10/04
    // comes before 94002 of 30/06 although its id is higher.
    m_pick = -1;
    m_page->B_InserirLancaExtemporaneo()->click();
    EXPECT_EQ(m_offered, (std::vector<long long>{94003, 94002})); // by date
}

TEST_F(ClosingExtemporaneousPageTest, AClosedClosingsAttachmentsCannotChange)
{
    // Attached by SQL, because the page refuses to attach to a closed closing.
    conn().exec("insert into norva_fis.lancamento_extemporaneo (id_lancamento_extemporaneo,"
                " id_apuracao_contabil, id_lancamento_contabil, motivo) values"
                " (nextval('norva_fis.sq_lancamento_extemporaneo'), 9203, 94001, 'fechada')");
    goTo(closing2022);
    EXPECT_EQ(shown(), (std::vector<long long>{94001}));
    // True stands for a closed closing, as the call with false on an open one below shows.
    m_page->applyEnabling(true);
    EXPECT_FALSE(m_page->B_InserirLancaExtemporaneo()->isEnabled());
    EXPECT_FALSE(m_page->B_ExcluirLancaExtemporaneo()->isEnabled());

    // Even reached some other way, the handlers do nothing, silently.
    setDates("01/03/2019", "30/06/2019");
    m_pick = 94002;
    ui::ScopedMessageResponder messages;
    // Called directly, since click() on a disabled button does nothing and would not reach the
    // handlers' own check.
    m_page->B_InserirLancaExtemporaneoClick();
    m_page->B_ExcluirLancaExtemporaneoClick();
    EXPECT_TRUE(messages.texts().isEmpty());
    // The handler gives up before the search opens, not merely before the insert.
    EXPECT_EQ(m_searches, 0);
    EXPECT_EQ(attachedTo(94001), "9203");
    EXPECT_EQ(attachedTo(94002), "<null>");

    goTo(closing2020);
    // The buttons come back, so showing a closed closing once does not lock the page for the next
    // one.
    m_page->applyEnabling(false);
    EXPECT_TRUE(m_page->B_InserirLancaExtemporaneo()->isEnabled());
    EXPECT_TRUE(m_page->B_ExcluirLancaExtemporaneo()->isEnabled());
}

TEST_F(ClosingExtemporaneousPageTest, TheReasonDialogConfirmsOrCancels)
{
    // Not run modally: the buttons set the result by themselves, and a later click replaces the
    // earlier one.
    TF_MotivoLancamentoExtemporaneo dialog;
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Motivo Lançamento Extemporaneo"));
    EXPECT_EQ(dialog.B_Sair()->text(), "&Cancelar");
    EXPECT_EQ(dialog.btnConfirmar()->text(), "&Confirmar");
    dialog.B_Sair()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.btnConfirmar()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // Several lines are kept; Tab leaves the reason instead of going into it.
    dialog.show();
    // A plain text edit takes Tab as a character unless told otherwise, so the text expected
    // below, with no tab at its end, checks that setting.
    dialog.Memo1()->setFocus();
    QTest::keyClicks(dialog.Memo1(), "linha 1");
    QTest::keyClick(dialog.Memo1(), Qt::Key_Return);
    QTest::keyClicks(dialog.Memo1(), "linha 2");
    QTest::keyClick(dialog.Memo1(), Qt::Key_Tab);
    EXPECT_EQ(dialog.motivo(), QString("linha 1\nlinha 2"));
}

// A closing not yet saved has no row to attach to: refused before the user picks an entry and
// types its reason, so nothing typed is lost.
TEST_F(ClosingExtemporaneousPageTest, ANewClosingNotYetSavedIsRefusedBeforeTheSearch)
{
    ui::ScopedMessageResponder messages;
    // The new row exists in the dataset alone. It is given an id, so a missing id cannot be what
    // tells the page that it is unsaved.
    m_closings->insert();
    m_closings->field("id_apuracao_contabil").setValue(db::Value(9299));
    m_closings->field("codigo_empresa").setValue(db::Value(company));
    // With this start the search dates are valid, which leaves the unsaved row as the one ground
    // for refusing.
    m_closings->field("data_inicial").setValue(db::Value(db::Date(2020, 1, 1)));
    setDates("01/03/2019", "30/06/2019");
    m_pick = 94001;
    m_page->B_InserirLancaExtemporaneo()->click();
    EXPECT_EQ(messages.texts(),
              QStringList({QString::fromUtf8("Operação não permitida! A apuração ainda não foi "
                                             "gravada. Grave-a antes de anexar lançamentos "
                                             "extemporâneos.")}));
    EXPECT_EQ(m_searches, 0);
    EXPECT_EQ(m_reasonsAsked, 0);
    EXPECT_EQ(attachedTo(94001), "<null>");
}

// The search dates belong to the closing shown: another closing starts with none.
TEST_F(ClosingExtemporaneousPageTest, EachClosingShownStartsWithEmptySearchDates)
{
    setDates("01/03/2019", "30/06/2019");
    ASSERT_TRUE(m_closings->locate("id_apuracao_contabil", db::Value(closing2021)));
    // Called directly after moving the cursor, in place of goTo, whose reload() is a different
    // call.
    m_page->showClosing();
    // Slashes and blanks are stripped first, because an empty date field still returns its
    // separators.
    for (QLineEdit* edit : {m_page->edtDataIniExtemporaneo(), m_page->edtDataFimExtemporaneo()})
        EXPECT_TRUE(edit->text().remove(QLatin1Char('/')).trimmed().isEmpty())
            << edit->text().toStdString();
}

} // namespace
