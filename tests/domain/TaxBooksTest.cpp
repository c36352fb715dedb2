/*
 * Checks how the LALUR and LACS tax books, and the L210 totals, are computed from stored lines,
 * the ledger and linked accounts. Most tests write a period's line values straight into the
 * tables, call TaxBooks, and read the lines back as text to compare them with sums worked out by
 * hand. The base suite makes the catalogue, companies and closings; the derived suites call its
 * setup first and add journals for their own company. Everything runs on one shared connection, so
 * a test either overwrites the lines it uses, cleans up, or works in a transaction that is rolled
 * back.
 */
#include "domain/TaxBooks.h"

#include "TestDatabase.h"
#include "platform/db/Dataset.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace norva::domain {
namespace {

db::Connection& db()
{
    return test::TestDatabase::instance().conn();
}

using Values = std::map<std::string, std::string>; // line code -> value ("30.00")

// The result is both a label for failure messages and the suffix of the book's table and column
// names, so it must match the schema exactly.
const char* bookName(TaxBook book)
{
    return book == TaxBook::Lalur ? "lalur" : "lacs";
}

// Both ends belong to the period. The helpers below find rows by exact start and end, so these
// dates must equal those of the periods the insert procedures create for closings 410 and 420.
const BookPeriod kYear2021{db::Date(2021, 1, 1), db::Date(2021, 12, 31)};
const BookPeriod kFirstQuarter2022{db::Date(2022, 1, 1), db::Date(2022, 3, 31)};
const BookPeriod kSecondQuarter2022{db::Date(2022, 4, 1), db::Date(2022, 6, 30)};

// Every line of the period at 0 (labels empty), then the given values.
void store(const std::string& book, long long closing, const BookPeriod& period,
           const Values& values)
{
    // Builds two PostgreSQL array literals whose positions correspond. The map sorts its keys as
    // text, so {50: 100, 200: -30} gives {200,50} and {-30,100}; a length above 1 means an element
    // is already there and a comma is due. Nothing is quoted, so codes and values must be plain
    // numbers.
    std::string codes = "{", amounts = "{";
    for (const auto& [code, value] : values) {
        codes += (codes.size() > 1 ? "," : "") + code;
        amounts += (amounts.size() > 1 ? "," : "") + value;
    }
    // The left join keeps the lines without a given value, which makes coalesce set them to 0 and
    // wipes what an earlier case left. Lines of type R become null even if a value is given. This
    // only updates: a code the period lacks is dropped silently, and the period's rows must
    // already exist. The book's name is pasted because a table name cannot be bound; the other
    // arguments are bound.
    db().exec("update norva_fis.apuracao_" + book +
                  " a set valor = case when t.tipo = 'R' then null"
                  "                    else coalesce(v.valor, 0) end"
                  "  from norva_fis.tipo_lancamento_" +
                  book + " t left join unnest($4::text[], $5::numeric[]) v (codigo, valor)" +
                  " on v.codigo = t.codigo_lancamento"
                  " where t.id_tipo_lancamento_" +
                  book + " = a.id_tipo_lancamento_" + book +
                  "   and a.id_apuracao_contabil = $1::bigint"
                  "   and a.data_inicial = $2::date and a.data_final = $3::date",
              {std::to_string(closing), period.start.toIso(), period.end.toIso(), codes + "}",
               amounts + "}"});
}

// The stored values of the period's lines, by code ("<null>" for none).
Values stored(const std::string& book, long long closing, const BookPeriod& period)
{
    // Values are read as the text PostgreSQL gives for the numeric column, so expectations must be
    // written with two decimals: "0.00" matches and "0" does not. A line the period lacks has no
    // entry at all, which differs from a line holding null.
    const db::Result rows =
        db().exec("select t.codigo_lancamento, coalesce(a.valor::text, '<null>')"
                  "  from norva_fis.apuracao_" +
                      book + " a join norva_fis.tipo_lancamento_" + book +
                      " t on t.id_tipo_lancamento_" + book + " = a.id_tipo_lancamento_" + book +
                      " where a.id_apuracao_contabil = $1::bigint"
                      "   and a.data_inicial = $2::date and a.data_final = $3::date",
                  {std::to_string(closing), period.start.toIso(), period.end.toIso()});
    Values values;
    for (int r = 0; r < rows.rows(); ++r)
        values[rows.text(r, 0)] = rows.text(r, 1);
    return values;
}

std::string describe(const Values& values)
{
    std::string text;
    for (const auto& [code, value] : values)
        text += code + "=" + value + " ";
    return text;
}

// Expected lines only; the other lines of the period are not looked at.
void expectLines(const Values& actual, const Values& expected, const std::string& name)
{
    // A missing line ends this helper at the ASSERT, before the iterator is dereferenced. The
    // return is from the helper alone, so the calling test goes on with its next case and the
    // remaining codes of this one go unchecked.
    for (const auto& [code, value] : expected) {
        const auto found = actual.find(code);
        ASSERT_NE(found, actual.end()) << name << ": no line " << code;
        EXPECT_EQ(found->second, value) << name << ": line " << code << " in " << describe(actual);
    }
}

// One catalogue for both books, with the lines the totals address and a few free ones in and
// around their ranges; 50 is an addition, 100 an exclusion, 300 has no role in the LACS.
// Company 41 has no ledger: its profit lines are always 0. Closing 410 is yearly (2021),
// 411 quarterly ending early (special situation), 420 is company 42's quarterly 2022 with a
// ledger, 430 company 43's yearly 2022 with branches.
class TaxBooksTest : public ::testing::Test
{
protected:
    // Each derived suite calls it again; the rows are made once per program.
    static void SetUpTestSuite()
    {
        // The flag is raised before the insert runs, so if the insert throws, a later suite does
        // not try again and its tests run without the rows.
        static bool done = false;
        if (std::exchange(done, true))
            return;
        // The catalogue comes before the procedure calls, because the lines of a period must exist
        // for the helper above to update them. Copying the LALUR catalogue whole gives both books
        // the same line ids. Codes such as 92.99 and 181.01 sit at the edges of summed ranges,
        // where order by number and order by text differ: as text, 6 comes after 50. Closing 411
        // gets no LALUR or LACS periods here; it serves the period bounds and the L210 test.
        db().exec(R"SQL(
insert into norva_fis.tipo_lancamento_lalur
       (id_tipo_lancamento_lalur, codigo_lancamento, descricao_lancamento, tipo, tipo_lancamento)
select row_number() over (), v.codigo, 'Linha ' || v.codigo, v.tipo, v.papel
  from (values ('1', 'R', 'R'), ('2', 'CNA', 'L'), ('6', 'E', 'A'), ('9', 'CNA', 'A'),
               ('50', 'E', 'A'), ('92.99', 'E', 'A'), ('93', 'CNA', 'A'), ('95', 'E', 'E'),
               ('100', 'E', 'E'), ('168', 'CNA', 'E'), ('169', 'CNA', 'L'), ('170', 'CA', 'P'),
               ('171', 'CNA', 'L'), ('173', 'E', 'E'), ('174', 'E', 'A'), ('175', 'CNA', 'L'),
               ('178', 'CNA', 'L'), ('181.01', 'E', 'A'), ('182', 'E', 'A'), ('184', 'CNA', 'A'),
               ('200', 'E', 'A'), ('266.01', 'E', 'A'), ('266.99', 'E', 'A'), ('267', 'CNA', 'A'),
               ('269', 'E', 'E'), ('300', 'E', 'E'), ('342', 'CNA', 'E'), ('343', 'CNA', 'L'),
               ('344', 'CA', 'P'), ('345', 'CNA', 'L'), ('347', 'E', 'E'), ('348', 'E', 'E'),
               ('349', 'CNA', 'L')) v (codigo, tipo, papel);
insert into norva_fis.tipo_lancamento_lacs select * from norva_fis.tipo_lancamento_lalur;
update norva_fis.tipo_lancamento_lacs set tipo_lancamento = null where codigo_lancamento = '300';

insert into norva_fis.empresa (codigo_empresa, razao_social) values
    (41, 'Sem razão'), (42, 'Com razão'), (43, 'Com filiais'), (44, 'Outra');
insert into norva_fis.filial
       (id_filial, codigo_empresa, codigo_empresa_filial, codigo_filial, coligada, ativo) values
    (431, 43, 43, 1, 0, 1), (432, 43, 43, 2, 0, 0), (441, 44, 44, 1, 0, 1);
insert into norva_fis.apuracao_contabil
       (id_apuracao_contabil, codigo_empresa, data_inicial, data_final, ecf_forma_apuracao) values
    (410, 41, '2021-01-01', '2021-12-31', 'A'),
    (411, 41, '2021-01-01', '2021-08-15', 'T'),
    (420, 42, '2022-01-01', '2022-12-31', 'T'),
    (430, 43, '2022-01-01', '2022-12-31', 'A');
call norva_fis.pkg_apuracao_contabil_insereperiodoslalur(410, 0, '2021-01-01');
call norva_fis.pkg_apuracao_contabil_insereperiodoslacs(410, 0, '2021-01-01');
call norva_fis.pkg_apuracao_contabil_insereperiodoslalur(420, 1, '2022-01-01');
call norva_fis.pkg_apuracao_contabil_insereperiodoslacs(420, 1, '2022-01-01');
call norva_fis.pkg_apuracao_contabil_insereperiodoslalur(430, 0, '2022-01-01');
call norva_fis.pkg_apuracao_contabil_insereperiodoslacs(430, 0, '2022-01-01');
)SQL");
    }
};

TEST_F(TaxBooksTest, APagesPeriodIsItsQuarterOrTheClosingsOwnPeriod)
{
    const struct
    {
        const char* name;
        long long closing;
        // Counts from 0, so 1 is April to June. A yearly closing ignores it. For a quarterly one,
        // 0 to 3 give whole calendar quarters even past the closing's end, as 3 does for closing
        // 411, which ends on 15 August; 4 gives the closing's own dates.
        int quarter;
        std::optional<BookPeriod> period;
    } cases[] = {
        {"yearly, first page", 410, 0, kYear2021},
        {"yearly, any page", 410, 3, kYear2021},
        {"quarterly, first quarter", 411, 0,
         BookPeriod{db::Date(2021, 1, 1), db::Date(2021, 3, 31)}},
        {"quarterly, second quarter", 411, 1,
         BookPeriod{db::Date(2021, 4, 1), db::Date(2021, 6, 30)}},
        {"quarterly ending early, last quarter whole", 411, 3,
         BookPeriod{db::Date(2021, 10, 1), db::Date(2021, 12, 31)}},
        {"quarterly, another index", 411, 4,
         BookPeriod{db::Date(2021, 1, 1), db::Date(2021, 8, 15)}},
        {"no such closing", 999, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaxBooks(db()).periodBounds(c.closing, c.quarter), c.period) << c.name;
}

// Line 50 drives 169 (through 93) and line 200 drives 343 (through 267).
TEST_F(TaxBooksTest, TheTotalLinesSettleInOnePassInBothBooks)
{
    const struct
    {
        const char* name;
        Values typed;
        Values expected;
    } cases[] = {
        {"empty period",
         {},
         {{"93", "0.00"},
          {"169", "0.00"},
          {"170", "0.00"},
          {"171", "0.00"},
          {"343", "0.00"},
          {"344", "0.00"},
          {"345", "0.00"},
          {"349", "0.00"}}},
        {"profit, smaller loss to offset",
         {{"50", "100"}, {"200", "-30"}},
         {{"93", "100.00"},
          {"169", "100.00"},
          {"343", "-30.00"},
          {"170", "30.00"},
          {"344", "0.00"},
          {"171", "70.00"},
          {"345", "0.00"}}},
        {"profit, larger loss to offset",
         {{"50", "100"}, {"200", "-150"}},
         {{"170", "100.00"}, {"344", "0.00"}, {"171", "0.00"}, {"345", "-50.00"}}},
        {"loss, smaller profit to offset",
         {{"100", "100"}, {"200", "30"}},
         {{"168", "100.00"},
          {"169", "-100.00"},
          {"170", "0.00"},
          {"344", "30.00"},
          {"171", "-70.00"},
          {"345", "0.00"}}},
        {"loss, larger profit to offset",
         {{"100", "100"}, {"200", "150"}},
         {{"170", "0.00"}, {"344", "100.00"}, {"171", "0.00"}, {"345", "50.00"}}},
        {"both positive",
         {{"50", "100"}, {"200", "30"}},
         {{"170", "0.00"}, {"344", "0.00"}, {"171", "100.00"}, {"345", "30.00"}}},
        {"range bounds of 93 and 342",
         {{"6", "1"}, {"92.99", "2"}, {"95", "4"}, {"269", "8"}, {"300", "16"}},
         {{"93", "3.00"},
          {"168", "4.00"},
          {"169", "-1.00"},
          {"342", "24.00"},
          {"343", "-24.00"},
          {"349", "-24.00"}}},
        {"lines 347 and 348 taken from 345",
         {{"200", "50"}, {"347", "7"}, {"348", "3"}},
         {{"345", "50.00"}, {"349", "40.00"}}},
    };
    for (const TaxBook book : {TaxBook::Lalur, TaxBook::Lacs}) {
        for (const auto& c : cases) {
            const std::string name = std::string(bookName(book)) + ", " + c.name;
            // Storing first returns the totals to 0, so a right result cannot be left over from
            // the case before.
            store(bookName(book), 410, kYear2021, c.typed);
            // A single call has to carry a value down the whole chain, from 50 through 93, 169 and
            // 170 to 171. A second call here would hide totals computed in the wrong order.
            TaxBooks(db()).recomputeTotals(book, 41, kYear2021, 410);
            expectLines(stored(bookName(book), 410, kYear2021), c.expected, name);
        }
    }
}

TEST_F(TaxBooksTest, Lines175And267DifferBetweenTheBooks)
{
    const Values typed{{"50", "100"}, {"173", "10"},   {"174", "4"},   {"181.01", "7"},
                       {"182", "5"},  {"266.01", "3"}, {"266.99", "2"}};
    const struct
    {
        TaxBook book;
        Values expected;
    } cases[] = {
        // 171 = 100 - 0 + 0; the LALUR adds 174 and sums 182 to 266.01.
        {TaxBook::Lalur, {{"171", "100.00"}, {"175", "94.00"}, {"267", "8.00"}, {"343", "8.00"}}},
        // The LACS subtracts 174 and sums 181.01 to 266.99.
        {TaxBook::Lacs, {{"171", "100.00"}, {"175", "86.00"}, {"267", "17.00"}, {"343", "17.00"}}},
    };
    for (const auto& c : cases) {
        store(bookName(c.book), 410, kYear2021, typed);
        TaxBooks(db()).recomputeTotals(c.book, 41, kYear2021, 410);
        expectLines(stored(bookName(c.book), 410, kYear2021), c.expected, bookName(c.book));
    }
}

TEST_F(TaxBooksTest, ATotalLineThePeriodLacksCountsAsZero)
{
    db::Transaction transaction(db()); // rolled back: the period keeps its lines
    // Without 169 there is no profit to offset the loss of 30 against, so 170 and 171 are 0 and
    // 345 keeps -30, although 93 still adds up to 100.
    db().exec("delete from norva_fis.apuracao_lalur a using norva_fis.tipo_lancamento_lalur t"
              " where t.id_tipo_lancamento_lalur = a.id_tipo_lancamento_lalur"
              "   and a.id_apuracao_contabil = 410 and t.codigo_lancamento = '169'");
    store("lalur", 410, kYear2021, {{"50", "100"}, {"200", "-30"}});
    const auto changed = TaxBooks(db()).recomputeTotals(TaxBook::Lalur, 41, kYear2021, 410);

    const Values after = stored("lalur", 410, kYear2021);
    // The recomputation updates lines that exist and does not create the missing one.
    EXPECT_EQ(after.count("169"), 0u);
    expectLines(after, {{"93", "100.00"}, {"170", "0.00"}, {"171", "0.00"}, {"345", "-30.00"}},
                "without line 169");
    // Storing left 93 at 0, so its new value of 100 is a change and must be in the returned list.
    // The search compares code and value together.
    const BookLineValue line93{db::Decimal(93), db::Decimal::parse("100.00")};
    EXPECT_NE(std::find(changed.begin(), changed.end(), line93), changed.end());
}

// Company 42: result accounts mapped to the referential codes the profit lines read, a journal
// around the first quarter of 2022 with its closing entry on the quarter's last day, and none
// in the second quarter. Account 4201 was mapped under code 3.11 until 2020, and
// account 4205's referential account expired before 2022: neither mapping may count.
class TaxBooksLedgerTest : public TaxBooksTest
{
protected:
    // This hides the base suite's function of the same name, so the base has to be called by hand,
    // and first: the accounts below refer to company 42, which it inserts.
    static void SetUpTestSuite()
    {
        TaxBooksTest::SetUpTestSuite();
        // The amounts are chosen so that a wrongly counted item shows. Taking the days around the
        // quarter would add 50 or 70 to the revenue of 1000, the expired referential account 33,
        // and the closing entry, the one with origin 9, would cancel the 1000 altogether. The old
        // mapping of account 4201 would carry its revenue into code 3.11 as well.
        db().exec(R"SQL(
insert into norva_fis.plano_contas_referencial
       (id_plano_contas_referencial, codigo, descricao, tipo, data_inicio_validade,
        data_fim_validade) values
    (1, '3.01.01.01.01.01', 'Receita', 'A', '2014-01-01', null),
    (3, '3.02.01.01.01.01', 'Código 3.02', 'A', '2014-01-01', null),
    (4, '3.11.01.01.01.01', 'Código 3.11', 'A', '2014-01-01', null),
    (5, '3.12.01.01.01.01', 'Código 3.12', 'A', '2014-01-01', null),
    (6, '3.01.01.01.01.03', 'Extinta', 'A', '2014-01-01', '2021-12-31');
insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, classificacao, conta,
       descricao, grupo_contas, ativa) values
    (4201, 42, '3.1.01', 1, 'Vendas', 4, 1),
    (4202, 42, '3.2.01', 2, 'Resultado 3.02', 4, 1),
    (4203, 42, '3.3.01', 3, 'Resultado 3.11', 4, 1),
    (4204, 42, '3.4.01', 4, 'Resultado 3.12', 4, 1),
    (4205, 42, '3.1.02', 5, 'Receita extinta', 4, 1),
    (4209, 42, '2.4.01', 9, 'Lucros acumulados', 2, 1);
insert into norva_fis.conta_contabil_referencial
       (id_conta_contabil_referencial, codigo_conta_contabil, id_plano_contas_referencial,
        ano_fim) values
    (1, 4201, 1, null), (2, 4201, 4, 2020), (3, 4202, 3, null), (4, 4203, 4, null),
    (5, 4204, 5, null), (6, 4205, 6, null);
insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, data, origem)
values (4201, 42, '2021-12-31', 1), (4202, 42, '2022-01-01', 1), (4203, 42, '2022-03-31', 1),
       (4204, 42, '2022-04-01', 1), (4205, 42, '2022-03-31', 9), (4206, 42, '2022-02-10', 1);
insert into norva_fis.item_lancamento_contabil (id_item_lancamento, id_lancamento_contabil,
       codigo_conta_contabil, tipo, valor) values
    (4211, 4201, 4201, 'C', 50), (4212, 4202, 4201, 'C', 600), (4213, 4203, 4201, 'C', 400),
    (4214, 4204, 4201, 'C', 70),
    (4215, 4205, 4201, 'D', 1000), (4216, 4205, 4209, 'C', 1000),
    (4217, 4206, 4202, 'D', 90), (4218, 4206, 4203, 'C', 200), (4219, 4206, 4204, 'D', 18),
    (4220, 4206, 4205, 'C', 33);
)SQL");
    }
};

