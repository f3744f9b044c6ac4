#pragma once

#include <string>

namespace vexlin::internal {

// A finite double as decimal digits: value = 0.d1d2d3... * 10^exponent, at most 15 significant
// digits, no trailing zeros; zero has no digits. The sign is kept apart.
struct DecimalDigits
{
    bool negative = false;
    std::string digits;
    int exponent = 0;

    static DecimalDigits fromDouble(double value, int significantDigits = 15);

    bool isZero() const { return digits.empty(); }

    // Keeps `decimals` digits after the decimal point, rounding halves away from zero.
    void roundToDecimals(int decimals);
    // Keeps `count` significant digits, rounding halves away from zero.
    void roundToSignificant(int count);
    // The digits before the point ("" when the value is below 1).
    std::string integerDigits() const;
    // `count` digits after the point, zero-filled.
    std::string fractionDigits(int count) const;
};

// Inserts `separator` between groups of three digits of an integer digit string.
std::string groupThousands(const std::string &digits, char separator);

} // namespace vexlin::internal
