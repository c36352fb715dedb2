#pragma once

#include "DemoChart.h"
#include "DemoGenerator.h"
#include "platform/db/Connection.h"

#include <vector>

namespace norva::demo {

// Writes the journal of the demo years (entries, items, closing entries with origin 9 on the
// last day of each year) and the daily balances that sum its items, loading them with COPY.
DemoCounts seedJournal(db::Connection& conn, const std::vector<ChartAccount>& chart,
                       const DemoOptions& options, const std::vector<int>& years);

} // namespace norva::demo
