#pragma once

#include "EcfRun.h"

namespace norva::ecf {

// The blocks of the file, written in this order by the generator; each writes its opening and
// its closing line.
void writeBlock0(EcfRun& run);
void writeBlockJ(EcfRun& run); // chart of accounts, referential mapping, cost centres
void writeBlockK(EcfRun& run); // balances per computation period
void writeBlockL(EcfRun& run); // balance sheet and income statement (real profit)
void writeBlockM(EcfRun& run); // the electronic LALUR and LACS
void writeBlocksVWY(EcfRun& run);
void writeBlock9(EcfRun& run);

} // namespace norva::ecf
