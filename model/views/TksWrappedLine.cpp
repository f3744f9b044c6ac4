#include "model/views/TksWrappedLine.h"

#include "model/internal/TksUtf8.h"

#include <algorithm>
#include <optional>

std::string EncodeWrappedLine(std::string_view text, bool lastOfParagraph, int widthPx)
{
    const int width = std::clamp(widthPx, 0, 0xFFFF);
    std::string line(text);
    if (lastOfParagraph)
        TksUtf8::AppendCodePoint(line, ksParagraphMark);
    TksUtf8::AppendCodePoint(line, static_cast<char32_t>(width >> 8));
    TksUtf8::AppendCodePoint(line, static_cast<char32_t>(width & 0xFF));
    return line;
}

namespace {

// The last code point of text when it is one of 0 .. 255 written well-formed (one byte below
// 0x80, or 0xC2/0xC3 and a continuation byte), with its length in bytes; 0 bytes otherwise.
std::size_t WidthCharacterAtEnd(std::string_view text, char32_t &value)
{
    if (text.empty())
        return 0;
    const auto last = static_cast<unsigned char>(text.back());
    if (last < 0x80) {
        value = last;
        return 1;
    }
    if (text.size() < 2 || (last & 0xC0) != 0x80)
        return 0;
    const auto lead = static_cast<unsigned char>(text[text.size() - 2]);
    if (lead != 0xC2 && lead != 0xC3)
        return 0;
    value = ((lead & 0x1F) << 6) | (last & 0x3F);
    return 2;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Lines of ASCII text are read from their last bytes without decoding the whole line: every
// line is decoded each time it is drawn. Anything else goes the general way.
std::optional<TksWrappedLine> DecodeAsciiLine(std::string_view line)
{
    char32_t low = 0;
    const std::size_t lowBytes = WidthCharacterAtEnd(line, low);
    if (lowBytes == 0)
        return std::nullopt;
    char32_t high = 0;
    const std::size_t highBytes = WidthCharacterAtEnd(line.substr(0, line.size() - lowBytes), high);
    if (highBytes == 0)
        return std::nullopt;
    std::string_view text = line.substr(0, line.size() - lowBytes - highBytes);
    if (!IsAscii(text))
        return std::nullopt;
    TksWrappedLine result;
    result.WidthPx = static_cast<int>(((high & 0xFF) << 8) | (low & 0xFF));
    if (!text.empty() && text.back() == static_cast<char>(ksParagraphMark)) {
        result.LastOfParagraph = true;
        text.remove_suffix(1);
    }
    result.Text = std::string(text);
    return result;
}

} // namespace

TksWrappedLine DecodeWrappedLine(std::string_view line)
{
    if (std::optional<TksWrappedLine> ascii = DecodeAsciiLine(line))
        return std::move(*ascii);
    std::u32string chars = TksUtf8::Decode(line);
    TksWrappedLine result;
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
