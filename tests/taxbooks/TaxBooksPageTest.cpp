/*
 * Drives a tax-book page over the fixture's closings and checks both what its widgets show and
 * what the database then holds. The tests open a closing with enter(), switch tabs, click buttons
 * or edit cells, and read the result back through the page's datasets or by SQL. Tabs 0, 1 and 2
 * of pgcIRPJCSLL lead to the LALUR, the LACS and the L210, and switching to a book is what makes
 * the page load it. A dataset's current line matters throughout, because buttons and grid editing
 * follow it, so locate() comes before those checks.
 */
#include "taxbooks/TaxBooksPage.h"

#include "TaxBooksFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "taxbooks/TF_Lalur_IdentificacaoConta_Detalhes.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace norva;
using domain::TaxBook;
using taxbooks::TaxBooksPage;
using taxbooks::Tribute;

namespace {

// Adds to the fixture a page and a statement trigger on the LALUR table. The counter table is
// truncated in every set-up, so calls() starts from nothing in each test.
class TaxBooksPageTest : public test::TaxBooksFixture
{
protected:
    void SetUp() override
    {
        // The page built below takes the raw pointer of the fixture's m_row, so the fixture has to
        // be set up first.
        TaxBooksFixture::SetUp();
        // Every call of the LALUR's creation counts, whether it adds rows or not.
        conn().exec("create table if not exists public.chamadas_lalur (n int);"
                    "truncate public.chamadas_lalur;"
                    "create or replace function public.conta_chamada() returns trigger"
                    " language plpgsql as $$ begin insert into public.chamadas_lalur values (1);"
                    " return null; end $$;"
                    "drop trigger if exists conta_chamada on norva_fis.apuracao_lalur;"
                    "create trigger conta_chamada after insert on norva_fis.apuracao_lalur"
                    " for each statement execute function public.conta_chamada();");
        m_page = std::make_unique<TaxBooksPage>(conn(), m_row.get());
        m_page->resize(900, 600);
    }

    void TearDown() override
    {
        // The page goes before the fixture's own tear-down because it was given m_row as a raw
        // pointer and uses the same connection.
        m_page.reset();
        // Without the drop, later LALUR inserts by other tests on this database would still fire
        // the trigger. The table and function may stay, as set-up accepts existing ones.
        conn().exec("drop trigger if exists conta_chamada on norva_fis.apuracao_lalur");
        TaxBooksFixture::TearDown();
    }

    // The closing opened in the detail and the page "IRPJ e CSLL" entered.
    void enter(long long closing)
    {
        goTo(closing);
        m_page->show();
        m_page->reload();
        // The argument means "closed": a null data_fechamento gives false and leaves the page open
        // to editing.
        m_page->applyEnabling(!m_closings->field("data_fechamento").isNull());
        m_page->pageEntered();
    }

    // Counts insert statements, not rows: creating four quarters of seven lines in one statement
    // gives "1".
    static std::string calls() { return scalar("select count(*) from public.chamadas_lalur"); }

    // The codes a grid lists, in its order.
    static std::string codes(db::Dataset& rows)
    {
        // Walks the dataset itself, so its cursor ends past the last line; a caller that needs a
        // current line must locate it again. Each code is followed by a space, the last one too.
        std::string text;
        for (rows.first(); !rows.eof(); rows.next())
            text += rows.field("codigo_lancamento").asText() + " ";
        return text;
    }

