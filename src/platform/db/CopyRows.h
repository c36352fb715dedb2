#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace norva::db {

// Rows in the text format of COPY, built field by field into a string: the formatting half of
// CopyWriter, also used to prepare rows for a COPY that starts later.
class CopyRows
{
public:
    CopyRows& text(std::string_view value)
    {
        separate();
        for (char ch : value) {
            switch (ch) {
            case '\\':
                m_data += "\\\\";
                break;
            case '\t':
                m_data += "\\t";
                break;
            case '\n':
                m_data += "\\n";
                break;
            case '\r':
                m_data += "\\r";
                break;
            default:
                m_data += ch;
            }
        }
        return *this;
    }

    CopyRows& number(long long value)
    {
        separate();
        appendDigits(value);
        return *this;
    }

    // An amount kept in cents, written with two decimals ("-12.05").
    CopyRows& cents(long long value)
    {
        separate();
        if (value < 0) {
            m_data += '-';
            value = -value;
        }
        appendDigits(value / 100);
        m_data += '.';
        m_data += static_cast<char>('0' + value % 100 / 10);
        m_data += static_cast<char>('0' + value % 10);
        return *this;
    }

    CopyRows& null()
    {
        separate();
        m_data += "\\N";
        return *this;
    }

    void endRow()
    {
        m_data += '\n';
        m_rowStarted = false;
    }

    const std::string& data() const { return m_data; }
    size_t size() const { return m_data.size(); }
    void clear() { m_data.clear(); }
    void reserve(size_t bytes) { m_data.reserve(bytes); }

private:
    void separate()
    {
        if (m_rowStarted)
            m_data += '\t';
        m_rowStarted = true;
    }

    void appendDigits(long long value)
    {
        char digits[24];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        m_data.append(digits, end);
    }

    std::string m_data;
    bool m_rowStarted = false;
};

} // namespace norva::db
