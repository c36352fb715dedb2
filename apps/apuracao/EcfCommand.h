#pragma once

#include "CommandLine.h"

#include <string>

namespace norva::cli {

// apuracao ecf: writes the ECF file of a closing with the engine the screen uses.
int runEcf(const CommandLine& cl, const std::string& connectionString);

} // namespace norva::cli
