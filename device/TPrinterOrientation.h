#pragma once

#include <cstdint>

// Orientation of a sheet as the printers know it. The numbers are stored in prepared-report
// files (one byte per page) and must not change.
enum TPrinterOrientation : int32_t {
    poPortrait = 0,
    poLandscape = 1,
    poReverseLandscape = 2,
    poReversePortrait = 3,
};

// Landscape and reverse landscape lay the long side of the paper horizontally.
constexpr bool IsLandscape(TPrinterOrientation orientation)
{
    return orientation == poLandscape || orientation == poReverseLandscape;
}
