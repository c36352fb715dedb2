/*
 * Checks the scope-bound Transaction against a live PostgreSQL server. Constructing one opens a
 * transaction or joins the one already open; commit ends it, and leaving the scope without a
 * commit rolls it back. The fixture holds two sessions: one does the work, and the other counts
 * rows from outside, which tells committed work from pending work. The last test ends sessions on
 * purpose and so opens a new one for each case.
 */
#include "TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <functional>
#include <gtest/gtest.h>

using norva::db::Connection;
using norva::db::DatabaseError;
using norva::db::Transaction;
using norva::test::scalar;
using norva::test::TestDatabase;

namespace {

// An action that raises nothing yields a text that cannot equal a five-character SQLSTATE, so a
// missing error shows up as a failed comparison.
std::string sqlStateOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DatabaseError& e) {
        return e.sqlState();
    }
    return "no error";
}

class ScopedTransaction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        c.exec("set client_min_messages = warning; drop table if exists tx_scratch; "
               "create table tx_scratch (id integer primary key)");
    }
    // Counts on the working session, which also sees its own uncommitted rows.
    std::string rows() { return scalar(c, "select count(*) from tx_scratch"); }
    // What the other sessions see: only committed rows.
    std::string committedRows() { return scalar(other, "select count(*) from tx_scratch"); }

    // Both sessions are opened anew for each test, so a transaction left in a bad state cannot
    // reach the next one.
    Connection c = TestDatabase::instance().openSession();
    Connection other = TestDatabase::instance().openSession();
};

} // namespace

TEST_F(ScopedTransaction, rollsBackUnlessCommittedAndLeavesTheSessionOutsideEitherWay)
{
    {
        // No commit follows, so the end of this block must roll back the insert.
        Transaction tx(c);
        EXPECT_TRUE(c.inTransaction());
        c.exec("insert into tx_scratch values (1)");
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(rows(), "0");
    {
        Transaction tx(c);
        c.exec("insert into tx_scratch values (2)");
        tx.commit();
        // commit itself leaves the transaction, before the object goes out of scope. The
        // destructor must then find nothing left to undo, as the row counted from the other
        // session confirms.
        EXPECT_FALSE(c.inTransaction());
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(committedRows(), "1");
}

TEST_F(ScopedTransaction, anInnerOneJoinsTheOpenOneWhichAloneCommitsOrRollsBack)
{
    // Both endings of the inner transaction must have the same lack of effect: the row stays
    // visible here and invisible to the other session, and the outer one, left without a commit,
    // removes it.
    for (bool innerCommits : {true, false}) {
        {
            Transaction outer(c);
            {
                Transaction inner(c);
                c.exec("insert into tx_scratch values (1)");
                if (innerCommits)
                    inner.commit();
            }
            EXPECT_TRUE(c.inTransaction()) << innerCommits;
            EXPECT_EQ(rows(), "1") << "an inner end undid nothing: " << innerCommits;
            EXPECT_EQ(committedRows(), "0") << "an inner end committed nothing: " << innerCommits;
        }
        EXPECT_EQ(rows(), "0") << "the outer rollback undid the inner work: " << innerCommits;
    }
    {
        Transaction outer(c);
        {
            Transaction inner(c);
            c.exec("insert into tx_scratch values (1)");
        }
        outer.commit();
    }
    EXPECT_EQ(committedRows(), "1");
}

TEST_F(ScopedTransaction, aCommitAfterAFailedStatementRollsBackAndSaysSo)
{
    Transaction tx(c);
    c.exec("insert into tx_scratch values (1)");
    // The repeated key fails, and PostgreSQL then refuses further work in this transaction.
    EXPECT_THROW(c.exec("insert into tx_scratch values (1)"), DatabaseError);
    // The server answers a commit of a failed transaction with a rollback and no error, which
    // could pass for success. The commit must therefore raise 25P02, the state for a failed
    // transaction, and still leave the session outside.
    EXPECT_EQ(sqlStateOf([&] { tx.commit(); }), "25P02");
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(rows(), "0");
}

// The session dies in a statement (the server ends its own backend) or while idle, found by the
// commit. Rolling back must not throw: the error that ended the work is the one that goes on.
TEST_F(ScopedTransaction, aLostSessionsRollbackThrowsNothingAndTheFirstErrorPropagates)
{
    // The work receives the transaction as well, because one of the cases has to call commit
    // itself to discover the loss.
    struct Case
    {
        const char* where;
        std::function<void(Connection& doomed, Transaction& tx)> work;
    };
    const Case cases[] = {
        {"in a statement",
         [](Connection& doomed, Transaction&) {
             doomed.exec("insert into tx_scratch values (1)");
             // The sleep keeps the statement running until the termination takes effect, so the
             // loss is met inside it.
             doomed.exec("select pg_terminate_backend(pg_backend_pid()), pg_sleep(10)");
         }},
        {"before the commit",
         [this](Connection& doomed, Transaction& tx) {
             doomed.exec("insert into tx_scratch values (1)");
             // The timeout makes the server wait until the process has really ended, and t
             // confirms it. Without the wait the commit could still reach a living session.
             EXPECT_EQ(scalar(other, "select pg_terminate_backend($1, 10000)",
                              {std::to_string(PQbackendPID(doomed.handle()))}),
                       "t");
             tx.commit();
         }},
    };
    for (const Case& k : cases) {
        Connection doomed = TestDatabase::instance().openSession();
        std::string message;
        bool lost = false;
        try {
            // Declared inside the try block so that its destructor runs while the exception is
            // unwinding. A second exception thrown there would end the program.
            Transaction tx(doomed);
            k.work(doomed, tx);
            ADD_FAILURE() << k.where << ": the work survived the session";
        } catch (const DatabaseError& e) {
            message = e.what();
            lost = e.isConnectionFailure();
        }
        // This is the client library's text for the lost connection; a message from the rollback
        // attempt would mean the first error had been replaced.
        EXPECT_TRUE(message.starts_with("server closed the connection unexpectedly"))
            << k.where << ": " << message;
        EXPECT_TRUE(lost) << k.where;
        EXPECT_EQ(committedRows(), "0") << k.where;
    }
}
