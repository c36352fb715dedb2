#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace norva::db {

// A calendar date (years 1 to 9999). The default is day zero of the original system,
// 30/12/1899, which is also what a null date reads as.
class Date
{
public:
    Date() = default;
    Date(int year, int month, int day); // throws DataError when no such day exists

    // "yyyy-mm-dd" or "dd/mm/yyyy"; throws DataError on anything else.
    static Date parse(std::string_view text);
    static std::optional<Date> tryParse(std::string_view text);
    // Days since 1970-01-01 (negative before).
    static Date fromDayNumber(long long days);
    static bool isValid(int year, int month, int day);
    static int daysInMonth(int year, int month);

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    long long dayNumber() const;
    Date addDays(long long days) const { return fromDayNumber(dayNumber() + days); }

    std::string toIso() const; // "yyyy-mm-dd", what the server reads whatever its date style

    friend auto operator<=>(const Date&, const Date&) = default;

private:
    int m_year = 1899;
    int m_month = 12;
    int m_day = 30;
};

} // namespace norva::db
