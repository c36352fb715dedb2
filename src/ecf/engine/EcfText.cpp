/*
 * Turns the closing's code columns, each cut to its first non-space character, into strings of
 * repeated codes; monthlyEstimates reads its quarters in the form quarterTaxation returns.
 */
#include "EcfText.h"

namespace norva::ecf {

namespace {

// A one-character code as the closing keeps it; none for an empty or blank column.
std::optional<char> code(const std::optional<std::string>& column)
{
    if (!column)
        return std::nullopt;
    for (const char c : *column) {
        if (c != ' ')
            return c;
    }
    return std::nullopt;
}

} // namespace

std::string quarterTaxation(const std::optional<std::string>& periodTaxation, int firstMonth,
                            int lastMonth)
{
    const std::optional<char> form = code(periodTaxation);
    if (!form)
        return {};
    std::string quarters;
    // Quarter q spans months 3q-2 to 3q and counts on any overlap: months 2 to 7 with code R give
    // "RRR0".
    for (int q = 1; q <= 4; ++q)
        quarters += firstMonth <= 3 * q && lastMonth >= 3 * q - 2 ? *form : '0';
    return quarters;
}

std::string monthlyEstimates(const std::optional<std::string>& monthlyEstimate,
                             const std::string& quarters, int firstMonth, int lastMonth)
{
    const std::optional<char> basis = code(monthlyEstimate);
    if (!basis)
        return {};
    std::string months;
    for (int m = 1; m <= 12; ++m) {
        const bool inPeriod = firstMonth <= m && lastMonth >= m;
        // Month 5 reads index (5 - 1) / 3 = 1, the second quarter; without exactly four quarter
        // codes every month passes as 'R'.
        const char quarter =
            quarters.size() == 4 ? quarters[static_cast<std::size_t>((m - 1) / 3)] : 'R';
        months += inPeriod && (quarter == 'R' || quarter == 'E') ? *basis : '0';
    }
    return months;
}

std::string repeatedCode(const std::optional<std::string>& column, int count)
{
    const std::optional<char> value = code(column);
    // The count must not be negative, as the cast would wrap it to a huge length.
    return value ? std::string(static_cast<std::size_t>(count), *value) : std::string();
}

} // namespace norva::ecf
