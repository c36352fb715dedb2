#pragma once

#include <string_view>

namespace norva::ecd {

// Whether a book of form `form` ("G", "R", "A", "B" or "Z", I010's IND_ESC) may hold register
// `reg`: the layout's composition of the books forbids some registers to some forms, and the
// official program refuses a file that holds them. The engine asks before writing each group.
bool bookFormAllows(char form, std::string_view reg);

} // namespace norva::ecd