    std::unique_ptr<TaxBooksPage> m_page;
};

TEST_F(TaxBooksPageTest, AFirstVisitOfAQuarterlyClosingCreatesItsPeriodsOnce)
{
    enter(quarterly2022);
    EXPECT_EQ(calls(), "1");
    QTabWidget* quarters = m_page->periodPages(TaxBook::Lalur);
    for (int tab = 0; tab < 4; ++tab) {
        SCOPED_TRACE(tab);
        EXPECT_TRUE(quarters->isTabVisible(tab));
        EXPECT_EQ(quarters->tabText(tab), QStringLiteral("%1º Trimestre").arg(tab + 1));
        EXPECT_EQ(codes(m_page->periodQuery(TaxBook::Lalur, tab)), "1 2 6 7 93 168 169 ");
    }
    // Tab numbers count quarters from zero, so tab 3 is the fourth quarter and starts in October.
    EXPECT_EQ(m_page->periodQuery(TaxBook::Lalur, 3).field("data_inicial").asDate(),
              db::Date(2022, 10, 1));
    // The LACS is created when it is first shown, and the LALUR is not created again.
    EXPECT_EQ(scalar("select count(*) from norva_fis.apuracao_lacs"
                     " where id_apuracao_contabil = 9601"),
              "0");
    // Seven LACS lines in each of four quarters make the 28 rows expected after the switch.
    m_page->pgcIRPJCSLL()->setCurrentIndex(1);
    EXPECT_EQ(scalar("select count(*) from norva_fis.apuracao_lacs"
                     " where id_apuracao_contabil = 9601"),
              "28");
    // Both ways back to the LALUR are tried, the tab switch and entering the page again; either
    // could run the creation a second time.
    m_page->pgcIRPJCSLL()->setCurrentIndex(0);
    m_page->pageEntered();
    EXPECT_EQ(calls(), "1");

    // Labels and profit lines are bold; the other lines are not.
    ui::DatasetGrid* grid = m_page->periodGrid(TaxBook::Lalur, 0);
    // One letter per grid row, in the order 1 2 6 7 93 168 169. The result marks 1, 2 and 169, so
    // being a total is not enough for bold: 93 and 168 stay plain.
    std::string bold;
    for (int row = 0; row < grid->model().rowCount(); ++row)
        bold += m_page->rowIsBold(grid, row) ? "B" : "-";
    EXPECT_EQ(bold, "BB----B");
}

TEST_F(TaxBooksPageTest, AYearlyClosingShowsOneAnnualTabAndNoL210Tab)
{
    enter(yearly2021);
    for (TaxBook book : {TaxBook::Lalur, TaxBook::Lacs}) {
        QTabWidget* periods = m_page->periodPages(book);
        // The annual period reuses the first quarter's tab; the other three are hidden, not
        // removed, so their indexes stay valid.
        EXPECT_EQ(periods->tabText(0), QStringLiteral("Anual"));
        for (int tab = 1; tab < 4; ++tab)
            EXPECT_FALSE(periods->isTabVisible(tab)) << tab;
    }
    EXPECT_EQ(m_page->periodQuery(TaxBook::Lalur, 0).field("data_final").asDate(),
              db::Date(2021, 12, 31));
    m_page->pgcIRPJCSLL()->setCurrentIndex(2);
    // Unlike the hidden LALUR and LACS tabs, the L210 tab bar is left with no tabs at all. The
    // dataset still holds the year's ten lines, one for each L210 code of the fixture.
    EXPECT_EQ(m_page->TbC_L210()->count(), 0);
    EXPECT_EQ(m_page->Q_Movimentos_L210().recordCount(), 10);
    EXPECT_EQ(m_page->Q_Movimentos_L210().field("data_inicial").asDate(), db::Date(2021, 1, 1));
}

TEST_F(TaxBooksPageTest, ALineChangedInItsDialogRecomputesTheTotalsAndAnUnchangedOneDoesNot)
{
    createPeriods(quarterly2022);
    setLineValue("lalur", quarterly2022, "2022-04-01", "6", "50");
    const char* newValue = nullptr; // what the dialog stores; none: it is left as it was
    int opened = 0;
    // Stands in for the line dialog. It captures newValue by reference, so assigning it between
    // clicks decides whether the next opening stores something or leaves the line alone.
    m_page->setLineEditor([&](TaxBook book, db::Dataset& line) {
        ++opened;
        EXPECT_EQ(book, TaxBook::Lalur);
        EXPECT_EQ(line.field("codigo_lancamento").asText(), "6");
        if (newValue == nullptr)
            return;
        db::Transaction transaction(conn());
        line.edit();
        line.field("valor").setValue(db::Decimal::parse(newValue));
        line.post();
        line.applyUpdates();
        transaction.commit();
        line.commitUpdates();
    });
    enter(quarterly2022);
    m_page->periodPages(TaxBook::Lalur)->setCurrentIndex(1);
    db::Dataset& second = m_page->periodQuery(TaxBook::Lalur, 1);
    QToolButton* modify = m_page->modifyLineButton(TaxBook::Lalur, 1);

    // Only an editable line can be changed.
    ASSERT_TRUE(second.locate("codigo_lancamento", db::Value("93")));
    EXPECT_FALSE(modify->isEnabled());
    ASSERT_TRUE(second.locate("codigo_lancamento", db::Value("6")));
    EXPECT_TRUE(modify->isEnabled());

    modify->click();
    EXPECT_EQ(opened, 1);
    // Had the unchanged line set off a recomputation, this total would have picked up the 50
    // stored above.
    EXPECT_EQ(lineValue("lalur", quarterly2022, "2022-04-01", "93"), "0.00");

    newValue = "70";
    modify->click();
    EXPECT_EQ(opened, 2);
    // The new 70 replaces the old 50, so the totals are 70.00 and not 120.00; the first quarter
    // keeps its zero.
    EXPECT_EQ(lineValue("lalur", quarterly2022, "2022-04-01", "93"), "70.00");
    EXPECT_EQ(lineValue("lalur", quarterly2022, "2022-04-01", "169"), "70.00");
    EXPECT_EQ(lineValue("lalur", quarterly2022, "2022-01-01", "93"), "0.00");
    // The grid was read again and stays on the line.
    EXPECT_EQ(second.field("codigo_lancamento").asText(), "6");
    EXPECT_EQ(second.field("valor").asText(), "70.00");

    // A closed closing's lines are not changed.
    enter(closed2020);
    createPeriods(closed2020);
    m_page->reload();
    m_page->applyEnabling(true);
    ASSERT_TRUE(m_page->periodQuery(TaxBook::Lalur, 0).locate("codigo_lancamento", db::Value("6")));
    EXPECT_FALSE(m_page->modifyLineButton(TaxBook::Lalur, 0)->isEnabled());
    // Called directly, past the disabled button: the count staying at 2 shows that modifyLine
    // makes its own check.
    m_page->modifyLine(TaxBook::Lalur, 0);
    EXPECT_EQ(opened, 2);
}

TEST_F(TaxBooksPageTest, AnL210ValueStoredRecomputesTheComputedLinesOfItsQuarter)
{
    enter(quarterly2022);
    m_page->pgcIRPJCSLL()->setCurrentIndex(2);
    QTabBar* tabs = m_page->TbC_L210();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("2º Trimestre"));
    setLineValue("l210", quarterly2022, "2022-04-01", "3", "20");
    tabs->setCurrentIndex(1);
    // Moving to the quarter settles every quarter's totals.
    EXPECT_EQ(lineValue("l210", quarterly2022, "2022-04-01", "31"), "20.00");

