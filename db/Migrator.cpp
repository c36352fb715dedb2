/*
 * Brings a database up to date by running the migrations whose numbers are missing from its
 * version table. The constructor fixes their order and refuses duplicates; migrate() then takes a
 * server-wide lock, reads what is recorded and works through the rest.
 */
#include "Migrator.h"

#include "platform/db/DatabaseError.h"

#include <algorithm>
#include <set>

namespace norva::suite {

namespace {

// Any number will do as long as every migrating process uses the same one.
constexpr const char* kLockKey = "774201";

} // namespace

Migrator::Migrator(db::Connection& conn, std::vector<Migration> migrations)
    : m_conn(conn), m_migrations(std::move(migrations))
{
    std::sort(m_migrations.begin(), m_migrations.end(),
              [](const Migration& a, const Migration& b) { return a.version < b.version; });
    // Once sorted, equal numbers are neighbours, so comparing adjacent pairs finds every
    // duplicate.
    for (size_t i = 1; i < m_migrations.size(); ++i)
        if (m_migrations[i].version == m_migrations[i - 1].version)
            throw MigrationError("two migrations share the number " +
                                 std::to_string(m_migrations[i].version));
}

void Migrator::ensureVersionTable()
{
    // Safe to repeat on each call; the raised message level silences the notices about objects
    // that already exist, and stays set for the session.
    m_conn.exec("set client_min_messages = warning;"
                "create schema if not exists norva;"
                "create table if not exists norva.versao_esquema ("
                "  versao integer primary key,"
                "  nome text not null,"
                "  aplicada_em timestamptz not null default now())");
}

int Migrator::currentVersion()
{
    ensureVersionTable();
    db::Result r = m_conn.exec("select coalesce(max(versao), 0) from norva.versao_esquema");
    return static_cast<int>(r.integer(0, 0));
}

std::vector<std::string> Migrator::migrate(const std::function<void(const std::string&)>& onApplied)
{
    // Taken before the version table is created or read, so a waiting process sees what the
    // previous one recorded. The lock belongs to the session and therefore outlasts each
    // migration's transaction.
    m_conn.exec(std::string("select pg_advisory_lock(") + kLockKey + ")");
    struct Unlock
    {
        db::Connection& conn;
        ~Unlock()
        {
            try {
                conn.exec(std::string("select pg_advisory_unlock(") + kLockKey + ")");
            } catch (...) {
                // A lost session releases its locks by itself.
            }
        }
    } unlock{m_conn};

    ensureVersionTable();
    std::set<int> applied;
    db::Result r = m_conn.exec("select versao from norva.versao_esquema");
    for (int i = 0; i < r.rows(); ++i)
        applied.insert(static_cast<int>(r.integer(i, 0)));

    std::vector<std::string> done;
    for (const Migration& m : m_migrations) {
        // Tested by number, not against the highest: with 1, 2 and 4 recorded, a later 3 still
        // runs.
        if (applied.count(m.version))
            continue;
        // Destroyed before `unlock` when an exception leaves the loop, so the transaction is over
        // by the time the unlock statement runs.
        db::Transaction tx(m_conn);
        try {
            m_conn.exec(m.sql);
            m_conn.exec("insert into norva.versao_esquema (versao, nome) values ($1::integer, $2)",
                        {std::to_string(m.version), m.name});
        } catch (const db::DatabaseError& e) {
            throw MigrationError("migration " + m.name + " failed: " + e.what());
        }
        tx.commit();
        // Reported only after the commit, so an exception from the callback cannot undo this
        // migration.
        done.push_back(m.name);
        if (onApplied)
            onApplied(m.name);
    }
    return done;
}

} // namespace norva::suite
