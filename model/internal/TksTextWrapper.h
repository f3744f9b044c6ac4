#pragma once

#include "model/internal/TksTextMeasure.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Options of one wrap: the room for the first line of a paragraph (which carries the paragraph
// indent) and for every other line, and the memo's wrapping flags.
struct TksWrapOptions
{
    int FirstLineWidthPx = 0;
    int LineWidthPx = 0;
    bool WordWrap = true;
    bool WordBreak = false;
    // Without word wrap, horizontal lines end their paragraph; vertical ones carry no mark.
    bool MarkUnwrappedLines = true;
};

// Break positions of a word: each p (1-based, ascending) allows a hyphen after character p.
// std::nullopt means no hyphenation service is ready; the built-in rule is used instead.
using TksHyphenateFunction =
    std::function<std::optional<std::vector<int>>(std::u32string_view word)>;

// Breaks source lines into output lines in the wrapped-line form (see TksWrappedLine.h). Work is
// linear in the length of the text: fitting is tested with running sums of character advances,
// and each output line is measured exactly once for its stored width.
class TksTextWrapper
{
public:
    TksTextWrapper(const TksTextMeasure &measure, TksWrapOptions options,
                   TksHyphenateFunction hyphenate = {});

    // Appends the output lines of each source line to out.
    void Wrap(const std::vector<std::string> &sourceLines, std::vector<std::string> &out);
    void WrapLine(std::string_view sourceLine, std::vector<std::string> &out);

private:
    struct TksBreak
    {
        size_t LineEnd; // the output line is chars [start, LineEnd)
        size_t NextStart; // where the next output line starts
        bool Hyphen; // the output line ends with "-"
    };

    // A line of ASCII characters without a line break that needs no break (it fits, or word
    // wrap is off) goes out as one line straight from its bytes, exactly as BreakLine or the
    // unwrapped path would put it out; false for any other line, which is left to them.
    bool WrapWholeAsciiLine(std::string_view line, std::vector<std::string> &out);
    void BreakLine(const std::u32string &s, std::vector<std::string> &out);
    std::optional<TksBreak> HyphenBreak(const std::u32string &s, size_t lineStart, size_t wordStart,
                                        bool &serviceReady) const;

    double Span(size_t from, size_t to) const { return FPrefix[to] - FPrefix[from]; }

    int AvailableWidth() const;
    void Output(std::u32string_view text, bool hyphen, bool lastOfParagraph,
                std::vector<std::string> &out);

    const TksTextMeasure &FMeasure;
    TksWrapOptions FOptions;
    TksHyphenateFunction FHyphenate;
    std::vector<double> FPrefix; // FPrefix[i] = advance of the first i characters of the line
    bool FParagraphStart = true; // the next output line opens a paragraph
    std::u32string FAsciiLine; // the code points of the line WrapWholeAsciiLine measures
};

// Break positions by the built-in rule for words of more than 4 characters (Cyrillic vowels and
// signs; other scripts get none).
std::vector<int> BuiltInBreakPositions(std::u32string_view word);
