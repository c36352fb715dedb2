/*
 * Finds, rewrites and masks libpq connection strings. The rewriting functions let libpq parse the
 * input, so key=value and URI forms are handled alike, then rebuild it as quoted key=value pairs
 * from the options that have a value.
 */
#include "ConnectionString.h"

#include "DatabaseError.h"

#include <cstdlib>
#include <fstream>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace norva::db {

std::string quoteConninfoValue(const std::string& value)
{
    std::string out = "'";
    for (char ch : value) {
        // A backslash goes before each quote and backslash, so d'or becomes 'd\'or'. The outer
        // quotes keep spaces and empty values intact.
        if (ch == '\'' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "'";
}

std::string configuredConnectionString(const std::string& checkout)
{
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("NORVA_DATABASE_URL"); env && *env)
        return env;
    std::ifstream in(checkout + "/.var/demo.url");
    std::string url;
    // Only the first line of the file is used; a missing file, an unreadable one and an empty
    // first line all end in the same message.
    if (!in || !std::getline(in, url) || url.empty())
        throw std::runtime_error("no database is configured: start the private demo database "
                                 "with ./run, or set NORVA_DATABASE_URL");
    return url;
}

namespace {

// The options of a connection string; throws DatabaseError when it cannot be parsed.
std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> parsed(const std::string& conninfo)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        // libpq leaves the error text null only when it ran out of memory. The text is copied
        // before PQfreemem releases it, and its trailing line breaks are dropped.
        std::string message = error ? error : "out of memory";
        PQfreemem(error);
        while (!message.empty() && message.back() == '\n')
            message.pop_back();
        throw DatabaseError("invalid connection string: " + message, "08001");
    }
    // The deleter frees the whole option array, so callers must copy what they keep.
    return {options, &PQconninfoFree};
}

} // namespace

std::string withDatabase(const std::string& conninfo, const std::string& database)
{
    const auto options = parsed(conninfo);
    std::string out;
    // The array ends with an entry whose keyword is null. Options the string did not set have a
    // null value and are skipped, so libpq's defaults still apply when connecting.
    for (PQconninfoOption* o = options.get(); o->keyword; ++o) {
        std::string key = o->keyword;
        if (key == "dbname" || !o->val)
            continue;
        out += key + "=" + quoteConninfoValue(o->val) + " ";
    }
    return out + "dbname=" + quoteConninfoValue(database);
}

std::string withPasswordMasked(const std::string& conninfo)
{
    const auto options = parsed(conninfo);
    bool hasPassword = false;
    // An empty password that is written out has a value too, so it also counts and is masked.
    for (PQconninfoOption* o = options.get(); o->keyword; ++o)
        hasPassword = hasPassword || (std::string_view(o->keyword) == "password" && o->val);
    if (!hasPassword)
        return conninfo;
    std::string out;
    for (PQconninfoOption* o = options.get(); o->keyword; ++o) {
        if (!o->val)
            continue;
        const std::string_view key = o->keyword;
        if (!out.empty())
            out += ' ';
        out +=
            std::string(key) + "=" + (key == "password" ? "********" : quoteConninfoValue(o->val));
    }
    return out;
}

} // namespace norva::db
