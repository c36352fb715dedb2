/*
 * Wraps a libpq session and turns its failures into DatabaseError with a one-line message and,
 * where known, an SQLSTATE. Statements pass their raw result through check(), which either returns
 * it or throws. A COPY runs as copyStart, copyPut any number of times, then copyFinish or
 * copyAbort; the session takes no ordinary statement in between. Transaction drives begin, commit
 * and rollback on a Connection it only refers to, so that Connection must outlive it.
 */
#include "Connection.h"

#include "DatabaseError.h"

namespace norva::db {

namespace {

// libpq's texts span several lines ("...failed: ...\n\tIs the server running...");
// callers show one line.
std::string oneLine(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\n' || *p == '\t') {
            // A run of line breaks and tabs becomes one space, and none is added at the start:
            // "failed\n\tIs it" gives "failed Is it". A null text gives an empty string.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += *p;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace

Connection Connection::open(const std::string& conninfo)
{
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (!conn)
        throw DatabaseError("out of memory while connecting to the database", "");
    if (PQstatus(conn) != CONNECTION_OK) {
        // Copied before PQfinish, which frees the connection and its message with it.
        std::string message = oneLine(PQerrorMessage(conn));
        PQfinish(conn);
        throw DatabaseError("could not connect to the database: " + message, "08001");
    }
    // Routines and the demo rely on the session's date style being day first.
    Connection c(conn, true);
    c.exec("set datestyle = 'ISO, DMY'");
    return c;
}

Connection Connection::adopt(PGconn* handle)
{
    // Ownership stays with the caller: the object never closes this handle, and the caller must
    // keep it open while the object is in use.
    if (!handle || PQstatus(handle) != CONNECTION_OK)
        throw DatabaseError("the database handle handed over is not an open session", "08003");
    return Connection(handle, false);
}

Connection::Connection(Connection&& other) noexcept : m_conn(other.m_conn), m_owned(other.m_owned)
{
    // The null handle is what stops the moved-from object from closing the session; its m_owned
    // flag is left as it was.
    other.m_conn = nullptr;
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        // An owned session is closed before its handle is overwritten; an adopted one is just let
        // go.
        if (m_owned && m_conn)
            PQfinish(m_conn);
        m_conn = other.m_conn;
        m_owned = other.m_owned;
        other.m_conn = nullptr;
    }
    return *this;
}

Connection::~Connection()
{
    if (m_owned && m_conn)
        PQfinish(m_conn);
}

void Connection::throwConnectionError(const std::string& what) const
{
    // The state 08006 is given only when the session is really lost; if it is still up, the state
    // stays empty.
    throw DatabaseError(what + ": " + oneLine(PQerrorMessage(m_conn)),
                        PQstatus(m_conn) == CONNECTION_OK ? "" : "08006");
}

Result Connection::check(PGresult* raw)
{
    Result result(raw);
    // Tested before the result: without a session libpq also returns null, which would otherwise
    // be reported as a lost connection.
    if (!m_conn)
        throw DatabaseError("there is no database session", "08003");
    if (!raw)
        throwConnectionError("the database did not answer");
    switch (PQresultStatus(raw)) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    // COPY_IN counts as success so that copyStart can use check(). An empty statement is accepted
    // as well.
    case PGRES_COPY_IN:
    case PGRES_EMPTY_QUERY:
        return result;
    default: {
        const char* state = PQresultErrorField(raw, PG_DIAG_SQLSTATE);
        const char* primary = PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY);
        throw DatabaseError(oneLine(primary ? primary : PQresultErrorMessage(raw)),
                            state ? state : "");
    }
    }
}

Result Connection::exec(std::string_view sql)
{
    // The string copy supplies the terminating zero that PQexec needs and a string_view may lack.
    // With several statements, libpq returns the result of the last one run.
    return check(PQexec(m_conn, std::string(sql).c_str()));
}

Result Connection::exec(const std::string& sql, const std::vector<Param>& params)
{
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params)
        values.push_back(p ? p->c_str() : nullptr);
    // The pointers refer to the strings in params, which outlive the call. With no types given the
    // server infers them, and the final 0 asks for results as text.
    return check(PQexecParams(m_conn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                              values.data(), nullptr, nullptr, 0));
}

Result Connection::execParams(const std::string& sql, const std::vector<WireParam>& params)
{
    std::vector<const char*> values;
    std::vector<Oid> types;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const auto& p : params) {
        values.push_back(p.data ? p.data->data() : nullptr);
        types.push_back(p.type);
        // libpq uses the length only for binary values; it ignores it for text and null ones.
        lengths.push_back(p.data ? static_cast<int>(p.data->size()) : 0);
        formats.push_back(p.binary ? 1 : 0);
    }
    return check(PQexecParams(m_conn, sql.c_str(), static_cast<int>(params.size()), types.data(),
                              values.data(), lengths.data(), formats.data(), 0));
}

void Connection::copyStart(const std::string& copySql)
{
    Result r = check(PQexec(m_conn, copySql.c_str()));
    // check() also accepts other successful statements, such as a select. Those have already run
    // by the time they are refused here.
    if (PQresultStatus(r.get()) != PGRES_COPY_IN)
        throw DatabaseError("statement is not a COPY FROM STDIN: " + copySql, "");
}

void Connection::copyPut(std::string_view data)
{
    if (PQputCopyData(m_conn, data.data(), static_cast<int>(data.size())) != 1)
        throwConnectionError("sending COPY data failed");
}

long long Connection::copyFinish()
{
    if (PQputCopyEnd(m_conn, nullptr) != 1)
        throwConnectionError("ending COPY failed");
    long long rows = 0;
    // libpq needs the results read until null before the session takes another command. Rows the
    // server rejected, for example for a bad number, surface here through check().
    while (PGresult* raw = PQgetResult(m_conn)) {
        Result r = check(raw);
        rows += r.affectedRows();
    }
    return rows;
}

void Connection::copyAbort() noexcept
{
    // A non-null message makes the server fail the COPY. The error result this causes is expected,
    // so it is cleared without going through check().
    if (PQputCopyEnd(m_conn, "abandoned by the client") != 1)
        return;
    while (PGresult* raw = PQgetResult(m_conn))
        PQclear(raw);
}

void Connection::startTransaction()
{
    if (inTransaction())
        throw DatabaseError("a transaction is already active on this session", "25001");
    exec("begin");
}

void Connection::commit()
{
    // The state comes from libpq's own record, without a round trip to the server. A lost session
    // falls to the default branch, where the commit statement fails and throws.
    switch (PQtransactionStatus(m_conn)) {
    case PQTRANS_IDLE:
        throw DatabaseError("there is no transaction to commit", "25P01");
    case PQTRANS_INERROR:
        exec("rollback");
        throw DatabaseError("the transaction was rolled back because a statement in it failed",
                            "25P02");
    default:
        exec("commit");
    }
}

void Connection::rollback()
{
    if (inTransaction())
        exec("rollback");
}

bool Connection::inTransaction() const
{
    return m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE;
}

std::string Connection::database() const
{
    return m_conn ? PQdb(m_conn) : "";
}

Transaction::Transaction(Connection& conn) : m_conn(conn)
{
    m_conn.exec("begin");
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_conn.exec("rollback");
        } catch (...) {
            // The connection is gone; the server has already dropped the transaction.
        }
    }
}

void Transaction::commit()
{
    m_conn.commit();
    // Reached only if the commit did not throw; otherwise the destructor still sends a rollback.
    // If commit() has rolled back already, the server answers the second one with a mere warning.
    m_done = true;
}

} // namespace norva::db
