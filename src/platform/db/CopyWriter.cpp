/*
 * Buffers formatted rows in a CopyRows and passes them to the connection in large pieces. The COPY
 * begins in the constructor, so the connection can run nothing else until finish() or the
 * destructor ends it.
 */
#include "CopyWriter.h"

namespace norva::db {

namespace {

constexpr size_t kFlushSize = 256 * 1024;

} // namespace

CopyWriter::CopyWriter(Connection& conn, const std::string& table, const std::string& columns)
    : m_conn(conn)
{
    // The extra 4096 bytes leave room for the row that crosses the limit, since the buffer is
    // checked only at the end of a row.
    m_rows.reserve(kFlushSize + 4096);
    m_conn.copyStart("copy " + table + " (" + columns + ") from stdin");
}

CopyWriter::~CopyWriter()
{
    if (!m_finished)
        m_conn.copyAbort();
}

CopyWriter& CopyWriter::text(std::string_view value)
{
    m_rows.text(value);
    return *this;
}

CopyWriter& CopyWriter::number(long long value)
{
    m_rows.number(value);
    return *this;
}

CopyWriter& CopyWriter::cents(long long value)
{
    m_rows.cents(value);
    return *this;
}

CopyWriter& CopyWriter::null()
{
    m_rows.null();
    return *this;
}

void CopyWriter::endRow()
{
    m_rows.endRow();
    flushIfFull();
}

void CopyWriter::send(const CopyRows& rows)
{
    // Buffered rows go first, to keep the order in which they were added.
    if (m_rows.size()) {
        m_conn.copyPut(m_rows.data());
        m_rows.clear();
    }
    const std::string_view data = rows.data();
    // COPY data may be cut anywhere, even inside a row: 600 KB goes out as 256, 256 and 88 KB.
    for (size_t at = 0; at < data.size(); at += kFlushSize)
        m_conn.copyPut(data.substr(at, kFlushSize));
}

void CopyWriter::flushIfFull()
{
    if (m_rows.size() >= kFlushSize) {
        m_conn.copyPut(m_rows.data());
        m_rows.clear();
    }
}

long long CopyWriter::finish()
{
    // A second call sends nothing and returns 0, not the earlier count.
    if (m_finished)
        return 0;
    m_finished = true;
    if (m_rows.size())
        m_conn.copyPut(m_rows.data());
    m_rows.clear();
    return m_conn.copyFinish();
}

} // namespace norva::db
