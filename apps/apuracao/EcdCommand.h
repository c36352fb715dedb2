#pragma once

#include "CommandLine.h"

#include <iosfwd>
#include <string>

namespace norva::cli {

// apuracao ecd: writes the ECD file of a closing with the engine the screen uses.
int runEcd(const CommandLine& cl, const std::string& connectionString);
// apuracao validate: lists every structural problem of a SPED file; 0 only for a clean file.
int runValidate(const CommandLine& cl, std::ostream& out);

} // namespace norva::cli