TEST_F(TaxBooksLedgerTest, TheProfitLinesComeFromTheLedgerOfThePeriod)
{
    const struct
    {
        const char* name;
        TaxBook book;
        BookPeriod period;
        Values expected;
    } cases[] = {
        // Revenue of the first and the last day (600 + 400), not of the days around; the 90
        // under code 3.02 is taken off line 2 and put on line 9, which 93 then counts.
        {"LALUR, closed quarter",
         TaxBook::Lalur,
         kFirstQuarter2022,
         {{"2", "910.00"},
          {"9", "90.00"},
          {"178", "182.00"},
          {"184", "18.00"},
          {"93", "95.00"},
          {"169", "1005.00"}}},
        // The LACS takes neither code 3.02 nor lines 9 and 184 from the ledger; its line 178
        // reads code 3.11 as the LALUR's does.
        {"LACS, closed quarter",
         TaxBook::Lacs,
         kFirstQuarter2022,
         {{"2", "1000.00"},
          {"9", "1.00"},
          {"178", "200.00"},
          {"184", "1.00"},
          {"93", "6.00"},
          {"169", "1006.00"},
          {"343", "201.00"}}},
        // Revenue moved on 01/04 but the quarter was never closed.
        {"LALUR, quarter without closing entries",
         TaxBook::Lalur,
         kSecondQuarter2022,
         {{"2", "0.00"}, {"9", "0.00"}, {"178", "0.00"}, {"184", "0.00"}}},
        {"LACS, quarter without closing entries",
         TaxBook::Lacs,
         kSecondQuarter2022,
         {{"2", "0.00"}, {"178", "0.00"}}},
    };
    for (const auto& c : cases) {
        store(bookName(c.book), 420, c.period,
              {{"2", "1"}, {"9", "1"}, {"50", "5"}, {"178", "1"}, {"184", "1"}});
        TaxBooks(db()).recomputeTotals(c.book, 42, c.period, 420);
        expectLines(stored(bookName(c.book), 420, c.period), c.expected, c.name);
    }
}

