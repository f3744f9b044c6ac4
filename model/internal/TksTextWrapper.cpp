/*
 * Breaks source lines into encoded output lines that fit a pixel width. Each source line first
 * tries a shortcut for ASCII text that needs no break; failing that, it is decoded to code points
 * and, with word wrap on, scanned against prefix sums of character advances. Both ways measure the
 * finished line once and then set FParagraphStart, which picks the room for the next line. Lines
 * must therefore be put out in order, and FPrefix holds only for the line being broken.
 */
#include "model/internal/TksTextWrapper.h"

#include "model/internal/TksUtf8.h"
#include "model/views/TksWrappedLine.h"
#include "platform/Rounding.h"

#include <algorithm>

namespace {

constexpr char32_t kLineFeed = U'\n';
constexpr char32_t kCarriageReturn = U'\r';
constexpr char32_t kSpace = U' ';
constexpr char32_t kHyphen = U'-';

// Words longer than this are cut, not hyphenated: it keeps a text without spaces linear.
constexpr size_t kMaxHyphenatedWordChars = 255;

// HyphenBreak ends a word at the same set, so a word handed to hyphenation never contains one of
// these.
bool IsBreakCharacter(char32_t c)
{
    return c == kSpace || c == U',' || c == kHyphen || c == U'.';
}

// Every fit test rounds through here, so the ASCII shortcut and BreakLine agree at the edge.
int RoundPx(double value)
{
    return static_cast<int>(vexlin::RoundHalfEven(value));
}

bool IsVowel(char32_t c)
{
    constexpr std::u32string_view kVowels = U"АЕЁИОУЫЭЮЯаеёиоуыэюя";
    return kVowels.find(c) != std::u32string_view::npos;
}

bool IsSign(char32_t c)
{
    constexpr std::u32string_view kSigns = U"ЪЬьъ";
    return kSigns.find(c) != std::u32string_view::npos;
}

} // namespace

std::vector<int> BuiltInBreakPositions(std::u32string_view word)
{
    std::vector<int> positions;
    const int length = static_cast<int>(word.size());
    if (length <= 4)
        return positions;
    // V(n), S(n) take 1-based character positions.
    auto V = [&](int n) { return IsVowel(word[n - 1]); };
    auto S = [&](int n) { return IsSign(word[n - 1]); };
    // The upper bound keeps p + 2 inside the word and leaves at least two characters on either
    // side of a break.
    for (int p = 2; p <= length - 2; ++p) {
        // A break follows a vowel when one of the next two characters is a vowel, or a non-vowel
        // when the next is neither vowel nor sign and the one after is a vowel. "молоко" gives 2
        // and 4, "картон" gives 3.
        if ((V(p) && (V(p + 1) || V(p + 2))) || (!V(p) && !V(p + 1) && !S(p + 1) && V(p + 2)))
            positions.push_back(p);
    }
    return positions;
}

// The measure is kept by reference and must outlive the wrapper.
TksTextWrapper::TksTextWrapper(const TksTextMeasure &measure, TksWrapOptions options,
                               TksHyphenateFunction hyphenate)
    : FMeasure(measure)
    , FOptions(options)
    , FHyphenate(std::move(hyphenate))
{
}

void TksTextWrapper::Wrap(const std::vector<std::string> &sourceLines,
                          std::vector<std::string> &out)
{
    for (const std::string &line : sourceLines)
        WrapLine(line, out);
}

void TksTextWrapper::WrapLine(std::string_view sourceLine, std::vector<std::string> &out)
{
    // The previous source line may have left this false, which would give this one the wrong room.
    FParagraphStart = true;
    if (WrapWholeAsciiLine(sourceLine, out))
        return;
    const std::u32string s = TksUtf8::Decode(sourceLine);
    if (!FOptions.WordWrap) {
        // Nothing is split here: line breaks inside the text stay in the one output line.
        Output(s, false, FOptions.MarkUnwrappedLines, out);
        return;
    }
    BreakLine(s, out);
}

bool TksTextWrapper::WrapWholeAsciiLine(std::string_view line, std::vector<std::string> &out)
{
    // The same test BreakLine makes, summed in the same order, on the bytes themselves.
    double width = 0;
    for (const char c : line) {
        // Below 0x80 a byte is its own code point, so it can be measured without decoding.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || c == '\n' || c == '\r')
            return false;
        if (FOptions.WordWrap)
            width += FMeasure.CharAdvance(byte);
    }
    // A line of one character goes out even when it is too wide, since it cannot be split.
    if (FOptions.WordWrap && line.size() >= 2 && RoundPx(width) > AvailableWidth())
        return false;
    const bool lastOfParagraph = FOptions.WordWrap || FOptions.MarkUnwrappedLines;
    FAsciiLine.assign(line.begin(), line.end());
    out.push_back(EncodeWrappedLine(line, lastOfParagraph, FMeasure.TextWidth(FAsciiLine)));
    FParagraphStart = lastOfParagraph;
    return true;
}

int TksTextWrapper::AvailableWidth() const
{
    return FParagraphStart ? FOptions.FirstLineWidthPx : FOptions.LineWidthPx;
}

void TksTextWrapper::Output(std::u32string_view text, bool hyphen, bool lastOfParagraph,
                            std::vector<std::string> &out)
{
    std::u32string visible(text);
    // The hyphen is added before measuring, so the stored width includes it.
    if (hyphen)
        visible.push_back(kHyphen);
    const int width = FMeasure.TextWidth(visible);
    out.push_back(EncodeWrappedLine(TksUtf8::Encode(visible), lastOfParagraph, width));
    // A line after a paragraph's end opens the next one and is indented when drawn, so its room
    // shrinks by the indent here too.
    FParagraphStart = lastOfParagraph;
}

