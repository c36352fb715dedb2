/*
 * Builds two ascending lists of months within the initial date's year, which differ in how they
 * treat partial months. For 15 January to 10 March, balanceMonths gives 15 to 31 January, February
 * and 1 to 10 March, while calendarMonths gives February and the whole of March.
 */
#include "MonthList.h"

#include <algorithm>

namespace norva::ecd {

std::vector<Month> balanceMonths(const db::Date& initial, const db::Date& final)
{
    std::vector<Month> months;
    for (int month = initial.month(); month <= 12; ++month) {
        const db::Date first =
            month == initial.month() ? initial : db::Date(initial.year(), month, 1);
        // First days only grow, so no later month can qualify; an initial date after the final one
        // gives an empty list.
        if (first > final)
            break;
        const db::Date end(initial.year(), month, db::Date::daysInMonth(initial.year(), month));
        months.push_back({first, std::min(end, final)});
    }
    return months;
}

std::vector<Month> calendarMonths(const db::Date& initial, const db::Date& final)
{
    std::vector<Month> months;
    for (int month = 1; month <= 12; ++month) {
        const db::Date first(initial.year(), month, 1);
        if (first < initial || first > final)
            continue;
        months.push_back(
            {first, db::Date(initial.year(), month, db::Date::daysInMonth(initial.year(), month))});
    }
    return months;
}

} // namespace norva::ecd
