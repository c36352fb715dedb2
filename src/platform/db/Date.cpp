/*
 * Validates calendar dates, reads and writes them as text, and converts them to and from a count
 * of days. Text and day numbers both end in the checking constructor, so an impossible day cannot
 * come out of either route. Day arithmetic goes through dayNumber() and back through
 * fromDayNumber(), which must stay exact inverses.
 */
#include "Date.h"

#include "DataError.h"

#include <cstdio>

namespace norva::db {

namespace {

// Reads exactly `width` digits at `pos`.
bool digitsAt(std::string_view text, size_t pos, size_t width, int& out)
{
    if (pos + width > text.size())
        return false;
    out = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

Date::Date(int year, int month, int day) : m_year(year), m_month(month), m_day(day)
{
    if (!isValid(year, month, day))
        throw DataError("there is no date " + std::to_string(day) + "/" + std::to_string(month) +
                        "/" + std::to_string(year));
}

bool Date::isValid(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

int Date::daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // Century years are leap only when divisible by 400: 2000 has 29 February, 1900 does not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<Date> Date::tryParse(std::string_view text)
{
    int y = 0, m = 0, d = 0;
    // The length is tested first, so the fixed positions can be indexed. Single-digit days or
    // months and surrounding spaces are refused.
    bool iso = text.size() == 10 && text[4] == '-' && text[7] == '-' && digitsAt(text, 0, 4, y) &&
               digitsAt(text, 5, 2, m) && digitsAt(text, 8, 2, d);
    bool dmy = !iso && text.size() == 10 && text[2] == '/' && text[5] == '/' &&
               digitsAt(text, 0, 2, d) && digitsAt(text, 3, 2, m) && digitsAt(text, 6, 4, y);
    if ((iso || dmy) && isValid(y, m, d))
        return Date(y, m, d);
    return std::nullopt;
}

Date Date::parse(std::string_view text)
{
    if (auto d = tryParse(text))
        return *d;
    throw DataError("'" + std::string(text) + "' is not a date");
}

// Civil-from-days and days-from-civil over 400-year eras (proleptic Gregorian calendar).
Date Date::fromDayNumber(long long days)
{
    // Shifts the count to start on 1 March of year 0, so a leap day falls at the end of its
    // counting year. Day 0 gives z 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, hence 1
    // January 1970.
    long long z = days + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    long long m = mp < 10 ? mp + 3 : mp - 9;
    long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    // Throws DataError when the result leaves years 1 to 9999, and so does addDays().
    return Date(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

long long Date::dayNumber() const
{
    // January and February count as months 10 and 11 of the previous year, matching
    // fromDayNumber().
    long long y = m_year - (m_month <= 2 ? 1 : 0);
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long mp = m_month > 2 ? m_month - 3 : m_month + 9;
    long long doy = (153 * mp + 2) / 5 + m_day - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::string Date::toIso() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", m_year, m_month, m_day);
    return text;
}

} // namespace norva::db
