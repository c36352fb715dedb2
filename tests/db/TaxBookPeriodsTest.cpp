/*
 * Tests the stored routines that create, delete and copy the periods of three tax books, lalur,
 * lacs and l210. A Book value supplies the names that differ, so one test body can build its SQL
 * for several books. The fixture seeds a shared catalogue once; each test then inserts closings of
 * its own and looks only at their ids, because rows stay in the database after a test. The usual
 * path is closing, createPeriods, optional supports on a line, the routine under test, and then a
 * comparison of text built by the database. Everything goes through one shared connection.
 */
#include "TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using norva::db::Connection;
using norva::db::DatabaseError;
using norva::db::Param;
using norva::test::TestDatabase;

namespace {

// The names that differ between the books; the rest follows apuracao_<name>.
struct Book
{
    // Also becomes part of the sequence names in addSupports, and tests compare it to choose the
    // tax letter or the expected codes.
    std::string name;
    // These three hold only the end of a routine's name; call() puts the schema and package prefix
    // in front. The books do not spell them alike, so they cannot be derived from name.
    std::string insertProc;
    std::string deleteProc;
    std::string copyProc;
    std::string partBColumn; // empty: the book has no supports

    // For lalur, table() gives norva_fis.apuracao_lalur and table("_contas") gives
    // norva_fis.apuracao_lalur_contas.
    std::string table(const std::string& suffix = "") const
    {
        return "norva_fis.apuracao_" + name + suffix;
    }
    // Takes the same suffix as table(), so key("_contas") is the id column of table("_contas"),
    // and key() is the column by which the support tables point at their line.
    std::string key(const std::string& suffix = "") const { return "id_apuracao_" + name + suffix; }
    // The book's table and its catalogue both carry this column, which is what lets the queries
    // join them with using.
    std::string lineKey() const { return "id_tipo_lancamento_" + name; }
    std::string catalogue() const { return "norva_fis.tipo_lancamento_" + name; }
};

// LALUR and LACS name the Part B column differently, yet both columns point to
// apuracao_lalur_contas_parteb.
const Book kLalur{"lalur", "insereperiodoslalur", "apagaperiodoslalur", "copiaperiodolalur",
                  "id_apuracao_lalur_c_parteb"};
const Book kLacs{"lacs", "insereperiodoslacs", "apagaperiodoslacs", "copiaperiodolacs",
                 "id_apuracao_lacs_contas_parteb"};
// With no Part B column, lineContent would build broken SQL for this book, so tests that use
// supports loop over the other two only.
const Book kL210{"l210", "insere_periodos_l210", "apaga_periodos_l210", "copia_periodos_l210", ""};

// Fixed ids shared by the seed and the tests. The company's id also tells whether the seed has
// already been laid down.
constexpr int kCompany = 7100;
constexpr int kAccount = 710001;
const std::string kEntryA = "7100001";
const std::string kEntryB = "7100002";

// One connection for all helpers, so a transaction opened on db() also covers what exec, scalar
// and call do meanwhile.
Connection& db()
{
    return TestDatabase::instance().conn();
}

norva::db::Result exec(const std::string& sql, const std::vector<Param>& params = {})
{
    return db().exec(sql, params);
}

// Returns the first column of the first row as text, so the query has to yield a row. Ids come
// back in the same form in which they are later passed as parameters.
std::string scalar(const std::string& sql, const std::vector<Param>& params = {})
{
    return exec(sql, params).text(0, 0);
}

void call(const std::string& proc, const std::vector<Param>& params)
{
    std::string sql = "call norva_fis.pkg_apuracao_contabil_" + proc + "(";
    // Numbers the placeholders from 1 and puts a comma before all but the first: three parameters
    // give ($1, $2, $3).
    for (size_t i = 0; i < params.size(); ++i)
        sql += (i ? ", $" : "$") + std::to_string(i + 1);
    exec(sql + ")", params);
}

// A small catalogue per book: a label, an editable line and a total, with the codes the totals
// address, plus the company, one ledger account and two journal entries for the supports.
class TaxBookPeriods : public ::testing::Test
{
protected:
    // GoogleTest runs this once, before the first test of the suite. The data outlives the run, so
    // the company row stands for the whole seed: if it is there, nothing below is inserted again.
    // An addition to the seed therefore reaches only a database that lacks the company.
    static void SetUpTestSuite()
    {
        if (scalar("select count(*) from norva_fis.empresa where codigo_empresa = $1",
                   {std::to_string(kCompany)}) != "0")
            return;
        exec(
            "insert into norva_fis.empresa (codigo_empresa, razao_social) values ($1, 'Livros SA')",
            {std::to_string(kCompany)});
        exec("insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, "
             "classificacao, conta, descricao, grupo_contas) values ($1, $2, '3.01', 1, 'Receita', "
             "4)",
             {std::to_string(kAccount), std::to_string(kCompany)});
        exec("insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, "
             "data) "
             "values ($1, $3, '2021-02-10'), ($2, $3, '2021-05-10')",
             {kEntryA, kEntryB, std::to_string(kCompany)});
        // Four lines per book, with ids 1 to 4. The expected ":4" per period and 16 rows per
        // quarterly closing rest on this, so another line here changes those figures in many
        // tests.
        for (const Book* b : {&kLalur, &kLacs}) {
            exec("insert into " + b->catalogue() +
                 " values "
                 "(1, '1', 'LUCRO LÍQUIDO', 'R', 'R'), (2, '2', 'Lucro antes do IRPJ', 'CA', 'L'), "
                 "(3, '92.01', 'Outras adições', 'E', 'A'), (4, '93', 'Total das adições', 'CNA', "
                 "'A')");
        }
        // This catalogue has one column fewer than the other two, hence its own insert. Its ids 1
        // to 4 are also the factors in the l210 copy test.
        exec("insert into norva_fis.tipo_lancamento_l210 values (1, '1', 'CUSTOS', 'R'), "
             "(2, '2', 'Matéria-prima', 'E'), (3, '30', 'Estoque final', 'E'), "
             "(4, '31', 'Custo', 'CNA')");
        // The row with id 1 is the one partBAccount refers to by a literal.
        exec("insert into norva_fis.apuracao_lalur_tabela_rfb (id_apuracao_lalur_tabela_rfb, "
             "codigo_tabela_rfb, descricao, tributo, data_inicio_vigencia) "
             "values (1, '1.01', 'Prejuízos fiscais', 'A', '2014-01-01')");
    }

