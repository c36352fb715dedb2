/*
 * Gives a test program a PostgreSQL database of its own and removes it again. create() must come
 * before any session is opened, because it sets the connection string that conn(), openSession()
 * and moduleLogin() build on; drop() undoes it. The server itself is picked by serverUrl().
 */
#include "TestDatabase.h"

#include "Migrator.h"
#include "platform/db/ConnectionString.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace norva::test {

std::string serverUrl()
{
    if (const char* env = std::getenv("NORVA_DATABASE_URL"); env && *env)
        return env;
    std::ifstream in(std::string(NORVA_SOURCE_DIR) + "/.var/test.url");
    std::string url;
    if (in && std::getline(in, url) && !url.empty())
        return url;
    throw std::runtime_error("no test database server: run ./test, or start one with "
                             "scripts/pg-cluster.sh test start, or set NORVA_DATABASE_URL");
}

std::string scalar(db::Connection& conn, const std::string& sql,
                   const std::vector<db::Param>& params)
{
    db::Result r = conn.exec(sql, params);
    return r.isNull(0, 0) ? "<null>" : r.text(0, 0);
}

TestDatabase& TestDatabase::instance()
{
    static TestDatabase db;
    return db;
}

void TestDatabase::create()
{
    m_serverUrl = serverUrl();
    std::random_device rd;
    // The process id and a random number keep programs running at once from meeting on one name.
    m_name = "norva_t_" + std::to_string(::getpid()) + "_" + std::to_string(rd() % 100000);
    db::Connection admin = db::Connection::open(m_serverUrl);
    // template0 lets the encoding differ from that of the server's template1.
    admin.exec("create database " + m_name + " template template0 encoding 'UTF8'");
    m_url = db::withDatabase(m_serverUrl, m_name);
    db::Connection c = db::Connection::open(m_url);
    suite::Migrator(c).migrate();
}

void TestDatabase::drop()
{
    delete m_conn;
    m_conn = nullptr;
    // Nothing was created, or drop() already ran.
    if (m_name.empty())
        return;
    db::Connection admin = db::Connection::open(m_serverUrl);
    // The force option ends sessions that tests still hold, which would otherwise block the drop.
    admin.exec("drop database if exists " + m_name + " with (force)");
    // Roles belong to the whole server: they would outlive the database.
    for (const std::string& login : m_logins)
        admin.exec("drop role if exists " + login);
    m_logins.clear();
    m_name.clear();
}

db::Connection& TestDatabase::conn()
{
    if (!m_conn)
        m_conn = new db::Connection(db::Connection::open(m_url));
    return *m_conn;
}

Login TestDatabase::moduleLogin(const std::string& suffix)
{
    // The name goes unquoted into the SQL, where PostgreSQL folds it to lower case, but as it is
    // into the connection string, so the suffix must be lower-case letters, digits or underscores.
    const std::string name = m_name + "_" + suffix;
    // A password of its own, so a server that asks for one takes the login too.
    std::random_device rd;
    std::string password;
    for (int i = 0; i < 4; ++i)
        password += std::to_string(rd());
    conn().exec("create role " + name + " login password '" + password + "' in role norva_user");
    m_logins.push_back(name);
    return {name, m_url + " user=" + db::quoteConninfoValue(name) +
                      " password=" + db::quoteConninfoValue(password)};
}

db::Connection TestDatabase::openSession() const
{
    return db::Connection::open(m_url);
}

} // namespace norva::test
