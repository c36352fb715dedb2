/*
 * Lets callers find fields by their layout names and converts amounts between a record's
 * comma-decimal text and whole hundredths. A position from fieldPosition goes straight into
 * fieldAt, whose empty result for -1 spares callers a test of their own.
 */
#include "FileAmounts.h"

#include "sped/Digits.h"

namespace norva::sped {

int fieldPosition(const LayoutTables& layout, std::string_view reg, std::string_view field)
{
    const RegisterRule* rule = layout.find(reg);
    const int index = rule ? rule->fieldIndex(field) : -1;
    return index < 0 ? -1 : index + 1; // after REG
}

std::string_view fieldAt(const std::vector<std::string_view>& fields, int index)
{
    return index > 0 && static_cast<std::size_t>(index) < fields.size()
               ? fields[static_cast<std::size_t>(index)]
               : std::string_view();
}

std::optional<Cents> fileCentsOf(std::string_view text)
{
    const std::size_t comma = text.find(',');
    const std::string_view whole = text.substr(0, comma);
    const std::string_view fraction =
        comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (!allDigits(whole) || whole.size() > 30 || fraction.size() > 2 ||
        (comma != std::string_view::npos && !allDigits(fraction)))
        return std::nullopt;
    Cents value = 0;
    for (const char c : whole)
        value = value * 10 + (c - '0');
    // A missing decimal counts as zero: "1500,5" gives 1500, then 15005, then 150050.
    for (std::size_t i = 0; i < 2; ++i)
        value = value * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    return value;
}

std::string amountText(Cents cents)
{
    std::string text = decimalText(cents);
    // Counting from the end finds the separator before the two decimals, whatever the length or
    // sign.
    text[text.size() - 3] = ',';
    return text;
}

std::string balanceText(Cents balance)
{
    // The side replaces the sign: -150050 gives "1500,50 C", and zero counts as a debit.
    return amountText(balance < 0 ? -balance : balance) + (balance < 0 ? " C" : " D");
}

} // namespace norva::sped
