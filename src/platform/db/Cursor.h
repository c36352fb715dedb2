#pragma once

#include "Connection.h"
#include "Result.h"

#include <string>
#include <vector>

namespace norva::db {

// Walks the rows of a query in batches through a server-side cursor, so that a result of any
// size is read with bounded memory. Several cursors may be open at once on one connection,
// which lets a caller merge ordered streams. Needs an open transaction; the cursor closes with
// the object or at the end of the transaction.
class Cursor
{
public:
    Cursor(Connection& conn, const std::string& sql, const std::vector<Param>& params = {},
           int batchRows = 5000);
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor();

    // Moves to the next row; false at the end.
    bool next();
    bool isNull(int column) const { return m_batch.isNull(m_row, column); }
    std::string text(int column) const { return m_batch.text(m_row, column); }
    // Borrowed view of the value, valid until the next call of next().
    std::string_view view(int column) const;
    long long integer(int column) const { return m_batch.integer(m_row, column); }
    int column(std::string_view name) const { return m_batch.column(name); }

private:
    void fetch();

    Connection& m_conn;
    std::string m_name;
    int m_batchRows;
    Result m_batch;
    int m_row = -1;
    bool m_exhausted = false;
};

} // namespace norva::db
