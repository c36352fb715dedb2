#include "ConnectionString.h"

#include "DatabaseError.h"

#include <libpq-fe.h>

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
