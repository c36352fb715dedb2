/*
 * Keeps a process-wide map from upper-cased names to components and gives each one a session,
 * either adopted or opened from its parameters when connection() finds none. A dataset belongs to
 * the component whose own m_conn object it was made on, compared by address. That is why a session
 * is replaced by assigning into m_conn: the address stays, and with it the link to datasets and
 * queries. The constructor and destructor of Dataset keep the dataset lists up to date, and
 * closeDatasets works from them.
 */
#include "Database.h"

#include "ConnectionString.h"
#include "DataError.h"
#include "Dataset.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace norva::db {

namespace {

std::string upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// Built on first use, so a component constructed during another file's static initialisation
// already finds the map.
std::map<std::string, Database*>& registry()
{
    static std::map<std::string, Database*> components;
    return components;
}

} // namespace

Database::Database(std::string name) : m_name(std::move(name))
{
    // A later component of the same name, in any case, takes the entry over.
    registry()[upper(m_name)] = this;
}

Database::~Database()
{
    auto it = registry().find(upper(m_name));
    // The entry may by now belong to a later component of the same name, which must stay
    // registered.
    if (it != registry().end() && it->second == this)
        registry().erase(it);
}

Database& Database::named(std::string_view name)
{
    auto it = registry().find(upper(name));
    if (it == registry().end())
        throw DataError("there is no database component named " + std::string(name));
    return *it->second;
}

void Database::setParams(std::vector<std::string> lines)
{
    m_params = std::move(lines);
}

void Database::setParamsText(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // "A=1\r\n\nB=2" gives "A=1" and "B=2". At the last line end is the text's size, so start
    // passes it and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    m_params = std::move(lines);
}

std::optional<std::string> Database::param(std::string_view name) const
{
    const std::string wanted = upper(name);
    for (const std::string& line : m_params) {
        const size_t eq = line.find('=');
        // Only the first '=' divides, so a value may hold more of them: "CONNINFO=host=a" gives
        // "host=a". Lines without '=' are passed over, and the first match wins.
        if (eq != std::string::npos && upper(std::string_view(line).substr(0, eq)) == wanted)
            return line.substr(eq + 1);
    }
    return std::nullopt;
}

void Database::adoptHandle(PGconn* handle)
{
    m_conn = Connection::adopt(handle);
}

void Database::close()
{
    // The object stays, without a session, so the queries holding it see it closed.
    m_conn = Connection::detached();
}

void Database::datasetCreated(Dataset& dataset)
{
    for (auto& [name, component] : registry()) {
        if (&component->m_conn == &dataset.connection())
            component->m_datasets.push_back(&dataset);
    }
}

void Database::datasetDestroyed(Dataset& dataset)
{
    for (auto& [name, component] : registry())
        std::erase(component->m_datasets, &dataset);
}

void Database::closeDatasets()
{
    // A copy: a dataset's close handlers may make or free datasets.
    for (Dataset* dataset : std::vector<Dataset*>(m_datasets)) {
        // A handler run earlier in this loop may have freed this dataset, so it is looked up in
        // the live list before it is used.
        if (std::find(m_datasets.begin(), m_datasets.end(), dataset) != m_datasets.end())
            dataset->close();
    }
}

std::string Database::conninfoFromParams() const
{
    if (auto conninfo = param("CONNINFO"))
        return *conninfo;
    std::string out;
    auto add = [&](const char* key, std::optional<std::string> value) {
        if (value && !value->empty())
            out += std::string(key) + "=" + quoteConninfoValue(*value) + " ";
    };
    std::optional<std::string> server = param("SERVER NAME");
    std::optional<std::string> database = param("DATABASE NAME");
    // The host writes "host/database" as the server name.
    if (server && !database) {
        // Splits at the last slash when there is text on both sides: "srv/sales" gives host srv
        // and database sales, while "srv/" stays whole. A DATABASE NAME line, even an empty one,
        // prevents the split.
        if (auto slash = server->rfind('/');
            slash != std::string::npos && slash > 0 && slash + 1 < server->size()) {
            database = server->substr(slash + 1);
            server = server->substr(0, slash);
        }
    }
    add("host", server);
    add("dbname", database);
    add("user", param("USER NAME"));
    add("password", param("PASSWORD"));
    if (out.empty())
        throw DataError("the database component " + m_name +
                        " has no session and no parameters to log in with");
    return out;
}

Connection& Database::connection()
{
    if (!m_conn.isOpen()) {
        // The new session is stored only after the after-connect step has succeeded. If the step
        // throws, the component stays closed and the next call logs in again.
        Connection opened = Connection::open(conninfoFromParams());
        if (m_afterConnect)
            m_afterConnect(opened);
        m_conn = std::move(opened);
    }
    return m_conn;
}

} // namespace norva::db
