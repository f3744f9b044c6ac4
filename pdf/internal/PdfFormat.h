#pragma once

#include <QString>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

// The few lexical forms PDF files are written in: numbers, names, strings. Everything appends to
// a std::string, the buffer every writer of this folder fills.
namespace vexlin::pdf_format {

inline void appendInt(std::string &out, std::int64_t value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// value rounded to at most `decimals` places (0 to 6), without trailing zeros or a trailing
// point: 12, 12.5, -0.25. A value that rounds to zero is "0", never "-0".
inline void appendNumber(std::string &out, double value, int decimals)
{
    // Most coordinates of a page are whole pixels.
    if (value == double(std::int32_t(value)) && value != 0) {
        appendInt(out, std::int32_t(value));
        return;
    }
    static constexpr std::int64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const std::int64_t scale = kScale[decimals < 0 ? 0 : (decimals > 6 ? 6 : decimals)];
    // Coordinates beyond this are no drawing a viewer shows; clamping keeps the conversion
    // below defined for any input.
    constexpr double kLimit = 1e12;
    if (std::isnan(value))
        value = 0;
    else if (value < -kLimit)
        value = -kLimit;
    else if (value > kLimit)
        value = kLimit;
    std::int64_t scaled = std::llround(value * double(scale));
    if (scaled == 0) {
        out.push_back('0');
        return;
    }
    if (scaled < 0) {
        out.push_back('-');
        scaled = -scaled;
    }
    appendInt(out, scaled / scale);
    std::int64_t fraction = scaled % scale;
    if (fraction == 0)
        return;
    char digits[8];
    int count = 0;
    for (std::int64_t s = scale; s > 1; s /= 10)
        ++count;
    for (int i = count - 1; i >= 0; --i) {
        digits[i] = char('0' + fraction % 10);
        fraction /= 10;
    }
    while (count > 0 && digits[count - 1] == '0')
        --count;
    out.push_back('.');
    out.append(digits, std::size_t(count));
}

// A name object: "/" and the bytes, with delimiters, blanks and bytes outside the printable
// range written as #xx.
void appendName(std::string &out, std::string_view name);
// A literal string "( ... )" of any bytes: parentheses, backslashes and carriage returns escaped,
// everything else as it is (content streams are binary).
void appendLiteral(std::string &out, std::string_view bytes);
// A text string (titles, outline entries): plain ASCII as a literal, anything else as UTF-16BE
// with its byte-order mark, in hex.
void appendTextString(std::string &out, const QString &text);
void appendHex(std::string &out, std::string_view bytes);
// Four hex digits, upper case: the form of a two-byte code in a CMap.
void appendHex16(std::string &out, std::uint16_t value);

} // namespace vexlin::pdf_format
