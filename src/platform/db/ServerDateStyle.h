#pragma once

#include "Date.h"
#include "DateTime.h"

#include <libpq-fe.h>
#include <string_view>

namespace norva::db {

// Reads dates and timestamps as a session writes them. The suite's sessions use ISO, but an
// adopted session keeps the host's DateStyle (ISO, SQL, German or Postgres; day or month first).
class ServerDateStyle
{
public:
    enum class Style
    {
        Iso,
        Sql,
        German,
        Postgres
    };

    ServerDateStyle() = default;
    ServerDateStyle(Style style, bool dayFirst) : m_style(style), m_dayFirst(dayFirst) {}
    // From the DateStyle the server reported, e.g. "ISO, DMY".
    static ServerDateStyle parse(std::string_view dateStyle);
    static ServerDateStyle of(PGconn* conn);

    // Throw DataError on text they cannot read (infinity, years before Christ or after 9999).
    Date date(std::string_view text) const;
    DateTime dateTime(std::string_view text) const;

private:
    Style m_style = Style::Iso;
    bool m_dayFirst = true;
};

} // namespace norva::db
