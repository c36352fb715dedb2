#include "ConnectionString.h"

#include "DatabaseError.h"

#include <cstdlib>
#include <fstream>
#include <libpq-fe.h>
#include <stdexcept>

namespace norva::db {

std::string quoteConninfoValue(const std::string& value)
{
    std::string out = "'";
    for (char ch : value) {
        if (ch == '\'' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "'";
}

std::string configuredConnectionString(const std::string& checkout)
{
    if (const char* env = std::getenv("NORVA_DATABASE_URL"); env && *env)
        return env;
    std::ifstream in(checkout + "/.var/demo.url");
    std::string url;
    if (!in || !std::getline(in, url) || url.empty())
        throw std::runtime_error("no database is configured: start the private demo database "
                                 "with ./run, or set NORVA_DATABASE_URL");
    return url;
}

std::string withDatabase(const std::string& conninfo, const std::string& database)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        std::string message = error ? error : "out of memory";
        PQfreemem(error);
        while (!message.empty() && message.back() == '\n')
            message.pop_back();
        throw DatabaseError("invalid connection string: " + message, "08001");
    }
    std::string out;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        std::string key = o->keyword;
        if (key == "dbname" || !o->val)
            continue;
        out += key + "=" + quoteConninfoValue(o->val) + " ";
    }
    PQconninfoFree(options);
    return out + "dbname=" + quoteConninfoValue(database);
}

} // namespace norva::db