    db::Dataset& values = m_page->Q_Movimentos_L210();
    ui::DatasetGrid* grid = m_page->l210Grid();
    ASSERT_TRUE(values.locate("codigo_lancamento", db::Value("31")));
    EXPECT_TRUE(grid->isReadOnly());
    EXPECT_FALSE(m_page->l210ValueHighlighted(grid->model().currentRow()));
    ASSERT_TRUE(values.locate("codigo_lancamento", db::Value("2")));
    EXPECT_FALSE(grid->isReadOnly());
    EXPECT_TRUE(m_page->l210ValueHighlighted(grid->model().currentRow()));

    ui::DatasetTableModel& model = grid->model();
    ASSERT_TRUE(model.setData(model.index(model.currentRow(), grid->columnIndex("valor")), "150"));
    // Lets pending events run before the stored values are read.
    QTest::qWait(0);
    for (const char* code : {"2", "31", "69", "99"})
        EXPECT_EQ(lineValue("l210", quarterly2022, "2022-04-01", code),
                  std::string(code) == "2" ? "150.00" : "170.00")
            << code;
    EXPECT_EQ(lineValue("l210", quarterly2022, "2022-01-01", "31"), "0.00");
    EXPECT_EQ(values.field("codigo_lancamento").asText(), "2");
    ASSERT_TRUE(values.locate("codigo_lancamento", db::Value("99")));
    EXPECT_EQ(values.field("valor").asText(), "170.00");

    // A value still being typed when the quarter changes is stored in its own quarter first.
    ASSERT_TRUE(values.locate("codigo_lancamento", db::Value("3")));
    ASSERT_TRUE(model.setData(model.index(model.currentRow(), grid->columnIndex("valor")), "5"));
    tabs->setCurrentIndex(2);
    EXPECT_EQ(lineValue("l210", quarterly2022, "2022-04-01", "99"), "155.00");
    EXPECT_EQ(values.field("data_inicial").asDate(), db::Date(2022, 7, 1));
    // Gives anything still queued a chance to run now that the dataset is on the third quarter;
    // the 5 must not land there.
    QTest::qWait(0);
    EXPECT_EQ(lineValue("l210", quarterly2022, "2022-07-01", "3"), "0.00");

    // Closed, nothing is editable or marked.
    m_page->applyEnabling(true);
    ASSERT_TRUE(values.locate("codigo_lancamento", db::Value("2")));
    EXPECT_TRUE(grid->isReadOnly());
    EXPECT_FALSE(m_page->l210ValueHighlighted(grid->model().currentRow()));
}

