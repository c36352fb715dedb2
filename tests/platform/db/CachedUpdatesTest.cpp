/*
 * Exercises a dataset that holds posted edits, inserts and deletions in the client until
 * applyUpdates writes them through the statements of its UpdateSql. The normal path is to change
 * records, apply them inside a transaction, commit it, and then call commitUpdates, which makes
 * the written values the new old values. That last call has to wait for the commit, because a
 * failed apply needs the pending changes for another try. cancelUpdates goes the other way, back
 * to the rows as read. The fixture rebuilds its table for each test and uses a second session to
 * see what was really committed.
 */
#include "TestDatabase.h"
#include "platform/db/DataError.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/SilentAbort.h"

#include <gtest/gtest.h>

using namespace norva::db;
using norva::test::scalar;
using norva::test::TestDatabase;

namespace {

class CachedUpdates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The message level silences the notice that dropping a missing table would give. The
        // second balance uses all 16 digits of numeric(16,2), so a loss of precision on the way
        // would show.
        c.exec("set client_min_messages = warning; drop table if exists cu_conta; create table "
               "cu_conta ("
               " id integer primary key, nome varchar(40) not null, saldo numeric(16,2));"
               "insert into cu_conta values (1, 'Caixa', 100), (2, 'Banco', 12345678901234.56),"
               " (3, 'Clientes', -10)");
        // A plain parameter takes the field's current value and one with the OLD_ prefix the value
        // as read. The mixed spelling is deliberate input: names are matched in any case.
        d.setUpdateSql(UpdateSql(
            "insert into cu_conta (id, nome, saldo) values (:ID, :NOME, :SALDO)",
            "update cu_conta set id = :id, nome = :nome, saldo = :saldo where id = :OLD_ID",
            "delete from cu_conta where id = :old_id"));
        d.open();
    }

    // What another session sees: only what was committed.
    std::string committed()
    {
        // concat_ws skips nulls, so a record without a balance shows as "4 Fornecedores", with no
        // third part.
        return scalar(other, "select string_agg(concat_ws(' ', id, nome, saldo), '; ' "
                             "order by id) from cu_conta");
    }

    // The assertion leaves this helper, not the calling test; a missing id is reported and the
    // test goes on.
    void change(int id, const char* field, const Value& value)
    {
        ASSERT_TRUE(d.locate("id", Value(id)));
        d.edit();
        d.field(field).setValue(value);
        d.post();
    }

    // saldo is left unset and so reaches the table as null.
    void add(int id, const char* nome)
    {
        d.append();
        d.field("id").setValue(id);
        d.field("nome").setValue(nome);
        d.post();
    }

    void remove(int id)
    {
        ASSERT_TRUE(d.locate("id", Value(id)));
        d.deleteRecord();
    }

    Connection& c = TestDatabase::instance().conn();
    Connection other = TestDatabase::instance().openSession();
    // Constructed before SetUp has created the table, which works because the query is not run
    // until open().
    Dataset d{c, "select id, nome, saldo from cu_conta order by id"};
    const std::string asRead = "1 Caixa 100.00; 2 Banco 12345678901234.56; 3 Clientes -10.00";
};

} // namespace

TEST_F(CachedUpdates, postsAndDeletionsStayInTheClientUntilApplied)
{
    change(1, "saldo", Decimal::parse("150.25"));
    add(4, "Fornecedores");
    remove(3);
    EXPECT_TRUE(d.updatesPending());
    // Asked on the dataset's own connection, so the zero means that nothing was sent, not merely
    // that nothing was committed.
    EXPECT_EQ(scalar(c, "select count(*) from cu_conta where saldo = 150.25 or id in (4)"), "0");
    EXPECT_EQ(committed(), asRead);
}

TEST_F(CachedUpdates, applyWritesEveryChangeInTheCallersTransaction)
{
    change(1, "saldo", Decimal::parse("150.25"));
    add(4, "Fornecedores");
    remove(3);

    {
        Transaction tx(c);
        // Joins the transaction already open and leaves its end to the caller: the other session
        // still sees the old rows until tx.commit().
        d.applyUpdates();
        EXPECT_TRUE(c.inTransaction());
        EXPECT_EQ(committed(), asRead);
        tx.commit();
    }
    d.commitUpdates();

    EXPECT_EQ(committed(), "1 Caixa 150.25; 2 Banco 12345678901234.56; 4 Fornecedores");
    EXPECT_FALSE(d.updatesPending());
    ASSERT_TRUE(d.locate("id", Value(1)));
    EXPECT_EQ(d.field("saldo").oldValue(), Value(Decimal::parse("150.25")));
    EXPECT_EQ(d.updateStatus(), UpdateStatus::Unmodified);
}

TEST_F(CachedUpdates, aFailedApplyIsRolledBackAndKeepsTheChangesForAnotherTry)
{
    change(1, "saldo", Value(1));
    // The dataset accepts a second record with id 2; the key is checked by the server when the
    // insert is applied.
    add(2, "Duplicado");

    try {
        Transaction tx(c);
        d.applyUpdates();
        FAIL() << "a duplicate key was written";
    } catch (const DatabaseError& e) {
        // 23505 is PostgreSQL's code for a unique violation. By now tx has been destroyed without
        // a commit, which also undoes the change to record 1.
        EXPECT_EQ(e.sqlState(), "23505");
    }
    EXPECT_EQ(committed(), asRead);
    EXPECT_EQ(scalar(c, "select saldo from cu_conta where id = 1"), "100.00");
    EXPECT_TRUE(d.updatesPending());

    d.last(); // the new record, to take another key
    d.edit();
    // The record was never written, so it is still pending as an insert, now with key 5.
    d.field("id").setValue(5);
    d.post();

    {
        Transaction tx(c);
        d.applyUpdates();
        tx.commit();
    }
    d.commitUpdates();
    EXPECT_EQ(committed(),
              "1 Caixa 1.00; 2 Banco 12345678901234.56; 3 Clientes -10.00; 5 Duplicado");
}