// The totals alone follow the lines stored and leave the profit lines as they are, whatever the
// ledger holds: 93 = 9 + 50 and 169 = 2 + 93 from the values typed, where the ledger would give
// line 2 910.
TEST_F(TaxBooksLedgerTest, TheTotalLinesAloneLeaveTheProfitLinesAsStored)
{
    store("lalur", 420, kFirstQuarter2022, {{"2", "1"}, {"9", "1"}, {"50", "5"}});
    // Takes no company, unlike the full recomputation, which needs one to find the ledger.
    const auto changed = TaxBooks(db()).recomputeTotalLines(TaxBook::Lalur, kFirstQuarter2022, 420);
    expectLines(stored("lalur", 420, kFirstQuarter2022),
                {{"2", "1.00"}, {"9", "1.00"}, {"93", "6.00"}, {"169", "7.00"}}, "totals alone");
    // Looks a line up by its code alone, whatever value was returned with it.
    const auto line = [&](const char* code) {
        return std::find_if(changed.begin(), changed.end(), [&](const BookLineValue& v) {
                   return v.code == db::Decimal::parse(code);
               }) != changed.end();
    };
    EXPECT_TRUE(line("169"));
    EXPECT_FALSE(line("2"));
}

// Company 43's account 4301 moves on the head office and its active branch 431, on its
// inactive branch 432 and on another company's branch 441, inside and around 2022.
class TaxBooksAccountTest : public TaxBooksTest
{
protected:
    static void SetUpTestSuite()
    {
        TaxBooksTest::SetUpTestSuite();
        // An item without a branch belongs to the head office. Account 4301 counts 100 + 20
        // debited on 1 January and 30 credited on 31 December, a debit of 90; its other items
        // carry larger amounts, so counting one of them by mistake shows at once. The number 4301
        // is an account, a journal entry and a link id at the same time, so in the calls below
        // only the position of an argument tells which is meant.
        db().exec(R"SQL(
insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, classificacao, conta,
       descricao, grupo_contas, ativa) values
    (4301, 43, '3.1.01', 1, 'Vendas', 4, 1), (4302, 43, '1.1.01', 2, 'Caixa', 1, 1),
    (4303, 43, '3.1.02', 3, 'Inativa', 4, 0);
insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, data, origem)
values (4301, 43, '2022-01-01', 1), (4302, 43, '2022-12-31', 1), (4303, 43, '2021-12-31', 1),
       (4304, 43, '2023-01-01', 1), (4305, 43, '2022-06-30', 9), (4306, 43, '2022-05-05', 1),
       (4307, 43, '2022-05-06', 1), (4308, 43, '2022-05-07', 1);
insert into norva_fis.item_lancamento_contabil (id_item_lancamento, id_lancamento_contabil,
       codigo_conta_contabil, id_filial, tipo, valor) values
    (1, 4301, 4301, null, 'D', 100), (2, 4301, 4301, null, 'D', 20), (3, 4301, 4302, null, 'C', 120),
    (4, 4302, 4301, 431, 'C', 30), (5, 4302, 4302, 431, 'D', 30),
    (6, 4303, 4301, null, 'D', 500), (7, 4304, 4301, null, 'D', 500),
    (8, 4305, 4301, null, 'D', 700),
    (9, 4306, 4301, 432, 'D', 1000), (10, 4307, 4301, 441, 'D', 2000),
    (11, 4308, 4303, null, 'D', 9);
insert into norva_fis.apuracao_lalur_contas
       (id_apuracao_lalur_contas, id_apuracao_lalur, codigo_conta_contabil, valor, tipo)
select 4301, a.id_apuracao_lalur, 4301, 90, 'D'
  from norva_fis.apuracao_lalur a join norva_fis.tipo_lancamento_lalur t using (id_tipo_lancamento_lalur)
 where a.id_apuracao_contabil = 430 and t.codigo_lancamento = '50';
insert into norva_fis.apuracao_lacs_contas
       (id_apuracao_lacs_contas, id_apuracao_lacs, codigo_conta_contabil, valor, tipo)
select 4301, a.id_apuracao_lacs, 4301, 90, 'D'
  from norva_fis.apuracao_lacs a join norva_fis.tipo_lancamento_lacs t using (id_tipo_lancamento_lacs)
 where a.id_apuracao_contabil = 430 and t.codigo_lancamento = '50';
)SQL");
    }
};

