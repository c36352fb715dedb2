#pragma once

#include "platform/db/Date.h"

#include <vector>

namespace norva::ecd {

struct Month
{
    db::Date first;
    db::Date last;
};

// The months of the balances: the first starts on the initial date, the next ones on the first
// day of each later month of the initial date's year that starts within the period; each ends
// on its last day, or on the final date when that comes first.
std::vector<Month> balanceMonths(const db::Date& initial, const db::Date& final);

// The months of the older layouts: each month of the initial date's year that begins within
// the period, from its first to its last day (a month begun before the initial date is left
// out; the last one may end after the final date).
std::vector<Month> calendarMonths(const db::Date& initial, const db::Date& final);

} // namespace norva::ecd
