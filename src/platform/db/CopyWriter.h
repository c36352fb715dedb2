#pragma once

#include "Connection.h"
#include "CopyRows.h"

#include <string>
#include <string_view>

namespace norva::db {

// Streams rows into one table with COPY ... FROM STDIN (text format), sending a few hundred
// kilobytes at a time. Fields are added left to right; endRow() closes a row.
class CopyWriter
{
public:
    CopyWriter(Connection& conn, const std::string& table, const std::string& columns);
    CopyWriter(const CopyWriter&) = delete;
    CopyWriter& operator=(const CopyWriter&) = delete;
    ~CopyWriter(); // abandons an unfinished COPY, so the session stays usable

    CopyWriter& text(std::string_view value);
    CopyWriter& number(long long value);
    CopyWriter& cents(long long value);
    CopyWriter& null();
    void endRow();

    // Rows formatted beforehand.
    void send(const CopyRows& rows);

    // Sends what is left and ends the COPY; returns the number of rows the server stored.
    long long finish();

private:
    void flushIfFull();

    Connection& m_conn;
    CopyRows m_rows;
    bool m_finished = false;
};

} // namespace norva::db
