/*
 * Checks what belongs to one PostgreSQL session: its current company, its rows in clausula_in and
 * norva_session, and the rights it has under a role. The tests open two or more connections and
 * use one as the witness for the other, so a value shared between sessions shows up as a wrong
 * read. Later tests go below the per-session relations to the _sessao tables, where rows of
 * several sessions lie together. Connections end with the scope that holds them, which one test
 * uses to produce an ended session.
 */
#include "TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using norva::db::Connection;
using norva::db::DatabaseError;
using norva::test::scalar;
using norva::test::TestDatabase;

TEST(Session, theCompanyBelongsToTheSessionThatSetIt)
{
    Connection a = TestDatabase::instance().openSession();
    Connection b = TestDatabase::instance().openSession();
    // Must run before any set: a session that has chosen no company reads null, which scalar
    // renders as "<null>".
    EXPECT_EQ(scalar(a, "select norva.pkg_norva_get_empresa()"), "<null>");

    // Both sessions set their company before either is read, so a value kept in common would give
    // 8 for a as well.
    a.exec("call norva.pkg_norva_set_empresa(7)");
    b.exec("call norva.pkg_norva_set_empresa(8)");
    EXPECT_EQ(scalar(a, "select norva.pkg_norva_get_empresa()"), "7");
    EXPECT_EQ(scalar(b, "select norva.pkg_norva_get_empresa()"), "8");
}

TEST(Session, theScratchListIsPrivateToItsSessionAndOutlivesCommits)
{
    Connection a = TestDatabase::instance().openSession();
    Connection b = TestDatabase::instance().openSession();

    {
        // The rows are committed and then read outside the transaction, so storage emptied at
        // commit would fail the reads below.
        norva::db::Transaction tx(a);
        a.exec("insert into norva.clausula_in (chave, numero) values (3, 0), (3, 2)");
        a.exec("insert into norva.clausula_in (chave, caracter) values (5, '0012')");
        // The date is given day first and has to be read back as 2022-12-31.
        a.exec("insert into norva.clausula_in (chave, data) values (20, '31/12/2022')");
        tx.commit();
    }
    b.exec("insert into norva.clausula_in (chave, numero) values (3, 9)");

    EXPECT_EQ(scalar(a, "select string_agg(numero::text, ',' order by numero) "
                        "from norva.clausula_in where chave = 3"),
              "0,2");
    EXPECT_EQ(scalar(a, "select caracter from norva.clausula_in where chave = 5"), "0012");
    EXPECT_EQ(scalar(a, "select data::date from norva.clausula_in where chave = 20"), "2022-12-31");
    // No filter on chave here: were a's rows visible to b, its 0 and 2 would join the 9.
    EXPECT_EQ(scalar(b, "select string_agg(numero::text, ',') from norva.clausula_in"), "9");

    // Both sessions hold rows under key 3, so a delete reaching past its own session would lower
    // a's count from 2.
    b.exec("delete from norva.clausula_in where chave = 3");
    EXPECT_EQ(scalar(a, "select count(*) from norva.clausula_in where chave = 3"), "2");
}

TEST(Session, rowsLeftByEndedSessionsAreClearedAndNeverSeenByLaterOnes)
{
    {
        Connection gone = TestDatabase::instance().openSession();
        gone.exec("insert into norva.clausula_in (chave, numero) values (77, 1)");
    }
    Connection c = TestDatabase::instance().openSession();
    EXPECT_EQ(scalar(c, "select count(*) from norva.clausula_in where chave = 77"), "0");
    // The server may still be tearing the ended session down: wait until it is gone.
    c.exec("do $$ begin for i in 1..100 loop exit when (select count(*) from pg_stat_activity "
           "where datname = current_database()) <= 2; perform pg_sleep(0.05); end loop; end $$");
    c.exec("call norva.limpa_clausula_in_orfa()");
    // Reads the table beneath, so 0 means the row was removed and not merely hidden from c.
    EXPECT_EQ(scalar(c, "select count(*) from norva.clausula_in_sessao where chave = 77"), "0");
}

TEST(Session, theHostsSessionRowsAreTheSessionsOwn)
{
    Connection host = TestDatabase::instance().openSession();
    Connection other = TestDatabase::instance().openSession();
    host.exec("insert into norva.norva_session (name, c_value, n_value) values "
              "('*BDE*LANGUAGE', '3', 1), ('*BDE*USER NAME', 'X', 2)");

    EXPECT_EQ(scalar(other, "select count(*) from norva.norva_session"), "0");
    EXPECT_EQ(scalar(host, "select string_agg(name || '=' || c_value, ';' order by n_value) "
                           "from norva.norva_session where name like '*BDE*%'"),
              "*BDE*LANGUAGE=3;*BDE*USER NAME=X");
    // In LIKE only % is a wildcard here; the asterisks are literal parts of the names.
    host.exec("delete from norva.norva_session where name like '*BDE*%'");
    EXPECT_EQ(scalar(host, "select count(*) from norva.norva_session"), "0");
}

