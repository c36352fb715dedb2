/*
 * Reads a query's rows in batches through a server-side cursor, so a large result is never held
 * whole in memory. The constructor declares the cursor and fetches the first batch; next() moves
 * through it and fetches more as needed.
 */
#include "Cursor.h"

#include "DatabaseError.h"

#include <atomic>

namespace norva::db {

namespace {
// Shared by the whole process, so cursors open at the same time on one session get different
// names.
std::atomic<unsigned long> g_cursorNumber{0};
}

Cursor::Cursor(Connection& conn, const std::string& sql, const std::vector<Param>& params,
               int batchRows)
    : m_conn(conn), m_name("norva_cursor_" + std::to_string(++g_cursorNumber)),
      m_batchRows(batchRows)
{
    if (!conn.inTransaction())
        throw DatabaseError("a cursor needs an open transaction", "25000");
    conn.exec("declare " + m_name + " no scroll cursor for " + sql, params);
    fetch();
}

Cursor::~Cursor()
{
    // After a failed statement the transaction is aborted and the cursor is gone with it.
    if (m_conn.isOpen() && PQtransactionStatus(m_conn.handle()) == PQTRANS_INTRANS) {
        try {
            m_conn.exec("close " + m_name);
        } catch (...) {
        }
    }
}

void Cursor::fetch()
{
    m_batch = m_conn.exec("fetch " + std::to_string(m_batchRows) + " from " + m_name);
    m_row = -1;
    // A short batch is the last: with 100 per batch, 250 rows take three fetches. Exactly 200 rows
    // also take three, the last one empty.
    m_exhausted = m_batch.rows() < m_batchRows;
}

bool Cursor::next()
{
    if (m_row + 1 < m_batch.rows()) {
        ++m_row;
        return true;
    }
    if (m_exhausted)
        return false;
    fetch();
    if (m_batch.rows() == 0)
        return false;
    m_row = 0;
    return true;
}

std::string_view Cursor::view(int column) const
{
    // Needs a next() that returned true, and the view holds only until the next fetch replaces the
    // batch. SQL null reads as an empty view, like an empty string.
    return {PQgetvalue(m_batch.get(), m_row, column),
            static_cast<std::size_t>(PQgetlength(m_batch.get(), m_row, column))};
}

} // namespace norva::db
