/*
 * Converts the server's decimal text to the comma-decimal text of the files or to whole
 * hundredths, and hundredths back to text, without passing through floating point. generalNumber()
 * gathers the digits and the place of the point, rounds, then lays them out again. centsOf() and
 * decimalText() are the two directions for amounts that are to be summed. The functions share no
 * state, and both parsers refuse text through notANumber().
 */
#include "NumberText.h"

#include <algorithm>
#include <stdexcept>

namespace norva::sped {

namespace {

constexpr std::size_t kSignificantDigits = 15;

[[noreturn]] void notANumber(std::string_view text)
{
    throw std::invalid_argument("não é um número decimal: \"" + std::string(text) + "\"");
}

} // namespace

std::string generalNumber(std::string_view decimalText)
{
    // Decimal digits only, never a double: the text of a numeric is exact and the rounding to
    // fifteen digits must be too.
    std::size_t i = 0;
    bool negative = false;
    if (i < decimalText.size() && (decimalText[i] == '-' || decimalText[i] == '+')) {
        negative = decimalText[i] == '-';
        ++i;
    }
    std::string digits;
    digits.reserve(decimalText.size());
    std::size_t integerDigits = std::string::npos;
    for (; i < decimalText.size(); ++i) {
        const char c = decimalText[i];
        if (c >= '0' && c <= '9')
            digits.push_back(c);
        else if (c == '.' && integerDigits == std::string::npos)
            integerDigits = digits.size();
        else
            notANumber(decimalText);
    }
    if (digits.empty())
        notANumber(decimalText);
    if (integerDigits == std::string::npos)
        integerDigits = digits.size();

    // Leading zeros dropped here lower the exponent: "0.05" gathers "005" with one integer digit,
    // so first is 2, significant "5" and exponent -1, which is written "0,05".
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return "0"; // also for "-0.00": the files never carry a negative zero
    // The value is 0.<significant> times ten to `exponent`.
    std::string significant = digits.substr(first);
    long long exponent = static_cast<long long>(integerDigits) - static_cast<long long>(first);

    if (significant.size() > kSignificantDigits) {
        const bool up = significant[kSignificantDigits] >= '5'; // half away from zero
        significant.resize(kSignificantDigits);
        if (up) {
            std::size_t k = significant.size();
            while (k > 0 && significant[k - 1] == '9')
                significant[--k] = '0';
            // Every digit kept was a 9, as in "999999999999999.5": the zeros get a leading 1, one
            // zero is dropped to stay at fifteen digits, and the exponent goes from 15 to 16,
            // which gives "1E15".
            if (k == 0) {
                significant.insert(significant.begin(), '1');
                significant.pop_back();
                ++exponent;
            } else {
                ++significant[k - 1];
            }
        }
    }
    // The first digit is never 0 here, so at least one digit remains.
    significant.erase(significant.find_last_not_of('0') + 1);

    std::string text;
    text.reserve(significant.size() + 24);
    if (negative)
        text.push_back('-');
    if (exponent > static_cast<long long>(kSignificantDigits)) {
        // More integer digits than the precision holds: the exponent form of the general
        // format, "1,5E20".
        text.push_back(significant[0]);
        if (significant.size() > 1) {
            text.push_back(',');
            text.append(significant, 1);
        }
        text.push_back('E');
        text.append(std::to_string(exponent - 1));
    } else if (exponent <= 0) {
        text.append("0,");
        text.append(static_cast<std::size_t>(-exponent), '0');
        text.append(significant);
    } else {
        // "-1234.5600" arrives with "123456" and exponent 4 and gives "-1234,56"; "1500" arrives
        // with "15" and 4 and gets its two zeros back.
        const auto whole = static_cast<std::size_t>(exponent);
        if (significant.size() <= whole) {
            text.append(significant);
            text.append(whole - significant.size(), '0');
        } else {
            text.append(significant, 0, whole);
            text.push_back(',');
            text.append(significant, whole);
        }
    }
    return text;
}

Cents centsOf(std::string_view decimalText)
{
    std::size_t i = 0;
    const bool negative = !decimalText.empty() && decimalText[0] == '-';
    if (!decimalText.empty() && (decimalText[0] == '-' || decimalText[0] == '+'))
        ++i;
    Cents value = 0;
    int digits = 0;
    int decimals = -1; // digits read after the point; -1 before it
    for (; i < decimalText.size(); ++i) {
        const char c = decimalText[i];
        // At most 36 digits, leading zeros included, leave room for the two the scaling below may
        // add: a value under 10^38 fits in 128 bits with its sign. A third decimal is refused even
        // when it is 0.
        if (c >= '0' && c <= '9' && decimals < 2 && digits < 36) {
            value = value * 10 + (c - '0');
            ++digits;
            if (decimals >= 0)
                ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            notANumber(decimalText);
        }
    }
    if (digits == 0)
        notANumber(decimalText);
    // "-1234.5" has one decimal, so 12345 is multiplied once to 123450; a whole number is
    // multiplied twice.
    for (int d = std::max(decimals, 0); d < 2; ++d)
        value *= 10;
    return negative ? -value : value;
}

std::string decimalText(Cents cents)
{
    const bool negative = cents < 0;
    if (negative)
        cents = -cents;
    std::string text;
    // Digits come out lowest first and are reversed at the end. Running until four characters
    // stand gives small amounts their zeros: 5 builds "50.0" and becomes "0.05", and 0 becomes
    // "0.00".
    do {
        text.push_back(static_cast<char>('0' + static_cast<int>(cents % 10)));
        cents /= 10;
        if (text.size() == 2)
            text.push_back('.');
    } while (cents > 0 || text.size() < 4);
    if (negative)
        text.push_back('-');
    std::reverse(text.begin(), text.end());
    return text;
}

} // namespace norva::sped
