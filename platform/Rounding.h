#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace vexlin {

// Rounds to the nearest integer, a tie going to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Every place where a floating-point value becomes an integer uses this one rule.
// Values beyond the int64 range saturate and NaN gives 0, so no caller meets undefined behaviour.
inline int64_t RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double kTwoPow63 = 9223372036854775808.0;
    if (value >= kTwoPow63)
        return std::numeric_limits<int64_t>::max();
    if (value < -kTwoPow63)
        return std::numeric_limits<int64_t>::min();
    // In this range the conversion truncates exactly, whatever the rounding mode, and the floor
    // follows from it without a library call: this runs for every coordinate drawn.
    int64_t floorValue = static_cast<int64_t>(value);
    if (static_cast<double>(floorValue) > value)
        --floorValue;
    const double fraction = value - static_cast<double>(floorValue);
    // A fraction exists only below 2^52, so the step up never overflows.
    if (fraction > 0.5 || (fraction == 0.5 && (floorValue & 1) != 0))
        ++floorValue;
    return floorValue;
}

// The same rounding, kept as a double (for results that stay floating point, such as ROUND).
inline double RoundHalfEvenToDouble(double value)
{
    if (!std::isfinite(value))
        return value;
    const double floorValue = std::floor(value);
    const double fraction = value - floorValue;
    if (fraction > 0.5)
        return floorValue + 1.0;
    if (fraction < 0.5)
        return floorValue;
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

} // namespace vexlin
