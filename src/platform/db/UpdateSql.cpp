/*
 * Writes one changed record with the statement kept for its kind of change. Text and parsed form
 * sit in two arrays indexed by the kind, and an empty text means that there is no such statement.
 * apply asks the lookup for each parameter, runs the statement and checks the row count.
 */
#include "UpdateSql.h"

#include "DataError.h"

#include <vector>

namespace norva::db {

namespace {

const char* verb(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        return "insert";
    case UpdateKind::Modify:
        return "modify";
    case UpdateKind::Delete:
        return "delete";
    }
    return "write";
}

} // namespace

UpdateSql::UpdateSql(std::string_view insertSql, std::string_view modifySql,
                     std::string_view deleteSql)
{
    setSql(UpdateKind::Insert, insertSql);
    setSql(UpdateKind::Modify, modifySql);
    setSql(UpdateKind::Delete, deleteSql);
}

void UpdateSql::setSql(UpdateKind kind, std::string_view sql)
{
    // Parsed before the text is stored, so that text which fails to parse leaves both as they
    // were.
    m_parsed[slot(kind)] = ParsedSql::parse(sql);
    m_sql[slot(kind)] = std::string(sql);
}

const std::string& UpdateSql::sql(UpdateKind kind) const
{
    return m_sql[slot(kind)];
}

void UpdateSql::apply(Connection& conn, UpdateKind kind, const Lookup& lookup) const
{
    if (!has(kind))
        throw DataError(std::string("there is no statement to ") + verb(kind) + " records");
    const ParsedSql& parsed = m_parsed[slot(kind)];
    std::vector<WireParam> params;
    params.reserve(parsed.names().size());
    // names() is in $1, $2 order and holds each name once, so lookup runs once per parameter.
    for (const std::string& name : parsed.names())
        params.push_back(lookup(name));
    Result r = conn.execParams(parsed.text(), params);
    std::string_view touched = PQcmdTuples(r.get());
    // "0" or "2" throws, while an empty count passes. The command has already run by then, and
    // nothing here undoes it.
    if (!touched.empty() && touched != "1")
        throw DataError(std::string("could not ") + verb(kind) +
                        " the record: " + std::string(touched) +
                        " rows matched instead of one (was it changed or removed by another "
                        "session?)");
}

} // namespace norva::db