TEST_F(CachedUpdates, theModifyFindsItsRowByTheOldKeyAfterTheKeyChanged)
{
    // The statement must look for id 1, the key as read, while setting id to 10. Searching by the
    // new key would find no row.
    ASSERT_TRUE(d.locate("id", Value(1)));
    d.edit();
    d.field("id").setValue(10);
    d.field("nome").setValue("Caixa geral");
    d.post();
    EXPECT_EQ(d.field("id").oldValue(), Value(1));
    d.applyUpdates();
    d.commitUpdates();
    EXPECT_EQ(committed(), "2 Banco 12345678901234.56; 3 Clientes -10.00; 10 Caixa geral 100.00");

    // The key becomes 11 in the client only. The deletion must therefore use the old value 10,
    // which is the key the server knows.
    change(10, "id", Value(11));
    d.deleteRecord();
    d.applyUpdates();
    d.commitUpdates();
    EXPECT_EQ(committed(), "2 Banco 12345678901234.56; 3 Clientes -10.00");
}

TEST_F(CachedUpdates, aDeletionIsWrittenBeforeALaterInsertOfTheSameKey)
{
    // Written the other way round, the insert would collide with the row still stored under id 2.
    remove(2);
    add(2, "Banco novo");
    d.applyUpdates();
    d.commitUpdates();
    EXPECT_EQ(committed(), "1 Caixa 100.00; 2 Banco novo; 3 Clientes -10.00");
}

TEST_F(CachedUpdates, withoutACallersTransactionTheApplyIsAllOrNothing)
{
    change(1, "nome", Value("Caixa geral"));
    add(3, "Duplicado");
    // With no transaction open, the apply makes its own and ends it on failure, so the update of
    // record 1, which was valid by itself, is undone too.
    EXPECT_THROW(d.applyUpdates(), DatabaseError);
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(committed(), asRead);
    EXPECT_TRUE(d.updatesPending());
}

TEST_F(CachedUpdates, cancellingBringsBackTheRowsAsReadInTheirOrder)
{
    change(1, "nome", Value("Mudado"));
    remove(2);
    d.first();
    d.insert();
    d.field("id").setValue(0);
    d.field("nome").setValue("Novo");
    d.post();
    // Three rows less the deleted one plus the new one.
    EXPECT_EQ(d.recordCount(), 3);

    d.cancelUpdates();
    EXPECT_FALSE(d.updatesPending());
    std::vector<std::string> rows;
    for (d.first(); !d.eof(); d.next())
        rows.push_back(d.field("id").asText() + " " + d.field("nome").asText());
    EXPECT_EQ(rows, (std::vector<std::string>{"1 Caixa", "2 Banco", "3 Clientes"}));
}

TEST_F(CachedUpdates, aRecordAnotherSessionRemovedCannotBeWrittenAndStaysPending)
{
    // The update then matches no row. The server does not treat that as an error, so the dataset
    // itself has to notice it and throw DataError.
    other.exec("delete from cu_conta where id = 2");
    change(2, "nome", Value("Banco do Brasil"));
    EXPECT_THROW(d.applyUpdates(), DataError);
    EXPECT_TRUE(d.updatesPending());
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(CachedUpdates, anUpdateParameterThatIsNoFieldIsReportedByName)
{
    // The name in the statement must match a field of the dataset; the error has to carry it so
    // that the wrong statement can be found.
    d.updateSql().setSql(UpdateKind::Modify,
                         "update cu_conta set nome = :APELIDO where id = :OLD_ID");
    change(1, "nome", Value("X"));
    try {
        d.applyUpdates();
        FAIL() << "applied with an unknown parameter";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find(":APELIDO"), std::string::npos) << e.what();
    }
    d.updateSql().setSql(UpdateKind::Modify, "");
    EXPECT_THROW(d.applyUpdates(), DataError);
}

// A save as the detail screens make it: a rule in before-post may refuse, and then nothing is
// written and the record stays in edit state for the user to correct.
TEST_F(CachedUpdates, aSaveRefusedByARuleWritesNothingAndLeavesTheRecordInEdit)
{
    d.events().beforePost = [](Dataset& ds) {
        if (ds.field("saldo").asDecimal() < Decimal(0))
            throw SilentAbort();
    };
    // post() is inside the try so that a refusal takes the same way out as a failed apply. tx is
    // destroyed before the handler runs, so the rollback is done when edit() is called. After a
    // refused post the record is still in edit and that call changes nothing; after a failed apply
    // it puts the posted record back into edit.
    auto save = [&] {
        try {
            Transaction tx(c);
            d.post();
            d.applyUpdates();
            tx.commit();
        } catch (...) {
            d.edit();
            throw;
        }
        d.commitUpdates();
    };

    ASSERT_TRUE(d.locate("id", Value(1)));
    d.edit();
    d.field("saldo").setValue(-5);
    EXPECT_THROW(save(), SilentAbort);
    EXPECT_EQ(d.state(), DatasetState::Edit);
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(committed(), asRead);

    // No edit() is needed first, because the refused save left the record in edit state.
    d.field("saldo").setValue(5);
    save();
    EXPECT_EQ(d.state(), DatasetState::Browse);
    EXPECT_EQ(committed(), "1 Caixa 5.00; 2 Banco 12345678901234.56; 3 Clientes -10.00");
}
