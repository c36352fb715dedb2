/*
 * Does exact decimal arithmetic on strings of digits, with the sign and the number of decimals
 * kept apart. Operators first bring both magnitudes to one scale where the sum or comparison needs
 * it, then work digit by digit as on paper. Results pass through the private constructor, which
 * strips leading zeros and clears the sign of zero; comparison, isZero() and sign() depend on that
 * form.
 */
#include "Decimal.h"

#include "DataError.h"

#include <algorithm>
#include <limits>

namespace norva::db {

namespace {

// Exponents past this would only build absurd digit strings.
constexpr int kMaxExponent = 4000;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string stripLeadingZeros(std::string digits)
{
    // Text that is empty or all zeros becomes the single "0" that isZero() looks for.
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return "0";
    digits.erase(0, first);
    return digits;
}

// Magnitudes as digit strings of the same scale.
int compareMagnitudes(const std::string& a, const std::string& b)
{
    // Without leading zeros, the longer string is the larger number; at equal length, text order
    // is numeric order. "100" beats "99" by length alone.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string addMagnitudes(const std::string& a, const std::string& b)
{
    std::string out;
    out.reserve(std::max(a.size(), b.size()) + 1);
    int carry = 0;
    // Builds the sum from the last digit backwards and reverses it at the end; the loop runs once
    // more for a final carry. 95 + 7 collects "201", which reverses to "102".
    for (size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int sum = carry;
        if (i < a.size())
            sum += a[a.size() - 1 - i] - '0';
        if (i < b.size())
            sum += b[b.size() - 1 - i] - '0';
        out += static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    std::reverse(out.begin(), out.end());
    return stripLeadingZeros(out);
}

// a - b with a >= b.
std::string subtractMagnitudes(const std::string& a, const std::string& b)
{
    std::string out;
    out.reserve(a.size());
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int d = (a[a.size() - 1 - i] - '0') - borrow;
        if (i < b.size())
            d -= b[b.size() - 1 - i] - '0';
        // A negative digit borrows ten from the next place. 102 - 7 gives 5, then 9, then 0, which
        // reads "095" and is stripped to "95". With a smaller than b the last borrow would be
        // lost, so callers order the operands first.
        borrow = d < 0 ? 1 : 0;
        out += static_cast<char>('0' + d + 10 * borrow);
    }
    std::reverse(out.begin(), out.end());
    return stripLeadingZeros(out);
}

std::string multiplyMagnitudes(const std::string& a, const std::string& b)
{
    // Cells hold plain values 0 to 9, not characters, until the final loop adds '0'. Two factors
    // never need more digits than their lengths together.
    std::string product(a.size() + b.size(), 0);
    for (size_t i = a.size(); i-- > 0;) {
        int carry = 0;
        for (size_t j = b.size(); j-- > 0;) {
            // At most 9 + 81 + 9 = 99, so the carry stays one digit and the stored cell fits a
            // char.
            int cell = product[i + j + 1] + (a[i] - '0') * (b[j] - '0') + carry;
            product[i + j + 1] = static_cast<char>(cell % 10);
            carry = cell / 10;
        }
        product[i] = static_cast<char>(product[i] + carry);
    }
    for (char& c : product)
        c = static_cast<char>(c + '0');
    return stripLeadingZeros(product);
}

// Both magnitudes written with the larger of the two scales.
std::pair<std::string, std::string> aligned(const std::string& a, int scaleA, const std::string& b,
                                            int scaleB)
{
    // Appending zeros raises the scale without changing the value: 12.5 and 0.25 become "1250" and
    // "25". Zero stays "0", since "00" would look longer than other digits to compareMagnitudes().
    std::string x = a, y = b;
    if (scaleA < scaleB && x != "0")
        x.append(static_cast<size_t>(scaleB - scaleA), '0');
    if (scaleB < scaleA && y != "0")
        y.append(static_cast<size_t>(scaleA - scaleB), '0');
    return {x, y};
}

} // namespace

Decimal::Decimal(long long value)
{
    m_negative = value < 0;
    // Through unsigned so that the most negative value has a magnitude too.
    unsigned long long magnitude = m_negative ? 0ULL - static_cast<unsigned long long>(value)
                                              : static_cast<unsigned long long>(value);
    m_digits = std::to_string(magnitude);
}

// Leading zeros can go because the scale holds the place of the point: "005" with scale 2 is kept
// as "5" and still means 0.05.
Decimal::Decimal(std::string digits, int scale, bool negative)
    : m_digits(stripLeadingZeros(std::move(digits))), m_scale(scale), m_negative(negative)
{
    normalize();
}

void Decimal::normalize()
{
    // Rounding or negation can leave a minus on zero; dropping it here keeps "-0" from being
    // printed.
    if (m_digits == "0")
        m_negative = false;
}

std::optional<Decimal> Decimal::tryParse(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string digits;
    int scale = 0;
    bool anyDigit = false;
    // Digits on both sides of the point gather in one string, and those after it are counted as
    // the scale. Either side may be empty, but not both.
    while (i < text.size() && isDigit(text[i])) {
        digits += text[i++];
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            digits += text[i++];
            ++scale;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i == text.size())
            return std::nullopt;
        int exponent = 0;
        while (i < text.size() && isDigit(text[i])) {
            exponent = exponent * 10 + (text[i++] - '0');
            // Checked at each digit, so the exponent cannot overflow its int however long the text
            // is.
            if (exponent > kMaxExponent)
                return std::nullopt;
        }
        // The exponent moves the point by changing the scale, and zeros are added only once no
        // decimals are left. "1.25e1" becomes "125" with scale 1, while "1.5e3" becomes "1500"
        // with scale 0.
        if (negativeExponent) {
            scale += exponent;
        } else if (exponent <= scale) {
            scale -= exponent;
        } else {
            digits.append(static_cast<size_t>(exponent - scale), '0');
            scale = 0;
        }
    }
    if (i != text.size())
        return std::nullopt;
    return Decimal(std::move(digits), scale, negative);
}

Decimal Decimal::parse(std::string_view text)
{
    if (auto d = tryParse(text))
        return *d;
    throw DataError("'" + std::string(text) + "' is not a number");
}

Decimal Decimal::fromScaled(long long units, int scale)
{
    Decimal d(units);
    // A negative scale is taken as 0, leaving the units as a whole number.
    d.m_scale = std::max(scale, 0);
    return d;
}

std::string Decimal::toString() const
{
    std::string out = m_negative ? "-" : "";
    std::string digits = m_digits;
    // Pads so that at least one digit stands before the point: "5" with scale 2 becomes "005",
    // printed as 0.05.
    if (digits.size() <= static_cast<size_t>(m_scale))
        digits.insert(0, static_cast<size_t>(m_scale) - digits.size() + 1, '0');
    size_t whole = digits.size() - static_cast<size_t>(m_scale);
    out.append(digits, 0, whole);
    if (m_scale > 0) {
        out += '.';
        out.append(digits, whole, std::string::npos);
    }
    return out;
}

int Decimal::sign() const
{
    return isZero() ? 0 : (m_negative ? -1 : 1);
}

bool Decimal::isInteger() const
{
    if (m_scale == 0 || isZero())
        return true;
    // A value such as 0.05 stores fewer digits than its scale, so the count is capped to keep the
    // search start from going below zero.
    size_t fraction = std::min(static_cast<size_t>(m_scale), m_digits.size());
    return m_digits.find_first_not_of('0', m_digits.size() - fraction) == std::string::npos;
}

Decimal Decimal::rounded(int scale) const
{
    scale = std::max(scale, 0);
    if (scale >= m_scale) {
        std::string digits = m_digits;
        // Zero gets no padding digits; its new scale alone makes it print as "0.00".
        if (digits != "0")
            digits.append(static_cast<size_t>(scale - m_scale), '0');
        return Decimal(digits, scale, m_negative);
    }
    size_t drop = static_cast<size_t>(m_scale - scale);
    std::string digits = m_digits;
    // Leaves at least one digit after the cut. Rounding 0.05 to one decimal pads "5" to "05", cuts
    // to "0" and adds 1, giving 0.1.
    if (digits.size() <= drop)
        digits.insert(0, drop - digits.size() + 1, '0');
    // The first dropped digit decides alone. The sign plays no part, so -2.5 goes to -3 just as
    // 2.5 goes to 3.
    bool up = digits[digits.size() - drop] >= '5';
    digits.resize(digits.size() - drop);
    if (up)
        digits = addMagnitudes(digits, "1");
    return Decimal(digits, scale, m_negative);
}

long long Decimal::toScaled(int scale) const
{
    Decimal r = rounded(scale);
    // The negative range reaches one unit further than the positive one. Comparing as text comes
    // before std::stoull, which would throw its own exception on a longer number.
    unsigned long long limit =
        static_cast<unsigned long long>(std::numeric_limits<long long>::max()) +
        (r.m_negative ? 1 : 0);
    std::string limitText = std::to_string(limit);
    if (compareMagnitudes(r.m_digits, limitText) > 0)
        throw DataError(toString() + " does not fit in a 64-bit number");
    unsigned long long magnitude = std::stoull(r.m_digits);
    // Negating while unsigned lets the most negative 64-bit value through without signed overflow.
    return r.m_negative ? static_cast<long long>(0ULL - magnitude)
                        : static_cast<long long>(magnitude);
}

Decimal Decimal::operator-() const
{
    return Decimal(m_digits, m_scale, !m_negative);
}

Decimal Decimal::abs() const
{
    return Decimal(m_digits, m_scale, false);
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    auto [x, y] = aligned(a.m_digits, a.m_scale, b.m_digits, b.m_scale);
    int scale = std::max(a.m_scale, b.m_scale);
    // Equal signs add magnitudes; otherwise the smaller is taken from the larger, whose sign wins.
    // 12.5 + -0.25 is 1250 - 25 = 1225 at scale 2, or 12.25. The larger scale is kept, even when
    // the result is zero.
    if (a.m_negative == b.m_negative)
        return Decimal(addMagnitudes(x, y), scale, a.m_negative);
    if (compareMagnitudes(x, y) >= 0)
        return Decimal(subtractMagnitudes(x, y), scale, a.m_negative);
    return Decimal(subtractMagnitudes(y, x), scale, b.m_negative);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    return a + (-b);
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    // Scales add up, so no alignment is needed: 1.5 * 0.25 is 15 * 25 = 375 at scale 3, or 0.375.
    return Decimal(multiplyMagnitudes(a.m_digits, b.m_digits), a.m_scale + b.m_scale,
                   a.m_negative != b.m_negative);
}

bool operator==(const Decimal& a, const Decimal& b)
{
    return (a <=> b) == 0;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    // Differing signs settle the order before any alignment. Below, both values share a sign, and
    // for negatives the larger magnitude is the smaller number.
    if (a.sign() != b.sign())
        return a.sign() <=> b.sign();
    auto [x, y] = aligned(a.m_digits, a.m_scale, b.m_digits, b.m_scale);
    int c = compareMagnitudes(x, y);
    if (a.m_negative)
        c = -c;
    return c <=> 0;
}

} // namespace norva::db