    // A closing of the company; forma 'A' yearly, 'T' quarterly.
    static std::string closing(const std::string& forma, const std::string& start,
                               const std::string& end)
    {
        // Inserts a new closing on each call, even for dates already used, and returns its
        // generated id. That is how a test gets two closings that differ in nothing but the id.
        return scalar("insert into norva_fis.apuracao_contabil (codigo_empresa, data_inicial, "
                      "data_final, ecf_forma_apuracao) values ($1, $2, $3, $4) "
                      "returning id_apuracao_contabil",
                      {std::to_string(kCompany), start, end, forma});
    }

    static void createPeriods(const Book& b, const std::string& closingId, const std::string& tipo,
                              const std::string& start)
    {
        // The form flag is not derived from the closing: callers pass "0" with a yearly closing
        // and "1" with a quarterly one.
        call(b.insertProc, {closingId, tipo, start});
    }

    // Rows of a closing per period, "start..end:rows" in date order.
    static std::string periods(const Book& b, const std::string& closingId)
    {
        // Sorting the text puts the periods in date order because the dates are written year
        // first. The coalesce turns a closing without rows into "", which the deletion tests
        // expect.
        return scalar(
            "select coalesce(string_agg(p, ' ' order by p), '') from (select data_inicial "
            "|| '..' || data_final || ':' || count(*) p from " +
                b.table() + " where id_apuracao_contabil = $1 group by data_inicial, data_final) x",
            {closingId});
    }

    static std::string lineRow(const Book& b, const std::string& closingId,
                               const std::string& start, const std::string& code)
    {
        // Finds the line by its period's exact first day and its catalogue code, so the periods
        // must have been created. A date inside the quarter, such as 2021-04-15, would match
        // nothing.
        return scalar("select a." + b.key() + " from " + b.table() + " a join " + b.catalogue() +
                          " t using (" + b.lineKey() +
                          ") where a.id_apuracao_contabil = $1 "
                          "and a.data_inicial = $2 and t.codigo_lancamento = $3",
                      {closingId, start, code});
    }

