#pragma once

#include <string_view>

namespace norva::demo {

// The revenue service's tables the demo loads, built into the program from
// src/sped/official-tables/: a file's bytes by its name, empty for a name not built in.
std::string_view embeddedOfficialTable(std::string_view name);

} // namespace norva::demo
