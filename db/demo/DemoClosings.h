#pragma once

#include "platform/db/Connection.h"

namespace norva::demo {

// Fiscal-year configurations and their closings; the module's closings per head company (closed
// 2019 and 2021, open 2022, and the holding's closed 2012 and 2015) with signatories, tax-book
// periods, the consolidation of the holding and one extemporaneous entry.
void seedFiscalYears(db::Connection& conn);
void seedClosings(db::Connection& conn);

} // namespace norva::demo
