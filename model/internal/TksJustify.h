#pragma once

#include "model/internal/TksTextMeasure.h"

#include <optional>
#include <string_view>
#include <vector>

// One word of a justified line and where it starts.
struct TksJustifiedWord
{
    size_t Start = 0; // character index in the line
    size_t Length = 0;
    int X = 0; // pixels
};

// Spreads a line between left and right by widening its runs of spaces: the room left over is
// shared out evenly, the first gaps taking one pixel more each while a remainder is left. Returns
// nullopt when the line is to be drawn plainly (no space between words, or no room to spread).
std::optional<std::vector<TksJustifiedWord>> JustifyLine(std::u32string_view line, int left,
                                                         int right, const TksTextMeasure &measure);
