#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexlin {
class Variant;
}

// The display format of a view: a 32-bit code and a custom format string.
//   bits 0-7   fraction symbol: the character number formats use as decimal separator
//   bits 8-15  decimal digits (number sub-formats 1 and 3)
//   bits 16-23 sub-format: 0-3 a predefined format of the category, 4 the custom string
//   bits 24-27 category
enum TksFormatCategory : std::int32_t {
    fcText = 0,
    fcNumber = 1,
    fcDate = 2,
    fcTime = 3,
    fcBoolean = 4,
};

inline constexpr int ksFormatCategoryCount = 5;
inline constexpr int ksCustomSubFormat = 4;

constexpr int FormatCategory(std::int32_t code)
{
    return (code >> 24) & 0x0F;
}

constexpr int FormatSubFormat(std::int32_t code)
{
    return (code >> 16) & 0xFF;
}

constexpr int FormatDecimals(std::int32_t code)
{
    return (code >> 8) & 0xFF;
}

constexpr char FormatFractionSymbol(std::int32_t code)
{
    return char(code & 0xFF);
}

constexpr std::int32_t MakeFormatCode(int category, int subFormat, int decimals, char fraction)
{
    return std::int32_t((std::uint32_t(category & 0x0F) << 24)
                        | (std::uint32_t(subFormat & 0xFF) << 16)
                        | (std::uint32_t(decimals & 0xFF) << 8) | std::uint8_t(fraction));
}

// The predefined formats by sub-format 0 to 3, from the resource texts.
const std::array<std::string, 4> &ksDateFormats();
const std::array<std::string, 4> &ksTimeFormats();
const std::array<std::string, 4> &ksBoolFormats();
// Category names for lists ("Text" ... "Boolean"), and the five sub-format texts of a category
// (Text has one, "[None]").
const std::array<std::string, ksFormatCategoryCount> &ksFormatCategoryNames();
std::vector<std::string> FormatSubFormatNames(int category);

// The value's display text under a format. An empty or null value is one space; a category above
// 4 gives the empty text. Conversion errors of the value propagate.
void FormatValue(std::string &text, const vexlin::Variant &value, std::int32_t format,
                 const std::string &formatStr);
std::string FormatValueText(const vexlin::Variant &value, std::int32_t format,
                            const std::string &formatStr);

// A bracketed expression split at its format suffix: the first " #" outside quoted text and
// nested brackets. hasSuffix is false when there is none (the expression is the whole text).
struct TksFormatSuffixSplit
{
    std::string expression;
    std::string suffix;
    bool hasSuffix = false;
};

TksFormatSuffixSplit SplitFormatSuffix(std::string_view text);

// Applies the text after " #" to a view's format: N.. / digits (numbers), D.. or T.. (date-time
// format string), B.. (false;true texts); anything else keeps the code and becomes the string.
void ApplyFormatSuffix(const std::string &suffix, std::int32_t &format, std::string &formatStr);
