#pragma once

#include "Connection.h"
#include "ParsedSql.h"
#include "Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace norva::db {

// One statement with :name parameters on a session: prepare the text, set each parameter by
// name (any case), run. Every parameter must be set, null included, before it runs; values
// are always bound, never pasted into the text.
class Statement
{
public:
    explicit Statement(Connection& conn, std::string_view sql = {});

    // Keeps the values of the parameters whose names the new text still has.
    void setSql(std::string_view sql);
    const std::string& sql() const { return m_sql; }
    const ParsedSql& parsed() const { return m_parsed; }

    bool hasParam(std::string_view name) const { return m_parsed.indexOf(name) >= 0; }
    // Both throw DataError for a name the text does not have.
    void setParam(std::string_view name, const Value& value);
    // A null that the server reads as `type` (where nothing else in the text types it).
    void setNull(std::string_view name, ValueType type);
    // Null while not set.
    const Value& param(std::string_view name) const;
    bool isSet(std::string_view name) const;
    void clearParams();

    // Throw DataError naming the first parameter left unset, DatabaseError on the server's
    // refusal.
    Result run();
    long long execute(); // rows the command touched
    Value scalar();      // first column of the first row, typed; null when there is no row

    Connection& connection() const { return m_conn; }

private:
    struct Slot
    {
        bool set = false;
        Value value;
        Oid nullType = 0;
    };
    size_t slotOf(std::string_view name) const;

    Connection& m_conn;
    std::string m_sql;
    ParsedSql m_parsed;
    std::vector<Slot> m_slots;
};

} // namespace norva::db
