#pragma once

#include "platform/Rounding.h"
#include "platform/TRect.h"

#include <algorithm>
#include <cstdint>

namespace model_internal {

// Geometry from outside may hold any 32-bit value: the drawing arithmetic saturates at a
// billion pixels so that no sum overflows, which leaves every real page untouched.
inline constexpr std::int64_t kGeometryLimit = std::int64_t(1) << 30;

inline int Clamp(std::int64_t value)
{
    return int(std::clamp(value, -kGeometryLimit, kGeometryLimit));
}

// Round half to even, saturated.
inline int Round(double value)
{
    return Clamp(vexlin::RoundHalfEven(value));
}

// (left, top, left + width + extra, top + height + extra), saturated.
inline TRect SpanRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
                      std::int64_t extra)
{
    return {Clamp(left), Clamp(top), Clamp(left + width + extra), Clamp(top + height + extra)};
}

// The rectangle grown by d on every side, saturated.
inline TRect Grown(const TRect &r, std::int64_t d)
{
    return {Clamp(r.Left - d), Clamp(r.Top - d), Clamp(r.Right + d), Clamp(r.Bottom + d)};
}

} // namespace model_internal
