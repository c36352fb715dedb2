#pragma once

#include "platform/db/Connection.h"

#include <string>
#include <vector>

namespace norva::test {

// A login of the server with its connection string to the test database.
struct Login
{
    std::string name;
    std::string url;
};

// A database created fresh for one test program on the server of NORVA_DATABASE_URL (./test
// starts a private one), migrated to the current schema and dropped when the program ends, so
// no test sees demo data or another program's rows.
class TestDatabase
{
public:
    static TestDatabase& instance();

    // Connection string of the fresh database.
    const std::string& url() const { return m_url; }
    // A shared session on it, opened on first use.
    db::Connection& conn();
    // A new, separate session on it.
    db::Connection openSession() const;

    // A login of its own, made a member of the module's role norva_user as the suite's users
    // are; `suffix` tells apart the logins of one program. Logins go with the database.
    Login moduleLogin(const std::string& suffix);

    void create();
    void drop();

private:
    std::string m_serverUrl;
    std::string m_name;
    std::string m_url;
    db::Connection* m_conn = nullptr;
    std::vector<std::string> m_logins;
};

// Connection string of the server the tests run against.
std::string serverUrl();

// The first column of the first row as text, "<null>" for null.
std::string scalar(db::Connection& conn, const std::string& sql,
                   const std::vector<db::Param>& params = {});

} // namespace norva::test
