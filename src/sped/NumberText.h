#pragma once

#include <string>
#include <string_view>

namespace norva::sped {

// A number as the files write it in general format: at most 15 significant digits (rounded
// half away from zero), the decimal comma, no thousands separator, no trailing zeros, no
// decimal part when whole: "1500.50" -> "1500,5", "0.75" -> "0,75", "-3" -> "-3".
// Takes the server's text of a numeric ("-1234.5600"); throws std::invalid_argument on text
// that is not a plain decimal number.
std::string generalNumber(std::string_view decimalText);

} // namespace norva::sped