TEST_F(TaxBooksPageTest, APartBAccountAddedOnTheLacsPageBelongsToTheCsllOnly)
{
    enter(quarterly2022);
    m_page->pgcIRPJCSLL()->setCurrentIndex(1);
    ui::ScopedMessageResponder messages;
    // addPartBAccount blocks while its window is up, so the steps run inside it and the database
    // checks wait until it has closed.
    test::TaxBooksFixture::inModalRun(
        [&] { m_page->addPartBAccount(Tribute::Csll); },
        [&](QDialog& window) {
            // Casting to a reference throws if another kind of dialog opens, which fails the test
            // at once.
            auto& dialog = dynamic_cast<taxbooks::TF_Lalur_IdentificacaoConta_Detalhes&>(window);
            db::Dataset& row = m_page->Q_M010();
            EXPECT_EQ(row.field("tipo_tributo").asText(), "C");
            EXPECT_EQ(dialog.rgTipoTributo()->itemIndex(), 1);
            row.field("codigo_conta").setValue(db::Value("BCN-1"));
            row.field("descricao").setValue(db::Value("BASE"));
            // The standard code is typed into the focused edit, not set on the field, so the
            // dialog has to turn 2.01 into the stored id 2 itself.
            dialog.DBE_CodigoPadraoParteB()->setFocus();
            QTest::keyClicks(dialog.DBE_CodigoPadraoParteB(), "2.01");
            dialog.B_Grava()->click();
        });
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(scalar("select tipo_tributo || ' ' || id_apuracao_lalur_tabela_rfb || ' ' ||"
                     " saldo_inicial || ' ' || tipo from norva_fis.apuracao_lalur_contas_parteb"
                     " where id_apuracao_contabil = 9601 and codigo_conta = 'BCN-1'"),
              "C 2 0.00 C");
    // Both tribute pages share this one dataset: it lists one account on the LACS page and none
    // once the LALUR page is shown.
    EXPECT_EQ(m_page->Q_M010().recordCount(), 1);
    EXPECT_TRUE(m_page->findChild<QToolButton*>("B_ModM010_Lacs")->isEnabled());

    m_page->pgcIRPJCSLL()->setCurrentIndex(0);
    EXPECT_EQ(m_page->Q_M010().recordCount(), 0);
    EXPECT_FALSE(m_page->findChild<QToolButton*>("B_ModM010")->isEnabled());
    EXPECT_FALSE(m_page->findChild<QToolButton*>("B_ExcluiM010")->isEnabled());

    // Deleted from its own page after the confirmation.
    m_page->pgcIRPJCSLL()->setCurrentIndex(1);
    messages.clear();
    // The responder answers the confirmation, so click() returns with the deletion done.
    m_page->findChild<QToolButton*>("B_ExcluiM010_Lacs")->click();
    EXPECT_EQ(messages.texts(), QStringList({"Deseja excluir registro?"}));
    EXPECT_EQ(scalar("select count(*) from norva_fis.apuracao_lalur_contas_parteb"
                     " where id_apuracao_contabil = 9601"),
              "0");
    EXPECT_FALSE(m_page->findChild<QToolButton*>("B_ExcluiM010_Lacs")->isEnabled());
}

TEST_F(TaxBooksPageTest, EveryControlIsFoundByItsNameAndAClosedClosingShutsThem)
{
    enter(closed2020);
    // findChild matches names exactly, so the mixed spellings count: B_ModM300T1 stands beside
    // B_ModM3002T.
    const char* const shut[] = {
        "B_AddM010",         "B_ModM010",   "B_ExcluiM010",   "B_AddM010_Lacs", "B_ModM010_Lacs",
        "B_ExcluiM010_Lacs", "B_ModM300T1", "B_ModM3002T",    "B_ModM3003T",    "B_ModM3004T",
        "B_ModM350T1",       "B_ModM350T4", "SPB_CopyM300T1", "SPB_CopyM350T2"};
    for (const char* name : shut) {
        auto* button = m_page->findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
    }
    // Copying from the L210 stays possible on a closed closing, unlike the M300 and M350 copy
    // buttons above.
    EXPECT_TRUE(m_page->findChild<QToolButton*>("SPB_CopyL210")->isEnabled());
    EXPECT_EQ(m_page->copyButton(TaxBook::Lalur, 0)->toolTip(),
              "Copiar parametrização do M300, M310 e M312");
    EXPECT_EQ(m_page->copyButton(TaxBook::Lalur, 2)->toolTip(),
              "Copiar parametrização do M300 e Registros Filhos");
    // The leading space belongs to the expected text.
    EXPECT_EQ(m_page->copyButton(TaxBook::Lacs, 0)->toolTip(),
              " Copiar parametrização do M350 e Registros Filhos");
    EXPECT_EQ(m_page->pgcIRPJCSLL()->tabText(2), "L210 - Informativo da Composição de Custos");
    for (const char* name : {"TbC_L210", "cxGridM010", "cxGridM010_Lacs", "cxGridM300T1",
                             "cxGridM350T4", "cxGridL210"})
        EXPECT_NE(m_page->findChild<QWidget*>(name), nullptr) << name;
}

} // namespace