    static std::string partBAccount(const std::string& closingId, const std::string& code,
                                    const std::string& tributo)
    {
        // Opens with a balance of 1000, type 'D' and a description made from the code. The copy
        // test compares these values to see that a newly created account took over its source's
        // data.
        return scalar("insert into norva_fis.apuracao_lalur_contas_parteb (id_lalur_contas_parteb, "
                      "id_apuracao_contabil, codigo_conta, descricao, data_criacao, "
                      "id_apuracao_lalur_tabela_rfb, saldo_inicial, tipo, tipo_tributo) values "
                      "(nextval('norva_fis.sq_apuracao_lalur_contas'), $1, $2, $4, "
                      "'2021-01-01', 1, 1000, 'D', $3) returning id_lalur_contas_parteb",
                      {closingId, code, tributo, "CONTA " + code});
    }

    // Gives a line one account link with both journal entries and one Part B entry.
    static void addSupports(const Book& b, const std::string& row, const std::string& partB,
                            const std::string& amount)
    {
        exec("insert into " + b.table("_contas") + " values (nextval('norva_fis.sq_apuracao_" +
                 b.name + "_contas'), $1, $2, $3, 'D')",
             {row, std::to_string(kAccount), amount});
        // Pairs the line's account links with the two journal entries: one link gives two rows.
        // The select takes whatever links the line has, so a second call for the same line would
        // attach the entries to the first link again.
        exec("insert into " + b.table("_lancamentos") + " select nextval('norva_fis.sq_apuracao_" +
                 b.name + "_lancamentos'), c." + b.key("_contas") + ", e from " +
                 b.table("_contas") +
                 " c cross join (values ($2::bigint), ($3::bigint)) v(e) where c." + b.key() +
                 " = $1",
             {row, kEntryA, kEntryB});
        // The Part B entry hangs on the line itself, not on the account link, so deletion and
        // copying have to reach it by a separate path.
        exec("insert into " + b.table("_lanc_parteb") + " values (nextval('norva_fis.sq_apuracao_" +
                 b.name + "_lanc_parteb'), $1, $2, $3, 'C')",
             {row, partB, amount});
    }

    // What a line holds: value, history, account links with their entries, Part B entries by
    // account code and tax.
    static std::string lineContent(const Book& b, const std::string& row)
    {
        // Joins three parts with ' | '. Each is coalesced, because a null in a concatenation would
        // make the whole text null; a line at zero without supports reads "0.00 - |  | ". The
        // lists are ordered so that two texts can be compared directly. Part B accounts appear by
        // code and tax, not by id, so a copy that uses another closing's account still reads the
        // same.
        return scalar(
            "select coalesce(a.valor::text, 'null') || ' ' || coalesce(a.historico, '-') || ' | ' "
            "|| "
            "coalesce((select string_agg(c.codigo_conta_contabil || ' ' || c.valor || ' ' || "
            "c.tipo "
            "  || ' [' || (select string_agg(l.numero_lancamento::text, ',' order by "
            "l.numero_lancamento) "
            "             from " +
                b.table("_lancamentos") + " l where l." + b.key("_contas") + " = c." +
                b.key("_contas") +
                ") || ']', '; ' order by c.codigo_conta_contabil) "
                "  from " +
                b.table("_contas") + " c where c." + b.key() + " = a." + b.key() +
                "), '') || ' | ' || "
                "coalesce((select string_agg(p.codigo_conta || '/' || p.tipo_tributo || ' ' || "
                "e.valor || ' ' "
                "  || e.tipo, '; ' order by p.codigo_conta) from " +
                b.table("_lanc_parteb") +
                " e "
                "  join norva_fis.apuracao_lalur_contas_parteb p on p.id_lalur_contas_parteb = e." +
                b.partBColumn + " where e." + b.key() + " = a." + b.key() +
                "), '') "
                "from " +
                b.table() + " a where a." + b.key() + " = $1",
            {row});
    }

