#pragma once

#include "Connection.h"
#include "ParsedSql.h"
#include "WireParam.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace norva::db {

enum class UpdateKind
{
    Modify,
    Insert,
    Delete
};

// The three statements that write a dataset's cached changes: insert, modify and delete. Their
// :X parameters take the record's values and :OLD_X the values it had when it was read, so a
// modify can find the row by its old key after the key changed.
class UpdateSql
{
public:
    UpdateSql() = default;
    UpdateSql(std::string_view insertSql, std::string_view modifySql, std::string_view deleteSql);

    void setSql(UpdateKind kind, std::string_view sql);
    const std::string& sql(UpdateKind kind) const;
    bool has(UpdateKind kind) const { return !sql(kind).empty(); }

    // Gives the value of a parameter, by its upper-case name.
    using Lookup = std::function<WireParam(const std::string& name)>;
    // Runs the statement of `kind` for one record. A command that reports a row count must
    // touch exactly one row; none means another session changed or removed the record.
    // Throws DataError for a missing statement or that count, DatabaseError on the server's.
    void apply(Connection& conn, UpdateKind kind, const Lookup& lookup) const;

private:
    static size_t slot(UpdateKind kind) { return static_cast<size_t>(kind); }

    std::array<std::string, 3> m_sql;
    std::array<ParsedSql, 3> m_parsed;
};

} // namespace norva::db
