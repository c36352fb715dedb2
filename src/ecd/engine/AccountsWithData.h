#pragma once

#include "EcdRun.h"

namespace norva::ecd {

// Finds, in one pass over the daily balances, the accounts whose totals over the period (their
// own and their sub-accounts' opening balances, debits and credits, over the selected
// branches) are not all zero, plus the counterparts of the closing's eliminated values; for
// the company (origin 1) and for the companies it consolidates (origin 2, over their
// branches). The chart and consolidation queries read the result several times.
void prepareAccountsWithData(EcdRun& run);

} // namespace norva::ecd