// Finds the last hyphen position in the word that still fits. When nothing is returned,
// serviceReady tells the caller whether a service answered (keep the break it has) or not (cut the
// word).
std::optional<TksTextWrapper::TksBreak> TksTextWrapper::HyphenBreak(const std::u32string &s,
                                                                    size_t lineStart,
                                                                    size_t wordStart,
                                                                    bool &serviceReady) const
{
    // The scan stops one past the limit: a longer word is cut, whatever its length, so a text
    // without spaces costs the same per line as any other.
    const size_t scanEnd = std::min(s.size(), wordStart + kMaxHyphenatedWordChars + 1);
    size_t wordEnd = wordStart;
    while (wordEnd < scanEnd && !IsBreakCharacter(s[wordEnd]) && s[wordEnd] != kLineFeed
           && s[wordEnd] != kCarriageReturn)
        ++wordEnd;
    const size_t wordLength = wordEnd - wordStart;
    std::u32string_view word(s.data() + wordStart, wordLength);

    // A word that long never fits a line whole: it is cut where it stops fitting.
    serviceReady = false;
    if (wordLength > kMaxHyphenatedWordChars)
        return std::nullopt;
    std::optional<std::vector<int>> positions;
    if (FHyphenate)
        positions = FHyphenate(word);
    serviceReady = positions.has_value();
    if (!serviceReady)
        positions = BuiltInBreakPositions(word);

    const double hyphenAdvance = FMeasure.CharAdvance(kHyphen);
    const int available = AvailableWidth();
    std::optional<TksBreak> best;
    for (int p : *positions) {
        // A hyphen needs at least one character of the word on each side.
        if (p < 1 || static_cast<size_t>(p) >= wordLength)
            continue;
        const size_t end = wordStart + static_cast<size_t>(p);
        if (end <= lineStart)
            continue;
        // Positions ascend, so once one is too wide the later ones are too.
        if (RoundPx(Span(lineStart, end) + hyphenAdvance) > available)
            break;
        best = TksBreak {end, end, true};
    }
    return best;
}

void TksTextWrapper::BreakLine(const std::u32string &s, std::vector<std::string> &out)
{
    const size_t n = s.size();
    FPrefix.assign(n + 1, 0.0);
    bool hasLineBreak = false;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = s[i];
        hasLineBreak = hasLineBreak || c == kLineFeed || c == kCarriageReturn;
        // Advances of 5 and 7 give 0, 5, 12, so Span(1, 2) is 7.
        FPrefix[i + 1] = FPrefix[i] + (c == kLineFeed ? 0.0 : FMeasure.CharAdvance(c));
    }
    // An empty line also leaves here, as one empty output line; the loop below would put out
    // nothing for it.
    if (!hasLineBreak && (n < 2 || RoundPx(FPrefix[n]) <= AvailableWidth())) {
        Output(s, false, true, out);
        return;
    }

    auto view = [&](size_t from, size_t to) {
        return std::u32string_view(s.data() + from, to - from);
    };
    size_t b = 0;
    std::optional<TksBreak> opportunity;
    size_t i = 0;
    while (i < n) {
        const char32_t c = s[i];
        // The pair counts as one break and neither character reaches the output.
        if (c == kCarriageReturn && i + 1 < n && s[i + 1] == kLineFeed) {
            Output(view(b, i), false, true, out);
            b = i + 2;
            opportunity.reset();
            i += 2;
            continue;
        }
        if (c == kCarriageReturn) {
            // A lone carriage return stays in the text as an ordinary character.
            ++i;
            continue;
        }
        if (c == kLineFeed) {
            Output(view(b, i), false, true, out);
            b = i + 1;
            opportunity.reset();
            ++i;
            continue;
        }
        // A line always keeps its first character, so a break never makes an empty line.
        if (c != kSpace && i > b && RoundPx(Span(b, i + 1)) > AvailableWidth()) {
            // The last resort: cut just before the character that does not fit.
            TksBreak cut {i, i, false};
            std::optional<TksBreak> chosen;
            if (opportunity && opportunity->LineEnd > b)
                chosen = opportunity;
            // A fitting hyphen wins over an earlier break. Without one, the word is cut if no
            // service answered; otherwise the earlier break stands.
            if (FOptions.WordBreak) {
                size_t wordStart = chosen ? chosen->NextStart : b;
                while (wordStart < i && s[wordStart] == kSpace)
                    ++wordStart;
                bool serviceReady = false;
                if (auto hyphen = HyphenBreak(s, b, wordStart, serviceReady))
                    chosen = hyphen;
                else if (!serviceReady)
                    chosen = cut;
            }
            // With 1 px per character, room for 5 and no word breaking, "ab cdef" overflows at "e"
            // (i = 5). The break recorded at the space puts out "ab", and the next line starts at
            // 3.
            const TksBreak brk = chosen.value_or(cut);
            Output(view(b, brk.LineEnd), brk.Hyphen, false, out);
            size_t next = brk.NextStart;
            // A break at a space starts the next line on that space, so it is skipped; a hyphen
            // break continues inside the word.
            if (!brk.Hyphen) {
                while (next + 1 < n && s[next] == kSpace)
                    ++next;
            }
            b = next;
            opportunity.reset();
        }
        if (IsBreakCharacter(c)) {
            // A space is dropped at a break; punctuation ends the line it belongs to.
            const size_t end = c == kSpace ? i : i + 1;
            // In "a b" the space gives end 1, in "a,b" the comma gives end 2. Spaces are not
            // tested for fit, so one past the edge is recorded too.
            opportunity = TksBreak {end, end, false};
        }
        ++i;
    }
    // After a final line break b equals n, so no extra empty line follows.
    if (b < n)
        Output(view(b, n), false, true, out);
}
