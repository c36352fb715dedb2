/*
 * Drives the detail dialog of one profit line, in its LALUR and LACS forms, against the database
 * and checks what the line is worth once ledger accounts and Part B entries support it. A test
 * opens a line through onLine, whose steps run inside the dialog's modal loop and work its buttons
 * through addAccount and addPartBEntry. Results are read from the dialog's datasets while it shows
 * and from the database, where a support and the line's new value are expected as soon as the
 * support is added or deleted. A choice in a search has to be prepared before the click that opens
 * the search.
 */
#include "LineDialogFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "taxbooks/PartBEntryDetails.h"
#include "taxbooks/TF_Lacs_DemonstracaoLucro_Detalhes.h"
#include "taxbooks/TF_Lalur_DemonstracaoLucro_Detalhes.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace norva;
using domain::TaxBook;
using taxbooks::ProfitLineDetails;

namespace {

// Keeps no state of its own: a dialog lives for one onLine call, so whatever has to last between
// two calls must have reached the database.
class ProfitLineDetailsTest : public test::LineDialogFixture
{
protected:
    // Both dialogs are handled through their common base, which lets one test body run for either
    // book. Any book other than Lalur gets the LACS dialog.
    std::unique_ptr<ProfitLineDetails> dialogFor(TaxBook book)
    {
        if (book == TaxBook::Lalur)
            return std::make_unique<taxbooks::TF_Lalur_DemonstracaoLucro_Detalhes>(conn(),
                                                                                   closing());
        return std::make_unique<taxbooks::TF_Lacs_DemonstracaoLucro_Detalhes>(conn(), closing());
    }

    // The line's dialog opened as the closing detail opens it, `steps` run inside.
    void onLine(TaxBook book, const char* code,
                const std::function<void(ProfitLineDetails&)>& steps)
    {
        // The row has to be in edit mode before AlteraRegistro receives it. The steps get the
        // typed dialog instead of the plain QDialog that inModalRun hands over, and a dialog they
        // leave open is closed as rejected, so nothing is saved by the closing itself.
        db::Dataset& line = openLine(book, code);
        line.edit();
        std::unique_ptr<ProfitLineDetails> dialog = dialogFor(book);
        inModalRun([&] { dialog->AlteraRegistro(line); }, [&](QDialog&) { steps(*dialog); });
    }

    // Adds the ledger account of that classification through the book's search.
    void addAccount(ProfitLineDetails& dialog, const char* classification)
    {
        // The LACS search lists a classification with a trailing blank, so "3.1" has to be looked
        // up there as "3.1 ". The choice is registered first because the click below opens the
        // search and returns when it is over.
        if (dialog.book() == TaxBook::Lalur)
            pickInSearch("Classificação", classification);
        else
            pickInSearch("Classificação", std::string(classification) + " ");
        dialog.B_Add()->click();
    }

    // A Part B entry added through the entry dialog, as the user fills it.
    void addPartBEntry(ProfitLineDetails& dialog, const char* code, const char* value,
                       const char* side)
    {
        // This modal run is nested in the one of onLine: the click returns only after the entry
        // dialog has closed.
        inModalRun([&] { dialog.btnAdd()->click(); },
                   [&](QDialog& shown) {
                       // The cast to a reference throws when another dialog came up, so the steps
                       // cannot go on with the wrong window.
                       auto& entry = dynamic_cast<taxbooks::PartBEntryDetails&>(shown);
                       db::Dataset& row = *entry.MainTable();
                       // Writing the field directly moves no focus, so the handler for leaving the
                       // code field is called by hand on the next line. The code has to be in the
                       // row by then.
                       row.field("CODIGO_CONTA").setValue(db::Value(code));
                       entry.edtCodigoExit();
                       row.field("VALOR").setValue(db::Value(db::Decimal::parse(value)));
                       row.field("TIPO").setValue(db::Value(side));
                       entry.B_Grava()->click();
                   });
    }

