/*
 * Checks the accounting routines of the norva_fis schema by calling them in SQL and comparing
 * their results as text. One fixture of accounts, entries and balances is loaded for the whole
 * suite, and the tests share a single connection. Some routines return their value directly, while
 * the result statement procedure leaves rows in norva.clausula_in, which the tests then read by
 * key. That table also carries branch lists into the routines, so its rows have to be cleared
 * between tests. Expected amounts can be worked out from the list of items above the fixture, with
 * debits positive and credits negative.
 */
#include "TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using norva::db::Connection;
using norva::db::DatabaseError;
using norva::db::Param;
using norva::test::TestDatabase;

namespace {

// One connection serves all the tests, so rows and session state that one test leaves behind are
// seen by the next.
Connection& db()
{
    return TestDatabase::instance().conn();
}

// Reads only the first column of the first row. SQL NULL becomes a visible marker, so an expected
// null can sit in the same string tables as ordinary results.
std::string scalar(const std::string& sql, const std::vector<Param>& params = {})
{
    auto r = db().exec(sql, params);
    return r.isNull(0, 0) ? "<null>" : r.text(0, 0);
}

// SQLSTATE of a statement that must fail.
std::string failureState(const std::string& sql, const std::vector<Param>& params = {})
{
    try {
        db().exec(sql, params);
    } catch (const DatabaseError& e) {
        return e.sqlState();
    }
    // ADD_FAILURE records the failure without leaving the function, so a value still has to be
    // returned.
    ADD_FAILURE() << "statement did not fail: " << sql;
    return {};
}

// Parameters travel as text, dates and numbers included. The server takes their type from the
// routine's signature or from a cast in the statement.
Param p(const std::string& value)
{
    return value;
}
Param p(int value)
{
    return std::to_string(value);
}
// Passes SQL NULL, which the balance functions take as every branch when it stands in the branch
// position.
Param none()
{
    return std::nullopt;
}

// Company 10 with two branches (ids 11 and 12, passed to the balance functions as 12 and 13)
// and its head office; a small chart with a result tree; two fiscal years, each closed on
// 31/12 with closing entries (ORIGEM 9), plus a cancelled closing; daily balances built from
// the items so that both always agree. Company 20 has an account with the same reduced code
// as the cash account of company 10.
//
// Items (D +, C -), H = head office, B11/B12 = branches:
//   2023-03-05 H   Caixa +1000 / Vendas -1000
//   2023-06-10 B11 Aluguel +300 / Caixa -300
//   2023-11-20 B12 Bancos +500 / Servicos -500
//   2023-12-01 H   Inativa +50 / Caixa -50
//   2023-12-15 H   Caixa +70 / 4.10 -70
//   2023-12-31 H   Caixa +40 / Vendas -40              (ordinary entry on the closing day)
//   2023-12-31     closing: Vendas +1040 H, Servicos +500 B12, 4.10 +70 H,
//                           Aluguel -300 B11, Inativa -50 H, Lucros -1260 H
//   2024-01-02 H   Caixa +200 / Vendas -200
//   2024-03-15 B11 Aluguel +120 / Caixa -120
//   2024-03-15 B12 Bancos +80 / Servicos -80
//   2024-12-31     closing: Vendas +200 H, Servicos +80 B12, Aluguel -120 B11, Lucros -160 H
//   2025-01-10 H   Lucros +10 (one-sided entry)
//   2025-01-10 H   Bancos +30 / Caixa -10 / Caixa -20
const char* kFixture = R"SQL(
insert into norva_fis.empresa (codigo_empresa, razao_social) values
    (10, 'Comercial Teste'), (11, 'Filial Norte'), (12, 'Filial Sul'), (20, 'Outra Empresa');
insert into norva_fis.filial
    (id_filial, codigo_empresa, codigo_empresa_filial, codigo_filial) values
    (11, 10, 11, 1), (12, 10, 12, 2);

insert into norva_fis.conta_contabil
    (codigo_conta_contabil, codigo_empresa, classificacao, conta, descricao, sequencial_pai,
     grupo_contas, tipo_classificacao, ativa) values
    (1001, 10, '1',      1,  'ATIVO',              null, 1, null, 1),
    (1002, 10, '1.1',    2,  'CIRCULANTE',         1001, 1, null, 1),
    (1003, 10, '1.1.01', 3,  'CAIXA',              1002, 1, null, 1),
    (1004, 10, '1.1.02', 4,  'BANCOS',             1002, 1, null, 1),
    (1005, 10, '2',      5,  'PASSIVO',            null, 3, null, 1),
    (1006, 10, '2.1',    6,  'LUCROS ACUMULADOS',  1005, 3, null, 1),
    (1010, 10, '4',      40, 'RESULTADO',          null, 4, null, 1),
    (1011, 10, '4.1',    41, 'RECEITAS',           1010, 4, 'R',  1),
    (1012, 10, '4.1.01', 42, 'VENDAS',             1011, 4, 'R',  1),
    (1013, 10, '4.1.02', 43, 'SERVICOS',           1011, 4, 'R',  1),
    (1014, 10, '4.2',    44, 'DESPESAS',           1010, 4, 'D',  1),
    (1015, 10, '4.2.01', 45, 'ALUGUEL',            1014, 4, 'D',  1),
    (1016, 10, '4.2.02', 46, 'INATIVA',            1014, 4, 'D',  0),
    (1017, 10, '4.10',   47, 'OUTRAS RECEITAS',    1010, 4, 'R',  1),
    (1018, 10, '1.2',    8,  'SO FILHA INATIVA',   1001, 1, null, 1),
    (1019, 10, '1.2.01', 9,  'FILHA INATIVA',      1018, 1, null, 0),
    (2001, 20, '1.1.01', 3,  'CAIXA OUTRA',        null, 1, null, 1);

insert into norva_fis.configuracao_exercicio
    (id_configuracao_exercicio, codigo_empresa, data_inicio, data_final) values
    (101, 10, '2023-01-01', '2023-12-31'), (102, 10, '2024-01-01', '2024-12-31');
insert into norva_fis.encerramento_exercicio
    (id_encerramento_exercicio, id_configuracao_exercicio, data_base, data_cancelamento) values
    (201, 101, '2023-12-31', null),
    (202, 102, '2024-12-31', null),
    (203, 102, '2024-12-30', '2025-01-05 10:00:00');

insert into norva_fis.lancamento_contabil
    (id_lancamento_contabil, codigo_empresa, data, origem) values
    (1, 10, '2023-03-05', 1), (2, 10, '2023-06-10', 1), (3, 10, '2023-11-20', 1),
    (4, 10, '2023-12-01', 1), (5, 10, '2023-12-15', 1), (6, 10, '2023-12-31', 9),
    (7, 10, '2023-12-31', 1), (8, 10, '2024-01-02', 1), (9, 10, '2024-03-15', 1),
    (10, 10, '2024-03-15', 1), (11, 10, '2024-12-31', 9), (12, 10, '2025-01-10', 1),
    (13, 10, '2025-01-10', 1), (14, 20, '2023-05-05', 1);

insert into norva_fis.item_lancamento_contabil
    (id_item_lancamento, id_lancamento_contabil, codigo_conta_contabil, id_filial, tipo, valor)
values
    (101, 1, 1003, null, 'D', 1000), (102, 1, 1012, null, 'C', 1000),
    (201, 2, 1015, 11, 'D', 300),    (202, 2, 1003, 11, 'C', 300),
    (301, 3, 1004, 12, 'D', 500),    (302, 3, 1013, 12, 'C', 500),
    (401, 4, 1016, null, 'D', 50),   (402, 4, 1003, null, 'C', 50),
    (501, 5, 1003, null, 'D', 70),   (502, 5, 1017, null, 'C', 70),
    (601, 6, 1012, null, 'D', 1040), (602, 6, 1013, 12, 'D', 500), (603, 6, 1017, null, 'D', 70),
    (604, 6, 1015, 11, 'C', 300),    (605, 6, 1016, null, 'C', 50), (606, 6, 1006, null, 'C', 1260),
    (701, 7, 1003, null, 'D', 40),   (702, 7, 1012, null, 'C', 40),
    (801, 8, 1003, null, 'D', 200),  (802, 8, 1012, null, 'C', 200),
    (901, 9, 1015, 11, 'D', 120),    (902, 9, 1003, 11, 'C', 120),
    (1001, 10, 1004, 12, 'D', 80),   (1002, 10, 1013, 12, 'C', 80),
    (1101, 11, 1012, null, 'D', 200), (1102, 11, 1013, 12, 'D', 80),
    (1103, 11, 1015, 11, 'C', 120),   (1104, 11, 1006, null, 'C', 160),
    (1201, 12, 1006, null, 'D', 10),
    (1301, 13, 1004, null, 'D', 30), (1302, 13, 1003, null, 'C', 10),
    (1303, 13, 1003, null, 'C', 20),
    (1401, 14, 2001, null, 'D', 999);

insert into norva_fis.saldo_conta
    (codigo_conta_contabil, data, id_filial, total_debito, total_credito)
select i.codigo_conta_contabil, l.data, i.id_filial,
       sum(case when i.tipo = 'D' then i.valor else 0 end),
       sum(case when i.tipo = 'C' then i.valor else 0 end)
  from norva_fis.lancamento_contabil l
  join norva_fis.item_lancamento_contabil i on i.id_lancamento_contabil = l.id_lancamento_contabil
 group by i.codigo_conta_contabil, l.data, i.id_filial;

-- Referential chart: Caixa moved from 501 (mapping closed in 2019) to 502 (valid from 2020);
-- Bancos' referential account expired at the end of 2021; Aluguel maps to a synthetic and two
-- analytic accounts; Servicos has a mapping closed in 2024 and one in force.
insert into norva_fis.plano_contas_referencial
    (id_plano_contas_referencial, codigo, descricao, tipo, data_inicio_validade, data_fim_validade)
values
    (501, '1.01.01.01.01', 'Caixa antigo',   'A', '2014-01-01', null),
    (502, '1.01.01.01.02', 'Caixa',          'A', '2020-01-01', null),
    (503, '1.01.01.02.01', 'Bancos',         'A', '2015-01-01', '2021-12-31'),
    (504, '3.01',          'Despesas',       'S', '2014-01-01', null),
    (506, '3.01.02',       'Aluguel outro',  'A', '2014-01-01', null),
    (505, '3.01.01',       'Aluguel',        'A', '2014-01-01', null),
    (507, '3.11.01',       'Servicos 2024',  'A', '2014-01-01', null),
    (508, '3.11.02',       'Servicos',       'A', '2014-01-01', null);
insert into norva_fis.conta_contabil_referencial
    (id_conta_contabil_referencial, codigo_conta_contabil, id_plano_contas_referencial, ano_fim)
values
    (1, 1003, 501, 2019), (2, 1003, 502, null), (3, 1004, 503, null),
    (4, 1015, 504, null), (5, 1015, 506, null), (6, 1015, 505, null),
    (7, 1013, 508, null), (8, 1013, 507, 2024);
)SQL";

