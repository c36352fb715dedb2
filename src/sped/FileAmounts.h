#pragma once

#include "LayoutTables.h"
#include "NumberText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norva::sped {

// What the balance rules of the validator share: fields found by their layout name, and
// amounts as the records of a file write them.

// Where the layout puts a register's field in a line split at its bars (REG at 0); -1 when the
// layout has no such field.
int fieldPosition(const LayoutTables& layout, std::string_view reg, std::string_view field);

// The field at that position; empty when the line is shorter or the position is -1.
std::string_view fieldAt(const std::vector<std::string_view>& fields, int index);

// "1500,5" -> 150050 hundredths: digits, then optionally a comma and at most two digits;
// nothing for any other text.
std::optional<Cents> fileCentsOf(std::string_view text);

// An amount as the records write it: "1500,50".
std::string amountText(Cents cents);

// A balance with its side, for messages: debit balances are positive ("1500,50 D").
std::string balanceText(Cents balance);

} // namespace norva::sped