    // Returns a number, so expected counts can be written as integers and not as text.
    static long long count(const std::string& sql, const std::vector<Param>& params = {})
    {
        return exec(sql, params).integer(0, 0);
    }
};

// --- creation ------------------------------------------------------------------------------

TEST_F(TaxBookPeriods, creationGivesEveryCatalogueLineARowInEachPeriodOfTheClosingForm)
{
    // The expected field is in the format of periods(): first day, last day and row count per
    // period.
    struct Case
    {
        std::string forma, tipo, start, end, expected;
    };
    // A yearly closing gets a single period with its own dates, as in March to October 2022, while
    // a quarterly one gets the four calendar quarters even where it ends in August.
    const std::vector<Case> cases = {
        {"A", "0", "2021-01-01", "2021-12-31", "2021-01-01..2021-12-31:4"},
        // a special situation ends the closing early; the quarters still cover the whole year
        {"T", "1", "2021-01-01", "2021-08-15",
         "2021-01-01..2021-03-31:4 2021-04-01..2021-06-30:4 2021-07-01..2021-09-30:4 "
         "2021-10-01..2021-12-31:4"},
        {"A", "0", "2022-03-01", "2022-10-31", "2022-03-01..2022-10-31:4"},
    };
    for (const Book* b : {&kLalur, &kLacs, &kL210}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(b->name + " " + c.forma + " " + c.start);
            const std::string id = closing(c.forma, c.start, c.end);
            // Only the start date is passed. The end of a yearly period, such as 2022-10-31, has
            // to come from the closing's own row.
            createPeriods(*b, id, c.tipo, c.start);
            EXPECT_EQ(periods(*b, id), c.expected);
            // the label starts without value, every other line at zero
            EXPECT_EQ(
                scalar("select string_agg(t.codigo_lancamento || '=' || coalesce(a.valor::text, "
                       "'null'), ' ' order by t." +
                           b->lineKey() + ") from " + b->table() + " a join " + b->catalogue() +
                           " t using (" + b->lineKey() +
                           ") where a.id_apuracao_contabil = $1 and a.data_inicial = $2",
                       {id, c.start}),
                b->name == "l210" ? "1=null 2=0.00 30=0.00 31=0.00"
                                  : "1=null 2=0.00 92.01=0.00 93=0.00");
        }
    }
}

TEST_F(TaxBookPeriods, quarterlyPeriodsFollowTheYearOfTheGivenStartDate)
{
    const std::string id = closing("T", "2023-01-01", "2023-12-31");
    // 15 June lies inside the second quarter, yet the quarters must still begin on 1 January: the
    // date counts for its year only.
    createPeriods(kLalur, id, "1", "2023-06-15");
    EXPECT_EQ(periods(kLalur, id),
              "2023-01-01..2023-03-31:4 2023-04-01..2023-06-30:4 2023-07-01..2023-09-30:4 "
              "2023-10-01..2023-12-31:4");
}

TEST_F(TaxBookPeriods, creatingTwiceKeepsOneRowPerLineAndPeriodAndTheValuesAlreadyTyped)
{
    for (const Book* b : {&kLalur, &kLacs, &kL210}) {
        SCOPED_TRACE(b->name);
        const std::string id = closing("T", "2021-01-01", "2021-12-31");
        createPeriods(*b, id, "1", "2021-01-01");
        // The id is kept from before the second creation, so the later read shows that the very
        // same row survived with its value, not that a new one took its place.
        const std::string row = lineRow(*b, id, "2021-04-01", "2");
        exec("update " + b->table() + " set valor = 123.45 where " + b->key() + " = $1", {row});

        createPeriods(*b, id, "1", "2021-01-01");

        // Four lines in four quarters make 16; a second creation that inserted blindly would leave
        // 32.
        EXPECT_EQ(
            count("select count(*) from " + b->table() + " where id_apuracao_contabil = $1", {id}),
            16);
        EXPECT_EQ(scalar("select valor from " + b->table() + " where " + b->key() + " = $1", {row}),
                  "123.45");
    }
}

TEST_F(TaxBookPeriods, creationFillsInTheLinesAPeriodLacks)
{
    const std::string id = closing("A", "2021-01-01", "2021-12-31");
    createPeriods(kL210, id, "0", "2021-01-01");
    // Takes out one line of four, so the period still exists but is incomplete. A creation that
    // skipped any period already having rows would leave it at three.
    exec("delete from norva_fis.apuracao_l210 where id_apuracao_l210 = $1",
         {lineRow(kL210, id, "2021-01-01", "30")});

    createPeriods(kL210, id, "0", "2021-01-01");

    EXPECT_EQ(periods(kL210, id), "2021-01-01..2021-12-31:4");
}

