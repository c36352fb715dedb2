#pragma once

#include "platform/db/Connection.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace norva::suite {

struct Migration
{
    int version;
    std::string name;
    std::string sql;
};

// The migrations of db/migrations, built into the program.
const std::vector<Migration>& embeddedMigrations();

class MigrationError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Applies the migrations not yet recorded in norva.versao_esquema, in version order, each in
// its own transaction together with its version row: a failing migration leaves nothing of
// itself behind and stops the run. Concurrent runs wait for each other.
class Migrator
{
public:
    explicit Migrator(db::Connection& conn,
                      std::vector<Migration> migrations = embeddedMigrations());

    // Returns the names of the migrations applied by this call (empty when up to date).
    std::vector<std::string> migrate(const std::function<void(const std::string&)>& onApplied = {});

    int currentVersion();

private:
    void ensureVersionTable();

    db::Connection& m_conn;
    std::vector<Migration> m_migrations;
};

} // namespace norva::suite
