#pragma once

#include "EcdRun.h"

namespace norva::ecd {

// The company's book form, read before any block is written: it decides what each block holds.
void readBookForm(EcdRun& run);

// The blocks of the file, written in this order by the generator.
void writeBlock0(EcdRun& run);
// I001 to I100: the book, its auxiliary books, the opening term, the chart and the histories;
// also prepares the scratch lists of parent accounts and result-statement balances.
void writeBookAndChart(EcdRun& run);
// I150 to I990: balances, journal, daily balance sheets, result balances, auxiliary ledger.
void writeBalancesAndJournal(EcdRun& run);
void writeBlockJ(EcdRun& run);
void writeBlockK(EcdRun& run);
void writeBlock9(EcdRun& run);

} // namespace norva::ecd
