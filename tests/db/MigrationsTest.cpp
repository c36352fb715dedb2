/*
 * Runs the migrator against a database whose migrations are already applied, first with the
 * embedded list and then with two extra entries, the first of which fails. Both tests use the
 * shared connection, so each must leave the schema and the transaction state as it found them.
 */
#include "Migrator.h"
#include "TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using norva::db::Connection;
using norva::suite::Migration;
using norva::suite::MigrationError;
using norva::suite::Migrator;
using norva::test::TestDatabase;

namespace {

// Reduces the schema to its column names and types plus a count of routines, so an added, dropped
// or retyped column changes the text.
std::string schemaFingerprint(Connection& c)
{
    auto r = c.exec("select string_agg(table_schema || '.' || table_name || '.' || column_name "
                    "|| ':' || data_type, ',' order by 1) from information_schema.columns "
                    "where table_schema like 'norva%'");
    auto routines = c.exec("select count(*) from pg_proc p join pg_namespace n "
                           "on n.oid = p.pronamespace where n.nspname like 'norva%'");
    return r.text(0, 0) + "|" + routines.text(0, 0);
}

} // namespace

TEST(Migrations, applyingTwiceChangesNothingAndRecordsEveryVersion)
{
    Connection& c = TestDatabase::instance().conn();
    const std::string before = schemaFingerprint(c);
    Migrator migrator(c);
    EXPECT_TRUE(migrator.migrate().empty());
    EXPECT_EQ(schemaFingerprint(c), before);

    auto recorded = c.exec("select count(*), max(versao) from norva.versao_esquema");
    const auto& all = norva::suite::embeddedMigrations();
    // One recorded row per embedded migration is expected, and the last in the list must carry the
    // highest version.
    EXPECT_EQ(recorded.integer(0, 0), static_cast<long long>(all.size()));
    EXPECT_EQ(recorded.integer(0, 1), all.back().version);
}

TEST(Migrations, aFailingMigrationLeavesNothingOfItselfAndStopsTheRun)
{
    Connection& c = TestDatabase::instance().conn();
    Migrator migrator(c);
    const int current = migrator.currentVersion();
    std::vector<Migration> extra = norva::suite::embeddedMigrations();
    // The first statement would succeed alone, so its table can be absent afterwards only if the
    // whole migration was undone.
    extra.push_back({current + 1, "broken",
                     "create table norva.meio_aplicada (x int);"
                     "insert into norva.tabela_que_nao_existe values (1);"});
    // Valid by itself; its absence shows that the run stopped at the failure.
    extra.push_back({current + 2, "after", "create table norva.depois (x int);"});

    Migrator failing(c, extra);
    try {
        failing.migrate();
        FAIL() << "the broken migration was reported as applied";
    } catch (const MigrationError& e) {
        EXPECT_NE(std::string(e.what()).find("broken"), std::string::npos) << e.what();
    }
    EXPECT_EQ(c.exec("select to_regclass('norva.meio_aplicada') is null").text(0, 0), "t");
    EXPECT_EQ(c.exec("select to_regclass('norva.depois') is null").text(0, 0), "t");
    EXPECT_EQ(migrator.currentVersion(), current);
    // A transaction left open after the error would make later statements on this shared
    // connection fail.
    EXPECT_FALSE(c.inTransaction());
}
