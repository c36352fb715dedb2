#pragma once

#include "platform/db/Connection.h"

#include <ostream>

namespace norva {

// The suite at a glance: companies with their branches, charts, journals and closings.
void printSuiteSummary(db::Connection& conn, std::ostream& out);

} // namespace norva
