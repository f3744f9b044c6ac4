#pragma once

#include "platform/Colors.h"

#include <QFont>

#include <cstdint>
#include <string>

// Font style set bits (element ordinals fsBold, fsItalic, fsUnderline, fsStrikeOut).
enum TksFontStyleBit : std::uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

// A canvas font as the engine sets it. Size is in points; Height, when not 0, is in device
// pixels and wins over Size: negative is the character height (the em), positive the cell height.
// Orientation is in tenths of a degree, counter-clockwise (900 = text running upwards).
struct TksFont
{
    std::string Name = "Arial";
    int Size = 10;
    int Height = 0;
    vexlin::TColor Color = vexlin::clBlack;
    std::uint8_t Style = 0; // TksFontStyleBit values
    int Charset = 0;
    int Orientation = 0;

    // Height in pixels for a size in points at 96 dots per inch: -round(size * 96 / 72).
    static int PixelHeightForSize(double sizePt);
    // The Qt font with the pixel size this font stands for (Height, else Size at 96 dpi).
    QFont ToQFont() const;
    friend bool operator==(const TksFont &, const TksFont &) = default;
};
