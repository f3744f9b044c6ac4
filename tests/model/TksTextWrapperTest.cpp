#include "model/internal/TksTextWrapper.h"

#include "model/internal/TksJustify.h"
#include "model/internal/TksUtf8.h"
#include "model/views/TksWrappedLine.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using vexlin::test::PrintTo;

// Every character is 10 pixels wide, so a width of 10 * n holds n characters and each table row
// can be checked by counting.
class TksFixedMeasure : public TksTextMeasure
{
public:
    double CharAdvance(char32_t) const override { return 10; }

    int TextWidth(std::u32string_view text) const override { return 10 * int(text.size()); }
};

// A line as the tests write it: "text|" ends its paragraph.
std::vector<std::string> Visible(const std::vector<std::string> &wrapped)
{
    std::vector<std::string> result;
    for (const std::string &line : wrapped) {
        const TksWrappedLine decoded = DecodeWrappedLine(line);
        result.push_back(decoded.Text + (decoded.LastOfParagraph ? "|" : ""));
    }
    return result;
}

struct WrapCase
{
    const char *name;
    std::string text;
    int firstWidth;
    int width;
    bool wordBreak;
    std::vector<std::string> expected;
};

const WrapCase kWrapCases[] = {
    {"FitsWhole", "hello", 100, 100, false, {"hello|"}},
    {"FitsExactly", "abcde", 50, 50, false, {"abcde|"}},
    {"OneCharacterOverBreaks", "abcdef", 50, 50, false, {"abcde", "f|"}},
    // A single character stays on its line, however narrow the room.
    {"OneCharacterNeverBreaks", "W", 5, 5, false, {"W|"}},
    // Whether a line fits whole is decided against the room of a paragraph's first line.
    {"IndentDecidesWhetherTheLineFits", "abcdef", 50, 100, false, {"abcde", "f|"}},
    {"ControlCharactersCountAsCharacters", "ab\tcd", 50, 50, false, {"ab\tcd|"}},
    {"NonAsciiFitsWhole", "Grüße", 50, 50, false, {"Grüße|"}},
    {"EmptyLineStaysOneEmptyLine", "", 100, 100, false, {"|"}},
    // The space at the break is dropped; only the paragraph's last line carries the mark.
    {"BreaksAtSpaces", "hello world again", 100, 100, false, {"hello", "world", "again|"}},
    // A hyphen and a comma end the line they belong to.
    {"BreaksAfterHyphen", "well-known fact", 80, 80, false, {"well-", "known", "fact|"}},
    {"BreaksAfterComma", "one,two,three", 60, 60, false, {"one,", "two,", "three|"}},
    {"BreaksAfterFullStop", "end.Start", 50, 50, false, {"end.", "Start|"}},
    {"CutsOverLongWordAtFirstCharacterThatDoesNotFit",
     "abcdefghijklmn",
     50,
     50,
     false,
     {"abcde", "fghij", "klmn|"}},
    {"LineFeedEndsParagraph", "ab\ncd", 100, 100, false, {"ab|", "cd|"}},
    {"CarriageReturnLineFeedEndsParagraph", "ab\r\ncd", 100, 100, false, {"ab|", "cd|"}},
    {"LoneCarriageReturnStaysInText", "ab\rcd", 100, 100, false, {"ab\rcd|"}},
    {"FinalLineFeedAddsNoEmptyLine", "ab\n", 100, 100, false, {"ab|"}},
    // Spaces never trigger the width test: the line keeps them and runs past the edge.
    {"TrailingSpacesRunPastEdge", "abcdefgh   x", 100, 100, false, {"abcdefgh  ", "x|"}},
    {"ParagraphIndentNarrowsFirstLineOnly",
     "aaaa bbbb cccc dddd",
     60,
     100,
     false,
     {"aaaa", "bbbb cccc", "dddd|"}},
    // After a line feed the next line opens a paragraph and is indented when drawn.
    {"LineAfterLineFeedIsIndentedToo", "a\nbbbb cccc", 60, 100, false, {"a|", "bbbb", "cccc|"}},
    // Word break without a hyphenation service: the built-in rule finds "про-верка".
    {"WordBreakUsesBuiltInRule", "проверка", 50, 50, true, {"про-", "верка|"}},
    // No built-in position in a Latin word: the word is cut where it stops fitting, even
    // after a space.
    {"WordBreakWithoutPositionsCutsAtEdge", "ab cdefghij", 50, 50, true, {"ab cd", "efghi", "j|"}},
    {"WithoutWordBreakTheWordMovesDown", "ab cdefghij", 50, 50, false, {"ab", "cdefg", "hij|"}},
};

class TksTextWrapperTableTest : public TksRunStateFixtureWithParam<WrapCase>
{
};

