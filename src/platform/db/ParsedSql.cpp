/*
 * Turns SQL with named parameters into the numbered form the server takes, in one pass from left
 * to right. At each position parse lets a helper find where a quote, comment or dollar quote ends
 * and copies that stretch unchanged, so colons inside it are never examined. Only a parameter is
 * rewritten: its name is put in upper case and looked up with indexOf, and its place in m_names
 * gives the number.
 */
#include "ParsedSql.h"

#include "DataError.h"

namespace norva::db {

namespace {

bool isNameStart(char c)
{
    auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as letters, so a name with UTF-8 letters stays whole. The cast is
    // needed because plain char may be signed.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || u >= 0x80;
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '$';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char at(std::string_view sql, size_t i)
{
    return i < sql.size() ? sql[i] : '\0';
}

// Past the closing quote; a doubled quote stays inside.
size_t endOfQuoted(std::string_view sql, size_t start, char quote, bool backslashEscapes)
{
    size_t i = start + 1;
    while (i < sql.size()) {
        if (backslashEscapes && sql[i] == '\\') {
            // Steps over the escaped character as well, so \' does not end the string. A backslash
            // as the last character takes i past the end, which stops the loop.
            i += 2;
        } else if (sql[i] == quote) {
            if (at(sql, i + 1) != quote)
                return i + 1;
            i += 2;
        } else {
            ++i;
        }
    }
    return sql.size();
}

// Block comments nest in PostgreSQL.
size_t endOfBlockComment(std::string_view sql, size_t start)
{
    int depth = 0;
    size_t i = start;
    while (i < sql.size()) {
        if (sql[i] == '/' && at(sql, i + 1) == '*') {
            ++depth;
            i += 2;
        } else if (sql[i] == '*' && at(sql, i + 1) == '/') {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return sql.size();
}

// $tag$ ... $tag$ from the first $; just past that $ when no dollar quote begins there.
size_t endOfDollarQuote(std::string_view sql, size_t start)
{
    size_t i = start + 1;
    if (i < sql.size() && sql[i] != '$' && !isNameStart(sql[i]))
        return start + 1;
    while (i < sql.size() && sql[i] != '$' && isNameChar(sql[i]))
        ++i;
    if (at(sql, i) != '$')
        return start + 1;
    // The tag keeps both dollar signs, so in $a$ x $$ y $a$ the inner $$ closes nothing. With no
    // closing tag the quote runs to the end of the text.
    std::string_view tag = sql.substr(start, i + 1 - start);
    size_t close = sql.find(tag, i + 1);
    return close == std::string_view::npos ? sql.size() : close + tag.size();
}

} // namespace

ParsedSql ParsedSql::parse(std::string_view sql)
{
    ParsedSql parsed;
    std::string& out = parsed.m_text;
    out.reserve(sql.size() + 8);
    auto afterName = [&](size_t i) { return i > 0 && isNameChar(sql[i - 1]); };
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        size_t end = i + 1;
        if (c == '\'') {
            // The E must stand alone to turn on backslash escapes; as the last letter of a longer
            // name it does not.
            bool escaped = i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') &&
                           !(i > 1 && isNameChar(sql[i - 2]));
            end = endOfQuoted(sql, i, '\'', escaped);
        } else if (c == '"') {
            end = endOfQuoted(sql, i, '"', false);
        } else if (c == '-' && at(sql, i + 1) == '-') {
            end = sql.find('\n', i);
            end = end == std::string_view::npos ? sql.size() : end;
        } else if (c == '/' && at(sql, i + 1) == '*') {
            end = endOfBlockComment(sql, i);
        } else if (c == '$' && !afterName(i)) {
            if (isDigit(at(sql, i + 1)))
                throw DataError("write parameters as :name, not $n: " + std::string(sql));
            end = endOfDollarQuote(sql, i);
        } else if (c == ':' && at(sql, i + 1) == ':') {
            // Takes both colons at once, or the second one in x::date would be read as the start
            // of a parameter :date.
            end = i + 2;
        } else if (c == ':' && !afterName(i) &&
                   (isNameStart(at(sql, i + 1)) || isDigit(at(sql, i + 1)))) {
            size_t nameEnd = i + 1;
            while (nameEnd < sql.size() && isNameChar(sql[nameEnd]) && sql[nameEnd] != '$')
                ++nameEnd;
            std::string name = upper(sql.substr(i + 1, nameEnd - i - 1));
            // A name met before keeps its number: ":a, :b, :A" becomes "$1, $2, $1" with the names
            // A and B.
            int index = parsed.indexOf(name);
            if (index < 0) {
                parsed.m_names.push_back(name);
                index = static_cast<int>(parsed.m_names.size()) - 1;
            }
            out += '$';
            out += std::to_string(index + 1);
            i = nameEnd;
            continue;
        }
        out.append(sql.substr(i, end - i));
        i = end;
    }
    return parsed;
}

int ParsedSql::indexOf(std::string_view name) const
{
    std::string key = upper(name);
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == key)
            return static_cast<int>(i);
    return -1;
}

std::string ParsedSql::upper(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace norva::db
