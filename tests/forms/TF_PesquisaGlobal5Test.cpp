/*
 * Runs the search dialog against a real PostgreSQL table of six people and checks the SQL it
 * builds, the rows it finds and the value it hands back. A test passes its steps to run(), which
 * installs them in place of the modal loop and calls Open; the steps then act on the visible
 * dialog through search(), clickTitle() or key presses. Expected results are mostly lists of ids
 * in row order, so they check filter and ordering together. Errors raised in handlers do not reach
 * the test by themselves: they collect in m_errors, which has to be looked at.
 */
#include "forms/TF_PesquisaGlobal5.h"

#include "ModuleTestSupport.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>

using namespace norva;
using forms::TF_PesquisaGlobal5;
using norva::test::ModuleDatabaseTest;

namespace {

//   id  nome           valor    nascimento
//   1   Ana Abcdef     10.50    15/01/1990
//   2   xABCy          200.00   30/06/1985
//   3   zabc           12.00    31/12/2000
//   4   Outro          0.10     null
//   5   Pat O'Brien    1234.56  01/03/1970
//   6   O'BRIEN Ltda   -5.00    09/09/1999
const QString peopleSql = QStringLiteral("select id, nome, valor, nascimento from pesquisa_pessoa");

enum class Letters
{
    Maiusculas,
    Minusculas,
    Identico
};

// Identico leaves the switch and shares the final return, which gives the function a value on each
// path. Without a default label the compiler can warn when an enumerator is added and not handled.
const char* radioName(Letters letters)
{
    switch (letters) {
    case Letters::Maiusculas:
        return "RadioMaiuscula";
    case Letters::Minusculas:
        return "RadioMinuscula";
    case Letters::Identico:
        break;
    }
    return "RadioIdentico";
}

// The lookup dialog over a small list of people, its modal loop replaced by the steps of
// each test (run with the dialog shown), errors of its handlers collected.
class TF_PesquisaGlobal5Test : public ModuleDatabaseTest
{
protected:
    using Steps = std::function<void(TF_PesquisaGlobal5& dialog)>;

    // The table is made once for the suite and the tests just select from it, so the expected ids
    // do not depend on the order in which tests run.
    static void SetUpTestSuite()
    {
        ModuleDatabaseTest::SetUpTestSuite();
        // The rows are chosen for their edge cases: "abc" in three spellings (Abcdef, ABC, abc),
        // two names with an apostrophe, a missing date, a negative value and one below 1. Changing
        // a row shifts the expected ids in many tests.
        conn().exec("create table pesquisa_pessoa (id integer primary key, nome varchar(40),"
                    " valor numeric(12,2), nascimento date);"
                    "insert into pesquisa_pessoa values"
                    " (1, 'Ana Abcdef', 10.50, date '1990-01-15'),"
                    " (2, 'xABCy', 200.00, date '1985-06-30'),"
                    " (3, 'zabc', 12.00, date '2000-12-31'),"
                    " (4, 'Outro', 0.10, null),"
                    " (5, 'Pat O''Brien', 1234.56, date '1970-03-01'),"
                    " (6, 'O''BRIEN Ltda', -5.00, date '1999-09-09')");
    }

    TF_PesquisaGlobal5Test()
    {
        // The handler captures this fixture, and setErrorHandler returns the one it replaces,
        // which is kept for the destructor.
        m_previousHandler =
            ui::setErrorHandler([this](std::exception_ptr error) { m_errors.push_back(error); });
    }
    // Puts the earlier handler back while m_errors still exists; otherwise a later error would be
    // pushed into a destroyed fixture.
    ~TF_PesquisaGlobal5Test() override { ui::setErrorHandler(m_previousHandler); }

    // Opens the dialog and runs `steps` while it is up; returns what Open gave back. The loop
    // ends with the dialog's answer, or Cancel when the steps left it open.
    QVariant run(const Steps& steps, const QString& statement = peopleSql,
                 const QString& orderColumn = QStringLiteral("id"),
                 TF_PesquisaGlobal5::Estilo style = TF_PesquisaGlobal5::PesquisaPalavra,
                 int defaultOperator = TF_PesquisaGlobal5::Contendo, int defaultColumn = 2)
    {
        m_dialog.setModalRunner([&](QDialog& shown) {
            shown.show();
            shown.activateWindow();
            // Focus checks and shortcuts need an active window, so the steps wait until the dialog
            // has become one.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
            steps(m_dialog);
            // A search with a single hit, OK or Cancel may already have closed the dialog, and its
            // answer must then stand. Cancelling is just for steps that left it open.
            if (shown.isVisible())
                m_dialog.B_CancelaClick(); // the user closes it
            return shown.result();
        });
        QVariant result;
        // Result and default columns count from 1: column 1 of peopleSql is id, which is why run()
        // returns ids, and the default column 2 is nome.
        m_dialog.Open(statement, 1, result, orderColumn, style, defaultOperator, defaultColumn);
        return result;
    }