// --- deletion ------------------------------------------------------------------------------

TEST_F(TaxBookPeriods, deletionRemovesTheClosingsRowsWithTheirSupportsButKeepsPartBAccounts)
{
    // l210 is left out because it has no supports to delete.
    for (const Book* b : {&kLalur, &kLacs}) {
        SCOPED_TRACE(b->name);
        const std::string id = closing("T", "2021-01-01", "2021-12-31");
        // A second closing with identical dates: a deletion that picked rows by date instead of by
        // closing would empty this one too.
        const std::string other = closing("T", "2021-01-01", "2021-12-31");
        const std::string tributo = b->name == "lalur" ? "I" : "C";
        const std::string account = partBAccount(id, "PB-DEL", tributo);
        for (const std::string& c : {id, other})
            createPeriods(*b, c, "1", "2021-01-01");
        const std::string row = lineRow(*b, id, "2021-01-01", "92.01");
        addSupports(*b, row, account, "10.00");
        // Has to be read before the deletion. Once the account link is gone, nothing leads from
        // the line to its journal entries, and the check for leftovers needs this id.
        const std::string link = scalar("select " + b->key("_contas") + " from " +
                                            b->table("_contas") + " where " + b->key() + " = $1",
                                        {row});
        const std::string otherRow = lineRow(*b, other, "2021-01-01", "92.01");
        // The same account code under the other closing, so a deletion of Part B entries that went
        // by code alone would be noticed.
        addSupports(*b, otherRow, partBAccount(other, "PB-DEL", tributo), "20.00");
        const std::string otherBefore = lineContent(*b, otherRow);

        call(b->deleteProc, {id, "2021-01-01"});

        EXPECT_EQ(periods(*b, id), "");
        EXPECT_EQ(
            count("select count(*) from " + b->table("_contas") + " where " + b->key() + " = $1",
                  {row}),
            0);
        EXPECT_EQ(count("select count(*) from " + b->table("_lancamentos") + " where " +
                            b->key("_contas") + " = $1",
                        {link}),
                  0);
        // Counts by account and not by line, so an entry left behind is found even though its line
        // no longer exists.
        EXPECT_EQ(count("select count(*) from " + b->table("_lanc_parteb") + " where " +
                            b->partBColumn + " = $1",
                        {account}),
                  0);
        // The one account is PB-DEL. It belongs to the closing and not to a period, so it outlives
        // the entries that used it.
        EXPECT_EQ(count("select count(*) from norva_fis.apuracao_lalur_contas_parteb "
                        "where id_apuracao_contabil = $1",
                        {id}),
                  1);
        // the other closing keeps everything
        EXPECT_EQ(count("select count(*) from " + b->table() + " where id_apuracao_contabil = $1",
                        {other}),
                  16);
        EXPECT_EQ(lineContent(*b, otherRow), otherBefore);
    }
}

TEST_F(TaxBookPeriods, deletionTakesEveryRowOfTheClosingWhateverTheDateGiven)
{
    const std::string id = closing("T", "2021-01-01", "2021-12-31");
    createPeriods(kL210, id, "1", "2021-01-01");
    // Gives the same closing LALUR rows as well; deleting the l210 periods must leave all 16 of
    // them.
    createPeriods(kLalur, id, "1", "2021-01-01");

    // the closing's start moved before its form changed
    call(kL210.deleteProc, {id, "2024-01-01"});

    EXPECT_EQ(periods(kL210, id), "");
    EXPECT_EQ(count("select count(*) from norva_fis.apuracao_lalur where id_apuracao_contabil = $1",
                    {id}),
              16);
}

// --- copy ----------------------------------------------------------------------------------

