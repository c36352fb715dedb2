#include "CopyWriter.h"

#include <charconv>

namespace norva::db {

namespace {

constexpr size_t kFlushSize = 256 * 1024;

} // namespace

CopyWriter::CopyWriter(Connection& conn, const std::string& table, const std::string& columns)
    : m_conn(conn)
{
    m_buffer.reserve(kFlushSize + 4096);
    m_conn.copyStart("copy " + table + " (" + columns + ") from stdin");
}

CopyWriter::~CopyWriter()
{
    if (!m_finished)
        m_conn.copyAbort();
}

void CopyWriter::separate()
{
    if (m_rowStarted)
        m_buffer += '\t';
    m_rowStarted = true;
}

CopyWriter& CopyWriter::text(std::string_view value)
{
    separate();
    for (char ch : value) {
        switch (ch) {
        case '\\': m_buffer += "\\\\"; break;
        case '\t': m_buffer += "\\t"; break;
        case '\n': m_buffer += "\\n"; break;
        case '\r': m_buffer += "\\r"; break;
        default: m_buffer += ch;
        }
    }
    return *this;
}

CopyWriter& CopyWriter::number(long long value)
{
    separate();
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    m_buffer.append(digits, end);
    return *this;
}

CopyWriter& CopyWriter::cents(long long value)
{
    separate();
    if (value < 0) {
        m_buffer += '-';
        value = -value;
    }
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value / 100);
    m_buffer.append(digits, end);
    m_buffer += '.';
    m_buffer += static_cast<char>('0' + value % 100 / 10);
    m_buffer += static_cast<char>('0' + value % 10);
    return *this;
}

CopyWriter& CopyWriter::null()
{
    separate();
    m_buffer += "\\N";
    return *this;
}

void CopyWriter::endRow()
{
    m_buffer += '\n';
    m_rowStarted = false;
    flushIfFull();
}

void CopyWriter::flushIfFull()
{
    if (m_buffer.size() >= kFlushSize) {
        m_conn.copyPut(m_buffer);
        m_buffer.clear();
    }
}

long long CopyWriter::finish()
{
    if (m_finished)
        return 0;
    m_finished = true;
    if (!m_buffer.empty())
        m_conn.copyPut(m_buffer);
    m_buffer.clear();
    return m_conn.copyFinish();
}

} // namespace norva::db
