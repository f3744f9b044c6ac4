#pragma once

#include "platform/Rounding.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Report pixels are the engine's fixed layout unit, slightly different across and down the
// page; paper sizes come in tenths of a millimetre (the paper table, the virtual printer) or in
// points (real printers); printers draw in dots at their own resolution. These are the only
// conversions between them; each result is rounded half to even.
namespace TksPaperUnits {

inline constexpr double kReportPixelsPerInchX = 93.0 / 1.022; // 90.99804305283757
inline constexpr double kReportPixelsPerInchY = 93.0 / 1.015; // 91.6256157635468
inline constexpr double kTenthsMmPerInch = 254.0;
inline constexpr double kPointsPerInch = 72.0;

// Saturates at the 32-bit limits: a paper of any stored size (a custom one of a billion tenths
// of a millimetre, at any resolution) gives a size that neither wraps round nor turns negative.
inline int32_t Round(double value)
{
    const int64_t rounded = vexlin::RoundHalfEven(value);
    return static_cast<int32_t>(std::clamp<int64_t>(rounded, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

inline int32_t TenthsMmToReportPixelsX(int32_t tenthsMm)
{
    return Round(tenthsMm * kReportPixelsPerInchX / kTenthsMmPerInch);
}

inline int32_t TenthsMmToReportPixelsY(int32_t tenthsMm)
{
    return Round(tenthsMm * kReportPixelsPerInchY / kTenthsMmPerInch);
}

inline int32_t ReportPixelsToTenthsMmX(int32_t pixels)
{
    return Round(pixels * kTenthsMmPerInch / kReportPixelsPerInchX);
}

inline int32_t ReportPixelsToTenthsMmY(int32_t pixels)
{
    return Round(pixels * kTenthsMmPerInch / kReportPixelsPerInchY);
}

// Printer dots at `dotsPerInch` to report pixels.
inline int32_t DotsToReportPixelsX(int32_t dots, int32_t dotsPerInch)
{
    return Round(dots * (kReportPixelsPerInchX / dotsPerInch));
}

inline int32_t DotsToReportPixelsY(int32_t dots, int32_t dotsPerInch)
{
    return Round(dots * (kReportPixelsPerInchY / dotsPerInch));
}

inline int32_t DotsToPoints(int32_t dots, int32_t dotsPerInch)
{
    return Round(dots * kPointsPerInch / dotsPerInch);
}

inline int32_t PointsToTenthsMm(int32_t points)
{
    return Round(points * kTenthsMmPerInch / kPointsPerInch);
}

inline int32_t TenthsMmToPoints(int32_t tenthsMm)
{
    return Round(tenthsMm * kPointsPerInch / kTenthsMmPerInch);
}

} // namespace TksPaperUnits
