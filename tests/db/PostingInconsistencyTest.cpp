// Posting inconsistencies: what the server records for the error screen from the committed
// journal, and that the recorded rows belong to the database session that recorded them.
#include "TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using norva::db::Connection;
using norva::test::TestDatabase;

namespace {

std::string str(long long v)
{
    return std::to_string(v);
}

// Names the accounts a Ledger creates by the property under test; accountId turns each into the id
// of a real row.
enum class Account
{
    Analytic,
    Synthetic,
    Inactive,
    OfAnotherCompany
};

// One line of an entry. The side is 'D' for debit or 'C' for credit, and the amount stays text so
// that it reaches the numeric column without floating-point rounding.
struct Item
{
    Account account;
    char side;
    const char* amount;
};

// A company with a synthetic account "1" over two analytic ones, "1.1" (active) and "1.2"
// (inactive), and a second company with an analytic account of its own. Account ids are
// company * 100 + n and entry ids company * 1000 + n, so every test keeps to its own rows.
class Ledger
{
public:
    // Both the company and the company plus 500 are inserted, so neither number may be in use
    // already. Company 101 brings 601 with it, and the accounts 10101, 10102, 10103 and 60101.
    Ledger(Connection& c, int company) : m_c(c), m_company(company), m_other(company + 500)
    {
        // Nothing here removes these rows afterwards, which is why each test and each case picks a
        // company number of its own.
        for (int code : {m_company, m_other})
            m_c.exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values ($1, $2)",
                     {str(code), "Empresa " + str(code)});
        // The first account counts as synthetic because the next two name it as their parent. The
        // account of the second company has no children, so it is analytic and differs from a
        // usable one only by its owner.
        m_c.exec("insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa,"
                 " classificacao, conta, descricao, sequencial_pai, grupo_contas, ativa) values"
                 " ($1 * 100 + 1, $1, '1', 1, 'Ativo', null, 1, 1),"
                 " ($1 * 100 + 2, $1, '1.1', 2, 'Caixa', $1 * 100 + 1, 1, 1),"
                 " ($1 * 100 + 3, $1, '1.2', 3, 'Bancos', $1 * 100 + 1, 1, 0),"
                 " ($2 * 100 + 1, $2, '1', 7, 'Clientes', null, 1, 1)",
                 {str(m_company), str(m_other)});
    }

    int company() const { return m_company; }

    // A committed entry of the company; returns its id.
    long long post(const std::string& date, const std::string& document,
                   const std::vector<Item>& items)
    {
        // The counter is raised before use, so the first entry of company 101 is 101001. From the
        // thousandth entry on, the ids would run into those of the next company.
        const long long id = m_company * 1000LL + ++m_entries;
        m_c.exec(
            "insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa,"
            " data, documento) values ($1, $2, $3, $4)",
            {str(id), str(m_company), date, document});
        // With an empty list only the entry itself is written, which is how the tests make an
        // entry without items.
        for (const Item& item : items)
            m_c.exec(
                "insert into norva_fis.item_lancamento_contabil (id_item_lancamento,"
                " id_lancamento_contabil, codigo_conta_contabil, tipo, valor)"
                " values (nextval('norva_fis.sq_item_lancamento_contabil'), $1, $2, $3, $4)",
                {str(id), str(accountId(item.account)), std::string(1, item.side), item.amount});
        return id;
    }

    // Posts 10.00 on both sides of the active analytic account, an entry that gives nothing to
    // record.
    long long balanced(const std::string& date)
    {
        return post(date, "OK",
                    {{Account::Analytic, 'D', "10.00"}, {Account::Analytic, 'C', "10.00"}});
    }

private:
    int accountId(Account a) const
    {
        switch (a) {
        case Account::Synthetic:
            return m_company * 100 + 1;
        case Account::Analytic:
            return m_company * 100 + 2;
        case Account::Inactive:
            return m_company * 100 + 3;
        case Account::OfAnotherCompany:
            return m_other * 100 + 1;
        }
        return 0;
    }

