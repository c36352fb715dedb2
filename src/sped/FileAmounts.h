#pragma once

#include "NumberText.h"

#include <optional>
#include <string>
#include <string_view>

namespace norva::sped {

// Amounts as the records of a file write them, for the balance rules of the validator.

// "1500,5" -> 150050 hundredths: digits, then optionally a comma and at most two digits;
// nothing for any other text.
std::optional<Cents> fileCentsOf(std::string_view text);

// An amount as the records write it: "1500,50".
std::string amountText(Cents cents);

// A balance with its side, for messages: debit balances are positive ("1500,50 D").
std::string balanceText(Cents balance);

} // namespace norva::sped