// The fixture is loaded once and not restored between tests, so a test that adds to the chart or
// its mappings must take its rows out again. Only the working rows in norva.clausula_in are reset
// for each test.
class AccountRoutines : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { db().exec(kFixture); }

    void SetUp() override
    {
        // Key 1 is the ledger's branch list and key 3 that of the result statement; keys 20 and 21
        // receive the statement's final and initial balances. A leftover list would narrow the
        // next test's totals, and leftover balances would spoil its row counts.
        db().exec("delete from norva.clausula_in where chave in (1, 3, 20, 21)");
    }

    // The procedure returns nothing; its output is read afterwards with dreValue. The second date
    // must be that of a closing in force for the company, otherwise the call fails.
    static void callSaldoContaDre(const std::string& from, const std::string& to, int company = 10)
    {
        db().exec("call norva_fis.pkg_conta_contabil_saldo_conta_dre($1, $2, $3)",
                  {p(from), p(to), p(company)});
    }

    // The value left under a key for a line and closing date, as the result statement reads it
    // (summed; "<none>" when there is no row at all).
    static std::string dreValue(int key, const std::string& classification, const std::string& date)
    {
        // The count tells a missing line from one whose balance is zero. As the values are summed,
        // a duplicated row would show as a doubled amount.
        auto r = db().exec("select count(*), round(sum(numero), 2) from norva.clausula_in "
                           "where chave = $1 and caracter = $2 and data = $3::date",
                           {p(key), p(classification), p(date)});
        return r.integer(0, 0) == 0 ? "<none>" : r.text(0, 1);
    }
};