    // Held by reference, so the connection must outlive the ledger.
    Connection& m_c;
    int m_company;
    int m_other;
    int m_entries = 0;
};

// Rebuilds this session's rows from the journal. Which entries it reads depends on the company set
// in the same session, so useCompany comes first.
void record(Connection& c)
{
    c.exec("call norva_fis.pkg_inconsistencia_contabil_grava_inconsistencia()");
}
void clear(Connection& c)
{
    c.exec("call norva_fis.pkg_inconsistencia_contabil_zera_inconsistencia()");
}
// The setting belongs to the session behind the connection, so a test with two connections has to
// set it on both.
void useCompany(Connection& c, int company)
{
    c.exec("call norva.pkg_norva_set_empresa($1)", {str(company)});
}

// Counts what this connection sees, which is its own session's rows, even when others have
// recorded some.
long long recorded(Connection& c)
{
    return c.exec("select count(*) from norva_fis.inconsistencia_contabilizacao").integer(0, 0);
}

// The rows the screen lists (its own query), columns joined by '|'.
std::vector<std::string> screenRows(Connection& c)
{
    // Values are fetched by column name, so the order of the columns doesn't matter here. The
    // comparison uses the full descricao_erro and not the copy cut to 250 characters.
    auto r = c.exec("select i.*, substr(i.descricao_erro, 1, 250) descricao"
                    " from norva_fis.inconsistencia_contabilizacao i order by i.data, i.especie");
    std::vector<std::string> rows;
    for (int i = 0; i < r.rows(); ++i)
        rows.push_back(r.text(i, r.column("codigo_empresa")) + "|" + r.text(i, r.column("data")) +
                       "|" + r.text(i, r.column("chave")) + "|" + r.text(i, r.column("especie")) +
                       "|" + r.text(i, r.column("documento")) + "|" +
                       r.text(i, r.column("descricao_erro")));
    return rows;
}

// One faulty entry and the single row it must produce: kind is matched against especie and
// description against descricao_erro.
struct Case
{
    const char* name;
    int company;
    std::vector<Item> items;
    const char* kind;
    const char* description;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would print the bytes of the struct in place of the name.
void PrintTo(const Case& k, std::ostream* os)
{
    *os << k.name;
}

class EachInconsistency : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(EachInconsistency, isRecordedOnceWithTheEntrysDateKeyDocumentAndAnExplanation)
{
    // Every case opens its own session, so the company setting and the recorded rows of one can't
    // reach another.
    Connection c = TestDatabase::instance().openSession();
    const int company = GetParam().company;
    Ledger ledger(c, company);
    // A sound entry on the day before; if it were recorded too, the comparison with a single row
    // would fail.
    ledger.balanced("2024-05-01");
    const long long entry = ledger.post("2024-05-02", "NF 77", GetParam().items);
    useCompany(c, company);

    record(c);