TEST_P(TksTextWrapperTableTest, WrapsAsExpected)
{
    const WrapCase &c = GetParam();
    TksFixedMeasure measure;
    TksWrapOptions options;
    options.FirstLineWidthPx = c.firstWidth;
    options.LineWidthPx = c.width;
    options.WordBreak = c.wordBreak;
    TksTextWrapper wrapper(measure, options);
    std::vector<std::string> out;
    wrapper.WrapLine(c.text, out);
    EXPECT_EQ(Visible(out), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TksTextWrapperTableTest, testing::ValuesIn(kWrapCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A hyphenation service answering from a table.
std::optional<std::vector<int>> TableHyphenator(std::u32string_view word)
{
    static const std::map<std::u32string, std::vector<int>> kBreaks = {
        {U"hyphenation", {2, 6}},
        {U"nowhere", {}},
    };
    auto found = kBreaks.find(std::u32string(word));
    return found == kBreaks.end() ? std::vector<int>() : found->second;
}

struct ServiceCase
{
    const char *name;
    std::string text;
    int width;
    std::vector<std::string> expected;
};

const ServiceCase kServiceCases[] = {
    // "see hy-" fits 100 pixels, "see hyphen-" does not: the last fitting position wins.
    {"LastFittingPositionWins", "see hyphenation", 100, {"see hy-", "phenation|"}},
    // A ready service with no fitting position moves the word to the next line whole.
    {"NoFittingPositionMovesWordDown", "see nowhere", 60, {"see", "nowher", "e|"}},
    {"LongWordWithoutPositionsIsCut", "nowhere", 50, {"nowhe", "re|"}},
};

class TksTextWrapperServiceTest : public TksRunStateFixtureWithParam<ServiceCase>
{
};

TEST_P(TksTextWrapperServiceTest, BreaksThroughService)
{
    const ServiceCase &c = GetParam();
    TksFixedMeasure measure;
    TksWrapOptions options;
    options.FirstLineWidthPx = c.width;
    options.LineWidthPx = c.width;
    options.WordBreak = true;
    TksTextWrapper wrapper(measure, options, &TableHyphenator);
    std::vector<std::string> out;
    wrapper.WrapLine(c.text, out);
    EXPECT_EQ(Visible(out), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TksTextWrapperServiceTest, testing::ValuesIn(kServiceCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksTextWrapperTest, WithoutWordWrapKeepsLinesWhole)
{
    TksFixedMeasure measure;
    TksWrapOptions options;
    options.FirstLineWidthPx = 30;
    options.LineWidthPx = 30;
    options.WordWrap = false;
    std::vector<std::string> out;
    TksTextWrapper(measure, options).Wrap({"hello world", "x"}, out);
    EXPECT_EQ(Visible(out), (std::vector<std::string> {"hello world|", "x|"}));

    // Vertical text without word wrap carries no paragraph mark.
    options.MarkUnwrappedLines = false;
    out.clear();
    TksTextWrapper(measure, options).Wrap({"hello world"}, out);
    EXPECT_EQ(Visible(out), (std::vector<std::string> {"hello world"}));
    EXPECT_FALSE(IsWrappedText(out));
}

// Kerning makes a line narrower than its characters' advances added up.
class TksKernedMeasure : public TksFixedMeasure
{
public:
    int TextWidth(std::u32string_view text) const override
    {
        return text.empty() ? 0 : 10 * int(text.size()) - 3;
    }
};

TEST(TksTextWrapperTest, FitIsDecidedByAdvancesAndTheStoredWidthIsTheLineWidth)
{
    TksKernedMeasure measure;
    TksWrapOptions options;
    options.FirstLineWidthPx = 58;
    options.LineWidthPx = 58;
    for (const std::string line : {"abcde", "abcd\xC3\xA9"}) {
        SCOPED_TRACE(line);
        std::vector<std::string> out;
        TksTextWrapper(measure, options).WrapLine(line, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(DecodeWrappedLine(out[0]).WidthPx, 47);
    }
    // Six advances are 60 pixels: more than the room, although the kerned line is 57.
    for (const std::string line : {"abcdef", "abcde\xC3\xA9"}) {
        SCOPED_TRACE(line);
        std::vector<std::string> out;
        TksTextWrapper(measure, options).WrapLine(line, out);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(DecodeWrappedLine(out[0]).WidthPx, 47);
        EXPECT_EQ(DecodeWrappedLine(out[1]).WidthPx, 7);
    }
}

TEST(TksTextWrapperTest, StoresEachLineWidthIncludingHyphen)
{
    TksFixedMeasure measure;
    TksWrapOptions options;
    options.FirstLineWidthPx = 100;
    options.LineWidthPx = 100;
    options.WordBreak = true;
    std::vector<std::string> out;
    TksTextWrapper(measure, options, &TableHyphenator).WrapLine("see hyphenation", out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(DecodeWrappedLine(out[0]).WidthPx, 70); // "see hy-"
    EXPECT_EQ(DecodeWrappedLine(out[1]).WidthPx, 90); // "phenation"
}

TEST(TksTextWrapperTest, VeryLongWordsAreCutNotHyphenated)
{
    // The service would allow a break after every second character of any word.
    auto everySecond = [](std::u32string_view word) {
        std::vector<int> positions;
        for (int p = 2; p < int(word.size()); p += 2)
            positions.push_back(p);
        return std::optional<std::vector<int>>(positions);
    };
    TksFixedMeasure measure;
    TksWrapOptions options;
    options.FirstLineWidthPx = 55;
    options.LineWidthPx = 55;
    options.WordBreak = true;
    for (size_t length : {size_t(255), size_t(256)}) {
        SCOPED_TRACE(length);
        std::vector<std::string> out;
        TksTextWrapper(measure, options, everySecond).WrapLine(std::string(length, 'x'), out);
        const bool hyphenated = DecodeWrappedLine(out.front()).Text == "xxxx-";
        EXPECT_EQ(hyphenated, length == 255);
        if (!hyphenated)
            EXPECT_EQ(DecodeWrappedLine(out.front()).Text, "xxxxx");
    }
}

TEST(TksTextWrapperTest, WrapsLongTextCompletely)
{
    // Every character comes out exactly once, in order, whatever the breaks.
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += (i % 7 == 6) ? ' ' : char('a' + i % 26);
    TksFixedMeasure measure;
    TksWrapOptions options;
    options.FirstLineWidthPx = 120;
    options.LineWidthPx = 120;
    std::vector<std::string> out;
    TksTextWrapper(measure, options).WrapLine(text, out);
    std::string joined;
    for (const std::string &line : Visible(out)) {
        std::string visible = line;
        if (!visible.empty() && visible.back() == '|')
            visible.pop_back();
        EXPECT_LE(visible.size(), 12u);
        joined += visible;
    }
    std::string withoutSpaces;
    for (char c : text)
        if (c != ' ')
            withoutSpaces += c;
    std::string joinedWithoutSpaces;
    for (char c : joined)
        if (c != ' ')
            joinedWithoutSpaces += c;
    EXPECT_EQ(joinedWithoutSpaces, withoutSpaces);
}

struct BreakRuleCase
{
    const char *name;
    std::u32string word;
    std::vector<int> expected;
};

const BreakRuleCase kBreakRuleCases[] = {
    {"TwoSyllableBoundaries", U"проверка", {3, 6}},
    // Words of 4 characters or fewer are never broken.
    {"ShortWord", U"мама", {}},
    {"LatinGetsNone", U"hyphenation", {}},
    // The hard sign after "д" blocks the consonant rule, which would otherwise offer 3.
    {"SignBlocksConsonantRule", U"подъезд", {}},
};

class TksBuiltInBreakRuleTest : public TksRunStateFixtureWithParam<BreakRuleCase>
{
};

TEST_P(TksBuiltInBreakRuleTest, GivesPositions)
{
    EXPECT_EQ(BuiltInBreakPositions(GetParam().word), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TksBuiltInBreakRuleTest, testing::ValuesIn(kBreakRuleCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct WidthCase
{
    int width;
    int stored;
};

TEST(TksWrappedLineTest, RoundTripsTextMarkAndWidth)
{
    const WidthCase cases[] = {{0, 0},     {1, 1},         {255, 255},     {256, 256},
                               {300, 300}, {65535, 65535}, {70000, 65535}, {-5, 0}};
    for (const WidthCase &c : cases) {
        for (bool last : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.width << (last ? " last" : ""));
            const std::string line = EncodeWrappedLine("Grüße", last, c.width);
            const TksWrappedLine decoded = DecodeWrappedLine(line);
            EXPECT_EQ(decoded.Text, "Grüße");
            EXPECT_EQ(decoded.LastOfParagraph, last);
            EXPECT_EQ(decoded.WidthPx, c.stored);
            // The stored form stays valid UTF-8 whatever the width bytes are.
            EXPECT_EQ(TksUtf8::Encode(TksUtf8::Decode(line)), line);
        }
    }
}

// The stored form read by its definition: the code points of the line, the last two the width,
// the one before them the mark when it is one.
TksWrappedLine DecodedByCodePoints(std::string_view line)
{
    std::u32string chars = TksUtf8::Decode(line);
    TksWrappedLine result;
    if (chars.size() < 2) {
        result.Text = std::string(line);
        return result;
    }
    result.WidthPx = int(((chars[chars.size() - 2] & 0xFF) << 8) | (chars.back() & 0xFF));
    chars.resize(chars.size() - 2);
    result.LastOfParagraph = !chars.empty() && chars.back() == ksParagraphMark;
    if (result.LastOfParagraph)
        chars.pop_back();
    result.Text = TksUtf8::Encode(chars);
    return result;
}

TEST(TksWrappedLineTest, DecodesAnyBytesByTheirCodePoints)
{
    const std::string lines[] = {
        EncodeWrappedLine("Total 42", true, 300),
        EncodeWrappedLine("Total 42", false, 65),
        EncodeWrappedLine("", true, 0),
        EncodeWrappedLine("caf\xC3\xA9", true, 200),
        EncodeWrappedLine("\xE2\x82\xAC 5", false, 129),
        "ab",
        "abc",
        "ab\x01\xC3\xBF\xC2\x80",
        // Damaged: a lead byte without its continuation, stray continuation bytes, a width
        // character past 255.
        "ab\xC3",
        "ab\xA9\x05",
        "ab\xC3\xA9\xC3",
        "\xE2\xC3\xA9\x05",
        "ab\xC4\x80\x05",
        "\xFF"
        "ab\x01\x01\x02",
    };
    for (const std::string &line : lines) {
        SCOPED_TRACE(testing::PrintToString(line));
        const TksWrappedLine expected = DecodedByCodePoints(line);
        const TksWrappedLine decoded = DecodeWrappedLine(line);
        EXPECT_EQ(decoded.Text, expected.Text);
        EXPECT_EQ(decoded.LastOfParagraph, expected.LastOfParagraph);
        EXPECT_EQ(decoded.WidthPx, expected.WidthPx);
    }
}

TEST(TksWrappedLineTest, ShortLinesDecodeAsPlainText)
{
    EXPECT_EQ(DecodeWrappedLine("a").Text, "a");
    EXPECT_EQ(DecodeWrappedLine("").Text, "");
    EXPECT_FALSE(IsWrappedText({"plain", "text"}));
    EXPECT_TRUE(IsWrappedText({EncodeWrappedLine("a", false, 3), "\x01"}));
    EXPECT_EQ(VisibleLines({EncodeWrappedLine("a", false, 3), "\x01"}),
              (std::vector<std::string> {"a"}));
    EXPECT_EQ(VisibleLines({"plain"}), (std::vector<std::string> {"plain"}));
}

struct JustifyCase
{
    const char *name;
    std::u32string line;
    int right;
    std::vector<int> wordX; // empty: drawn plainly
};

const JustifyCase kJustifyCases[] = {
    {"EvenShares", U"aa bb cc", 100, {0, 40, 80}},
    // 23 extra pixels over 2 gaps: 12 for the first, 11 for the second.
    {"RemainderGoesToFirstGaps", U"aa bb cc", 103, {0, 42, 83}},
    {"TrailingSpacesTakeNoShare", U"aa bb   ", 100, {0, 80}},
    {"NoSpaceDrawsPlainly", U"aabbcc", 100, {}},
    {"NoRoomDrawsPlainly", U"aa bb cc", 80, {}},
};

class TksJustifyTest : public TksRunStateFixtureWithParam<JustifyCase>
{
};

TEST_P(TksJustifyTest, PlacesWords)
{
    const JustifyCase &c = GetParam();
    TksFixedMeasure measure;
    const auto words = JustifyLine(c.line, 0, c.right, measure);
    if (c.wordX.empty()) {
        EXPECT_FALSE(words.has_value());
        return;
    }
    ASSERT_TRUE(words.has_value());
    std::vector<int> xs;
    for (const TksJustifiedWord &w : *words)
        xs.push_back(w.X);
    EXPECT_EQ(xs, c.wordX);
    // The last word ends on the right edge.
    const TksJustifiedWord &last = words->back();
    EXPECT_EQ(last.X + 10 * int(last.Length), c.right);
}

INSTANTIATE_TEST_SUITE_P(Cases, TksJustifyTest, testing::ValuesIn(kJustifyCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksJustifyEdgesTest, EdgesFurtherApartThanAnIntHoldsStillJustify)
{
    TksFixedMeasure measure;
    const auto words = JustifyLine(U"aa bb", std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max(), measure);
    ASSERT_TRUE(words.has_value());
    ASSERT_EQ(words->size(), 2u);
    EXPECT_EQ((*words)[0].X, std::numeric_limits<int>::min());
    EXPECT_GT((*words)[1].X, (*words)[0].X);
}

TEST(TksUtf8Test, MalformedBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(TksUtf8::Decode("a\xC3"), (std::u32string {U'a', 0xFFFD}));
    EXPECT_EQ(TksUtf8::Decode("\xE2\x82"), (std::u32string {0xFFFD, 0xFFFD}));
    EXPECT_EQ(TksUtf8::Decode("\xC0\xAF"), (std::u32string {0xFFFD, 0xFFFD}));
    EXPECT_EQ(TksUtf8::Decode("\xF0\x9F\x98\x80"), (std::u32string {0x1F600}));
}

} // namespace