    // Gives the accounts stored for the book as "classification:value side", ordered by
    // classification, for example "3.1:300.00C 5.1:80.00D". With no rows string_agg yields null,
    // which the tests see as "<null>". There is no filter on the line, so supports of other lines
    // of the book would show up too.
    static std::string links(TaxBook book)
    {
        const std::string b = book == TaxBook::Lalur ? "lalur" : "lacs";
        return scalar("select string_agg(c.classificacao || ':' || l.valor || l.tipo, ' '"
                      " order by c.classificacao) from norva_fis.apuracao_" +
                      b +
                      "_contas l join norva_fis.conta_contabil c using (codigo_conta_contabil)");
    }

    // Gives the numbers of the journal entries stored for the book in ascending order, or "<null>"
    // when there are none. Like links, it covers the whole book and not one line.
    static std::string recordedEntries(TaxBook book)
    {
        const std::string b = book == TaxBook::Lalur ? "lalur" : "lacs";
        return scalar("select string_agg(numero_lancamento::text, ' ' order by numero_lancamento)"
                      "  from norva_fis.apuracao_" +
                      b + "_lancamentos");
    }
};

// The expected values follow from one sum. In an addition a credit of a result account counts
// negative (300 C gives -300), another account has its side reversed (80 D gives -80) and a Part B
// debit counts positive (50 D gives +50), so all three make -330.00. An exclusion negates that sum
// to 330.00. The LACS profit line behaves like an addition: -300 - 80 = -380.00.
TEST_F(ProfitLineDetailsTest, TheLineIsWorthItsAccountsAndPartBEntriesWithTheSignOfItsRole)
{
    // 3.1 (result, group 4) moved 300 C and 5.1 (group 3) 80 D in the quarter; the Part B
    // entry (PB2 of the IRPJ, PBC of the CSLL) takes 50 D.
    struct Case
    {
        // Names the case in the trace of a failure.
        const char* what;
        TaxBook book;
        // The line's code, which decides its role: 50 is an addition and 100 an exclusion, while
        // 60 is a profit line of the LACS.
        const char* line;
        // Classifications added in this order, before the Part B entry if there is one.
        std::vector<const char*> accounts;
        bool partB;
        // Expected both in the open dialog and in the database after it has closed.
        const char* value;
    };
    const Case cases[] = {
        {"an addition, a result account keeps its side",
         TaxBook::Lalur,
         "50",
         {"3.1"},
         false,
         "-300.00"},
        {"an addition, another account turns over", TaxBook::Lalur, "50", {"5.1"}, false, "-80.00"},
        {"an addition, both and a Part B entry",
         TaxBook::Lalur,
         "50",
         {"3.1", "5.1"},
         true,
         "-330.00"},
        {"an exclusion turns the whole sum over",
         TaxBook::Lalur,
         "100",
         {"3.1", "5.1"},
         true,
         "330.00"},
        {"a profit line of the LACS", TaxBook::Lacs, "60", {"3.1", "5.1"}, false, "-380.00"},
        {"an exclusion of the LACS with a Part B entry",
         TaxBook::Lacs,
         "100",
         {"3.1"},
         true,
         "250.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases use the same line. Without the reset the supports of an earlier case would
        // still count, and 5.1 alone could not give -80.00.
        resetBooks();
        ui::ScopedMessageResponder messages;
        onLine(c.book, c.line, [&](ProfitLineDetails& dialog) {
            for (const char* account : c.accounts)
                addAccount(dialog, account);
            if (c.partB)
                addPartBEntry(dialog, c.book == TaxBook::Lalur ? "PB2" : "PBC", "50", "D");
            // The value is already in the row while the dialog shows. A line with supports has its
            // value calculated, so the edit for typing one must be disabled.
            EXPECT_EQ(dialog.MainTable()->field("VALOR").asText(), c.value);
            EXPECT_FALSE(dialog.DBE_Valor()->isEnabled());
        });
        EXPECT_EQ(storedValue(c.book, c.line), c.value);
        // Adding supports asks and reports nothing, so an unexpected message fails the case.
        EXPECT_EQ(messages.texts(), QStringList());
    }
}

// Separates two lines that both have no supports at the end: one that never had any keeps the
// value typed into it, while one whose last support was deleted falls to 0.00. The value can be
// edited in both situations.
TEST_F(ProfitLineDetailsTest, ALineThatLostAllItsSupportsIsZeroAndOneThatNeverHadAnyKeepsItsValue)
{
    conn().exec("update norva_fis.apuracao_lalur set valor = 123.45");
    ui::ScopedMessageResponder messages;
    // The first visit only opens and closes the dialog. It proves that opening a line without
    // supports does not recalculate its 123.45 to zero, and that both delete buttons are off with
    // nothing to delete.
    onLine(TaxBook::Lalur, "50", [&](ProfitLineDetails& dialog) {
        EXPECT_TRUE(dialog.DBE_Valor()->isEnabled());
        EXPECT_FALSE(dialog.btnExcluir()->isEnabled());
        EXPECT_FALSE(dialog.B_Exclui()->isEnabled());
    });
    EXPECT_EQ(storedValue(TaxBook::Lalur, "50"), "123.45");

    onLine(TaxBook::Lalur, "50", [&](ProfitLineDetails& dialog) {
        addAccount(dialog, "3.1");
        addPartBEntry(dialog, "PB2", "50", "D");
        // The typed 123.45 is replaced, not added to: -300 for the account plus 50 for the Part B
        // debit gives -250.00. It is read from the database with the dialog still open, so the
        // support itself wrote the line.
        EXPECT_EQ(storedValue(TaxBook::Lalur, "50"), "-250.00");
        dialog.B_Exclui()->click(); // the account, with its journal entries
        // With the account gone only the Part B debit counts. One support is left, so the value
        // stays closed to typing.
        EXPECT_EQ(storedValue(TaxBook::Lalur, "50"), "50.00");
        EXPECT_FALSE(dialog.DBE_Valor()->isEnabled());
        // The prepared answer serves the next question alone. The deletions before and after it go
        // through without one.
        messages.answerNext(ui::MessageAnswer::No);
        dialog.btnExcluir()->click(); // declined: the entry stays
        EXPECT_EQ(dialog.Q_M305().recordCount(), 1);
        dialog.btnExcluir()->click();
        EXPECT_EQ(dialog.Q_M305().recordCount(), 0);
        EXPECT_TRUE(dialog.DBE_Valor()->isEnabled());
    });
    EXPECT_EQ(storedValue(TaxBook::Lalur, "50"), "0.00");
    // Deleting the account also took its journal entries out of the book.
    EXPECT_EQ(recordedEntries(TaxBook::Lalur), "<null>");
    // One question for the account and two for the Part B entry, the declined one included.
    EXPECT_EQ(messages.texts(),
              QStringList({"Deseja Excluir o Registro?", "Deseja Excluir o Registro?",
                           "Deseja Excluir o Registro?"}));
}

// Runs for both books, whose accounts and entries are stored in separate tables, so what the first
// pass leaves behind does not disturb the second.
TEST_F(ProfitLineDetailsTest, AnAddedAccountBringsItsMovementAndJournalEntriesAndOnlyOnce)
{
    for (const TaxBook book : {TaxBook::Lalur, TaxBook::Lacs}) {
        SCOPED_TRACE(book == TaxBook::Lalur ? "LALUR" : "LACS");
        ui::ScopedMessageResponder messages;
        onLine(book, "50", [&](ProfitLineDetails& dialog) {
            addAccount(dialog, "3.1");
            addAccount(dialog, "5.1");
            addAccount(dialog, "3.1"); // listed already: made current, nothing added
            EXPECT_EQ(dialog.Q_M310().recordCount(), 2);
            // The repeated pick leaves 3.1 as the current account although 5.1 was added after it,
            // and the journal entries checked below are those of the current account.
            EXPECT_EQ(dialog.Q_M310().field("CLASSIFICACAO").asText(), "3.1");
            // The entries of the quarter, neither the closing entry nor May's.
            EXPECT_EQ(dialog.Q_M312().recordCount(), 2);
            // The total is net of the two sides: 6001 brings 500 C and 6002 200 D, which makes
            // 300.00 C.
            EXPECT_EQ(dialog.Q_M312().field("VALOR_TOTAL").asText(), "300.00");
            EXPECT_EQ(dialog.Q_M312().field("TIPO_TOTAL").asText(), "C");
            EXPECT_TRUE(dialog.btnExcluiLanc()->isEnabled());
        });
        EXPECT_EQ(links(book), "3.1:300.00C 5.1:80.00D");
        // 6001 and 6002 belong to 3.1 and 6003 to 5.1. The second pick of 3.1 must not record its
        // entries again.
        EXPECT_EQ(recordedEntries(book), "6001 6002 6003");
        EXPECT_EQ(messages.texts(), QStringList());
    }
}

// Follows one deletion through three levels: without the 200 D of entry 6002 the account goes from
// 300 C to 500.00 C, and the line, an addition, from -300.00 to -500.00.
TEST_F(ProfitLineDetailsTest, DeletingAJournalEntryRebuildsTheAccountAndThenTheLine)
{
    ui::ScopedMessageResponder messages;
    onLine(TaxBook::Lalur, "50", [&](ProfitLineDetails& dialog) {
        addAccount(dialog, "3.1");
        ASSERT_TRUE(dialog.Q_M312().locate("NUMERO_LANCAMENTO", db::Value(6002)));
        messages.answerNext(ui::MessageAnswer::No);
        dialog.btnExcluiLanc()->click();
        EXPECT_EQ(dialog.Q_M312().recordCount(), 2);
        // Located again so that the confirmed deletion is aimed at 6002 wherever the declined one
        // left the cursor.
        ASSERT_TRUE(dialog.Q_M312().locate("NUMERO_LANCAMENTO", db::Value(6002)));
        dialog.btnExcluiLanc()->click();
        EXPECT_EQ(dialog.Q_M312().recordCount(), 1);
        EXPECT_EQ(dialog.Q_M310().field("VALOR").asText(), "500.00");
        EXPECT_EQ(dialog.Q_M310().field("TIPO").asText(), "C");
        EXPECT_EQ(dialog.MainTable()->field("VALOR").asText(), "-500.00");
    });
    EXPECT_EQ(links(TaxBook::Lalur), "3.1:500.00C");
    EXPECT_EQ(recordedEntries(TaxBook::Lalur), "6001");
    EXPECT_EQ(storedValue(TaxBook::Lalur, "50"), "-500.00");
}

// Support and line have to be written together or not at all. A trigger makes the database refuse
// the line, and the account added just before must then be gone as well.
TEST_F(ProfitLineDetailsTest, ASupportWhoseLineCannotBeWrittenIsNotWrittenEitherAndTheErrorIsShown)
{
    // The trigger fires only when the value changes, so it is the recalculated value that is
    // refused and not the history text. Function and trigger are created in one call.
    conn().exec("create function pg_temp.recusa_linha() returns trigger language plpgsql as"
                " $$ begin raise exception 'linha recusada'; end $$;"
                "create trigger recusa_linha before update on norva_fis.apuracao_lalur"
                " for each row when (new.valor is distinct from old.valor)"
                " execute function pg_temp.recusa_linha()");
    ui::ScopedMessageResponder messages;
    onLine(TaxBook::Lalur, "50", [&](ProfitLineDetails& dialog) {
        // Typed before the failure to show that undoing the support does not throw away the user's
        // pending edits.
        dialog.MainTable()->field("HISTORICO").setValue(db::Value("Ajuste do trimestre"));
        addAccount(dialog, "3.1");
        ASSERT_EQ(m_errors.size(), 1);
        EXPECT_TRUE(m_errors.front().contains("linha recusada"));
        // The expected error is taken off the list, so that what the list holds later can only
        // come from the steps that follow.
        m_errors.clear();
        EXPECT_EQ(dialog.Q_M310().recordCount(), 0);
        EXPECT_TRUE(dialog.DBE_Valor()->isEnabled());
        // What was typed into the line stays, to be saved with the next support.
        EXPECT_EQ(dialog.MainTable()->state(), db::DatasetState::Edit);
        EXPECT_EQ(dialog.MainTable()->field("HISTORICO").asText(), "Ajuste do trimestre");

        // With the trigger gone the same account can be added, which shows that the failed attempt
        // left nothing that blocks a second one.
        conn().exec("drop trigger recusa_linha on norva_fis.apuracao_lalur");
        addAccount(dialog, "3.1");
    });
    EXPECT_EQ(links(TaxBook::Lalur), "3.1:300.00C");
    EXPECT_EQ(recordedEntries(TaxBook::Lalur), "6001 6002");
    EXPECT_EQ(storedValue(TaxBook::Lalur, "50"), "-300.00");
    // The save button was never clicked: the text reached the database with the line when the
    // second attempt wrote it.
    EXPECT_EQ(scalar("select historico from norva_fis.apuracao_lalur where id_apuracao_lalur = " +
                     std::to_string(lineId(TaxBook::Lalur, "50"))),
              "Ajuste do trimestre");
    EXPECT_EQ(messages.texts(), QStringList());
}

// In the LALUR a parent account can be picked and is linked with 0.00 D. The LACS search lists the
// parents too, but returns an empty value for them, so picking one adds nothing.
TEST_F(ProfitLineDetailsTest, TheLacsSearchOffersNoParentAccountAndTheLalurSearchAnyListedOne)
{
    struct Case
    {
        TaxBook book;
        const char* column;
        // Joined with single blanks. The double blanks of the LACS come from the trailing blank in
        // its classifications.
        const char* rows;   // the classifications offered
        // In " 6102  6105" the first and third values are empty: they belong to the parents 3 and
        // 5.
        const char* ids;    // the values the search returns
        const char* picked; // a parent account
        const char* added;  // what the line has afterwards
    };
    const Case cases[] = {
        {TaxBook::Lalur, "Classificação", "3 3.1 5 5.1", "6101 6102 6104 6105", "3", "3:0.00D"},
        {TaxBook::Lacs, "Classificação", "3  3.1  5  5.1 ", " 6102  6105", "3 ", "<null>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book == TaxBook::Lalur ? "LALUR" : "LACS");
        onLine(c.book, "50", [&](ProfitLineDetails& dialog) {
            // The list is filled while the search shows, so it is read after the click. Each click
            // opens a new search and needs its own preparation; the first two only collect and the
            // third picks.
            QStringList* offered = collectSearch(c.column);
            dialog.B_Add()->click();
            EXPECT_EQ(offered->join(' ').toStdString(), c.rows);
            offered = collectSearch(c.book == TaxBook::Lalur ? "ID" : "Conta");
            dialog.B_Add()->click();
            EXPECT_EQ(offered->join(' ').toStdString(), c.ids);
            pickInSearch(c.column, c.picked);
            dialog.B_Add()->click();
        });
        EXPECT_EQ(links(c.book), c.added);
    }
}

// The dialog opens on the Part B page, where the journal entry box is hidden. Going to the
// accounts page shows the box and makes the window taller, and going back must restore the former
// height exactly, or the window would creep with each change of page.
TEST_F(ProfitLineDetailsTest, TheJournalEntryBoxShowsWithTheAccountsPageAndTheWindowGrowsWithIt)
{
    onLine(TaxBook::Lacs, "60", [&](ProfitLineDetails& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Detalhes Demonstração da Base de Cálculo da CSLL");
        EXPECT_EQ(dialog.PageControl1()->currentWidget(), dialog.TS_ParteB());
        EXPECT_FALSE(dialog.GB_Lancamentos()->isVisible());
        EXPECT_EQ(dialog.PageControl1()->tabText(0), "M355 - Parte B");
        const int reduced = dialog.height();
        dialog.PageControl1()->setCurrentWidget(dialog.TS_Contas());
        EXPECT_TRUE(dialog.GB_Lancamentos()->isVisible());
        EXPECT_EQ(dialog.GB_Lancamentos()->title(), "M362 - Número de Lançamentos");
        EXPECT_GT(dialog.height(), reduced);
        dialog.PageControl1()->setCurrentWidget(dialog.TS_ParteB());
        EXPECT_EQ(dialog.height(), reduced);
    });
}

// Tab leaves the history for the next field, as in every other field: the key is not part of
// the text the ECF reports with the line.
TEST_F(ProfitLineDetailsTest, TabLeavesTheHistoryAndIsNotPartOfIt)
{
    onLine(TaxBook::Lalur, "50", [&](ProfitLineDetails& dialog) {
        ui::DBMemo* history = dialog.DBM_Historico();
        // A widget has the keyboard focus only in the active window. Without this the check that
        // Tab moved the focus away would pass for the wrong reason.
        QApplication::setActiveWindow(&dialog);
        history->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(history, "Brindes de fim de ano");
        QTest::keyClick(history, Qt::Key_Tab);
        EXPECT_EQ(history->toPlainText(), "Brindes de fim de ano");
        EXPECT_FALSE(history->hasFocus());
        // Saves the line, so that the stored text can be checked for a tab character too.
        dialog.B_Grava()->click();
    });
    EXPECT_EQ(scalar("select historico from norva_fis.apuracao_lalur where id_apuracao_lalur = " +
                     std::to_string(lineId(TaxBook::Lalur, "50"))),
              "Brindes de fim de ano");
}

// Writes pictures of the dialogs for people to look at. It checks that each window appears and its
// file can be written, not what the picture shows.
TEST_F(ProfitLineDetailsTest, PicturesOfTheDialogs)
{
    const QString folder = QStringLiteral(SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const auto save = [&](QWidget& widget, const char* name) {
        // Grabbed only after the window system has exposed the window, so that the picture shows a
        // laid out dialog.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    };
    ui::ScopedMessageResponder messages;
    onLine(TaxBook::Lalur, "50", [&](ProfitLineDetails& dialog) {
        addAccount(dialog, "3.1");
        addAccount(dialog, "5.1");
        addPartBEntry(dialog, "PB2", "50", "D");
        save(dialog, "TF_Lalur_DemonstracaoLucro_Detalhes.png");
        dialog.PageControl1()->setCurrentWidget(dialog.TS_Contas());
        save(dialog, "TF_Lalur_DemonstracaoLucro_Detalhes_Contas.png");
        // The entry dialog is opened from the accounts page and photographed while it shows. The
        // steps leave it open, and inModalRun closes it.
        inModalRun([&] { dialog.B_ModM3002T()->click(); },
                   [&](QDialog& entry) { save(entry, "TF_Detalhes_ParteB.png"); });
    });
    // The dispatcher is shared by the whole process. It is changed before the dialog is built and
    // set back at the end, because other tests compare Portuguese texts.
    ui::LanguageDispatcher::instance().setLanguage(ui::LanguageDispatcher::English);
    onLine(TaxBook::Lacs, "60", [&](ProfitLineDetails& dialog) {
        addAccount(dialog, "3.1");
        dialog.PageControl1()->setCurrentWidget(dialog.TS_Contas());
        save(dialog, "TF_Lacs_DemonstracaoLucro_Detalhes_en.png");
    });
    ui::LanguageDispatcher::instance().setLanguage(ui::LanguageDispatcher::Portuguese);
}

} // namespace