TEST_F(AccountRoutines, balancesAreTheAccountsOwnBalanceBeforeAndAtTheEndOfTheDayPerBranch)
{
    struct Case
    {
        const char* what;
        // This is codigo_conta_contabil, 1003 for Caixa, and not the short number in the column
        // conta, which the ledger function takes.
        int account;
        const char* date;
        std::optional<int> branch; // branch id + 1, 1 = head office, none = every branch
        const char* before;
        const char* atEnd;
    };
    // For head office cash, the items up to 31/12/2023 are 1000 - 50 + 70 + 40 = 1060. Branch 11
    // holds -300, so the whole company ends that day at 760 and began it at 720, before the
    // ordinary entry of 40. The entry of 200 in January 2024 brings the head office to 1260.
    const Case cases[] = {
        {"head office on the day of its first item", 1003, "2023-03-05", 1, "0.00", "1000.00"},
        {"head office the day after", 1003, "2023-03-06", 1, "1000.00", "1000.00"},
        {"branch 11 on the day of its item", 1003, "2023-06-10", 12, "0.00", "-300.00"},
        {"branch 12 has no cash item", 1003, "2023-06-10", 13, "0.00", "0.00"},
        {"every branch on a day with an item", 1003, "2023-12-31", std::nullopt, "720.00",
         "760.00"},
        {"head office at the end of the next year", 1003, "2024-12-31", 1, "1260.00", "1260.00"},
        {"branch 11 across the years", 1003, "2024-03-15", 12, "-300.00", "-420.00"},
        {"bank of branch 12 on the day of its item", 1004, "2023-11-20", 13, "0.00", "500.00"},
        {"bank of every branch", 1004, "2024-03-16", std::nullopt, "580.00", "580.00"},
        {"a synthetic account has no movement of its own", 1002, "2024-12-31", std::nullopt, "0.00",
         "0.00"},
        {"before the first item", 1003, "2000-01-01", std::nullopt, "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An absent branch becomes NULL and asks for the whole company, whereas 1 asks for the
        // head office alone.
        const Param branch = c.branch ? p(*c.branch) : none();
        // Sums the movement up to the day before the date. Rounding to two places fixes the text
        // form, so a zero balance reads 0.00.
        EXPECT_EQ(scalar("select round(norva_fis.pkg_conta_contabil_saldo_anterior($1, $2, $3, "
                         "null, null, null), 2)",
                         {p(c.account), p(c.date), branch}),
                  c.before);
        // Adds the items of the date itself, so the two results differ only on a day with
        // movement: for branch 11 on 15/03/2024 they are -300 and -420.
        EXPECT_EQ(scalar("select round(norva_fis.pkg_conta_contabil_saldo_atual($1, $2, $3, null, "
                         "null, null), 2)",
                         {p(c.account), p(c.date), branch}),
                  c.atEnd);
    }
}

// Guards against a branch being counted twice or left out. At the end of 2024, Caixa has 1260 in
// the head office, -420 in branch 11 and nothing in branch 12, which makes 840, the same as one
// call with a null branch. That second call also shows that the last three arguments can be
// omitted.
TEST_F(AccountRoutines, summedOverBranchesAndHeadOfficeTheBalancesGiveTheWholeCompany)
{
    // The shape the generators use: every branch of the list as id + 1, plus 1 for the head office.
    EXPECT_EQ(
        scalar(
            "select sum(norva_fis.pkg_conta_contabil_saldo_atual(1003, '2024-12-31', "
            "f.id_filial + 1, null, null, null)) "
            "+ norva_fis.pkg_conta_contabil_saldo_atual(1003, '2024-12-31', 1, null, null, null) "
            "from norva_fis.filial f where f.codigo_empresa = 10"),
        scalar("select norva_fis.pkg_conta_contabil_saldo_atual(1003, '2024-12-31', null)"));
}

TEST_F(AccountRoutines, aBalanceCallWithoutAccountOrDateOrWithAnImpossibleBranchIsRefused)
{
    // A missing date raises the state for a null value that is not allowed, rather than giving a
    // null or zero balance.
    EXPECT_EQ(
        failureState(
            "select norva_fis.pkg_conta_contabil_saldo_anterior(1003, null, 1, null, null, null)"),
        "22004");
    EXPECT_EQ(failureState("select norva_fis.pkg_conta_contabil_saldo_atual(null, '2024-01-01', 1, "
                           "null, null, null)"),
              "22004");
    // Branch values start at 1 for the head office and go on as id + 1, so 0 stands for no branch
    // and is refused as an invalid value.
    EXPECT_EQ(failureState("select norva_fis.pkg_conta_contabil_saldo_anterior(1003, '2024-01-01', "
                           "0, null, null, null)"),
              "22023");
}

TEST_F(AccountRoutines, levelIsTheNumberOfSegmentsAndComparesWithANumber)
{
    struct Case
    {
        // A Param rather than a string, so that the table can hold a null classification too.
        Param classification;
        const char* level;
    };
    // Surrounding blanks do not count: " 2.1  " still has two segments. A null classification has
    // no level, and gives null instead of 0.
    const Case cases[] = {
        {p("1"), "1"},      {p("1.01"), "2"},  {p("1.01.02.003"), "4"},
        {p(" 2.1  "), "2"}, {p(""), "<null>"}, {none(), "<null>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classification.value_or("null"));
        EXPECT_EQ(scalar("select norva_fis.pkg_conta_contabil_nivel($1)", {c.classification}),
                  c.level);
    }
    // The orphan rule of the generators, as it is written.
    EXPECT_EQ(
        scalar(
            "select string_agg(classificacao, ',' order by classificacao) "
            "from norva_fis.conta_contabil "
            "where codigo_empresa = 10 and norva_fis.pkg_conta_contabil_nivel(classificacao) = 1"),
        "1,2,4");
}

TEST_F(AccountRoutines, anAccountWithChildrenIsSyntheticEvenWhenTheyAreInactive)
{
    struct Case
    {
        int account;
        const char* synthetic;
    };
    // Account 1018 has a single child, 1019, which is inactive, and must still be synthetic.
    // Account 1019 is a leaf and gives 0, so being inactive does not itself change the answer.
    const Case cases[] = {{1001, "1"}, {1002, "1"}, {1003, "0"},
                          {1018, "1"}, {1019, "0"}, {1010, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(scalar("select norva_fis.pkg_conta_contabil_possui_filhos($1)", {p(c.account)}),
                  c.synthetic);
    }
    // An unknown account raises the no-data state instead of answering 0, which would pass it off
    // as a leaf.
    EXPECT_EQ(failureState("select norva_fis.pkg_conta_contabil_possui_filhos(999999)"), "P0002");
}

TEST_F(AccountRoutines, theReferentialAccountIsTheOneMappedAndValidAtTheDate)
{
    struct Case
    {
        const char* what;
        int account;
        const char* date;
        const char* id;
    };
    // Two conditions have to hold together: the mapping's last year must not be past, and the date
    // must lie within the referential account's validity. In May 2019 both mappings of 1003 are
    // open, but 502 is valid only from 2020, so 501 is chosen. For 1015 the mapping to code
    // 3.01.02 comes before the one to 3.01.01, so 505 shows that the code decides and not the
    // mapping's id.
    const Case cases[] = {
        {"a closed mapping still applies up to its last year", 1003, "2018-06-30", "501"},
        {"in the closing year the newer account is not valid yet", 1003, "2019-05-01", "501"},
        {"after the closing year the mapping in force applies", 1003, "2020-01-01", "502"},
        {"on the last day of the referential account's validity", 1004, "2021-12-31", "503"},
        {"after the referential account expired", 1004, "2022-01-01", "<null>"},
        {"before the referential account was valid", 1004, "2014-12-31", "<null>"},
        {"an account without mapping", 1012, "2024-01-01", "<null>"},
        {"several: analytic before synthetic, then the lowest code", 1015, "2024-01-01", "505"},
        {"several in force: the one closed that year", 1013, "2024-06-30", "507"},
        {"the open one once the other is closed", 1013, "2025-01-01", "508"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scalar("select norva_fis.pkg_conta_contabil_plano_contabil_referencial($1, $2)",
                         {p(c.account), p(c.date)}),
                  c.id);
    }
}

// The one referential account in force of each account over a period, in the chart of a plan and
// of the account's statement (groups 1 to 3 the balance sheet, 4 the income statement).
TEST_F(AccountRoutines, theReferentialAccountInForceIsValidAllThePeriodInThePlanAndStatement)
{
    // Sales mapped to a balance-sheet code: a mapping of the wrong statement is none.
    db().exec("insert into norva_fis.conta_contabil_referencial (id_conta_contabil_referencial,"
              " codigo_conta_contabil, id_plano_contas_referencial, ano_fim)"
              " values (9, 1012, 502, null)",
              {});
    struct Case
    {
        const char* what;
        int account;
        // The plan picks the chart searched; the fixture's mappings are found under plan 1 and
        // give nothing under plan 3.
        int plan;
        const char* start;
        const char* end;
        const char* id;
    };
    // Validity must cover the whole period, not just one day of it. Account 503 ends on
    // 31/12/2021, so it serves the quarter ending that day but not the period from July 2021 to
    // June 2022. Sales belong to group 4, so their mapping to a balance sheet code gives nothing.
    const Case cases[] = {
        {"a mapping closed that year", 1003, 1, "2019-01-01", "2019-12-31", "501"},
        {"the mapping that replaced it", 1003, 1, "2020-01-01", "2020-03-31", "502"},
        {"valid to the period's last day", 1004, 1, "2021-10-01", "2021-12-31", "503"},
        {"expired within the period", 1004, 1, "2021-07-01", "2022-06-30", "<null>"},
        {"analytic only, then the lowest code", 1015, 1, "2024-01-01", "2024-12-31", "505"},
        {"the one closed that year before the open one", 1013, 1, "2024-01-01", "2024-03-31",
         "507"},
        {"the open one once the other is closed", 1013, 1, "2025-01-01", "2025-12-31", "508"},
        {"another plan's chart", 1003, 3, "2020-01-01", "2020-12-31", "<null>"},
        {"a code of the other statement", 1012, 1, "2024-01-01", "2024-12-31", "<null>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As a scalar subquery, the inner select makes the server raise an error if an account
        // comes back twice, so each case also checks that the result is unique. An account without
        // a row becomes the null marker.
        EXPECT_EQ(scalar("select coalesce((select m.id_plano_contas_referencial::text"
                         "  from norva_fis.pkg_conta_contabil_referencial_em_vigor("
                         "           10, $2::int, $3::date, $4::date) m"
                         " where m.codigo_conta_contabil = $1::int), '<null>')",
                         {p(c.account), p(c.plan), p(c.start), p(c.end)}),
                  c.id);
    }
    // For 2024 the three accounts are Caixa with 502, Aluguel with 505 and Servicos with 507.
    // Bancos has expired and the sales mapping belongs to the wrong statement. The several
    // mappings of Aluguel and Servicos still give one row each.
    EXPECT_EQ(scalar("select count(*) from norva_fis.pkg_conta_contabil_referencial_em_vigor("
                     "10, 1, date '2024-01-01', date '2024-12-31')"),
              "3");
    // The mappings are loaded once per suite, and the test of the mapping valid at a date expects
    // account 1012 to have none.
    db().exec("delete from norva_fis.conta_contabil_referencial"
              " where id_conta_contabil_referencial = 9",
              {});
}

// The closing entries bring the result accounts to zero, so the lines must show the amounts from
// before them. For 2024 that is -200 of sales, -80 of services and 120 of rent, -160 in all. The
// initial column holds 2023 in the same way: -1540 for 4.1, -70 for 4.10 and 350 for 4.2 give
// -1260.
TEST_F(AccountRoutines,
       resultStatementLinesHoldTheBalancesBeforeTheClosingEntriesAndOfTheYearBefore)
{
    callSaldoContaDre("2024-01-01", "2024-12-31");

    struct Case
    {
        const char* classification;
        const char* finalBalance;
        const char* initialBalance;
    };
    const Case cases[] = {
        {"4", "-160.00", "-1260.00"},      // every line of the subtree, inactive one too
        {"4.1", "-280.00", "-1540.00"},    // "4.10" is not under "4.1"
        {"4.1.01", "-200.00", "-1040.00"}, // includes the ordinary entry of the closing day
        {"4.1.02", "-80.00", "-500.00"},   {"4.10", "0.00", "-70.00"},
        {"4.2", "120.00", "350.00"},       {"4.2.01", "120.00", "300.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classification);
        // Key 20 holds the balance at the end of the requested year and key 21 that of the year
        // before, both under the requested closing date.
        EXPECT_EQ(dreValue(20, c.classification, "2024-12-31"), c.finalBalance);
        EXPECT_EQ(dreValue(21, c.classification, "2024-12-31"), c.initialBalance);
    }
    // One row per active result account and key, all dated on the valid closing.
    EXPECT_EQ(scalar("select count(*) || ' ' || count(distinct caracter) || ' ' || "
                     "string_agg(distinct to_char(data, 'YYYY-MM-DD'), ',') "
                     "from norva.clausula_in where chave in (20, 21)"),
              "14 7 2024-12-31");
    EXPECT_EQ(dreValue(20, "4.2.02", "2024-12-31"), "<none>");
}

// No earlier closing exists here, so the initial rows must be present with zero rather than be
// missing. Summing absolute values keeps a debit and a credit from cancelling out and looking like
// zeros.
TEST_F(AccountRoutines, theFirstFiscalYearStartsItsLinesAtZero)
{
    callSaldoContaDre("2023-01-01", "2023-12-31");
    EXPECT_EQ(dreValue(20, "4", "2023-12-31"), "-1260.00");
    EXPECT_EQ(dreValue(20, "4.1.01", "2023-12-31"), "-1040.00");
    EXPECT_EQ(scalar("select count(*) || ' ' || round(sum(abs(numero)), 2) from norva.clausula_in "
                     "where chave = 21"),
              "7 0.00");
}

TEST_F(AccountRoutines, resultStatementLinesHonourTheSessionsBranchList)
{
    // This list takes the plain branch id, with 0 for the head office, unlike the balance
    // functions, which take id + 1 and 1. With no rows under key 3, as in the tests above, the
    // whole company is covered.
    db().exec("insert into norva.clausula_in (chave, numero) values (3, 0), (3, 11)");
    callSaldoContaDre("2024-01-01", "2024-12-31");

    struct Case
    {
        const char* classification;
        const char* finalBalance;
        const char* initialBalance;
    };
    // Without branch 12 the services drop out. For 2024 that leaves -200 + 120 = -80; for 2023 it
    // leaves -1040 - 70 + 350 = -760.
    const Case cases[] = {
        {"4", "-80.00", "-760.00"},
        {"4.1.01", "-200.00", "-1040.00"},
        {"4.1.02", "0.00", "0.00"}, // branch 12 only
        {"4.2", "120.00", "350.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classification);
        EXPECT_EQ(dreValue(20, c.classification, "2024-12-31"), c.finalBalance);
        EXPECT_EQ(dreValue(21, c.classification, "2024-12-31"), c.initialBalance);
    }
}

TEST_F(AccountRoutines, eachCallReplacesOnlyItsOwnRowsOfItsClosingDate)
{
    // The seeded rows cover the ways a row can relate to a call: an older closing date, which must
    // survive under both keys; a line of this company on the date being calculated, which must be
    // replaced; and a classification the company's result accounts do not have, which must
    // survive.
    db().exec("insert into norva.clausula_in (chave, numero, data, caracter) values "
              "(20, 5, '2022-12-31', '4'), (21, 6, '2022-12-31', '4'), "
              "(20, 999, '2024-12-31', '4.1.01'), (20, 7, '2024-12-31', '3.01')");

    callSaldoContaDre("2023-01-01", "2023-12-31");
    // Runs after the call for 2023, whose rows must still be there at the end because they carry
    // another date.
    callSaldoContaDre("2024-01-01", "2024-12-31");
    callSaldoContaDre("2024-01-01", "2024-12-31"); // again: no duplicates

    EXPECT_EQ(dreValue(20, "4", "2022-12-31"), "5.00");
    EXPECT_EQ(dreValue(21, "4", "2022-12-31"), "6.00");
    EXPECT_EQ(dreValue(20, "3.01", "2024-12-31"), "7.00"); // not a line of this company
    EXPECT_EQ(dreValue(20, "4.1.01", "2023-12-31"), "-1040.00");
    // Had the seeded 999 stayed beside the new row, the summed value would be 799.00.
    EXPECT_EQ(dreValue(20, "4.1.01", "2024-12-31"), "-200.00");
    // Seven active result accounts under two keys make 14 even after the repeated call. The filter
    // on the classification leaves out the seeded 3.01 row.
    EXPECT_EQ(scalar("select count(*) from norva.clausula_in where chave in (20, 21) "
                     "and data = '2024-12-31' and caracter like '4%'"),
              "14");
}

TEST_F(AccountRoutines, resultStatementBalancesAreLeftForTheCallerToCommit)
{
    {
        // Never committed, so leaving the block rolls back. The procedure must not commit on its
        // own: the transaction has to be still open after the call, and the rows have to be gone
        // once the block ends.
        norva::db::Transaction undone(db());
        callSaldoContaDre("2024-01-01", "2024-12-31");
        EXPECT_TRUE(db().inTransaction());
    }
    EXPECT_EQ(scalar("select count(*) from norva.clausula_in where chave in (20, 21)"), "0");
}

TEST_F(AccountRoutines, resultStatementBalancesNeedAValidClosingOfAnExistingCompany)
{
    // 2024-12-30 is a cancelled closing; company 20 has none; company 99 does not exist.
    EXPECT_EQ(
        failureState(
            "call norva_fis.pkg_conta_contabil_saldo_conta_dre('2024-12-30', '2024-12-30', 10)"),
        "P0002");
    // Company 20 has an entry in 2023 but no fiscal year, so movement alone is not enough for the
    // procedure to run.
    EXPECT_EQ(
        failureState(
            "call norva_fis.pkg_conta_contabil_saldo_conta_dre('2023-01-01', '2023-12-31', 20)"),
        "P0002");
    EXPECT_EQ(
        failureState(
            "call norva_fis.pkg_conta_contabil_saldo_conta_dre('2023-01-01', '2023-12-31', 99)"),
        "P0002");
    // Dates in reverse order are refused as an invalid argument, a different state from that of a
    // closing not found.
    EXPECT_EQ(
        failureState(
            "call norva_fis.pkg_conta_contabil_saldo_conta_dre('2023-12-31', '2023-01-01', 10)"),
        "22023");
}

TEST_F(AccountRoutines, theLedgerBalanceCoversTheAccountRangeOfTheCompanyBeforeTheDate)
{
    // The function gives the balance before its date, so adding one day includes the last day
    // itself. The company is a parameter of its own because short account numbers repeat between
    // companies.
    const std::string call = "select round(norva_fis.pkg_razao_contabil_saldo_anterior($1, $2, "
                             "$3::date + 1, $4, null, null, "
                             "null, null, null, 0, null, null, $5, 0, 0, 0, 0, 0, 0), 2)";
    struct Case
    {
        const char* what;
        // The range runs over the short numbers in conta: 3 is Caixa and 4 is Bancos.
        int from;
        int to;
        const char* lastDay;
        std::optional<int> branch;
        const char* balance;
    };
    // Number 3 is also an account of company 20 with 999 in May 2023; if it leaked in, the 760 for
    // every branch would become 1759. The range 3 to 4 at the end of 2024 adds 840 of Caixa and
    // 580 of Bancos. Numbers 40 and 41 are synthetic accounts without items, and give zero instead
    // of null.
    const Case cases[] = {
        {"head office through the last day, entry of that day included", 3, 3, "2023-12-31", 1,
         "1060.00"},
        {"head office the day before", 3, 3, "2023-12-30", 1, "1020.00"},
        {"branch 11 (branch list value 12)", 3, 3, "2023-12-31", 12, "-300.00"},
        {"every branch", 3, 3, "2023-12-31", std::nullopt, "760.00"},
        {"a range of two accounts", 3, 4, "2024-12-31", std::nullopt, "1420.00"},
        {"a range with no movement", 40, 41, "2024-12-31", std::nullopt, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scalar(call, {p(c.from), p(c.to), p(c.lastDay), c.branch ? p(*c.branch) : none(),
                                p(10)}),
                  c.balance);
    }
    // A missing company is an error and does not mean all companies, although a missing branch
    // does mean all branches.
    EXPECT_EQ(failureState(call, {p(3), p(3), p("2023-12-31"), p(1), none()}), "22004");
    // A range whose start lies above its end is refused instead of giving an empty balance of
    // zero.
    EXPECT_EQ(failureState(call, {p(4), p(3), p("2023-12-31"), p(1), p(10)}), "22023");
}

TEST_F(AccountRoutines, theLedgersPreviousBalanceQueryCoversTheBranchSelectedInItsList)
{
    // Key 1 holds the branch list's value (branch id + 1, 1 for the head office) and the ledger
    // sums the function over the FILIAL rows whose id is in key 1.
    const std::string query = "select sum(norva_fis.pkg_razao_contabil_saldo_anterior(3, 3, date "
                              "'2023-12-31' + 1, f.id_filial, "
                              "null, null, null, null, null, 0, null, null, 10, 0, 0, 0, 0, 0, 0)) "
                              "from norva_fis.filial f where f.id_filial in (select numero from "
                              "norva.clausula_in where chave = 1)";
    // The value 12 selects the FILIAL row with id 12, and that id goes on to the function as its
    // branch value. The function reads it as branch 11, whose cash is -300.
    db().exec("insert into norva.clausula_in (chave, numero) values (1, 11 + 1)");
    EXPECT_EQ(scalar(query), "-300.00");
}

TEST_F(AccountRoutines, theCounterpartNamesTheSingleAccountOnTheOtherSide)
{
    struct Case
    {
        const char* what;
        int entry;
        int item;
        const char* counterpart;
    };
    // What counts is the number of different accounts on the opposite side, not of items: entry 13
    // credits Caixa twice, with 10 and 20, and still names it. Entry 6 has three accounts on each
    // side, so both directions give DIVERSOS. A single account is shown as its classification and
    // description.
    const Case cases[] = {
        {"one account on the other side", 1, 101, "4.1.01 VENDAS"},
        {"seen from the other side", 1, 102, "1.1.01 CAIXA"},
        {"several items of the same account", 13, 1301, "1.1.01 CAIXA"},
        {"several accounts credited", 6, 601, "DIVERSOS"},
        {"several accounts debited", 6, 606, "DIVERSOS"},
        {"nothing on the other side", 12, 1201, "<null>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scalar("select norva_fis.pkg_lancamento_contabil_contra_partida($1, $2)",
                         {p(c.entry), p(c.item)}),
                  c.counterpart);
    }
    // Item 101 exists but belongs to entry 1, so the pair is refused as an invalid argument.
    EXPECT_EQ(failureState("select norva_fis.pkg_lancamento_contabil_contra_partida(2, 101)"),
              "22023");
    // An item that does not exist at all raises the no-data state instead.
    EXPECT_EQ(failureState("select norva_fis.pkg_lancamento_contabil_contra_partida(1, 999999)"),
              "P0002");
}

} // namespace
