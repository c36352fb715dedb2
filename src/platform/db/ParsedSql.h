#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norva::db {

// SQL written with :name parameters, translated to the server's $1, $2... Names are
// case-insensitive and kept in upper case; the same name twice is one parameter. A colon is
// not a parameter inside a string ('a:b', E'...', $$...$$), a quoted identifier ("COL:1"), a
// comment (-- and /* */), a cast (x::date), an assignment (:=) or right after a name or number
// (an array slice a[1:2]).
class ParsedSql
{
public:
    ParsedSql() = default;
    // Throws DataError when the text already holds $n parameters.
    static ParsedSql parse(std::string_view sql);

    const std::string& text() const { return m_text; }
    // Parameter $n is names()[n - 1].
    const std::vector<std::string>& names() const { return m_names; }
    // Position in names() of a name in any case, -1 when absent.
    int indexOf(std::string_view name) const;

    static std::string upper(std::string_view name);

private:
    std::string m_text;
    std::vector<std::string> m_names;
};

} // namespace norva::db
