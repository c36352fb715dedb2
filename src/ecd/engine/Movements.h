#pragma once

#include "EcdRun.h"

#include <string>

namespace norva::ecd {

// Reads the daily balances of the company's accounts over the selected branches once, into
// pg_temp.ecd_movimento: per account and band of days, the head office's and the branches'
// net movement, the debits and the credits. The bands are cut at every date a block asks
// about (the period, each month of the balances, each closing's fiscal year, the day after each
// closing date and after the end of the fiscal year before it), so the accounts
// with data, the monthly balances, the chart's grouping lines, the balance sheets and the result
// statements all come from this one pass. Band n starts on the n-th date of `run.bands`; band 0
// lies before them.
void prepareMovements(EcdRun& run);

// SQL: the band at which `date` (an SQL date expression) starts, for run.bands bound as `bands`.
std::string bandOf(const std::string& bands, const std::string& date);

} // namespace norva::ecd
