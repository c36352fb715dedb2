#pragma once

#include "platform/db/Connection.h"

namespace norva::demo {

// The tax books of the open 2022 closings as an accountant leaves them before the ECF: Part B
// accounts of both taxes, the usual additions backed by their ledger accounts and entries, a
// provision controlled in Part B, a loss compensated from Part B, the cost composition, and
// every computed line recomputed.
void seedTaxBooks(db::Connection& conn);

} // namespace norva::demo
