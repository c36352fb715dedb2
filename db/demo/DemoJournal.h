#pragma once

#include "DemoChart.h"
#include "DemoGenerator.h"
#include "DemoReference.h"
#include "platform/db/Connection.h"

#include <vector>

namespace norva::demo {

// Companies and the years of the journal they keep.
struct JournalPart
{
    std::vector<DemoCompany> companies;
    std::vector<int> years;
};

// Writes the journal of each part in turn (entries, items, closing entries with origin 9 on the
// last day of each year, and of each quarter for a company that closes by quarter) and the daily
// balances that sum its items, loading them with COPY. Each
// part draws from its own random sequence and numbers its entries after the part before, so a
// part added after the others leaves their journal as it was.
DemoCounts seedJournal(db::Connection& conn, const std::vector<ChartAccount>& chart,
                       const DemoOptions& options, const std::vector<JournalPart>& parts);

} // namespace norva::demo
