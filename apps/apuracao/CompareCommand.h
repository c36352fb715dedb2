#pragma once

#include "CommandLine.h"

#include <ostream>

namespace norva::cli {

// apuracao compare ECD-FILE ECF-FILE: what the ECF declares otherwise than the ECD of its
// closing, each with the lines of both files; exit 0 only when nothing differs.
int runCompare(const CommandLine& cl, std::ostream& out);

} // namespace norva::cli
