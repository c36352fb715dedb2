#pragma once

#include "EcdRun.h"
#include "ecd/EcdGenerator.h"

namespace norva::ecd {

// How many pairs of an entry and an account the warning lists at most.
inline constexpr int kLeftOutShown = 20;

// The journal's items the file leaves out, in one statement: those of the period's entries and
// of the closing's extemporaneous ones, in the selected branches, whose account is not one the
// file writes (the chart's own rule). Reads the run's common parameters.
LeftOutItems findLeftOutItems(EcdRun& run);

} // namespace norva::ecd
