#pragma once

#include <string_view>

// Widths of text in one font, in pixels. Wrapping asks for per-character advances (so testing
// whether a growing line still fits costs one addition per character) and for the exact width of
// each finished line.
class TksTextMeasure
{
public:
    virtual ~TksTextMeasure() = default;
    virtual double CharAdvance(char32_t c) const = 0;
    virtual int TextWidth(std::u32string_view text) const = 0;
};