    template <typename T> static T* child(TF_PesquisaGlobal5& dialog, const char* name)
    {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        // The ASSERT macros work only in functions returning void, so a missing child is reported
        // by name with EXPECT.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // What the user does in the search bar: column, letters, operator, text, then "Localizar".
    static void search(TF_PesquisaGlobal5& dialog, const QString& column, Letters letters,
                       int operador, const QString& text)
    {
        // findText gives -1 for a column that is not offered, which would clear the selection, so
        // the name must match an entry exactly, letter case included.
        dialog.columnCombo()->setCurrentIndex(dialog.columnCombo()->findText(column));
        child<QRadioButton>(dialog, radioName(letters))->setChecked(true);
        // Operators count from 1 and combo entries from 0: an operador of 3 selects index 2,
        // "Contendo".
        dialog.operatorCombo()->setCurrentIndex(operador - 1);
        dialog.Word_Search()->setText(text);
        // click() does nothing on a disabled button, and B_Localiza is disabled while there is no
        // text, so the text has to be set before this.
        child<QPushButton>(dialog, "B_Localiza")->click();
    }

    // The ids of the rows the query holds, in their order.
    static std::vector<long long> ids(TF_PesquisaGlobal5& dialog)
    {
        db::Dataset& rows = *dialog.Query();
        // Found by name, so a statement used with this helper must have a result column called id,
        // at whatever position.
        const int id = rows.field("id").index();
        std::vector<long long> out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out.push_back(rows.valueAt(r, id).toInteger());
        return out;
    }

    // The search condition lines of the statement.
    static QStringList conditions(TF_PesquisaGlobal5& dialog)
    {
        QStringList out;
        for (const QString& line : dialog.sqlLines())
            if (line.startsWith(QLatin1String("WHERE ")))
                out << line;
        return out;
    }

    // The point is in the coordinates of the view's viewport, so mouse events must be sent to the
    // viewport and not to the view.
    static QPoint cellCentre(TF_PesquisaGlobal5& dialog, int row, int column)
    {
        QTableView* view = dialog.rowsGrid()->view();
        return view->visualRect(view->model()->index(row, column)).center();
    }

    static void clickTitle(TF_PesquisaGlobal5& dialog, int column)
    {
        QHeaderView* header = dialog.rowsGrid()->view()->horizontalHeader();
        // The section's position already allows for horizontal scrolling. A section starting at
        // 100 and 80 wide is clicked at 140, away from the edges where a drag would resize it.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // The fixture is new for each test, but runs within one test share this dialog, which is what
    // lets a test check what survives from one run to the next.
    TF_PesquisaGlobal5 m_dialog{test::dataBaseComponent()};
    std::vector<std::exception_ptr> m_errors;

private:
    ui::ErrorHandler m_previousHandler;
};

TEST_F(TF_PesquisaGlobal5Test, hasTheComponentsAndTextsOfTheSearchDialog)
{
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Pesquisa "));
    QStringList operators;
    for (int i = 0; i < m_dialog.operatorCombo()->count(); ++i)
        operators << m_dialog.operatorCombo()->itemText(i);
    EXPECT_EQ(operators,
              (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_FALSE(m_dialog.columnCombo()->isEditable());
    EXPECT_FALSE(m_dialog.operatorCombo()->isEditable());

    struct Button
    {
        const char* name;
        QString text;
    };
    for (const Button& b : {Button{"B_OK", "&OK"}, Button{"B_Cancela", "&Cancela"},
                            Button{"B_Localiza", "&Localizar"}, Button{"B_Tabela", "&Tabela"}}) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(child<QPushButton>(m_dialog, b.name)->text(), b.text);
    }
    EXPECT_EQ(child<QPushButton>(m_dialog, "B_Localiza")->toolTip(), "Localiza um registro");
    // No run has taken place yet and the search text is empty, so there is nothing to search for.
    EXPECT_FALSE(child<QPushButton>(m_dialog, "B_Localiza")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(m_dialog, "RadioMaiuscula")->isChecked());
    EXPECT_EQ(child<QRadioButton>(m_dialog, "RadioMaiuscula")->text(), "&Maiúsculas");
    EXPECT_EQ(child<QRadioButton>(m_dialog, "RadioMinuscula")->text(), "Mi&núsculas");
    EXPECT_EQ(child<QRadioButton>(m_dialog, "RadioIdentico")->text(), "&Idêntico");

    struct Item
    {
        const char* name;
        QString text;
        QKeySequence shortcut;
    };
    // OK1 and Localizar1 share the Return key. Which one answers depends on where the focus is, as
    // the test about Enter below checks.
    for (const Item& item : {Item{"Pesquisar1", "&Localizar", QKeySequence(Qt::Key_F3)},
                             Item{"OK1", "OK", QKeySequence(Qt::Key_Return)},
                             Item{"Cancela1", "Cancela", QKeySequence(Qt::Key_Escape)},
                             Item{"Localizar1", "Localizar", QKeySequence(Qt::Key_Return)}}) {
        SCOPED_TRACE(item.name);
        auto* action = child<QAction>(m_dialog, item.name);
        EXPECT_EQ(action->text(), item.text);
        EXPECT_EQ(action->shortcut(), item.shortcut);
    }
    EXPECT_EQ(m_dialog.dialogMenu()->actions().size(), 3);
    // Localizar1 belongs to the search menu by itself, apart from the three actions of the
    // dialog's menu.
    EXPECT_EQ(m_dialog.searchMenu()->actions(),
              QList<QAction*>{child<QAction>(m_dialog, "Localizar1")});
}

TEST_F(TF_PesquisaGlobal5Test, wrapsTheStatementWithTheMarkersAndTheStartingOrder)
{
    run([](TF_PesquisaGlobal5& dialog) {
        // The caller's statement becomes a subquery, so search and ordering work on its result
        // columns whatever it contains. The two marker comments show where the condition and the
        // ordering belong.
        EXPECT_EQ(dialog.sqlLines(), (QStringList{"SELECT * FROM (", peopleSql, ") AS PESQUISA",
                                                  "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                  "ORDER BY \"id\""}));
        EXPECT_EQ(ids(dialog), (std::vector<long long>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(dialog.tag(), TF_PesquisaGlobal5::PesquisaPalavra);
    });
}

TEST_F(TF_PesquisaGlobal5Test, anOrderColumnNamedInAnotherCaseOrdersByTheResultsColumn)
{
    // The name is given as "  NOME " and must come out as "nome". A quoted name is case-sensitive
    // in PostgreSQL, so quoting it as given would name a column that does not exist.
    run(
        [](TF_PesquisaGlobal5& dialog) {
            EXPECT_EQ(dialog.sqlLines().last(), "ORDER BY \"nome\"");
            EXPECT_EQ(ids(dialog), (std::vector<long long>{1, 6, 4, 5, 2, 3}));
        },
        peopleSql, QStringLiteral("  NOME "));
}

TEST_F(TF_PesquisaGlobal5Test, contendoInCapitalsFindsTheNamesHoldingTheTextInAnyCase)
{
    run([](TF_PesquisaGlobal5& dialog) {
        search(dialog, "nome", Letters::Maiusculas, TF_PesquisaGlobal5::Contendo, "abc");
        // Both sides are put in capitals: "abc" is bound as %ABC% and compared with ANA ABCDEF,
        // XABCY and ZABC, which gives ids 1, 2 and 3.
        EXPECT_EQ(conditions(dialog), QStringList{"WHERE Upper(\"nome\") LIKE :VALOR_PESQUISA"});
        EXPECT_EQ(dialog.Query()->param("VALOR_PESQUISA"), db::Value("%ABC%"));
        EXPECT_EQ(ids(dialog), (std::vector<long long>{1, 2, 3}));
        EXPECT_EQ(dialog.rowsGrid()->model().rowCount(), 3);
        // Records count from 0, so after a search the first hit is the current row.
        EXPECT_EQ(dialog.Query()->recNo(), 0);
        // With three hits the user still has to choose, so the dialog stays open; a single hit
        // would have closed it.
        EXPECT_TRUE(dialog.isVisible());
    });
}

TEST_F(TF_PesquisaGlobal5Test, eachOperatorAndLetterOptionFiltersInTheDatabase)
{
    struct Case
    {
        QString column;
        Letters letters;
        int operador;
        QString text;
        std::vector<long long> ids;
    };
    using P = TF_PesquisaGlobal5;
    // Comparison operators use the whole text, not a prefix. Up to "O" finds just Ana, because
    // Outro and O'BRIEN Ltda are longer than "O" and sort after it; for the same reason "pat
    // o'brien" is above "pat". The spaces in " 1 " do not keep it from being read as the number 1.
    const std::vector<Case> cases{
        {"nome", Letters::Minusculas, P::Iniciado, "O", {4, 6}},
        {"nome", Letters::Identico, P::Finalizado, "abc", {3}},
        {"nome", Letters::Identico, P::Contendo, "ABC", {2}},
        {"nome", Letters::Identico, P::MenorIgual, "O", {1}},
        {"nome", Letters::Minusculas, P::Maior, "pat", {2, 3, 5}},
        {"id", Letters::Identico, P::MaiorIgual, "5", {5, 6}},
        {"id", Letters::Identico, P::Diferente, " 1 ", {2, 3, 4, 5, 6}},
        {"valor", Letters::Identico, P::Menor, "1", {4, 6}},
        {"nascimento", Letters::Identico, P::Igual, "31/12/2000", {3}},
        // Numbers and dates searched by letters are read as the grid's text of them.
        {"valor", Letters::Maiusculas, P::Contendo, "12", {3, 5}},
        {"id", Letters::Identico, P::Iniciado, "6", {6}},
        {"nascimento", Letters::Minusculas, P::Finalizado, "/09/1999", {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.toStdString() + " " + std::to_string(c.operador) + " " +
                     c.text.toStdString());
        run([&](TF_PesquisaGlobal5& dialog) {
            search(dialog, c.column, c.letters, c.operador, c.text);
            // The ids are read inside the steps because the rows are still there even when a
            // single hit has closed the dialog, while after Open has returned the query is closed.
            EXPECT_EQ(ids(dialog), c.ids);
        });
        // A failing handler would not throw out of run(), so the collected errors are checked
        // after each case.
        EXPECT_TRUE(m_errors.empty());
    }
}

TEST_F(TF_PesquisaGlobal5Test, datesAndNumbersAreSearchedAsTheGridShowsThem)
{
    struct Case
    {
        QString statement;
        QString column;
        Letters letters;
        int operador;
        QString text;
        QString shown; // the grid's text of the first row found
        std::vector<long long> ids;
    };
    using P = TF_PesquisaGlobal5;
    // Adding a time to a date gives a timestamp, so this column is shown with hours and minutes.
    // The missing date stays null and matches no search.
    const QString moments = "select id, nascimento + time '10:30' as momento from pesquisa_pessoa";
    // The column's scale must not leak into the match. Ending in "0" finds only 200, while the
    // stored two-decimal form would also match 10.50, 12.00, 0.10 and -5.00. The decimal sign is
    // the comma, so ",5" finds 10,5 and 1234,56.
    const std::vector<Case> cases{
        {peopleSql,
         "nascimento",
         Letters::Maiusculas,
         P::Contendo,
         "/19",
         "15/01/1990",
         {1, 2, 5, 6}},
        {peopleSql, "nascimento", Letters::Identico, P::Iniciado, "3", "30/06/1985", {2, 3}},
        {peopleSql, "nascimento", Letters::Minusculas, P::Igual, "31/12/2000", "31/12/2000", {3}},
        {moments, "momento", Letters::Maiusculas, P::Iniciado, "3", "30/06/1985 10:30", {2, 3}},
        {moments, "momento", Letters::Identico, P::Contendo, "/1999 10:3", "09/09/1999 10:30", {6}},
        {peopleSql, "valor", Letters::Maiusculas, P::Contendo, ",5", "10,5", {1, 5}},
        {peopleSql, "valor", Letters::Identico, P::Finalizado, "0", "200", {2}},
        {peopleSql, "valor", Letters::Minusculas, P::Iniciado, "-", "-5", {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.toStdString() + " " + c.text.toStdString());
        run(
            [&](TF_PesquisaGlobal5& dialog) {
                search(dialog, c.column, c.letters, c.operador, c.text);
                EXPECT_EQ(ids(dialog), c.ids);
                const ui::DatasetTableModel& model = dialog.rowsGrid()->model();
                // Checks the grid's own text as well, so that search and display cannot drift
                // apart unnoticed.
                EXPECT_EQ(model.text(0, model.columnIndex(c.column)), c.shown);
            },
            c.statement);
        EXPECT_TRUE(m_errors.empty());
    }
}

TEST_F(TF_PesquisaGlobal5Test, aNumberTheGridFormatsIsSearchedInThatFormat)
{
    // The hook is set before the run, because it is applied to the grid of the run that follows.
    m_dialog.setDisplayHook([](ui::DatasetGrid& grid) {
        // This is a copy of the grid's columns, so the new format takes effect only through
        // setColumns.
        std::vector<ui::GridColumn> columns = grid.model().columns();
        columns[static_cast<size_t>(grid.columnIndex("valor"))].format = ",0.00";
        grid.setColumns(columns);
    });
    run([](TF_PesquisaGlobal5& dialog) {
        // With two decimals the grid shows 200,00, 12,00 and -5,00, hence ids 2, 3 and 6; without
        // the format none of these has a comma. The three hits also keep the dialog open for the
        // second search.
        search(dialog, "valor", Letters::Maiusculas, TF_PesquisaGlobal5::Contendo, ",00");
        EXPECT_EQ(ids(dialog), (std::vector<long long>{2, 3, 6}));
        // The thousands point is part of the text searched: 1234.56 is shown as 1.234,56 and so
        // begins with "1.2".
        search(dialog, "valor", Letters::Identico, TF_PesquisaGlobal5::Iniciado, "1.2");
        EXPECT_EQ(ids(dialog), (std::vector<long long>{5}));
    });
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(TF_PesquisaGlobal5Test, aSearchFindingOneRowReturnsItAtOnce)
{
    const QVariant result = run([](TF_PesquisaGlobal5& dialog) {
        search(dialog, "nome", Letters::Maiusculas, TF_PesquisaGlobal5::Iniciado, "out");
        // Only Outro begins with OUT, so the dialog has closed before the steps end and run() does
        // not cancel it. The result is its id, 4.
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(result, QVariant(4));
}

TEST_F(TF_PesquisaGlobal5Test, aTextWithAnApostropheIsBoundAndFound)
{
    run([](TF_PesquisaGlobal5& dialog) {
        search(dialog, "nome", Letters::Maiusculas, TF_PesquisaGlobal5::Contendo, "O'BRIEN");
        EXPECT_EQ(ids(dialog), (std::vector<long long>{5, 6}));
        // The text travels as a bound parameter and does not appear in the statement, so its
        // apostrophe needs no escaping.
        EXPECT_FALSE(dialog.sqlLines().join('\n').contains("BRIEN"));
    });
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(TF_PesquisaGlobal5Test, theStatementsOwnParametersAreBoundForEveryReadingOfTheRun)
{
    // Uses its own runner and not run(), because this Open takes the statement's parameters and
    // returns the value directly.
    m_dialog.setModalRunner([](QDialog& shown) {
        auto& dialog = static_cast<TF_PesquisaGlobal5&>(shown);
        // A minimo of 100 leaves 200.00 and 1234.56. The search reads the statement again, so
        // minimo must still be bound beside the search text; O'BRIEN Ltda also matches "brien" but
        // stays out with its -5.00.
        EXPECT_EQ(ids(dialog), (std::vector<long long>{2, 5}));
        search(dialog, "nome", Letters::Maiusculas, TF_PesquisaGlobal5::Contendo, "brien");
        EXPECT_EQ(ids(dialog), (std::vector<long long>{5}));
        return int(QDialog::Accepted);
    });
    const QVariant picked = m_dialog.Open(QStringLiteral("select id, nome from pesquisa_pessoa"
                                                         " where valor >= :minimo order by id"),
                                          {{"minimo", db::Value(100)}}, 1, QStringLiteral("id"));
    EXPECT_EQ(picked, QVariant(5));
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(TF_PesquisaGlobal5Test, searchingAgainReplacesTheFirstCondition)
{
    run([](TF_PesquisaGlobal5& dialog) {
        search(dialog, "nome", Letters::Maiusculas, TF_PesquisaGlobal5::Contendo, "abc");
        search(dialog, "nome", Letters::Maiusculas, TF_PesquisaGlobal5::Contendo, "brien");
        // No name holds both "abc" and "brien", so adding the second condition to the first would
        // find nothing. Ids 5 and 6 show that it was replaced.
        EXPECT_EQ(conditions(dialog).size(), 1);
        EXPECT_EQ(dialog.sqlLines().filter("/* Clausula WHERE */").size(), 1);
        EXPECT_EQ(ids(dialog), (std::vector<long long>{5, 6}));
    });
}

TEST_F(TF_PesquisaGlobal5Test, aTitleClickOrdersInTheDatabaseAndKeepsTheSearch)
{
    run([this](TF_PesquisaGlobal5& dialog) {
        search(dialog, "nome", Letters::Maiusculas, TF_PesquisaGlobal5::Contendo, "a");
        EXPECT_EQ(ids(dialog), (std::vector<long long>{1, 2, 3, 5, 6}));
        clickTitle(dialog, dialog.rowsGrid()->columnIndex("nome"));
        EXPECT_TRUE(m_errors.empty());
        // Ordered by name: Ana, O'BRIEN, Pat, xABCy, zabc. Outro has no "a" and stays filtered
        // out, which shows that the title click kept the condition.
        EXPECT_EQ(ids(dialog), (std::vector<long long>{1, 6, 5, 2, 3}));
        clickTitle(dialog, dialog.rowsGrid()->columnIndex("valor"));
        EXPECT_EQ(ids(dialog), (std::vector<long long>{6, 1, 3, 2, 5}));
        EXPECT_EQ(dialog.sqlLines().filter("ORDER BY \"").size(), 1);
        EXPECT_EQ(dialog.sqlLines().last(), "ORDER BY \"valor\"");
        EXPECT_EQ(conditions(dialog), QStringList{"WHERE Upper(\"nome\") LIKE :VALOR_PESQUISA"});
        // The rows come in the database's order, not reordered by the grid.
        EXPECT_EQ(dialog.rowsGrid()->sortColumn(), -1);

        // A new search keeps the ordering.
        search(dialog, "nome", Letters::Maiusculas, TF_PesquisaGlobal5::Contendo, "brien");
        // By valor, -5.00 comes before 1234.56. The starting order by id would have given 5 and
        // then 6.
        EXPECT_EQ(ids(dialog), (std::vector<long long>{6, 5}));
    });
}

TEST_F(TF_PesquisaGlobal5Test, aRowIdColumnIsNeitherShownNorOfferedForTheSearch)
{
    struct Case
    {
        QString statement;
        int rowIdColumn;
        int defaultColumn;
        QString chosen;
    };
    const QString first = "select ctid::text as \"RowId\", id, nome from pesquisa_pessoa";
    const QString middle = "select id, ctid::text as rowid, nome from pesquisa_pessoa";
    // The default column counts from 1 over the statement's columns, hidden one included. When it
    // falls on the row id, the next column is taken: in the second statement 2 is rowid, so nome
    // is chosen, and 3 is nome as well. The row id is recognised in either spelling, RowId or
    // rowid.
    for (const Case& c :
         {Case{first, 0, 1, "id"}, Case{first, 0, 2, "id"}, Case{first, 0, 3, "nome"},
          Case{middle, 1, 1, "id"}, Case{middle, 1, 2, "nome"}, Case{middle, 1, 3, "nome"}}) {
        SCOPED_TRACE(c.statement.toStdString() + " " + std::to_string(c.defaultColumn));
        run(
            [&](TF_PesquisaGlobal5& dialog) {
                QStringList offered;
                for (int i = 0; i < dialog.columnCombo()->count(); ++i)
                    offered << dialog.columnCombo()->itemText(i);
                EXPECT_EQ(offered, (QStringList{"id", "nome"}));
                EXPECT_EQ(dialog.columnCombo()->currentText(), c.chosen);
                ui::DatasetGrid& grid = *dialog.rowsGrid();
                // Grid columns keep the numbering of the statement, with the row id hidden in its
                // place, while the combo leaves it out, so the two indexes can differ.
                for (int column = 0; column < 3; ++column)
                    EXPECT_EQ(grid.isColumnVisible(column), column != c.rowIdColumn) << column;
                // Still hidden after the rows are read again.
                search(dialog, "nome", Letters::Maiusculas, TF_PesquisaGlobal5::Contendo, "a");
                EXPECT_FALSE(grid.isColumnVisible(c.rowIdColumn));
            },
            c.statement, "id", TF_PesquisaGlobal5::PesquisaPalavra, TF_PesquisaGlobal5::Contendo,
            c.defaultColumn);
    }
}

TEST_F(TF_PesquisaGlobal5Test, cancellingReturnsNull)
{
    const std::vector<std::pair<const char*, std::function<void(TF_PesquisaGlobal5&)>>> ways{
        {"B_Cancela",
         [](TF_PesquisaGlobal5& dialog) { child<QPushButton>(dialog, "B_Cancela")->click(); }},
        {"Esc", [](TF_PesquisaGlobal5& dialog) {
             // Escape is sent to the grid and not to the button, so it must work from where the
             // focus is while browsing.
             QTest::keyClick(dialog.rowsGrid()->view(), Qt::Key_Escape);
         }}};
    for (const auto& [way, cancel] : ways) {
        SCOPED_TRACE(way);
        const QVariant result = run([&](TF_PesquisaGlobal5& dialog) {
            // Moves off the first row, so that an empty result shows that cancelling discards a
            // chosen row.
            dialog.Query()->moveTo(2);
            cancel(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_FALSE(result.isValid());
        EXPECT_TRUE(result.isNull());
    }
}

TEST_F(TF_PesquisaGlobal5Test, okReturnsTheResultColumnOfTheCurrentRow)
{
    const QVariant result = run([](TF_PesquisaGlobal5& dialog) {
        // Rows count from 0, so this is the fifth row, id 5.
        dialog.Query()->moveTo(4);
        child<QPushButton>(dialog, "B_OK")->click();
    });
    EXPECT_EQ(result, QVariant(5));
    EXPECT_FALSE(m_dialog.Query()->isActive()); // closed between runs
}

TEST_F(TF_PesquisaGlobal5Test, aDoubleClickOnARowAcceptsIt)
{
    const QVariant result = run([](TF_PesquisaGlobal5& dialog) {
        QWidget* viewport = dialog.rowsGrid()->view()->viewport();
        // Row 2 counts from 0 and holds id 3. Column 1 is nome, not the result column, and the id
        // must still come back. The plain click precedes the double click, as it does with a real
        // mouse.
        const QPoint at = cellCentre(dialog, 2, 1);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    });
    EXPECT_EQ(result, QVariant(3));
}

TEST_F(TF_PesquisaGlobal5Test, enterInTheSearchTextSearchesAndEnterInTheGridAccepts)
{
    const QVariant result = run([](TF_PesquisaGlobal5& dialog) {
        EXPECT_EQ(QApplication::focusWidget(), dialog.Word_Search());
        QTest::keyClicks(dialog.Word_Search(), "brien");
        EXPECT_TRUE(child<QPushButton>(dialog, "B_Localiza")->isEnabled());
        // Return must search here and not accept the current row, so the dialog is still open
        // afterwards.
        QTest::keyClick(dialog.Word_Search(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ids(dialog), (std::vector<long long>{5, 6}));
        // The focus moves to the rows found, which is what lets the next Down and Return go to the
        // grid: Down goes from id 5 to id 6 and Return accepts that row.
        EXPECT_EQ(QApplication::focusWidget(), dialog.rowsGrid()->view());
        QTest::keyClick(dialog.rowsGrid()->view(), Qt::Key_Down);
        QTest::keyClick(dialog.rowsGrid()->view(), Qt::Key_Return);
    });
    EXPECT_EQ(result, QVariant(6));
}

TEST_F(TF_PesquisaGlobal5Test, f3Searches)
{
    run([](TF_PesquisaGlobal5& dialog) {
        // Fills the search bar by hand, because search() would press the button and leave F3
        // nothing to prove. The key goes to the grid, so it must work outside the text field too.
        dialog.Word_Search()->setText("zab");
        dialog.columnCombo()->setCurrentIndex(dialog.columnCombo()->findText("nome"));
        dialog.operatorCombo()->setCurrentIndex(TF_PesquisaGlobal5::Iniciado - 1);
        child<QRadioButton>(dialog, "RadioMinuscula")->setChecked(true);
        QTest::keyClick(dialog.rowsGrid()->view(), Qt::Key_F3);
        EXPECT_FALSE(dialog.isVisible()); // one row: accepted
    });
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(TF_PesquisaGlobal5Test, aValueThatDoesNotFitTheColumnReportsTheDatabaseErrorAndStaysOpen)
{
    run([this](TF_PesquisaGlobal5& dialog) {
        search(dialog, "id", Letters::Identico, TF_PesquisaGlobal5::Igual, "abc");
        // Ends just the steps when it fails; run() then still closes the dialog.
        ASSERT_EQ(m_errors.size(), 1u);
        try {
            // The handler keeps an exception_ptr, and rethrowing it is the way to get back its
            // type and SQL state. 22P02 is PostgreSQL's code for text that cannot be read as the
            // column's type.
            std::rethrow_exception(m_errors.front());
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.sqlState(), "22P02") << e.what();
        } catch (...) {
            ADD_FAILURE() << "not the database's error";
        }
        EXPECT_TRUE(dialog.isVisible());
        // The rows shown before stay, and the next search works.
        EXPECT_EQ(ids(dialog), (std::vector<long long>{1, 2, 3, 4, 5, 6}));
        // The refused condition must not linger in the statement: both this search and the title
        // click after it build on the lines left by the failure.
        search(dialog, "id", Letters::Identico, TF_PesquisaGlobal5::Maior, "4");
        EXPECT_EQ(ids(dialog), (std::vector<long long>{5, 6}));
        clickTitle(dialog, dialog.rowsGrid()->columnIndex("nome"));
        EXPECT_EQ(ids(dialog), (std::vector<long long>{6, 5}));
    });
}

TEST_F(TF_PesquisaGlobal5Test, aStatementTheDatabaseRefusesThrowsBeforeTheDialogShows)
{
    bool shown = false;
    // The runner stands for showing the dialog, so its flag tells whether Open got that far before
    // the database refused the statement.
    m_dialog.setModalRunner([&](QDialog&) {
        shown = true;
        return int(QDialog::Accepted);
    });
    EXPECT_THROW(m_dialog.Open("select nada from pesquisa_nenhuma", 1), db::DatabaseError);
    EXPECT_FALSE(shown);
}

TEST_F(TF_PesquisaGlobal5Test, thePlainListHasNoSearchBar)
{
    run(
        [](TF_PesquisaGlobal5& dialog) {
            EXPECT_FALSE(dialog.findChild<QWidget*>("Panel1")->isVisible());
            EXPECT_FALSE(child<QPushButton>(dialog, "B_Localiza")->isVisible());
            // The action has to be disabled as well as the bar hidden, since its F3 shortcut is
            // not tied to the button.
            EXPECT_FALSE(child<QAction>(dialog, "Pesquisar1")->isEnabled());
            EXPECT_EQ(dialog.tag(), TF_PesquisaGlobal5::Lista);
            EXPECT_EQ(QApplication::focusWidget(), dialog.rowsGrid()->view());
        },
        peopleSql, "id", TF_PesquisaGlobal5::Lista);
    // The same dialog is opened again in the search style, which must undo what the plain list hid
    // and disabled.
    run([](TF_PesquisaGlobal5& dialog) {
        EXPECT_TRUE(dialog.findChild<QWidget*>("Panel1")->isVisible());
        EXPECT_TRUE(child<QAction>(dialog, "Pesquisar1")->isEnabled());
        EXPECT_EQ(dialog.tag(), TF_PesquisaGlobal5::PesquisaPalavra);
    });
}

TEST_F(TF_PesquisaGlobal5Test, eachRunResetsTheSearchBarAndKeepsTheLettersAndTheText)
{
    run(
        [](TF_PesquisaGlobal5& dialog) {
            EXPECT_EQ(dialog.columnCombo()->currentText(), "valor");
            EXPECT_EQ(dialog.operatorCombo()->currentText(), "Iniciado");
            // No name equals "xyz", so the dialog stays open without rows and run() cancels it,
            // leaving a condition, letters and a text behind for the next run.
            search(dialog, "nome", Letters::Minusculas, TF_PesquisaGlobal5::Igual, "xyz");
        },
        peopleSql, "id", TF_PesquisaGlobal5::PesquisaPalavra, TF_PesquisaGlobal5::Iniciado, 3);
    // Column and operator come from this run's own arguments, nome and Contendo, while letters and
    // text are kept. The text is selected, so typing replaces it, and it is not applied: the
    // condition is gone and the six rows are back.
    run([](TF_PesquisaGlobal5& dialog) {
        EXPECT_EQ(dialog.columnCombo()->currentText(), "nome");
        EXPECT_EQ(dialog.operatorCombo()->currentText(), "Contendo");
        EXPECT_TRUE(child<QRadioButton>(dialog, "RadioMinuscula")->isChecked());
        EXPECT_EQ(dialog.Word_Search()->text(), "xyz");
        EXPECT_EQ(dialog.Word_Search()->selectedText(), "xyz");
        EXPECT_TRUE(child<QPushButton>(dialog, "B_Localiza")->isEnabled());
        EXPECT_TRUE(conditions(dialog).isEmpty());
        EXPECT_EQ(ids(dialog).size(), 6u);
    });
}

TEST_F(TF_PesquisaGlobal5Test, theDisplayHookDressesTheGridOfARun)
{
    m_dialog.setDisplayHook([](ui::DatasetGrid& grid) {
        std::vector<ui::GridColumn> columns = grid.model().columns();
        columns[static_cast<size_t>(grid.columnIndex("valor"))].format = ",0.00";
        grid.setColumns(columns);
    });
    run([](TF_PesquisaGlobal5& dialog) {
        const ui::DatasetTableModel& model = dialog.rowsGrid()->model();
        // Row 4 counts from 0 and holds 1234.56, which ",0.00" shows with a point for thousands
        // and a comma for decimals.
        EXPECT_EQ(model.text(4, model.columnIndex("valor")), "1.234,56");
    });
}

TEST_F(TF_PesquisaGlobal5Test, readsInTheComponentsSessionOfTheRunOrInTheSessionItIsGiven)
{
    // A component without a session when the dialog is made, as at the library's start-up.
    db::Database component("Pesquisa_Inicio");
    TF_PesquisaGlobal5 libraryWide(component);
    TF_PesquisaGlobal5 screensOwn(conn());
    // The session arrives after both dialogs were made, so the first one must ask the component
    // for it when opening; one taken in the constructor would be missing. The second was given its
    // session directly.
    component.adoptHandle(conn().handle());
    for (TF_PesquisaGlobal5* dialog : {&libraryWide, &screensOwn}) {
        dialog->setModalRunner([](QDialog&) { return int(QDialog::Accepted); });
        // Column 2 of the current row is asked for here, so the first person's name comes back and
        // not an id.
        EXPECT_EQ(dialog->Open(peopleSql, 2, QStringLiteral("id")), QStringLiteral("Ana Abcdef"));
    }
}

TEST_F(TF_PesquisaGlobal5Test, theLibraryWideDialogIsForgottenWhenItGoes)
{
    {
        // The inner block ends the dialog's life, and nothing in the test clears the pointer. The
        // dialog must do so when it is destroyed, or later callers would be handed a dangling one.
        TF_PesquisaGlobal5 library(test::dataBaseComponent());
        forms::setF_PesquisaGlobal5(&library);
        EXPECT_EQ(forms::F_PesquisaGlobal5(), &library);
    }
    EXPECT_EQ(forms::F_PesquisaGlobal5(), nullptr);
}

} // namespace