    // For company 101 the faulty entry is the second one posted, so the expected text starts with
    // 101|2024-05-02|101002|Débito x Crédito|NF 77.
    const std::string expected = str(company) + "|2024-05-02|" + str(entry) + "|" +
                                 GetParam().kind + "|NF 77|" + GetParam().description;
    // Comparing the whole list catches a missing row and a surplus one as well as a wrong text.
    EXPECT_EQ(screenRows(c), std::vector<std::string>{expected});
}

// The account cases balance at 10.00 on each side, so the account is their only problem. The
// difference is shown without a sign: debits of 0,00 against credits of 5,00 give 5,00. An entry
// without items has equal sums of zero and gets a kind of its own. Company 605 in the text is 105
// plus 500. The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Journal, EachInconsistency,
    ::testing::Values(
        Case{"DebitsAndCreditsDiffer",
             101,
             {{Account::Analytic, 'D', "1234.50"}, {Account::Analytic, 'C', "1000.00"}},
             "Débito x Crédito",
             "Lançamento com débitos de 1.234,50 e créditos de 1.000,00: diferença de 234,50."},
        Case{"OnlyCredits",
             102,
             {{Account::Analytic, 'C', "5.00"}},
             "Débito x Crédito",
             "Lançamento com débitos de 0,00 e créditos de 5,00: diferença de 5,00."},
        Case{"ItemOnASyntheticAccount",
             103,
             {{Account::Synthetic, 'D', "10.00"}, {Account::Analytic, 'C', "10.00"}},
             "Conta sintética",
             "Item de débito de 10,00 na conta sintética 1 - Ativo (1): lançamentos só movimentam "
             "contas analíticas."},
        Case{"ItemOnAnInactiveAccount",
             104,
             {{Account::Analytic, 'D', "10.00"}, {Account::Inactive, 'C', "10.00"}},
             "Conta inativa",
             "Item de crédito de 10,00 na conta inativa 3 - Bancos (1.2)."},
        Case{"ItemOnAnAccountOfAnotherCompany",
             105,
             {{Account::OfAnotherCompany, 'D', "10.00"}, {Account::Analytic, 'C', "10.00"}},
             "Conta de outra empresa",
             "Item de débito de 10,00 na conta 7 - Clientes (1) da empresa 605, e não da empresa "
             "105 "
             "do lançamento."},
        Case{"EntryWithoutItems",
             106,
             {},
             "Lançamento sem itens",
             "Lançamento sem itens de débito e crédito."}),
    [](const ::testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });

TEST(PostingInconsistency, theScreensQueryReadsOnlyTheInconsistencyColumns)
{
    Connection& c = TestDatabase::instance().conn();
    // The column list comes with the result even when there are no rows, so nothing has to be
    // recorded first. Both names and order are compared.
    auto r = c.exec("select i.* from norva_fis.inconsistencia_contabilizacao i");
    std::vector<std::string> columns;
    for (int j = 0; j < r.columns(); ++j)
        columns.push_back(r.columnName(j));
    EXPECT_EQ(columns, (std::vector<std::string>{"codigo_empresa", "data", "chave", "especie",
                                                 "documento", "descricao_erro"}));
}

TEST(PostingInconsistency, aSoundJournalRecordsNothing)
{
    Connection c = TestDatabase::instance().openSession();
    Ledger ledger(c, 130);
    ledger.balanced("2024-01-10");
    // One debit of 30.00 faces credits of 10.00 and 20.00, so the check has to compare the sums of
    // the entry and not pair its items.
    ledger.post("2024-01-11", "NF 1",
                {{Account::Analytic, 'D', "30.00"},
                 {Account::Analytic, 'C', "10.00"},
                 {Account::Analytic, 'C', "20.00"}});
    useCompany(c, 130);

    record(c);

    EXPECT_EQ(recorded(c), 0);
}

TEST(PostingInconsistency, anEntryWithSeveralProblemsGetsOneRowForEach)
{
    Connection c = TestDatabase::instance().openSession();
    Ledger ledger(c, 140);
    // The debit of 50.00 against credits of 30.00 leaves the entry 20.00 out of balance. That
    // makes four rows: one for the synthetic account, one for each of the two items on the
    // inactive account, and one for the difference.
    const long long entry = ledger.post("2024-02-01", "NF 9",
                                        {{Account::Synthetic, 'D', "50.00"},
                                         {Account::Inactive, 'C', "20.00"},
                                         {Account::Inactive, 'C', "10.00"}});
    useCompany(c, 140);

    record(c);

    auto r = c.exec("select especie, chave from norva_fis.inconsistencia_contabilizacao"
                    " order by especie");
    std::vector<std::string> kinds;
    for (int i = 0; i < r.rows(); ++i) {
        kinds.push_back(r.text(i, 0));
        EXPECT_EQ(r.text(i, 1), str(entry));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"Conta inativa", "Conta inativa", "Conta sintética",
                                               "Débito x Crédito"}));
}

