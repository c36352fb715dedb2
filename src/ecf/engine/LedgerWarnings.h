#pragma once

#include "EcfRun.h"
#include "ecf/EcfGenerator.h"

#include <vector>

namespace norva::ecf {

// What the ledger lacks for the blocks of the closing's periods, found before the first line is
// written: quarters whose result the ledger does not close on their last day, and analytic
// accounts with a balance and no referential account in force. Prepares the period balances.
std::vector<EcfWarning> ledgerWarnings(EcfRun& run);

} // namespace norva::ecf
