#pragma once

#include <string>
#include <string_view>

namespace norva::sped {

// DDMMYYYY, the date of every SPED field.
std::string dateText(int year, int month, int day);
// The same from the server's ISO text "YYYY-MM-DD"; empty for empty text.
std::string dateTextFromIso(std::string_view iso);

} // namespace norva::sped
