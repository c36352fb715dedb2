/*
 * Checks explicit transactions on a database connection: the state the session reports, the
 * SQLSTATE of refused calls, and which rows survive. The rows are counted through the same session
 * once a transaction has ended, so the count shows what was kept.
 */
#include "TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using norva::db::Connection;
using norva::db::DatabaseError;
using norva::test::scalar;
using norva::test::TestDatabase;

namespace {

// Only a DatabaseError is turned into its state; another exception would pass through and fail the
// test.
std::string sqlStateOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DatabaseError& e) {
        return e.sqlState();
    }
    return "no error";
}

class ExplicitTransaction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is a permanent one, so it is dropped and created again to start each test
        // empty.
        c.exec("set client_min_messages = warning; drop table if exists tx_scratch; "
               "create table tx_scratch (id integer primary key)");
    }
    std::string rows() { return scalar(c, "select count(*) from tx_scratch"); }

    Connection c = TestDatabase::instance().openSession();
};

} // namespace

TEST_F(ExplicitTransaction, startCommitAndRollbackMoveTheSessionInAndOut)
{
    EXPECT_FALSE(c.inTransaction());
    c.startTransaction();
    EXPECT_TRUE(c.inTransaction());
    c.exec("insert into tx_scratch values (1)");
    c.rollback();
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(rows(), "0");

    c.startTransaction();
    c.exec("insert into tx_scratch values (2)");
    c.commit();
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(rows(), "1");
}

TEST_F(ExplicitTransaction, refusesToNestOrToCommitNothingButRollsBackNothingQuietly)
{
    c.startTransaction();
    // The refused second start leaves the first transaction open, so it still needs the rollback
    // below.
    EXPECT_EQ(sqlStateOf([&] { c.startTransaction(); }), "25001");
    c.rollback();
    EXPECT_EQ(sqlStateOf([&] { c.commit(); }), "25P01");
    EXPECT_NO_THROW(c.rollback());
}

TEST_F(ExplicitTransaction, aCommitAfterAFailedStatementRollsBackAndSaysSo)
{
    c.startTransaction();
    c.exec("insert into tx_scratch values (1)");
    EXPECT_THROW(c.exec("insert into tx_scratch values (1)"), DatabaseError);
    // PostgreSQL answers a commit of a failed transaction with a rollback and no error, so the
    // connection itself must report the loss.
    EXPECT_EQ(sqlStateOf([&] { c.commit(); }), "25P02");
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(rows(), "0");
}

TEST_F(ExplicitTransaction, theScopedTransactionStillRollsBackUnlessCommitted)
{
    {
        norva::db::Transaction tx(c);
        c.exec("insert into tx_scratch values (1)");
    }
    EXPECT_EQ(rows(), "0");
    {
        norva::db::Transaction tx(c);
        // Reusing key 1 works only because the first block's row was undone.
        c.exec("insert into tx_scratch values (1)");
        tx.commit();
    }
    EXPECT_EQ(rows(), "1");
}
