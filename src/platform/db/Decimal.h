#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace norva::db {

// An exact decimal number of any size, as PostgreSQL's numeric: a digit string and a scale,
// never a double. Keeps the scale it was written with ("12.50" stays "12.50") while comparing
// by value (12.50 == 12.5).
class Decimal
{
public:
    Decimal() = default;
    Decimal(long long value); // implicit: a whole number is a decimal

    // "-12.05", "+3", ".5", "1.5e3"; throws DataError on anything else.
    static Decimal parse(std::string_view text);
    static std::optional<Decimal> tryParse(std::string_view text);
    // `units` of 10^-scale: fromScaled(1205, 2) is 12.05.
    static Decimal fromScaled(long long units, int scale);

    std::string toString() const; // locale-free, point as separator, no exponent
    int scale() const { return m_scale; }
    int sign() const;
    bool isZero() const { return m_digits == "0"; }
    bool isInteger() const;

    // Rounded half away from zero to `scale` decimals (more decimals pad with zeros).
    Decimal rounded(int scale) const;
    // The value in units of 10^-scale, rounded as rounded(); throws DataError past 64 bits.
    long long toScaled(int scale) const;

    Decimal operator-() const;
    Decimal abs() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    Decimal(std::string digits, int scale, bool negative);
    void normalize();

    std::string m_digits = "0"; // magnitude without the point, no leading zeros
    int m_scale = 0;            // digits after the point
    bool m_negative = false;    // never set for zero
};

} // namespace norva::db
