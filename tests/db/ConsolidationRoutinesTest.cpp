// Consolidation of a closing: the server routines that put a closing's consolidated companies and
// account mappings in place, and what the consolidation tables keep when a closing goes away.
#include "TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using norva::db::Connection;
using norva::db::DatabaseError;
using norva::test::TestDatabase;

namespace {

// Ids and company numbers are bound as text parameters in these helpers, so they pass through here
// first. The long long parameter takes both the int company numbers and the closing ids that the
// database returns.
std::string str(long long v)
{
    return std::to_string(v);
}

// Every row of a query, its columns joined by '|' (null as empty), in the query's order.
std::vector<std::string> rowsOf(Connection& c, const std::string& sql,
                                const std::vector<norva::db::Param>& params = {})
{
    auto r = c.exec(sql, params);
    std::vector<std::string> rows;
    for (int i = 0; i < r.rows(); ++i) {
        std::string row;
        // The bar goes before each column except the first, so three columns read "3102|32|3202"
        // and an empty column still keeps its place between two bars. The expected strings in the
        // tests depend on this exact form.
        for (int j = 0; j < r.columns(); ++j)
            row += (j ? "|" : "") + r.text(i, j);
        rows.push_back(row);
    }
    return rows;
}

// A company with a small chart: account id = company * 100 + n, reduced code n. Each test uses
// its own companies, so the tests of this program do not see each other's rows.
struct Group
{
    int company; // the company that keeps the consolidated book
    int other;   // a company it consolidates

    // Must stay in step with the arithmetic in makeGroup's insert: account(31, 2) is 3102. Only n
    // from 1 to 3 exists in the chart made there.
    int account(int company_, int n) const { return company_ * 100 + n; }
};

// Gives both companies the same three classifications, which is what lets the generation pair an
// account of one with an account of the other. The numbers are fixed by the caller, so a new test
// has to pick a pair that no other test here uses.
Group makeGroup(Connection& c, int company, int other)
{
    for (int code : {company, other}) {
        c.exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values ($1, $2)",
               {str(code), "Empresa " + str(code)});
        // Account 1 comes first because the other two name it as their parent: for company 11 the
        // rows are 1101, then 1102 and 1103 with sequencial_pai 1101. That makes 1 the synthetic
        // account and 2 and 3 the analytic ones.
        c.exec("insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa,"
               " classificacao, conta, descricao, sequencial_pai, grupo_contas) values"
               " ($1 * 100 + 1, $1, '1', 1, 'Ativo', null, 1),"
               " ($1 * 100 + 2, $1, '1.1', 2, 'Caixa', $1 * 100 + 1, 1),"
               " ($1 * 100 + 3, $1, '1.2', 3, 'Bancos', $1 * 100 + 1, 1)",
               {str(code)});
    }
    return {company, other};
}

// The id comes from the database through the returning clause, and the other helpers need it to
// attach or read rows. Dates are ISO text, the same form in which companiesOf reads them back.
long long makeClosing(Connection& c, int company, const std::string& first, const std::string& last)
{
    return c
        .exec("insert into norva_fis.apuracao_contabil (codigo_empresa, data_inicial, data_final)"
              " values ($1, $2, $3) returning id_apuracao_contabil",
              {str(company), first, last})
        .integer(0, 0);
}

// Writes the row straight into the table, without the routines under test, so a test can set up a
// state of its own choosing. Share and percentage read back with four decimals: "35.5" returns as
// "35.5000".
void addCompany(Connection& c, long long closing, int company, const std::string& first,
                const std::string& last, const std::string& share, const std::string& consolidation)
{
    c.exec("insert into norva_fis.ecd_empresa_consolidada (id_ecd_empresa_consolidada,"
           " id_apuracao_contabil, codigo_empresa, data_inicial, data_final, participacao,"
           " percentual_consolidacao) values (nextval('norva_fis.sq_ecd_empresa_consolidada'),"
           " $1, $2, $3, $4, $5, $6)",
           {str(closing), str(company), first, last, share, consolidation});
}

