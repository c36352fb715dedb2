/*
 * Turns the run's state into what the SQL statements bind: array literals of the fiscal years, and
 * the leading parameters shared by the queries. A CommonParam value is both the "$n" in a
 * statement's text and a length of the bound list, so commonParams must keep the enum's order.
 */
#include "EcdRun.h"

#include "platform/db/SqlText.h"

namespace norva::ecd {

EcdRun::FiscalYears EcdRun::fiscalYears() const
{
    std::vector<std::string> positions, starts, daysAfter, closingDates;
    for (std::size_t i = 0; i < statementClosings.size(); ++i) {
        const auto& closing = statementClosings[i];
        if (closing.previousYear)
            continue;
        // Skipped closings still count: with the year before at index 0, the first one kept gets
        // position "2".
        positions.push_back(std::to_string(i + 1));
        starts.push_back(closing.fiscalYearStart);
        daysAfter.push_back(db::Date::parse(closing.fiscalYearEnd).addDays(1).toIso());
        closingDates.push_back(closing.closingDate);
    }
    return {db::sqlArray(positions), db::sqlArray(starts), db::sqlArray(daysAfter),
            db::sqlArray(closingDates)};
}

std::string placeholder(CommonParam parameter)
{
    return "$" + std::to_string(static_cast<int>(parameter));
}

std::vector<db::Param> EcdRun::commonParams(CommonParam last) const
{
    std::vector<db::Param> params = {std::to_string(company), initialIso, finalIso, branches,
                                     std::to_string(closingId)};
    // The last parameter's value is the count to keep: FinalDate is 3, leaving the company and the
    // two dates.
    params.resize(static_cast<std::size_t>(last));
    return params;
}

} // namespace norva::ecd
