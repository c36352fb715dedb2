#include "MonthList.h"

#include <algorithm>

namespace norva::ecd {

std::vector<Month> balanceMonths(const db::Date& initial, const db::Date& final)
{
    std::vector<Month> months;
    for (int month = initial.month(); month <= 12; ++month) {
        const db::Date first =
            month == initial.month() ? initial : db::Date(initial.year(), month, 1);
        if (first > final)
            break;
        const db::Date end(initial.year(), month, db::Date::daysInMonth(initial.year(), month));
        months.push_back({first, std::min(end, final)});
    }
    return months;
}

} // namespace norva::ecd