// The order of the arguments matters, and three of them are plain ints that the compiler cannot
// tell apart: the account of the company keeping the book, the consolidated company, then that
// company's account. For the first group this is 1102, 12, 1202.
void addMapping(Connection& c, long long closing, int account, int company, int mapped)
{
    c.exec("insert into norva_fis.ecd_conta_consolidada (id_ecd_conta_consolidada,"
           " id_apuracao_contabil, codigo_conta_contabil, codigo_empresa, conta_consolidada)"
           " values (nextval('norva_fis.sq_ecd_conta_consolidada'), $1, $2, $3, $4)",
           {str(closing), str(account), str(company), str(mapped)});
}

// Both account and counter are accounts of the company keeping the book, while participant is the
// consolidated company. The amount is passed as text, so it does not go through a floating-point
// value.
void addEliminated(Connection& c, long long closing, int account, int participant, int counter,
                   const std::string& amount, const std::string& side)
{
    c.exec("insert into norva_fis.ecd_valor_eliminado (id_ecd_valor_eliminado,"
           " id_apuracao_contabil, codigo_conta_contabil, empresa_participante, contra_partida,"
           " valor, tipo) values (nextval('norva_fis.sq_ecd_valor_eliminado'), $1, $2, $3, $4, $5, "
           "$6)",
           {str(closing), str(account), str(participant), str(counter), amount, side});
}

// The row id takes part in the order but not in the output. Two rows of one company would
// therefore show as an extra line in a stable place, and a duplicate makes the comparison fail.
std::vector<std::string> companiesOf(Connection& c, long long closing)
{
    return rowsOf(
        c,
        "select codigo_empresa, data_inicial, data_final, participacao,"
        " percentual_consolidacao from norva_fis.ecd_empresa_consolidada"
        " where id_apuracao_contabil = $1 order by codigo_empresa, id_ecd_empresa_consolidada",
        {str(closing)});
}

// The closing id and the row id are left out of the columns, so the copied mappings of one closing
// compare equal to their source in another. Sorting by all three columns makes the order
// independent of insertion.
std::vector<std::string> mappingsOf(Connection& c, long long closing)
{
    return rowsOf(c,
                  "select codigo_conta_contabil, codigo_empresa, conta_consolidada"
                  " from norva_fis.ecd_conta_consolidada where id_apuracao_contabil = $1"
                  " order by 1, 2, 3",
                  {str(closing)});
}

// Compares across closings in the same way as mappingsOf, with account, participant, counter
// account, amount and side as the content of a row.
std::vector<std::string> eliminatedOf(Connection& c, long long closing)
{
    return rowsOf(c,
                  "select codigo_conta_contabil, empresa_participante, contra_partida, valor, tipo"
                  " from norva_fis.ecd_valor_eliminado where id_apuracao_contabil = $1"
                  " order by 1, 2, 3, 4, 5",
                  {str(closing)});
}

// A count without grouping returns one row even when nothing matches, so reading cell (0, 0) gives
// 0 for a closing with no eliminations.
long long eliminatedCount(Connection& c, long long closing)
{
    return c
        .exec("select count(*) from norva_fis.ecd_valor_eliminado where id_apuracao_contabil = $1",
              {str(closing)})
        .integer(0, 0);
}

// The previous closing is a Param and not an id, because one test has to pass null for it. A
// refusal by the procedure reaches the caller as a DatabaseError.
void carryOver(Connection& c, const norva::db::Param& previous, long long next,
               const std::string& first, const std::string& last)
{
    c.exec("call norva_fis.pkg_apuracao_contabil_geranovoregistro($1, $2, $3, $4)",
           {previous, str(next), first, last});
}

// The company is passed beside the closing although the closing already has one. The routine
// checks that the two agree, and a mismatch is refused with SQLSTATE 22023.
void generate(Connection& c, long long closing, int company, const std::string& first,
              const std::string& last)
{
    c.exec("call norva_fis.pkg_apuracao_contabil_geraempresaconsolidada($1, $2, $3, $4)",
           {str(closing), str(company), first, last});
}

