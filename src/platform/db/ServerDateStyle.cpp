/*
 * Reads the dates and timestamps a PostgreSQL session prints, whichever DateStyle it uses. split
 * reduces the text to its runs of digits plus a month name and a BC mark, and dateTime then
 * decides from the style which number is the day, the month, the year and the time. date goes
 * through the same path and drops the time. Text that does not yield a valid date ends in
 * unreadable, which throws.
 */
#include "ServerDateStyle.h"

#include "DataError.h"

#include <algorithm>
#include <vector>

namespace norva::db {

namespace {

struct Number
{
    int value = 0;
    int digits = 0;
    // Tells a fraction from a zone offset: the last number of 13:45:06.5 follows a point, that of
    // 13:45:06+01 a plus sign.
    char before = '\0'; // the character in front of it
};

struct Pieces
{
    std::vector<Number> numbers;
    int month = 0; // from a month name (Postgres style)
    bool beforeChrist = false;
};

Pieces split(std::string_view text)
{
    static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    Pieces pieces;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            Number n;
            n.before = i > 0 ? text[i - 1] : '\0';
            for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
                // Nine digits always fit an int. Further digits are counted but not added to the
                // value, so the length can still be checked.
                if (n.digits < 9)
                    n.value = n.value * 10 + (text[i] - '0');
                ++n.digits;
            }
            pieces.numbers.push_back(n);
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            size_t start = i;
            while (i < text.size() &&
                   ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z')))
                ++i;
            std::string_view word = text.substr(start, i - start);
            if (word == "BC")
                pieces.beforeChrist = true;
            for (int m = 0; m < 12; ++m)
                if (word == kMonths[m])
                    pieces.month = m + 1;
        } else {
            ++i;
        }
    }
    return pieces;
}

[[noreturn]] void unreadable(std::string_view text)
{
    throw DataError("the date '" + std::string(text) + "' from the server cannot be read");
}

} // namespace

ServerDateStyle ServerDateStyle::parse(std::string_view dateStyle)
{
    ServerDateStyle s;
    if (dateStyle.starts_with("SQL"))
        s.m_style = Style::Sql;
    else if (dateStyle.starts_with("German"))
        s.m_style = Style::German;
    else if (dateStyle.starts_with("Postgres"))
        s.m_style = Style::Postgres;
    s.m_dayFirst = dateStyle.find("DMY") != std::string_view::npos;
    return s;
}

ServerDateStyle ServerDateStyle::of(PGconn* conn)
{
    const char* style = conn ? PQparameterStatus(conn, "DateStyle") : nullptr;
    // Without a connection or a reported style the text is taken as ISO.
    return parse(style ? style : "ISO");
}

Date ServerDateStyle::date(std::string_view text) const
{
    return dateTime(text).date();
}

DateTime ServerDateStyle::dateTime(std::string_view text) const
{
    Pieces p = split(text);
    const auto& n = p.numbers;
    // The numbers of a BC date look like those of an ordinary one, so it has to be refused here.
    if (p.beforeChrist)
        unreadable(text);
    int year = 0, month = 0, day = 0;
    size_t time = 3; // first number of the time of day
    size_t yearAt = std::string_view::npos;
    if (m_style == Style::Postgres && p.month) {
        // "Tue 01 Mar 13:45:06.5 2020" or "Tue Mar 01 ...": the year follows the time.
        if (n.empty())
            unreadable(text);
        day = n[0].value;
        month = p.month;
        time = 1;
        // "Tue 01 Mar 13:45:06.5 2020" splits into 1, 13, 45, 6, 5, 2020, with the year at index
        // 5; without the fraction it is at index 4.
        bool fraction = n.size() > 4 && n[4].before == '.';
        yearAt = fraction ? 5 : 4;
        if (n.size() <= yearAt)
            unreadable(text);
        year = n[yearAt].value;
    } else {
        if (n.size() < 3)
            unreadable(text);
        // A first number of more than two digits can only be a year, so such text is read year
        // first in the other styles too.
        if (m_style == Style::Iso || n[0].digits > 2) {
            year = n[0].value;
            month = n[1].value;
            day = n[2].value;
        } else {
            bool dayFirst = m_style == Style::German || m_dayFirst;
            day = n[dayFirst ? 0 : 1].value;
            month = n[dayFirst ? 1 : 0].value;
            year = n[2].value;
        }
        if ((m_style == Style::Iso ? n[0].digits : n[2].digits) > 4)
            unreadable(text);
    }
    if (!Date::isValid(year, month, day))
        unreadable(text);
    Date d(year, month, day);
    // Fewer than three numbers after the date means that there is no time of day.
    if (n.size() < time + 3 || time == yearAt)
        return DateTime(d);
    int micros = 0;
    if (n.size() > time + 3 && n[time + 3].before == '.') {
        const Number& f = n[time + 3];
        // Scales the fraction to six digits: .5 is one digit and grows to 500000, while .123456789
        // is cut to 123456 without rounding. The count stops at nine because the value holds no
        // more digits than that.
        micros = f.value;
        for (int k = std::min(f.digits, 9); k < 6; ++k)
            micros *= 10;
        for (int k = std::min(f.digits, 9); k > 6; --k)
            micros /= 10;
    }
    // A zone offset is not applied: the time stays as the session wrote it.
    return DateTime(d, n[time].value, n[time + 1].value, n[time + 2].value, micros);
}

} // namespace norva::db
