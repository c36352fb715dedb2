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

// Refuses, before anything is written, a closing on real profit whose Part B cannot be
// declared: an account without its standard code, or a LALUR or LACS line with a Part B entry
// on an account that is not one of the closing's accounts of that book's tax.
void checkPartB(db::Connection& conn, long long closingId,
                const std::optional<std::string>& taxationForm);

} // namespace norva::ecf
