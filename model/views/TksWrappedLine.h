#pragma once

#include <string>
#include <string_view>
#include <vector>

// The form in which a memo keeps text it has already wrapped, and in which prepared pages store
// split memos: the visible text, optionally the paragraph mark (code point 1) when the line ends
// its paragraph, then two code points holding the line's width in pixels, high byte first (each
// 0..255, written as a UTF-8 code point so the text stays valid UTF-8).
inline constexpr char32_t ksParagraphMark = 1;

struct TksWrappedLine
{
    std::string Text; // the visible text, without mark and width
    bool LastOfParagraph = false;
    int WidthPx = 0; // 0..65535
};

// Widths outside 0..65535 are clamped: the stored form has 16 bits.
std::string EncodeWrappedLine(std::string_view text, bool lastOfParagraph, int widthPx);

// A line too short to hold the two width characters is taken as plain text of unknown width
// (0), so damaged stored text still draws instead of losing characters.
TksWrappedLine DecodeWrappedLine(std::string_view line);

// Text is in wrapped form when any line holds the paragraph mark.
bool IsWrappedText(const std::vector<std::string> &lines);

// The visible text of each line of wrapped text; plain text is returned as it is.
std::vector<std::string> VisibleLines(const std::vector<std::string> &lines);