TEST(PostingInconsistency, recordingAgainReplacesTheSessionsEarlierRows)
{
    Connection c = TestDatabase::instance().openSession();
    Ledger ledger(c, 150);
    ledger.post("2024-03-01", "A", {});
    // Has a debit and no credit, so it counts as the second problem beside the entry without
    // items.
    const long long fixedLater = ledger.post("2024-03-02", "B", {{Account::Analytic, 'D', "1.00"}});
    useCompany(c, 150);

    // Two runs must still give two rows; if the second added to the first there would be four.
    record(c);
    record(c);
    EXPECT_EQ(recorded(c), 2);

    // With the entry gone from the journal, its row must disappear at the next recording, which
    // shows that old rows aren't carried over.
    c.exec("delete from norva_fis.lancamento_contabil where id_lancamento_contabil = $1",
           {str(fixedLater)});
    record(c);
    EXPECT_EQ(recorded(c), 1);
}

TEST(PostingInconsistency, readsTheSessionCompanysJournalOrEveryCompanysWithoutOne)
{
    Connection c = TestDatabase::instance().openSession();
    Ledger first(c, 160);
    Ledger second(c, 170);
    first.post("2024-04-01", "A", {});
    second.post("2024-04-01", "B", {});
    // Without a session company the whole journal is read, including faulty entries that other
    // tests leave in the shared database, so the check is narrowed to these two companies.
    const std::string ours = "select codigo_empresa from norva_fis.inconsistencia_contabilizacao"
                             " where codigo_empresa in (160, 170) order by 1";

    useCompany(c, 160);
    record(c);
    auto withCompany = c.exec(ours);
    // ASSERT stops the test here, because the next line reads a row that has to exist.
    ASSERT_EQ(withCompany.rows(), 1);
    EXPECT_EQ(withCompany.text(0, 0), "160");

    // Null takes the company away from the session, and the next recording then covers both
    // ledgers.
    c.exec("call norva.pkg_norva_set_empresa(null)");
    record(c);
    auto withoutCompany = c.exec(ours);
    ASSERT_EQ(withoutCompany.rows(), 2);
    EXPECT_EQ(withoutCompany.text(1, 0), "170");
}

TEST(PostingInconsistency, clearingEmptiesTheSessionsRows)
{
    Connection c = TestDatabase::instance().openSession();
    Ledger ledger(c, 180);
    ledger.post("2024-06-01", "A", {});
    useCompany(c, 180);

    // What the error handler runs after the screen: the procedure, then the plain delete.
    for (const char* clearing : {"call norva_fis.pkg_inconsistencia_contabil_zera_inconsistencia()",
                                 "delete from norva_fis.inconsistencia_contabilizacao"}) {
        SCOPED_TRACE(clearing);
        // Recorded afresh in each pass, because the pass before emptied the rows; the ASSERT makes
        // sure there is something to clear.
        record(c);
        ASSERT_EQ(recorded(c), 1);
        c.exec(clearing);
        EXPECT_EQ(recorded(c), 0);
    }
}

TEST(PostingInconsistency, anotherSessionNeitherSeesNorClearsTheRows)
{
    Connection mine = TestDatabase::instance().openSession();
    Connection theirs = TestDatabase::instance().openSession();
    Ledger ledger(mine, 190);
    ledger.post("2024-07-01", "A", {});
    ledger.post("2024-07-02", "B", {});
    useCompany(mine, 190);
    // Both sessions work for the same company, so only the session can keep their rows apart.
    useCompany(theirs, 190);

    record(mine);
    EXPECT_EQ(recorded(theirs), 0);

    // The procedure and the plain delete are both tried from the other session, and neither may
    // reach the two rows recorded here.
    clear(theirs);
    theirs.exec("delete from norva_fis.inconsistencia_contabilizacao");
    EXPECT_EQ(recorded(mine), 2);

    // Each session's recording and clearing touches its own rows only.
    record(theirs);
    clear(mine);
    EXPECT_EQ(recorded(mine), 0);
    // The opposite direction: the clearing just done by the first session leaves the second one's
    // two rows in place.
    EXPECT_EQ(recorded(theirs), 2);
    clear(theirs);
}
