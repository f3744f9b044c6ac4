#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vexlin {

// What a PDF file must say about a JPEG image it embeds as it is: its size, its colour
// components and whether an Adobe marker inverts its CMYK values. Read from the frame header
// of the data, every length checked against the bytes really there.
struct PdfJpegInfo
{
    int width = 0;
    int height = 0;
    int components = 0; // 1 gray, 3 colour, 4 CMYK
    bool adobeInverted = false; // Adobe's CMYK JPEGs store their values inverted

    // nullopt for data a PDF viewer's decoder would not take: no baseline or progressive
    // 8-bit frame with 1, 3 or 4 components, a damaged marker, data that ends early.
    static std::optional<PdfJpegInfo> read(std::string_view data);
};

} // namespace vexlin
