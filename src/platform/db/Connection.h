#pragma once

#include "Result.h"
#include "WireParam.h"

#include <libpq-fe.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norva::db {

using Param = std::optional<std::string>; // nullopt binds SQL null

// One database session. Either opened here from a libpq connection string (and closed with
// the object) or adopted from a handle someone else opened and keeps owning.
class Connection
{
public:
    static Connection open(const std::string& conninfo);
    static Connection adopt(PGconn* handle);
    // A connection without a session, to be assigned one later; its statements fail.
    static Connection detached() { return Connection(nullptr, false); }
    bool isOpen() const { return m_conn != nullptr; }

    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Runs one or more statements without parameters.
    Result exec(std::string_view sql);
    // Runs one statement with $1.. parameters, always bound, never pasted into the text.
    Result exec(const std::string& sql, const std::vector<Param>& params);
    // The same with typed and binary parameters (Statement sends values this way).
    Result execParams(const std::string& sql, const std::vector<WireParam>& params);

    // COPY ... FROM STDIN: `start` begins it, `put` sends text-format data, `finish` ends it
    // and reports the server's verdict.
    void copyStart(const std::string& copySql);
    void copyPut(std::string_view data);
    long long copyFinish();
    // Ends a COPY in progress with an error, discarding what was sent. Never throws.
    void copyAbort() noexcept;

    // Whether a transaction is open (or the session is lost and its state unknown).
    bool inTransaction() const;
    std::string database() const;
    PGconn* handle() const { return m_conn; }

private:
    friend class Transaction;

    Connection(PGconn* conn, bool owned) : m_conn(conn), m_owned(owned) {}
    // Only Transaction begins and ends transactions, so every one has an owner that ends it.
    // commit refuses when there is no transaction, and when an earlier statement failed it
    // rolls back and throws instead of letting the server turn the commit into a rollback.
    void startTransaction();
    void commit();
    // Never throws: a lost session has taken its transaction with it, and the error that
    // lost it is the one to report.
    void rollback() noexcept;
    Result check(PGresult* result);
    [[noreturn]] void throwConnectionError(const std::string& what) const;

    PGconn* m_conn = nullptr;
    bool m_owned = false;
};

// The transaction of one unit of work (a save, a deletion, a run): begins one, or joins the
// one already open on the session, which then decides alone. What it began it rolls back when
// it goes out of scope uncommitted, without ever throwing, so the error that ended the work is
// the one that propagates.
class Transaction
{
public:
    explicit Transaction(Connection& conn);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    // Commits what this object began; a joined transaction is left to its owner.
    void commit();

private:
    Connection& m_conn;
    bool m_joined;
    bool m_done = false;
};

} // namespace norva::db
