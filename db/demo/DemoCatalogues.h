#pragma once

#include "platform/db/Connection.h"

namespace norva::demo {

// Line catalogues of LALUR, LACS and L210 covering every code the totals address (labels,
// editable lines, computed lines), and the revenue service's standard Part B codes.
void seedCatalogues(db::Connection& conn);

} // namespace norva::demo
