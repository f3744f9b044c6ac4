/*
 * Packs a wrapped line and its pixel width into one UTF-8 string and unpacks it again. Encoding
 * appends an optional paragraph mark, then two characters for the high and low byte of the width;
 * decoding removes them in reverse order, counting code points, not bytes. VisibleLines decodes
 * only if some line carries the mark.
 */
#include "model/TksWrappedLine.h"

#include "model/internal/TksUtf8.h"

#include <algorithm>

std::string EncodeWrappedLine(std::string_view text, bool lastOfParagraph, int widthPx)
{
    // The width must fit two bytes: 300 (0x012C) is stored as code points 1 and 0x2C, negative
    // widths as 0 and larger ones as 65535.
    const int width = std::clamp(widthPx, 0, 0xFFFF);
    std::string line(text);
    if (lastOfParagraph)
        TksUtf8::AppendCodePoint(line, ksParagraphMark);
    TksUtf8::AppendCodePoint(line, static_cast<char32_t>(width >> 8));
    TksUtf8::AppendCodePoint(line, static_cast<char32_t>(width & 0xFF));
    return line;
}

TksWrappedLine DecodeWrappedLine(std::string_view line)
{
    std::u32string chars = TksUtf8::Decode(line);
    TksWrappedLine result;
    // Too short to hold a width, so the line is taken as plain text and the other fields keep
    // their defaults.
    if (chars.size() < 2) {
        result.Text = std::string(line);
        return result;
    }
    const char32_t high = chars[chars.size() - 2];
    const char32_t low = chars[chars.size() - 1];
    result.WidthPx = static_cast<int>(((high & 0xFF) << 8) | (low & 0xFF));
    chars.resize(chars.size() - 2);
    if (!chars.empty() && chars.back() == ksParagraphMark) {
        result.LastOfParagraph = true;
        chars.pop_back();
    }
    result.Text = TksUtf8::Encode(chars);
    return result;
}

bool IsWrappedText(const std::vector<std::string> &lines)
{
    // The mark is a single byte in UTF-8 and never part of a longer sequence.
    return std::any_of(lines.begin(), lines.end(), [](const std::string &line) {
        return line.find(static_cast<char>(ksParagraphMark)) != std::string::npos;
    });
}

std::vector<std::string> VisibleLines(const std::vector<std::string> &lines)
{
    if (!IsWrappedText(lines))
        return lines;
    std::vector<std::string> result;
    result.reserve(lines.size());
    for (const std::string &line : lines) {
        // A line holding only the mark closes a split part; it shows nothing.
        if (line.size() == 1 && line[0] == static_cast<char>(ksParagraphMark))
            continue;
        result.push_back(DecodeWrappedLine(line).Text);
    }
    return result;
}
