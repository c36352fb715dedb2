// The domain's session services on a plain session, without Qt.
#include "domain/Session.h"

#include "TestDatabase.h"
#include "platform/db/DataError.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using norva::db::Connection;
using norva::domain::Session;
using norva::test::TestDatabase;

TEST(DomainSession, readsTheCompanyUserAndClockOfItsOwnSession)
{
    // The company is state of the session, so the test opens one of its own; it reports company 0
    // until the procedure sets another.
    Connection conn = TestDatabase::instance().openSession();
    const Session session(conn);
    EXPECT_EQ(session.company(), 0);
    conn.exec("call norva.pkg_norva_set_empresa(31)");
    EXPECT_EQ(session.company(), 31);
    EXPECT_EQ(session.user(), conn.exec("select session_user").text(0, 0));
    EXPECT_EQ(session.serverClock().microsecond(), 0);
}

TEST(DomainSession, aSequenceThatGivesNoValueIsNamedAndKeepsTheServersCause)
{
    Connection conn = TestDatabase::instance().openSession();
    try {
        // The name goes in with blanks around it and the exception reports it trimmed.
        Session(conn).nextValue("  norva_fis.sq_nao_existe ");
        FAIL() << "no error";
    } catch (const norva::domain::SequenceUnavailable& e) {
        EXPECT_EQ(e.sequence(), "norva_fis.sq_nao_existe");
        try {
            // Throws the nested error if there is one and otherwise just returns, so reaching the
            // next line means the cause was lost. 42P01 is PostgreSQL's code for an undefined
            // table, which a missing sequence also raises.
            std::rethrow_if_nested(e);
            FAIL() << "no cause";
        } catch (const norva::db::DatabaseError& cause) {
            EXPECT_EQ(cause.sqlState(), "42P01");
        }
    }
}

TEST(DomainSession, aLookupPastesOnlyPlainNamesAndBindsTheKey)
{
    Connection conn = TestDatabase::instance().openSession();
    conn.exec("insert into norva_fis.empresa (codigo_empresa, razao_social)"
              " values (41, 'Busca Ltda') on conflict do nothing");
    using norva::domain::lookUpColumn;
    EXPECT_EQ(
        lookUpColumn(conn, "norva_fis.empresa", "razao_social", "codigo_empresa", "41").toText(),
        "Busca Ltda");
    // The extra condition narrows the key match: company 41 exists, but its name does not begin
    // with X, so the result is null.
    EXPECT_TRUE(lookUpColumn(conn, "norva_fis.empresa", "razao_social", "codigo_empresa", "41",
                             "razao_social like 'X%'")
                    .isNull());
    struct Names
    {
        const char* table;
        const char* column;
        const char* keyColumn;
    };
    // Names become part of the SQL text, where a bound parameter cannot stand, so an expression, a
    // table list, a three-part name and a condition are each refused.
    const Names refused[] = {
        {"norva_fis.empresa", "count(*)", "codigo_empresa"},
        {"norva_fis.empresa e, norva_fis.filial", "razao_social", "codigo_empresa"},
        {"a.b.c", "razao_social", "codigo_empresa"},
        {"norva_fis.empresa", "razao_social", "1 = 1 or codigo_empresa"},
    };
    for (const Names& n : refused)
        EXPECT_THROW(lookUpColumn(conn, n.table, n.column, n.keyColumn, "41"), norva::db::DataError)
            << n.table << " " << n.column << " " << n.keyColumn;
}
