/*
 * Turns calendar dates into plain day counts and back, so callers can step through days by adding
 * one and compare dates as integers.
 */
#include "DemoCalendar.h"

#include <cstdio>

namespace norva::demo {

// Days from civil and back, after Howard Hinnant's public-domain algorithms.
int dayNumber(int year, int month, int day)
{
    // January and February count as the end of the previous year, which puts the leap day last.
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilDate(int z, int& year, int& month, int& day)
{
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = yoe + era * 400 + (month <= 2);
}

std::string isoDate(int n)
{
    int y = 0, m = 0, d = 0;
    civilDate(n, y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

int weekday(int n)
{
    // Day 0 is a Thursday: (0 + 7 + 3) % 7 = 3. The added 7 keeps days before 1970 from going
    // negative.
    return ((n % 7) + 7 + 3) % 7;
}

} // namespace norva::demo
