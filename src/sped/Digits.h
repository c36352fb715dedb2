#pragma once

#include <algorithm>
#include <string_view>

namespace norva::sped {

// ASCII digits only: the files' numbers and codes are never localised.
inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Not empty, and nothing but digits.
inline bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

} // namespace norva::sped
