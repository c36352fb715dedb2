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

// Amounts of at most two decimals, summed exactly: hundredths, wide enough for any sum of
// numeric(18, 2) values.
__extension__ typedef __int128 Cents;

// The hundredths in the server's text of a numeric of at most two decimals ("-1234.5");
// throws std::invalid_argument on any other text.
Cents centsOf(std::string_view decimalText);

// Hundredths as the server writes a numeric of two decimals: "-1234.50", "0.05".
std::string decimalText(Cents cents);

} // namespace norva::sped