TEST_F(TaxBookPeriods, copyReplacesTheDestinationQuarterWithTheSourceLinesAndSupports)
{
    for (const Book* b : {&kLalur, &kLacs}) {
        SCOPED_TRACE(b->name);
        const std::string tributo = b->name == "lalur" ? "I" : "C";
        const std::string id = closing("T", "2021-01-01", "2021-12-31");
        createPeriods(*b, id, "1", "2021-01-01");
        const std::string account = partBAccount(id, "PB-100", tributo);
        // Only the destination quarter uses this account before the copy, so PB-OLD in the result
        // would betray supports that were not replaced.
        const std::string stale = partBAccount(id, "PB-OLD", tributo);
        const std::string source = lineRow(*b, id, "2021-04-01", "92.01");
        exec("update " + b->table() + " set valor = 150.25, historico = 'Multas' where " +
                 b->key() + " = $1",
             {source});
        addSupports(*b, source, account, "150.25");
        // A value that has nothing to do with the 150.25 above. Finding -7.00 in the destination
        // shows that the line's stored value was carried over and not worked out afresh.
        exec("update " + b->table() + " set valor = -7 where " + b->key() + " = $1",
             {lineRow(*b, id, "2021-04-01", "93")});
        // what the destination held before is replaced
        const std::string target = lineRow(*b, id, "2021-07-01", "92.01");
        // Gives the destination supports of its own; a copy that only added would leave 999.00
        // beside 150.25.
        addSupports(*b, target, stale, "999.00");
        const std::string sourceBefore = lineContent(*b, source);

        // The arguments are source closing and period, then destination closing and period. T2 is
        // the quarter from April and T3 the one from July.
        call(b->copyProc, {id, "T2", id, "T3"});

        // The target id dates from before the copy, so the destination line has to keep its row
        // and take on new content.
        EXPECT_EQ(lineContent(*b, target), sourceBefore);
        // Repeats the check against a literal, since two texts that were both empty would also be
        // equal.
        EXPECT_EQ(lineContent(*b, target),
                  "150.25 Multas | 710001 150.25 D [7100001,7100002] | PB-100/" + tributo +
                      " 150.25 C");
        EXPECT_EQ(scalar("select valor from " + b->table() + " where " + b->key() + " = $1",
                         {lineRow(*b, id, "2021-07-01", "93")}),
                  "-7.00");
        // The supports must be duplicated, not moved: the source still reads as before.
        EXPECT_EQ(lineContent(*b, source), sourceBefore);
        // within the closing the same Part B account serves both quarters
        EXPECT_EQ(count("select count(*) from norva_fis.apuracao_lalur_contas_parteb "
                        "where id_apuracao_contabil = $1",
                        {id}),
                  2);
        // other quarters untouched
        EXPECT_EQ(lineContent(*b, lineRow(*b, id, "2021-10-01", "92.01")), "0.00 - |  | ");
    }
}

