#pragma once

#include <string_view>

namespace norva::sped {

// The official layout tables (layouts/*.csv), built into the library so the validator needs
// no files beside the program. Empty for a name that is not there.
std::string_view embeddedLayoutFile(std::string_view name);

// The official code tables (official-tables/*.txt): referential charts, municipalities,
// signatory qualifications... Empty for a name that is not there.
std::string_view embeddedOfficialTable(std::string_view name);

} // namespace norva::sped