// A previous closing with a full consolidation: the own company, one other company over half
// the year, a mapping of each analytic account and an eliminated value.
long long consolidatedYear(Connection& c, const Group& g)
{
    long long closing = makeClosing(c, g.company, "2023-01-01", "2023-12-31");
    addCompany(c, closing, g.company, "2023-01-01", "2023-12-31", "100", "100");
    // The half year and the uneven shares are deliberate test values: after a carry-over they show
    // which columns are copied and which are replaced. With a full year and 100 the two could not
    // be told apart.
    addCompany(c, closing, g.other, "2023-07-01", "2023-12-31", "35.5", "80");
    addMapping(c, closing, g.account(g.company, 2), g.other, g.account(g.other, 2));
    addMapping(c, closing, g.account(g.company, 3), g.other, g.account(g.other, 3));
    addEliminated(c, closing, g.account(g.company, 2), g.other, g.account(g.company, 3), "1500.00",
                  "D");
    return closing;
}

} // namespace

TEST(NewClosingConsolidation, carriesThePreviousCompaniesOverTheNewPeriodAndItsMappings)
{
    Connection& c = TestDatabase::instance().conn();
    Group g = makeGroup(c, 11, 12);
    long long previous = consolidatedYear(c, g);
    long long next = makeClosing(c, g.company, "2024-01-01", "2024-12-31");

    carryOver(c, str(previous), next, "2024-01-01", "2024-12-31");

    // Shares come from the previous closing and dates from the call: company 12 had July to
    // December 2023 at 35.5 and 80, and now has the whole of 2024 at the same shares.
    EXPECT_EQ(companiesOf(c, next),
              (std::vector<std::string>{"11|2024-01-01|2024-12-31|100.0000|100.0000",
                                        "12|2024-01-01|2024-12-31|35.5000|80.0000"}));
    EXPECT_EQ(mappingsOf(c, next), mappingsOf(c, previous));
    // Two empty lists would also be equal, so the size proves that the mappings were really
    // copied.
    EXPECT_EQ(mappingsOf(c, next).size(), 2u);
    // The eliminations repeat; the user changes their amounts.
    EXPECT_EQ(eliminatedOf(c, next), eliminatedOf(c, previous));
    EXPECT_EQ(eliminatedOf(c, next).size(), 1u);
    // The previous closing still has both companies, so the rows are copied and not moved.
    EXPECT_EQ(companiesOf(c, previous).size(), 2u);
}

TEST(NewClosingConsolidation, runningTwiceKeepsOneOfEachCompanyAndMapping)
{
    Connection& c = TestDatabase::instance().conn();
    Group g = makeGroup(c, 21, 22);
    long long previous = consolidatedYear(c, g);
    long long next = makeClosing(c, g.company, "2024-01-01", "2024-12-31");

    carryOver(c, str(previous), next, "2024-01-01", "2024-12-31");
    // The state after the first run is the reference for the second. Comparing whole lists catches
    // a changed row as well as an added one.
    const auto companies = companiesOf(c, next);
    const auto mappings = mappingsOf(c, next);
    carryOver(c, str(previous), next, "2024-01-01", "2024-12-31");

    EXPECT_EQ(companiesOf(c, next), companies);
    EXPECT_EQ(mappingsOf(c, next), mappings);
    EXPECT_EQ(eliminatedCount(c, next), 1);
}

