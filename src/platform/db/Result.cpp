/*
 * Wraps a libpq result so that it is freed exactly once and its cells can be fetched by row and
 * column. An empty Result counts as zero rows and columns, but the cell readers and columnName
 * need a real result and indexes within range, as they pass both straight to libpq.
 */
#include "Result.h"

#include <charconv>
#include <stdexcept>

namespace norva::db {

Result& Result::operator=(Result&& other) noexcept
{
    if (this != &other) {
        if (m_result)
            PQclear(m_result);
        m_result = other.m_result;
        other.m_result = nullptr;
    }
    return *this;
}

Result::~Result()
{
    if (m_result)
        PQclear(m_result);
}

int Result::rows() const
{
    return m_result ? PQntuples(m_result) : 0;
}

int Result::columns() const
{
    return m_result ? PQnfields(m_result) : 0;
}

int Result::column(std::string_view name) const
{
    // The comparison is exact, case included, and the first of several columns with the same name
    // wins.
    for (int c = 0; c < columns(); ++c)
        if (name == PQfname(m_result, c))
            return c;
    throw std::out_of_range("no column named " + std::string(name) + " in the result");
}

std::string Result::columnName(int column) const
{
    return PQfname(m_result, column);
}

bool Result::isNull(int row, int column) const
{
    return PQgetisnull(m_result, row, column) != 0;
}

std::string Result::text(int row, int column) const
{
    // Built from the reported length rather than up to the first zero byte.
    return std::string(PQgetvalue(m_result, row, column),
                       static_cast<size_t>(PQgetlength(m_result, row, column)));
}

std::optional<std::string> Result::value(int row, int column) const
{
    if (isNull(row, column))
        return std::nullopt;
    return text(row, column);
}

long long Result::integer(int row, int column) const
{
    if (isNull(row, column))
        throw std::invalid_argument("column " + columnName(column) + " is null");
    const char* begin = PQgetvalue(m_result, row, column);
    const char* end = begin + PQgetlength(m_result, row, column);
    long long v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // The number must fill the whole cell: "12.0" stops at the point and is refused, as is a value
    // beyond 64 bits.
    if (ec != std::errc() || ptr != end)
        throw std::invalid_argument("column " + columnName(column) + " is not a whole number");
    return v;
}

long long Result::affectedRows() const
{
    const char* n = m_result ? PQcmdTuples(m_result) : "";
    // libpq gives an empty string for a command without a row count, and stoll would throw on
    // that.
    return *n ? std::stoll(n) : 0;
}

} // namespace norva::db
