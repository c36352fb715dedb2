#pragma once

#include <string>
#include <string_view>

namespace norva::sheet {

// The most characters a spreadsheet cell holds; longer texts are cut there.
constexpr std::size_t maxCellCharacters = 32767;

// Valid UTF-8 with the control characters a spreadsheet refuses removed (tab and line
// breaks stay), cut to `maxCharacters` characters. Invalid bytes become U+FFFD.
std::string cleanText(std::string_view utf8, std::size_t maxCharacters = maxCellCharacters);

// The same text as UTF-16 code units, for the legacy format.
std::u16string toUtf16(std::string_view utf8, std::size_t maxCharacters = maxCellCharacters);

// Number of characters (code points) of valid UTF-8.
std::size_t characterCount(std::string_view utf8);

} // namespace norva::sheet