TEST(NewClosingConsolidation, keepsWhatTheNewClosingAlreadyHasAndAddsOnlyTheRest)
{
    Connection& c = TestDatabase::instance().conn();
    Group g = makeGroup(c, 31, 32);
    long long previous = consolidatedYear(c, g);
    long long next = makeClosing(c, g.company, "2024-01-01", "2024-12-31");
    // Already on the new closing: the other company with its own period and share, one of the
    // previous mappings, and a mapping the previous closing does not have.
    addCompany(c, next, g.other, "2024-03-01", "2024-09-30", "50", "50");
    addMapping(c, next, g.account(g.company, 2), g.other, g.account(g.other, 2));
    // The previous closing maps 3103 to 3203, while this row maps the same account to 3202. It
    // tests whether an existing mapping is recognised by its account alone or by the whole row.
    addMapping(c, next, g.account(g.company, 3), g.other, g.account(g.other, 2));

    carryOver(c, str(previous), next, "2024-01-01", "2024-12-31");

    // Companies are matched by number: 32 keeps its own March to September period and its 50, not
    // the previous 35.5 and 80, and only the absent 31 is added.
    EXPECT_EQ(companiesOf(c, next),
              (std::vector<std::string>{"31|2024-01-01|2024-12-31|100.0000|100.0000",
                                        "32|2024-03-01|2024-09-30|50.0000|50.0000"}));
    // Mappings are matched by all three values: 3102 to 3202 is not doubled, while 3103 ends up
    // with both 3202 and 3203.
    EXPECT_EQ(mappingsOf(c, next),
              (std::vector<std::string>{"3102|32|3202", "3103|32|3202", "3103|32|3203"}));
}

TEST(NewClosingConsolidation, doesNothingWithoutAPreviousClosing)
{
    Connection& c = TestDatabase::instance().conn();
    Group g = makeGroup(c, 41, 42);
    long long next = makeClosing(c, g.company, "2024-01-01", "2024-12-31");
    addCompany(c, next, g.company, "2024-01-01", "2024-12-31", "100", "100");

    // Zero and null both stand for having no previous closing, and neither may raise an error.
    for (const norva::db::Param& none : {norva::db::Param("0"), norva::db::Param()}) {
        SCOPED_TRACE(none.value_or("null"));
        carryOver(c, none, next, "2024-01-01", "2024-12-31");
        // The single row is the one added above, so the call neither adds to it nor removes it.
        EXPECT_EQ(companiesOf(c, next).size(), 1u);
        EXPECT_TRUE(mappingsOf(c, next).empty());
    }
}

