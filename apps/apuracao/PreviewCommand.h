#pragma once

#include "CommandLine.h"

#include <ostream>

namespace norva::cli {

// apuracao preview FILE --output FILE.pdf: the statements an ECD or an ECF declares, laid out
// as a printed report, a period from a new page.
int runPreview(const CommandLine& cl, std::ostream& out);

} // namespace norva::cli
