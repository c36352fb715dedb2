#pragma once

#include "Date.h"

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace norva::db {

// A date with a time of day to the microsecond, as PostgreSQL's timestamp. No time zone: a
// timestamp with time zone reads as the session's local time.
class DateTime
{
public:
    DateTime() = default;
    DateTime(Date date, int hour = 0, int minute = 0, int second = 0, int microsecond = 0);

    // "yyyy-mm-dd[ hh:mm[:ss[.ffffff]]]" (or "T" between), or the same after "dd/mm/yyyy".
    static DateTime parse(std::string_view text);
    static std::optional<DateTime> tryParse(std::string_view text);

    const Date& date() const { return m_date; }
    int hour() const { return static_cast<int>(m_micros / 3'600'000'000LL); }
    int minute() const { return static_cast<int>(m_micros / 60'000'000LL % 60); }
    int second() const { return static_cast<int>(m_micros / 1'000'000LL % 60); }
    int microsecond() const { return static_cast<int>(m_micros % 1'000'000LL); }

    // "yyyy-mm-dd hh:mm:ss", with ".ffffff" (trailing zeros dropped) when there is a fraction.
    std::string toIso() const;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    Date m_date;
    long long m_micros = 0; // since midnight
};

} // namespace norva::db
