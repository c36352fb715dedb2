/*
 * Checks the two numbers in the same way: length and digits first, then the repeated digit, then
 * two check digits, the second computed over the first as well.
 */
#include "TaxNumber.h"

#include <initializer_list>

namespace norva::closing {

namespace {

bool onlyDigits(const QString& text, qsizetype length)
{
    if (text.size() != length)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The text must not be empty, since front() needs a character; both callers test the length first.
bool oneRepeatedDigit(const QString& digits)
{
    return digits.count(digits.front()) == digits.size();
}

// Modulo 11 over the leading digits, one weight each from the first digit on.
int checkDigit(const QString& digits, std::initializer_list<int> weights)
{
    int sum = 0;
    int i = 0;
    for (const int weight : weights)
        sum += digits.at(i++).digitValue() * weight;
    // Rests 0 and 1 would give 11 and 10, which are no single digits, so both become 0.
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

} // namespace

bool cpfIsValid(const QString& digits)
{
    if (!onlyDigits(digits, 11) || oneRepeatedDigit(digits))
        return false;
    // For 12345678909 the sums are 210 and 255, the rests 1 and 2, the digits 0 and 9.
    return checkDigit(digits, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == digits.at(9).digitValue() &&
           checkDigit(digits, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == digits.at(10).digitValue();
}

bool cnpjIsValid(const QString& digits)
{
    if (!onlyDigits(digits, 14) || oneRepeatedDigit(digits))
        return false;
    return checkDigit(digits, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == digits.at(12).digitValue() &&
           checkDigit(digits, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) ==
               digits.at(13).digitValue();
}

} // namespace norva::closing
