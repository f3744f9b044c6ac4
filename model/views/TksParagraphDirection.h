#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The direction a memo's paragraphs run in. Stored in the memo's Flags (bits 512 and 1024), so
// that both template forms and prepared pages keep it without a field of their own; a memo
// without either bit runs left to right, as every memo did before.
enum TksParagraphDirection : std::uint8_t {
    pdLeftToRight = 0,
    pdRightToLeft = 1,
    pdAuto = 2, // each paragraph by its first strong character
};

inline constexpr std::uint16_t ksFlagRightToLeft = 512;
inline constexpr std::uint16_t ksFlagAutoDirection = 1024;

TksParagraphDirection ParagraphDirectionOf(std::uint16_t flags);
std::uint16_t WithParagraphDirection(std::uint16_t flags, TksParagraphDirection direction);

// Whether the first character of text with a strong direction is right-to-left (Hebrew, Arabic
// and the other right-to-left scripts); nullopt when text has none (digits and punctuation
// only), so that the next line of the paragraph may decide.
std::optional<bool> FirstStrongIsRightToLeft(std::string_view text);

// The order, left to right, in which the words of one line of a right-to-left paragraph stand:
// the words run from the right, except that neighbouring words that run left to right (Latin
// words, and numbers next to them or between them) keep their own order as a group. Numbers
// alone between right-to-left words stand where a word would. words are in logical order;
// the result holds their indices.
std::vector<std::size_t> RightToLeftWordOrder(const std::vector<std::u32string_view> &words);