TEST_F(TaxBookPeriods, copyToAnotherClosingUsesItsPartBAccountOfTheSameCodeOrCreatesOne)
{
    const std::string source = closing("T", "2021-01-01", "2021-12-31");
    // The form differs from the source's on purpose: a fourth quarter is copied into a whole-year
    // period.
    const std::string target = closing("A", "2022-01-01", "2022-12-31");
    createPeriods(kLacs, source, "1", "2021-01-01");
    createPeriods(kLacs, target, "0", "2022-01-01");
    const std::string shared = partBAccount(source, "PB-SHARED", "C");
    const std::string onlySource = partBAccount(source, "PB-NEW", "C");
    const std::string existing = partBAccount(target, "PB-SHARED", "C");
    partBAccount(target, "PB-NEW", "I"); // same code, other tax: not a match
    // One line per situation: the first uses an account whose code and tax the destination already
    // has, the second one it has only under another tax.
    addSupports(kLacs, lineRow(kLacs, source, "2021-10-01", "92.01"), shared, "30.00");
    addSupports(kLacs, lineRow(kLacs, source, "2021-10-01", "2"), onlySource, "45.00");

    call(kLacs.copyProc, {source, "T4", target, "A"});

    EXPECT_EQ(lineContent(kLacs, lineRow(kLacs, target, "2022-01-01", "92.01")),
              "0.00 - | 710001 30.00 D [7100001,7100002] | PB-SHARED/C 30.00 C");
    EXPECT_EQ(lineContent(kLacs, lineRow(kLacs, target, "2022-01-01", "2")),
              "0.00 - | 710001 45.00 D [7100001,7100002] | PB-NEW/C 45.00 C");
    // The text compared above shows code and tax but no id. This pins the entry to the account
    // that was already there, so a second PB-SHARED/C would not pass.
    EXPECT_EQ(count("select count(*) from norva_fis.apuracao_lacs_lanc_parteb e "
                    "join norva_fis.apuracao_lacs a using (id_apuracao_lacs) "
                    "where a.id_apuracao_contabil = $1 and e.id_apuracao_lacs_contas_parteb = $2",
                    {target, existing}),
              1);
    // the missing account is created in the destination as a copy of the source's
    EXPECT_EQ(
        scalar("select string_agg(codigo_conta || '/' || tipo_tributo || ' ' || descricao || ' ' "
               "|| saldo_inicial || ' ' || tipo, '; ' order by codigo_conta, tipo_tributo) "
               "from norva_fis.apuracao_lalur_contas_parteb where id_apuracao_contabil = $1",
               {target}),
        "PB-NEW/C CONTA PB-NEW 1000.00 D; PB-NEW/I CONTA PB-NEW 1000.00 D; "
        "PB-SHARED/C CONTA PB-SHARED 1000.00 D");
    // Counts copied entries whose account belongs to a different closing. One that still pointed
    // at the source's account would read the same in lineContent and show only here.
    EXPECT_EQ(count("select count(*) from norva_fis.apuracao_lacs_lanc_parteb e "
                    "join norva_fis.apuracao_lacs a using (id_apuracao_lacs) "
                    "join norva_fis.apuracao_lalur_contas_parteb p "
                    "  on p.id_lalur_contas_parteb = e.id_apuracao_lacs_contas_parteb "
                    "where a.id_apuracao_contabil = $1 and p.id_apuracao_contabil <> $1",
                    {target}),
              0);
}

TEST_F(TaxBookPeriods, l210CopyCarriesTheValueOfEveryLine)
{
    const std::string source = closing("T", "2021-01-01", "2021-12-31");
    const std::string target = closing("T", "2022-01-01", "2022-12-31");
    createPeriods(kL210, source, "1", "2021-01-01");
    createPeriods(kL210, target, "1", "2022-01-01");
    exec("update norva_fis.apuracao_l210 a set valor = t.id_tipo_lancamento_l210 * 10 "
         "from norva_fis.tipo_lancamento_l210 t where t.id_tipo_lancamento_l210 = "
         "a.id_tipo_lancamento_l210 "
         "and a.id_apuracao_contabil = $1 and a.data_inicial = '2021-04-01'",
         {source});
    // Fills all four destination quarters with 5, so both an overwritten and an untouched quarter
    // can be told from the initial zeros.
    exec("update norva_fis.apuracao_l210 set valor = 5 where id_apuracao_contabil = $1", {target});

    // The quarter numbers differ, so the destination must follow its own code: T1 of 2022 changes
    // and T2 keeps its fives.
    call(kL210.copyProc, {source, "T2", target, "T1"});

    const std::string values = "select string_agg(coalesce(valor::text, 'null'), ' ' order by "
                               "id_tipo_lancamento_l210) from norva_fis.apuracao_l210 "
                               "where id_apuracao_contabil = $1 and data_inicial = $2";
    EXPECT_EQ(scalar(values, {target, "2022-01-01"}), "10.00 20.00 30.00 40.00");
    EXPECT_EQ(scalar(values, {target, "2022-04-01"}), "5.00 5.00 5.00 5.00");
}

TEST_F(TaxBookPeriods, copyLeavesNothingWhenTheCallersTransactionRollsBack)
{
    const std::string id = closing("T", "2021-01-01", "2021-12-31");
    createPeriods(kLalur, id, "1", "2021-01-01");
    // The line's value stays at 0.00 in both quarters, so the supports are what would give away a
    // copy that survived the rollback.
    addSupports(kLalur, lineRow(kLalur, id, "2021-01-01", "2"), partBAccount(id, "PB-TX", "I"),
                "1.00");

    {
        // Leaves the block without a commit, which undoes the copy. This works only if the
        // transaction is on the connection that call() uses and the routine does not commit by
        // itself.
        norva::db::Transaction undone(db());
        call(kLalur.copyProc, {id, "T1", id, "T2"});
    }

    EXPECT_EQ(lineContent(kLalur, lineRow(kLalur, id, "2021-04-01", "2")), "0.00 - |  | ");
}