TEST_F(TaxBooksAccountTest, AnAccountsMovementCountsItsDaysAndItsCompanysBranches)
{
    const struct
    {
        const char* name;
        int account;
        BookPeriod period;
        // The amount carries no sign: the letter gives the side, D for a net debit and C for a net
        // credit. A movement of zero is reported as D, also for an inactive account, whose item of
        // 9 is left out.
        AccountMovement movement;
    } cases[] = {
        // 100 + 20 on the first day, 30 credited on the last by the active branch; not the
        // days around, the closing entry, the inactive branch nor another company's.
        {"the year",
         4301,
         BookPeriod{db::Date(2022, 1, 1), db::Date(2022, 12, 31)},
         {db::Decimal::parse("90.00"), 'D'}},
        {"its last day",
         4301,
         BookPeriod{db::Date(2022, 12, 31), db::Date(2022, 12, 31)},
         {db::Decimal::parse("30.00"), 'C'}},
        {"a day without items",
         4301,
         BookPeriod{db::Date(2022, 7, 1), db::Date(2022, 7, 1)},
         {db::Decimal(0), 'D'}},
        {"an inactive account",
         4303,
         BookPeriod{db::Date(2022, 1, 1), db::Date(2022, 12, 31)},
         {db::Decimal(0), 'D'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaxBooks(db()).accountMovement(43, c.account, c.period), c.movement) << c.name;
}

TEST_F(TaxBooksAccountTest, AnAccountsEntriesAreRecordedOnceEach)
{
    const BookPeriod year{db::Date(2022, 1, 1), db::Date(2022, 12, 31)};
    for (const TaxBook book : {TaxBook::Lalur, TaxBook::Lacs}) {
        const std::string entries =
            std::string("norva_fis.apuracao_") + bookName(book) + "_lancamentos";
        // The column that ties a recorded entry to its account link; one link can hold many
        // entries.
        const std::string link = std::string("id_apuracao_") + bookName(book) + "_contas";
        // An entry recorded by hand before is not recorded again.
        db().exec("insert into " + entries + " values (nextval('norva_fis.sq_apuracao_" +
                  bookName(book) + "_lancamentos'), 4301, 4302)");

        TaxBooks books(db());
        // Entry 4301 has two items on the account and is recorded once.
        EXPECT_EQ(books.insertAccountEntries(book, 43, 4301, year, 4301), 1) << bookName(book);
        // The second call finds both entries recorded and adds nothing, so repeating it is
        // harmless.
        EXPECT_EQ(books.insertAccountEntries(book, 43, 4301, year, 4301), 0) << bookName(book);
        EXPECT_EQ(test::scalar(db(), "select string_agg(numero_lancamento::text, ',' order by"
                                     " numero_lancamento) from " +
                                         entries + " where " + link + " = 4301"),
                  "4301,4302")
            << bookName(book);
    }
}

TEST_F(TaxBooksAccountTest, AnAccountLinkIsWorthItsRecordedEntriesUnderTheMovementsRules)
{
    // The value comes from the recorded entries and not from the link's own row: that row holds 90
    // in the database, yet a link without entries is worth 0.
    const BookPeriod year{db::Date(2022, 1, 1), db::Date(2022, 12, 31)};
    const struct
    {
        const char* name;
        // Written as a PostgreSQL array literal, since it is bound as text and cast to bigint[].
        // An empty array unnests to no rows, which makes the case without entries.
        const char* entries; // recorded under the link
        AccountMovement movement;
    } cases[] = {
        {"none", "{}", {db::Decimal(0), 'D'}},
        // 30 credited by the active branch; the closing entry and the inactive branch's do
        // not count.
        {"a credit left", "{4302,4305,4306}", {db::Decimal::parse("30.00"), 'C'}},
        // The other account's item of entry 4301 does not count.
        {"both days", "{4301,4302}", {db::Decimal::parse("90.00"), 'D'}},
    };
    for (const TaxBook book : {TaxBook::Lalur, TaxBook::Lacs}) {
        const std::string b = bookName(book);
        for (const auto& c : cases) {
            // Removes what the previous case recorded, and before the first case whatever another
            // test left under the same link.
            db().exec("delete from norva_fis.apuracao_" + b + "_lancamentos where id_apuracao_" +
                      b + "_contas = 4301");
            db().exec("insert into norva_fis.apuracao_" + b +
                          "_lancamentos select nextval("
                          "'norva_fis.sq_apuracao_" +
                          b +
                          "_lancamentos'), 4301, e"
                          "  from unnest($1::bigint[]) e",
                      {std::string(c.entries)});
            // For the entries 4302, 4305 and 4306 the result is the credit of 30 alone: being
            // recorded does not make the 700 of the closing entry or the 1000 of the inactive
            // branch count.
            EXPECT_EQ(TaxBooks(db()).accountLinkMovement(book, 43, 4301, year, 4301), c.movement)
                << b << ": " << c.name;
        }
        // The last case's entries would otherwise stay under the link for later tests, which share
        // the connection.
        db().exec("delete from norva_fis.apuracao_" + b + "_lancamentos where id_apuracao_" + b +
                  "_contas = 4301");
    }
}

TEST_F(TaxBooksAccountTest, ALinesValueIsRebuiltFromItsLinks)
{
    // On lines 50 (an addition), 100 (an exclusion) and 300 (an exclusion in the LALUR, no
    // role in the LACS): a result account debited 100 and a balance account credited 40; on
    // 100 and 300 also a Part B entry credited 25. Line 6 has no link and keeps its value.
    db::Transaction transaction(db()); // rolled back: the lines keep no links
    db().exec("insert into norva_fis.apuracao_lalur_contas_parteb"
              "       (id_lalur_contas_parteb, id_apuracao_contabil, codigo_conta, tipo_tributo)"
              " values (4391, 410, 'B-I', 'I'), (4392, 410, 'B-C', 'C')");
    for (const TaxBook book : {TaxBook::Lalur, TaxBook::Lacs}) {
        const std::string b = bookName(book);
        // The linked lines start at 0, so a value found on them afterwards must come from their
        // links.
        store(b, 410, kYear2021, {{"6", "7"}});
        // The cross join gives each of the three lines both accounts, six links in all. The link
        // ids come from the sequence because other rows already exist in the table.
        db().exec("insert into norva_fis.apuracao_" + b + "_contas (id_apuracao_" + b +
                  "_contas, id_apuracao_" + b +
                  ", codigo_conta_contabil, valor, tipo)"
                  " select nextval('norva_fis.sq_apuracao_" +
                  b + "_contas'), a.id_apuracao_" + b +
                  ", c.conta, c.valor, c.tipo"
                  "   from norva_fis.apuracao_" +
                  b + " a join norva_fis.tipo_lancamento_" + b + " t using (id_tipo_lancamento_" +
                  b +
                  ")"
                  "  cross join (values (4301, 100, 'D'), (4302, 40, 'C')) c (conta, valor, tipo)"
                  "  where a.id_apuracao_contabil = 410"
                  "    and t.codigo_lancamento in ('50', '100', '300')");
        db().exec("insert into norva_fis.apuracao_" + b +
                  "_lanc_parteb select nextval("
                  "'norva_fis.sq_apuracao_" +
                  b + "_lanc_parteb'), a.id_apuracao_" + b + ", " +
                  (book == TaxBook::Lalur ? "4391" : "4392") +
                  ", 25, 'C'"
                  "   from norva_fis.apuracao_" +
                  b + " a join norva_fis.tipo_lancamento_" + b + " t using (id_tipo_lancamento_" +
                  b +
                  ")"
                  "  where a.id_apuracao_contabil = 410"
                  "    and t.codigo_lancamento in ('100', '300')");

        // The rebuild takes the id of the line's row in the period, not its code, so the ids are
        // fetched first.
        const db::Result lines = db().exec(
            "select t.codigo_lancamento, a.id_apuracao_" + b + " from norva_fis.apuracao_" + b +
            " a join norva_fis.tipo_lancamento_" + b + " t using (id_tipo_lancamento_" + b +
            ") where a.id_apuracao_contabil = 410 and t.codigo_lancamento in"
            " ('6', '50', '100', '300')");
        // An empty optional means that the line has no links, which is different from links that
        // add up to zero.
        std::map<std::string, std::optional<db::Decimal>> returned;
        for (int r = 0; r < lines.rows(); ++r)
            returned[lines.text(r, 0)] =
                TaxBooks(db()).lineValueFromLinks(book, lines.integer(r, 1));

        const struct
        {
            const char* code;
            std::optional<db::Decimal> value;
            const char* stored;
        } cases[] = {
            {"50", db::Decimal(140), "140.00"},
            {"100", db::Decimal(-115), "-115.00"},
            {"300", db::Decimal(-115), "-115.00"},
            {"6", std::nullopt, "7.00"},
        };
        const Values after = stored(b, 410, kYear2021);
        for (const auto& c : cases) {
            EXPECT_EQ(returned[c.code], c.value) << b << " line " << c.code;
            EXPECT_EQ(after.at(c.code), c.stored) << b << " line " << c.code;
        }
    }
}

// An L210 period whose total lines were left stale, copied onto another period: the copy's
// totals are recomputed, those of the source are not. Line 37 already holds its value and 99
// is alterable: neither is written.
TEST_F(TaxBooksTest, TheL210TotalsOfACopiedPeriodAreRecomputed)
{
    // The L210 has a catalogue and periods of its own. They are made here because the base suite
    // does not create them.
    db().exec(R"SQL(
insert into norva_fis.tipo_lancamento_l210
       (id_tipo_lancamento_l210, codigo_lancamento, descricao_lancamento, tipo)
select row_number() over (), v.codigo, 'Linha ' || v.codigo, v.tipo
  from (values ('1', 'R'), ('2', 'E'), ('29', 'E'), ('30', 'E'), ('31', 'CNA'), ('33', 'E'),
               ('36', 'E'), ('37', 'CNA'), ('39', 'E'), ('64', 'E'), ('65', 'E'), ('66', 'CNA'),
               ('67', 'E'), ('68', 'E'), ('69', 'CNA'), ('71', 'E'), ('93', 'E'), ('94', 'E'),
               ('96', 'E'), ('97', 'E'), ('98', 'CNA'), ('99', 'CA')) v (codigo, tipo);
call norva_fis.pkg_apuracao_contabil_insere_periodos_l210(411, 1, '2021-01-01');
)SQL");
    const BookPeriod first{db::Date(2021, 1, 1), db::Date(2021, 3, 31)};
    const BookPeriod second{db::Date(2021, 4, 1), db::Date(2021, 6, 30)};
    store("l210", 411, first,
          {{"2", "10"},
           {"29", "20"},
           {"30", "3"},
           {"33", "5"},
           {"36", "1"},
           {"37", "4"},
           {"39", "100"},
           {"64", "1"},
           {"65", "50"},
           {"67", "2"},
           {"68", "3"},
           {"71", "10"},
           {"93", "20"},
           {"94", "1"},
           {"96", "2"},
           {"97", "4"},
           {"99", "5"}});
    // Copies the first quarter onto the second within the same closing, stale totals included.
    db().exec("call norva_fis.pkg_apuracao_contabil_copia_periodos_l210(411, 'T1', 411, 'T2')");

    const auto written = TaxBooks(db()).recomputeL210Totals(411, second);

    const std::vector<BookLineValue> expectedWritten{
        {db::Decimal(31), db::Decimal(27)},
        {db::Decimal(66), db::Decimal(51)},
        {db::Decimal(69), db::Decimal(87)},
        {db::Decimal(98), db::Decimal(31)},
    };
    // The comparison below depends on order, so the result is sorted by code first and the test
    // does not rely on the order in which lines are written.
    auto sorted = written;
    std::sort(sorted.begin(), sorted.end(),
              [](const BookLineValue& a, const BookLineValue& b) { return a.code < b.code; });
    EXPECT_EQ(sorted, expectedWritten);
    expectLines(stored("l210", 411, second),
                {{"31", "27.00"},
                 {"37", "4.00"},
                 {"66", "51.00"},
                 {"69", "87.00"},
                 {"98", "31.00"},
                 {"99", "5.00"}},
                "the copy");
    // The source still has its zeros, which shows that the recomputation keeps to the period it is
    // given, even though both belong to closing 411.
    expectLines(stored("l210", 411, first), {{"31", "0.00"}, {"69", "0.00"}, {"98", "0.00"}},
                "the source");
}

} // namespace
} // namespace norva::domain