TEST(Session, theModulesRoleMayUseTheSuitesTablesAndRoutines)
{
    Connection c = TestDatabase::instance().openSession();
    c.exec("set role norva_user");
    EXPECT_EQ(scalar(c, "select current_user"), "norva_user");
    c.exec("insert into norva.clausula_in (chave, numero) values (3, 1)");
    EXPECT_EQ(scalar(c, "select count(*) from norva.clausula_in"), "1");
    EXPECT_EQ(scalar(c, "select count(*) from norva_fis.apuracao_contabil"), "0");
    // Advancing a sequence needs a right of its own, and its position depends on earlier use, so
    // only the sign is checked.
    EXPECT_EQ(scalar(c, "select nextval('norva_fis.sq_apuracao_contabil') > 0"), "t");
    EXPECT_EQ(scalar(c, "select norva_fis.pkg_apuracao_contabil_buscaversaoecd(date '2022-01-01')"),
              "9.00");
    // Rights stay keyed by the login, not by the role taken.
    EXPECT_NE(scalar(c, "select session_user"), "norva_user");
}

TEST(Session, anotherLoginCanNeitherReadNorFillASessionsRowsEvenWithItsKey)
{
    const auto first = TestDatabase::instance().moduleLogin("primeira");
    const auto second = TestDatabase::instance().moduleLogin("segunda");
    Connection a = Connection::open(first.url);
    a.exec("set role norva_user");
    a.exec("insert into norva.clausula_in (chave, numero) values (3, 1), (3, 2)");
    a.exec("insert into norva.norva_session (name, c_value, n_value) values "
           "('*BDE*PASSWORD', 'segredo', 1)");
    // The key that the second login will later claim through the norva.sessao setting.
    const std::string key = scalar(a, "select norva.sessao_atual()");

    // Whatever the intruder knows or sets, with or without taking the module's role.
    for (const bool setRole : {false, true}) {
        SCOPED_TRACE(setRole ? "role taken" : "as the login");
        // A new connection per pass, so the role, setting and rows of the first pass do not carry
        // into the second.
        Connection b = Connection::open(second.url);
        if (setRole)
            b.exec("set role norva_user");
        for (const char* table : {"norva.clausula_in_sessao", "norva.norva_session_sessao",
                                  "norva_fis.inconsistencia_contabilizacao_sessao"}) {
            try {
                b.exec(std::string("select count(*) from ") + table);
                ADD_FAILURE() << table << " was readable";
            } catch (const DatabaseError& e) {
                // 42501 is PostgreSQL's insufficient_privilege; a missing table would also throw,
                // but with another code.
                EXPECT_EQ(e.sqlState(), "42501") << table;
            }
        }

        // The false makes the setting last for the session instead of one transaction, so it still
        // holds for the statements that follow.
        b.exec("select set_config('norva.sessao', $1, false)", {key});
        EXPECT_EQ(scalar(b, "select count(*) from norva.clausula_in"), "0");
        EXPECT_EQ(scalar(b, "select count(*) from norva.norva_session"), "0");
        EXPECT_THROW(b.exec("insert into norva.clausula_in (chave, numero) values (3, 99)"),
                     DatabaseError);
        EXPECT_THROW(b.exec("insert into norva.norva_session (name, c_value) values "
                            "('*BDE*PASSWORD', 'trocada')"),
                     DatabaseError);
        // Unlike the inserts, update and delete raise no error: they match no visible row. The
        // reads on a after the loop prove that nothing changed.
        b.exec("update norva.clausula_in set numero = 99");
        b.exec("delete from norva.norva_session");

        // Its own rows, once it stops pretending, are its own.
        b.exec("reset norva.sessao");
        b.exec("insert into norva.clausula_in (chave, numero) values (3, 7)");
        EXPECT_EQ(scalar(b, "select string_agg(numero::text, ',') from norva.clausula_in"), "7");
    }

    EXPECT_EQ(scalar(a, "select string_agg(numero::text, ',' order by numero) "
                        "from norva.clausula_in where chave = 3"),
              "1,2");
    EXPECT_EQ(scalar(a, "select c_value from norva.norva_session where name = '*BDE*PASSWORD'"),
              "segredo");
    // The owner can still change its rows after both passes: 1,2 loses 1 and gains 3, giving 2,3.
    a.exec("delete from norva.clausula_in where numero = 1");
    a.exec("insert into norva.clausula_in (chave, numero) values (3, 3)");
    a.exec("delete from norva.norva_session");
    EXPECT_EQ(scalar(a, "select string_agg(numero::text, ',' order by numero) "
                        "from norva.clausula_in"),
              "2,3");
    EXPECT_EQ(scalar(a, "select count(*) from norva.norva_session"), "0");
}