// --- bad arguments -------------------------------------------------------------------------

TEST_F(TaxBookPeriods, badArgumentsAreReportedWithAClearError)
{
    const std::string yearly = closing("A", "2021-01-01", "2021-12-31");
    // Gets no periods in any book, so it can serve both as a destination not yet created and as a
    // source without rows.
    const std::string quarterly = closing("T", "2021-01-01", "2021-12-31");
    const std::string closed = closing("A", "2020-01-01", "2020-12-31");
    createPeriods(kLalur, yearly, "0", "2021-01-01");
    // The rows are created before the closing is marked as closed, so the copy into it finds its
    // destination period and can fail only because of the closed state.
    createPeriods(kLalur, closed, "0", "2020-01-01");
    exec("update norva_fis.apuracao_contabil set data_fechamento = '2021-03-01' "
         "where id_apuracao_contabil = $1",
         {closed});

    struct Case
    {
        std::string what, proc;
        std::vector<Param> args;
        std::string sqlState, message;
    };
    // Stands for a closing that does not exist; the expected messages repeat the number.
    const std::string none = "999999";
    // Some cases also fix the order of the checks. The one with period "X" copies from a closing
    // without l210 rows, yet the bad code must be reported; in the LACS case neither side has rows
    // and the source is named first. The last period "a" in the same-period case must count as "A"
    // and not as an unknown code.
    const std::vector<Case> cases = {
        {"creation for an unknown closing",
         kLacs.insertProc,
         {none, "0", "2021-01-01"},
         "P0002",
         "Apuração contábil 999999 não encontrada"},
        {"creation with a form flag other than 0/1",
         kLalur.insertProc,
         {yearly, "2", "2021-01-01"},
         "22023",
         "Forma de apuração 2 inválida"},
        {"deletion for an unknown closing",
         kL210.deleteProc,
         {none, "2021-01-01"},
         "P0002",
         "Apuração contábil 999999 não encontrada"},
        {"copy from an unknown closing",
         kLalur.copyProc,
         {none, "A", yearly, "A"},
         "P0002",
         "Apuração contábil 999999 não encontrada"},
        {"copy to an unknown closing",
         kLalur.copyProc,
         {yearly, "A", none, "A"},
         "P0002",
         "Apuração contábil 999999 não encontrada"},
        {"unknown source period code",
         kLalur.copyProc,
         {yearly, "T5", quarterly, "T1"},
         "22023",
         "Período \"T5\" inválido"},
        {"unknown destination period code",
         kL210.copyProc,
         {yearly, "A", quarterly, "X"},
         "22023",
         "Período \"X\" inválido"},
        {"destination period not created",
         kLalur.copyProc,
         {yearly, "A", quarterly, "T1"},
         "55000",
         "O período de destino T1 (01/01/2021 a 31/03/2021) da apuração " + quarterly +
             " não foi criado no LALUR"},
        {"source period without rows",
         kLacs.copyProc,
         {quarterly, "T2", yearly, "A"},
         "55000",
         "O período T2 (01/04/2021 a 30/06/2021) da apuração " + quarterly +
             " não tem linhas no LACS"},
        {"copy onto the same period",
         kLalur.copyProc,
         {yearly, "A", yearly, "a"},
         "22023",
         "Os períodos de origem e destino são o mesmo período"},
        {"copy into a closed closing",
         kLalur.copyProc,
         {yearly, "A", closed, "A"},
         "55000",
         "A apuração de destino " + closed + " está fechada"},
    };
    // No transaction is open around the calls, so a failed one does not leave the shared
    // connection in an aborted state for the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            call(c.proc, c.args);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            // P0002 is PostgreSQL's no_data_found, 22023 invalid_parameter_value and 55000
            // object_not_in_prerequisite_state, so callers can tell the kinds of error apart
            // without reading the message.
            EXPECT_EQ(e.sqlState(), c.sqlState);
            // Looks for the message as a part of the whole text, so anything that surrounds it
            // does not matter; on failure the full text is printed.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