TEST(NewClosingConsolidation, refusesClosingsThatDoNotExistOrBelongToAnotherCompany)
{
    Connection& c = TestDatabase::instance().conn();
    Group g = makeGroup(c, 51, 52);
    long long previous = consolidatedYear(c, g);
    long long next = makeClosing(c, g.company, "2024-01-01", "2024-12-31");
    long long otherCompanys = makeClosing(c, g.other, "2023-01-01", "2023-12-31");
    // Gives the foreign closing a company row, so that there would be something to copy if the
    // call were accepted.
    addCompany(c, otherCompanys, g.company, "2023-01-01", "2023-12-31", "10", "10");

    struct Case
    {
        const char* name;
        long long previous;
        long long next;
        const char* sqlState;
        const char* message;
    };
    // P0002 is PostgreSQL's no_data_found and 22023 its invalid_parameter_value. The high ids are
    // meant to match no closing, and each message is only a fragment to be found in the full error
    // text.
    const Case cases[] = {
        {"unknown new closing", previous, 999999, "P0002",
         "Apuração contábil 999999 não encontrada"},
        {"unknown previous closing", 999998, next, "P0002", "Apuração contábil anterior 999998"},
        {"previous closing of another company", otherCompanys, next, "22023", "é da empresa 52"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        try {
            carryOver(c, str(k.previous), k.next, "2024-01-01", "2024-12-31");
            // ADD_FAILURE records the failure without throwing or returning, so the catch below
            // does not see it and the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.sqlState(), k.sqlState);
            EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
        }
    }
    // Two of the three refused calls named this closing as their target, so an empty list shows
    // that a refusal leaves no company row behind.
    EXPECT_TRUE(companiesOf(c, next).empty());
}

TEST(ConsolidationGeneration, addsTheClosingsOwnCompanyWholeOverTheGivenPeriodOnce)
{
    Connection& c = TestDatabase::instance().conn();
    Group g = makeGroup(c, 65, 66);
    long long closing = makeClosing(c, g.company, "2024-01-01", "2024-12-31");

    generate(c, closing, g.company, "2024-01-01", "2024-12-31");
    generate(c, closing, g.company, "2024-01-01", "2024-12-31");

    EXPECT_EQ(companiesOf(c, closing),
              (std::vector<std::string>{"65|2024-01-01|2024-12-31|100.0000|100.0000"}));
    // No affiliate is registered for company 65, so there is no other chart to map its accounts
    // to.
    EXPECT_TRUE(mappingsOf(c, closing).empty());
}

// Company 61 owns the affiliate 62 and the plain branch 63: the affiliate keeps books of its own
// and is consolidated, the branch's books are the company's. Each analytic account is mapped
// to the affiliate's account of the same classification, unless the user mapped it already.
TEST(ConsolidationGeneration, addsTheAffiliatesAndMapsEachAccountToTheirSameClassification)
{
    Connection& c = TestDatabase::instance().conn();
    Group g = makeGroup(c, 61, 62);
    // Only 63 matters here; 64 exists because makeGroup creates companies in pairs.
    makeGroup(c, 63, 64);
    // The coligada flag separates the two: 1 makes 62 an affiliate to consolidate, 0 leaves 63 a
    // plain branch that must not appear in the result.
    c.exec("insert into norva_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial,"
           " codigo_filial, coligada) values (6101, 61, 62, 1, 1), (6102, 61, 63, 2, 0)");
    long long closing = makeClosing(c, g.company, "2024-01-01", "2024-12-31");
    addCompany(c, closing, g.other, "2024-04-01", "2024-12-31", "40", "40");
    addMapping(c, closing, g.account(g.company, 3), g.other, g.account(g.other, 2));
    // Removes the company row but leaves the mapping of 6103. The generation then has to add 62
    // itself while finding a mapping by the user already in place.
    c.exec("delete from norva_fis.ecd_empresa_consolidada where id_apuracao_contabil = $1",
           {str(closing)});

    generate(c, closing, g.company, "2024-01-01", "2024-12-31");
    generate(c, closing, g.company, "2024-01-01", "2024-12-31");

    // The affiliate is added with zero shares; the 40 of the deleted row does not come back.
    // Branch 63 is absent, and the second run adds nothing.
    EXPECT_EQ(companiesOf(c, closing),
              (std::vector<std::string>{"61|2024-01-01|2024-12-31|100.0000|100.0000",
                                        "62|2024-01-01|2024-12-31|0.0000|0.0000"}));
    // 6101 is synthetic; 6103 keeps the user's mapping.
    EXPECT_EQ(mappingsOf(c, closing), (std::vector<std::string>{"6102|62|6202", "6103|62|6202"}));
}

TEST(ConsolidationGeneration, tickingAgainKeepsEveryStoredRowAsItIs)
{
    Connection& c = TestDatabase::instance().conn();
    Group g = makeGroup(c, 71, 72);
    long long closing = consolidatedYear(c, g);
    // The user narrowed the own company's share; a new tick must not restore it.
    c.exec("update norva_fis.ecd_empresa_consolidada set participacao = 60"
           " where id_apuracao_contabil = $1 and codigo_empresa = $2",
           {str(closing), str(g.company)});
    // Taken after the update, so the narrowed share of 60 is part of what must survive.
    const auto companies = companiesOf(c, closing);
    const auto mappings = mappingsOf(c, closing);

    generate(c, closing, g.company, "2023-01-01", "2023-12-31");

    EXPECT_EQ(companiesOf(c, closing), companies);
    // Makes sure the update took effect: if it had matched no row, the lists would still be equal
    // with a share of 100. The own company is at the front because 71 sorts before 72.
    EXPECT_EQ(companies.front(), "71|2023-01-01|2023-12-31|60.0000|100.0000");
    EXPECT_EQ(mappingsOf(c, closing), mappings);
    EXPECT_EQ(eliminatedCount(c, closing), 1);
}

TEST(ConsolidationGeneration, refusesAnUnknownClosingAndACompanyThatIsNotTheClosings)
{
    Connection& c = TestDatabase::instance().conn();
    Group g = makeGroup(c, 81, 82);
    long long closing = makeClosing(c, g.company, "2024-01-01", "2024-12-31");

    try {
        generate(c, 999997, g.company, "2024-01-01", "2024-12-31");
        ADD_FAILURE() << "an unknown closing was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "P0002") << e.what();
    }
    try {
        generate(c, closing, g.other, "2024-01-01", "2024-12-31");
        ADD_FAILURE() << "another company was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "22023") << e.what();
    }
    // Neither refused call may leave a company row on the existing closing, although the second
    // one named it.
    EXPECT_TRUE(companiesOf(c, closing).empty());
}

TEST(ConsolidationTables, deletingAClosingTakesItsConsolidationAndAttachmentsWithIt)
{
    Connection& c = TestDatabase::instance().conn();
    Group g = makeGroup(c, 91, 92);
    long long closing = consolidatedYear(c, g);
    c.exec(
        "insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, data)"
        " values (9101, $1, '2022-12-31')",
        {str(g.company)});
    // Attaches the 2022 entry to the 2023 closing, so the closing has a dependent row in each of
    // the four tables checked below.
    c.exec("insert into norva_fis.lancamento_extemporaneo (id_lancamento_extemporaneo,"
           " id_apuracao_contabil, id_lancamento_contabil, motivo)"
           " values (nextval('norva_fis.sq_lancamento_extemporaneo'), $1, 9101, 'Nota recebida em "
           "atraso')",
           {str(closing)});

    // Only the closing's own row is named here; the dependent rows have to go through the rules of
    // the database itself.
    c.exec("delete from norva_fis.apuracao_contabil where id_apuracao_contabil = $1",
           {str(closing)});

    for (const char* table : {"ecd_empresa_consolidada", "ecd_conta_consolidada",
                              "ecd_valor_eliminado", "lancamento_extemporaneo"}) {
        SCOPED_TRACE(table);
        // A table name cannot be a bound parameter, so it is joined into the statement from the
        // fixed list above, while the closing id stays bound.
        EXPECT_EQ(c.exec(std::string("select count(*) from norva_fis.") + table +
                             " where id_apuracao_contabil = $1",
                         {str(closing)})
                      .integer(0, 0),
                  0);
    }
    // The attached entry itself stays in the journal.
    EXPECT_EQ(c.exec("select count(*) from norva_fis.lancamento_contabil"
                     " where id_lancamento_contabil = 9101")
                  .integer(0, 0),
              1);
}

TEST(ConsolidationTables, anEntryIsAttachedToOneClosingAtMost)
{
    Connection& c = TestDatabase::instance().conn();
    Group g = makeGroup(c, 93, 94);
    long long first = makeClosing(c, g.company, "2023-01-01", "2023-12-31");
    long long second = makeClosing(c, g.company, "2024-01-01", "2024-12-31");
    c.exec(
        "insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, data)"
        " values (9301, $1, '2022-06-30')",
        {str(g.company)});
    // The row id comes from a sequence, so running the statement twice does not repeat it. The
    // entry 9301 is the value that both rows share, and the closing differs.
    const std::string attach =
        "insert into norva_fis.lancamento_extemporaneo (id_lancamento_extemporaneo,"
        " id_apuracao_contabil, id_lancamento_contabil, motivo)"
        " values (nextval('norva_fis.sq_lancamento_extemporaneo'), $1, 9301, null)";
    // Stands outside the try block because the first attachment must succeed; an error here fails
    // the test.
    c.exec(attach, {str(first)});

    try {
        c.exec(attach, {str(second)});
        ADD_FAILURE() << "the entry was attached twice";
    } catch (const DatabaseError& e) {
        // 23505 is PostgreSQL's unique_violation, so the refusal has to come from a uniqueness
        // rule and not from some other error in the insert.
        EXPECT_EQ(e.sqlState(), "23505") << e.what();
    }
}
