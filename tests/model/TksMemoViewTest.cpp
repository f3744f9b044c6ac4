/*
 * Checks a memo view from measuring and wrapping its text, through printing it into a stream and
 * re-creating it from there, to drawing or exporting it. The fixture pins one font and resets
 * run-state globals, and canvases, expanders and export targets made for the tests record what the
 * memo hands over or fail part-way. Splitting needs a fixed order: MeasureHeight fills
 * WrappedLines, ApplyWrappedLines puts them into Memo1, and PrintToStream then takes its lines
 * from there. Expected positions are sums of the line step and the inner gaps, so a change to
 * either moves the results of many tests at once.
 */
#include "model/views/TksMemoView.h"

#include "engine/TksReport.h"
#include "model/TksExportTarget.h"
#include "model/TksGlobals.h"
#include "model/views/TksFontMeasure.h"
#include "model/views/TksTextExpander.h"
#include "model/views/TksWrappedLine.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/PublishedProperties.h"
#include "platform/TksRecordingCanvas.h"
#include "script/TksVariables.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <QFontInfo>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using vexlin::test::PrintTo;

// Every test of this file measures with this font.
constexpr const char kPinnedFont[] = "Liberation Sans";
constexpr int kLineStep = 15; // LineSpacing 2 + 13 pixels for 10 points
// The 2 only comes out if round(0.5) is 0, as rounding half to even gives; rounding half up would
// make this gap 3.
constexpr int kInnerGapX = 2; // frame width 1: round(0.5) + 2
constexpr int kInnerGapY = 1; // frame width 1: round(0.5) div 2 + 1

// Answers bracketed expressions from a table and the highlight condition from a flag.
class TksTableExpander : public TksTextExpander
{
public:
    std::map<std::string, std::string> Values;
    bool Condition = false;
    // Lets a test show that a memo without a condition asks nothing at all, which the answer alone
    // could not tell.
    int ConditionCalls = 0;

    // An expression missing from the table gives empty text, not an error; TksFailingExpander adds
    // the failing case on top of this.
    std::string BracketValueText(const std::string &expression, TksView &) override
    {
        auto found = Values.find(expression);
        return found == Values.end() ? std::string() : found->second;
    }

    bool ConditionHolds(const std::string &, TksView &) override
    {
        ++ConditionCalls;
        return Condition;
    }
};

class TksMemoViewTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        TksFont font;
        font.Name = kPinnedFont;
        // The assertion is fatal so that no test body runs with a substituted font: the line step,
        // the wrap widths and the pixel positions below hold for this font alone.
        ASSERT_EQ(QFontInfo(font.ToQFont()).family(), QString::fromLatin1(kPinnedFont))
            << "the pinned test font is not installed";
        ksDocumentMode = 1;
        ksVersion = 31;
        // Tests aim this pointer and the next at objects on their own stack, so each test has to
        // start with neither set.
        ksTextExpander = nullptr;
        ksCurrentReport = nullptr;
    }

    // Leaves StreamMode alone: a test that prints into a stream sets it to 1 itself, while the
    // template tests keep the default. Only the font's name is set, so the size is the default 10
    // points that kLineStep and WidthOf count on.
    static std::unique_ptr<TksMemoView> MakeMemo(int left, int top, int width, int height,
                                                 TksMemoStrings text)
    {
        auto memo = std::make_unique<TksMemoView>(nullptr);
        memo->Font.Name = kPinnedFont;
        memo->FPixelLeft = left;
        memo->FPixelTop = top;
        memo->FPixelWidth = width;
        memo->FPixelHeight = height;
        memo->Memo = std::move(text);
        return memo;
    }

    // The width of a text in the memo's font as the wrapping measures it.
    static int WidthOf(const std::string &text)
    {
        TksFont font;
        font.Name = kPinnedFont;
        // The pixel height of 10 points at normal scale. A test that gives its memo another font
        // size cannot use these widths to choose the memo's width.
        font.Height = TksFont::PixelHeightForSize(10);
        TksFontMeasureCache cache;
        return cache.Measure(font, 0).TextWidth(QString::fromStdString(text));
    }

    // Keeps the order of drawing, so the result can be compared with a list of wrapped lines
    // directly. A justified line would show up as several texts, one for each word.
    static std::vector<std::string> TextsDrawn(const TksRecordingCanvas &canvas)
    {
        std::vector<std::string> texts;
        for (const auto &call : canvas.CallsOf(TksRecordingCanvas::Op::TextRect))
            texts.push_back(call.text);
        return texts;
    }

    // A prepared memo as the preview re-creates it from a page stream.
    static std::unique_ptr<TksMemoView> ReadPrepared(vexlin::MemoryStream &stream)
    {
        // PrintToStream puts a type byte before the record, and LoadFromStream expects to start
        // behind it. Reading it here both checks it and moves the stream to the right place.
        stream.seek(0);
        EXPECT_EQ(stream.readByte(), gtMemo);
        auto memo = std::make_unique<TksMemoView>(nullptr);
        // Has to be set before loading, since the record must be read in the same mode in which
        // the tests printed it.
        memo->StreamMode = 1;
        memo->LoadFromStream(stream);
        return memo;
    }
};

TEST_F(TksMemoViewTest, MeasuresOneTwoAndThreeLines)
{
    const std::vector<TksMemoStrings> texts = {{"One"}, {"One", "Two"}, {"One", "Two", "Three"}};
    for (const TksMemoStrings &text : texts) {
        SCOPED_TRACE(text.size());
        auto memo = MakeMemo(0, 0, 200, 20, text);
        // One line gives 15 + 1 = 16 and three give 45 + 1 = 46: the inner gap is counted once for
        // the memo, not once per line. The minimal height stays at one line step however long the
        // text is.
        EXPECT_EQ(memo->MeasureHeight(), int(text.size()) * kLineStep + kInnerGapY);
        EXPECT_EQ(memo->MinimalHeight(), kLineStep);
    }
    // One source line wrapped into three lines measures the same as three lines.
    const std::string line = "mmm mmm mmm";
    // With room for "mmm m" one word fits but a second does not, so the three words take a line
    // each.
    auto memo = MakeMemo(0, 0, 2 * kInnerGapX + WidthOf("mmm m"), 20, {line});
    EXPECT_EQ(memo->MeasureHeight(), 3 * kLineStep + kInnerGapY);
    EXPECT_EQ(memo->WrappedLines().size(), 3u);
}

// Vertical text wraps along the memo's height, with no paragraph indent, and its height runs
// across the memo with the horizontal inner gap; unwrapped vertical lines carry no mark.
TEST_F(TksMemoViewTest, VerticalTextWrapsAlongTheHeight)
{
    // Room for "mmm mmm" and 5 pixels more: a 7-pixel indent would push "mmm" down alone, and
    // the 40-pixel width would hold a single "mmm" per line.
    const int height = 2 * kInnerGapY + WidthOf("mmm mmm") + 5;
    auto memo = MakeMemo(0, 0, 40, height, {"mmm mmm mmm"});
    memo->SetAngle(90);
    memo->ParagraphGap = 7;
    // Two lines across the memo: 2 * 15 + 2 = 32. The 2 is the horizontal gap, because the lines
    // of vertical text stack from left to right.
    EXPECT_EQ(memo->MeasureHeight(), 2 * kLineStep + kInnerGapX);
    const std::vector<std::string> visible = VisibleLines(memo->WrappedLines());
    EXPECT_EQ(visible, (std::vector<std::string> {"mmm mmm", "mmm"}));

    // With wrapping off each source line stays one line, so the height is the same 32 although no
    // text was broken.
    memo->SetFlag(ksFlagWordWrap, false);
    memo->Memo = {"one", "two"};
    EXPECT_EQ(memo->MeasureHeight(), 2 * kLineStep + kInnerGapX);
    ASSERT_EQ(memo->WrappedLines().size(), 2u);
    for (const std::string &line : memo->WrappedLines())
        EXPECT_FALSE(DecodeWrappedLine(line).LastOfParagraph) << line;
}

TEST_F(TksMemoViewTest, MeasuresWithTheFontSizeAndLineSpacing)
{
    auto memo = MakeMemo(0, 0, 200, 20, {"One", "Two"});
    memo->Font.Size = 12; // 16 pixels
    memo->LineSpacing = 4;
    // Two lines of 16 + 4 pixels plus the gap make 41, so the step follows the memo's own size and
    // spacing.
    EXPECT_EQ(memo->MeasureHeight(), 2 * (16 + 4) + kInnerGapY);
    memo->SetVisible(false);
    // A hidden memo takes up no height at all; not even the inner gap is left.
    EXPECT_EQ(memo->MeasureHeight(), 0);
}

struct PinnedWrapCase
{
    const char *name;
    std::string text;
    std::string widest; // the text of the widest line that must fit
    std::vector<std::string> expected;
};

// The room is often one letter more than a piece needs. With "mmm-m" the text "mmm-" fits but
// "mmm-mmm" does not, so the line breaks behind the hyphen, which stays on the earlier line. A
// word too long for any line is cut by characters: eight letters in room for three give 3, 3 and
// 2.
const PinnedWrapCase kPinnedWrapCases[] = {
    {"BreaksAtSpaces", "mmm mmm mmm mmm", "mmm mmm", {"mmm mmm", "mmm mmm"}},
    {"BreaksAfterHyphens", "mmm-mmm-mmm", "mmm-m", {"mmm-", "mmm-", "mmm"}},
    {"BreaksAfterCommas", "mm,mm,mm", "mm,m", {"mm,", "mm,", "mm"}},
    {"CutsOverLongWord", "mmmmmmmm", "mmm", {"mmm", "mmm", "mm"}},
    {"CarriageReturnLineFeedSplitsParagraphs", "mmm\r\nmmm", "mmm mmm mmm", {"mmm", "mmm"}},
    {"LoneCarriageReturnStaysOnTheLine", "mmm\rmmm", "mmm mmm mmm", {"mmm\rmmm"}},
};

class TksMemoViewWrapTest : public TksMemoViewTest,
                            public testing::WithParamInterface<PinnedWrapCase>
{
};

TEST_P(TksMemoViewWrapTest, WrapsUnderPinnedFont)
{
    const PinnedWrapCase &c = GetParam();
    // Just the widest text and the gap on both sides, with no pixel to spare. The first case thus
    // also shows that a line exactly as wide as the room still fits.
    auto memo = MakeMemo(0, 0, 2 * kInnerGapX + WidthOf(c.widest), 20, {c.text});
    // Called for its side effect: it fills WrappedLines, which would otherwise hold nothing to
    // compare.
    memo->MeasureHeight();
    EXPECT_EQ(VisibleLines(memo->WrappedLines()), c.expected);
    // Each line keeps the width it was measured with.
    for (const std::string &line : memo->WrappedLines()) {
        // A wrapped line is stored with its pixel width and paragraph end encoded in the string.
        // Decoding gives them apart from the text, while VisibleLines above gives the text alone.
        const TksWrappedLine decoded = DecodeWrappedLine(line);
        EXPECT_EQ(decoded.WidthPx, WidthOf(decoded.Text)) << decoded.Text;
    }
}

// The names become part of the gtest test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, TksMemoViewWrapTest, testing::ValuesIn(kPinnedWrapCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct SplitCase
{
    const char *name;
    TksMemoStrings text;
    // True when the first part ends in the middle of a paragraph and so must close with a line
    // that holds just the mark character.
    bool firstPartNeedsMarkLine;
};

const SplitCase kSplitCases[] = {
    {"TenParagraphs",
     {"Line 1", "Line 2", "Line 3", "Line 4", "Line 5", "Line 6", "Line 7", "Line 8", "Line 9",
      "Line 10"},
     false},
    // One paragraph: none of the first four lines ends it, so the part gets a mark line.
    {"OneLongParagraph",
     {"mmm mmm mmm mmm mmm mmm mmm mmm mmm mmm mmm mmm mmm mmm mmm mmm mmm mmm mmm mmm"},
     true},
};

class TksMemoViewSplitTest : public TksMemoViewTest, public testing::WithParamInterface<SplitCase>
{
};

TEST_P(TksMemoViewSplitTest, SplitsAcrossTwoPagesKeepingEveryLine)
{
    const SplitCase &c = GetParam();
    // Two "mmm" words fit on a line but three do not, so the long paragraph of 20 words wraps into
    // 10 lines. Four on the first page leave six for the second.
    auto memo = MakeMemo(10, 0, 2 * kInnerGapX + WidthOf("mmm mmm m"), 20, c.text);
    memo->StreamMode = 1;
    memo->MeasureHeight();
    // Splitting works on Memo1, so the wrapped lines have to be put there before the first part is
    // printed. Each part takes the lines it prints out of it.
    memo->ApplyWrappedLines();
    const std::vector<std::string> allLines = VisibleLines(memo->Memo1);
    ASSERT_GE(allLines.size(), 6u);

    // Room for exactly four lines on the first page.
    memo->FPixelHeight = 4 * kLineStep + kInnerGapY;
    memo->FPrintMode = ksPrintSplitPart;
    vexlin::MemoryStream first;
    memo->PrintToStream(first);
    EXPECT_EQ(memo->FLinesDrawn, 4);
    // The mode falls back to normal after each part, which is why it is set again before the
    // second print.
    EXPECT_EQ(memo->FPrintMode, ksPrintNormal);
    // What is left counts whole line steps only, without the inner gap: six remaining lines need 6
    // * 15 = 90.
    EXPECT_EQ(memo->RemainingHeight(), int(allLines.size() - 4) * kLineStep);

    memo->FPixelHeight = 1000;
    memo->FPrintMode = ksPrintSplitPart;
    vexlin::MemoryStream second;
    memo->PrintToStream(second);
    EXPECT_TRUE(memo->Memo1.empty());

    auto part1 = ReadPrepared(first);
    auto part2 = ReadPrepared(second);
    // The lone mark closes a paragraph that the part itself does not finish. In the case of ten
    // paragraphs the fourth line ends its own paragraph, so nothing is added.
    EXPECT_EQ(part1->Memo.back() == std::string(1, '\x01'), c.firstPartNeedsMarkLine);
    std::vector<std::string> joined = VisibleLines(part1->Memo);
    // Four in both cases: VisibleLines leaves the added mark line out, so joining the parts gives
    // back the original lines with none lost or doubled.
    EXPECT_EQ(joined.size(), 4u);
    const std::vector<std::string> rest = VisibleLines(part2->Memo);
    joined.insert(joined.end(), rest.begin(), rest.end());
    EXPECT_EQ(joined, allLines);

    // Drawing a stored part shows its lines as they are: never wrapped again, so no width
    // characters turn up as text.
    part1->FPixelHeight = 1000;
    TksRecordingCanvas canvas;
    part1->Draw(canvas);
    EXPECT_EQ(TextsDrawn(canvas), std::vector<std::string>(allLines.begin(), allLines.begin() + 4));
}

INSTANTIATE_TEST_SUITE_P(Cases, TksMemoViewSplitTest, testing::ValuesIn(kSplitCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct AlignCase
{
    const char *name;
    TAlignment alignment;
    TTextLayout layout;
};

// Three of the nine combinations, chosen so that each alignment and each layout appears once. Both
// the horizontal and the rotated test run through them.
const AlignCase kAlignCases[] = {
    {"LeftTop", taLeftJustify, tlTop},
    {"RightCentre", taRightJustify, tlCenter},
    {"CentreBottom", taCenter, tlBottom},
};

class TksMemoViewAlignTest : public TksMemoViewTest, public testing::WithParamInterface<AlignCase>
{
};

TEST_P(TksMemoViewAlignTest, PlacesHorizontalText)
{
    const AlignCase &c = GetParam();
    auto memo = MakeMemo(10, 20, 100, 60, {"Word"});
    memo->SetAlignment(c.alignment);
    memo->SetLayout(c.layout);
    TksRecordingCanvas canvas;
    memo->Draw(canvas);
    const auto calls = canvas.CallsOf(TksRecordingCanvas::Op::TextRect);
    ASSERT_EQ(calls.size(), 1u);
    const int textWidth = canvas.TextWidth("Word");
    // The right-aligned text ends at the last column less the gap, 10 + 100 - 1 - 2 = 107, while
    // the centred text shares out what is left between the two gaps.
    const int expectedX = c.alignment == taLeftJustify ? 10 + kInnerGapX
        : c.alignment == taRightJustify                ? 10 + 100 - 1 - kInnerGapX - textWidth
                                        : 10 + kInnerGapX + (100 - 2 * kInnerGapX - textWidth) / 2;
    const int textHeight = kLineStep + kInnerGapY;
    // The text is 15 + 1 = 16 high, so it moves down by (60 - 16) / 2 = 22 when centred and by 60
    // - 16 = 44 at the bottom. With the top edge and the gap, y becomes 21, 43 or 65.
    const int shift = c.layout == tlTop ? 0
        : c.layout == tlCenter          ? (60 - textHeight) / 2
                                        : 60 - textHeight;
    EXPECT_EQ(calls[0].x, expectedX);
    EXPECT_EQ(calls[0].y, 20 + shift + kInnerGapY);
    EXPECT_EQ(calls[0].font.Height, -13);
    // The clip rectangle is {11, 20, 109, 79}, a little inside the memo's box, so that text is cut
    // off before it reaches the frame.
    EXPECT_EQ(calls[0].rect, (TRect {11, 20, 10 + 100 + 1 - 2, 20 + 60 + 1 - 1}));
}

TEST_P(TksMemoViewAlignTest, PlacesRotatedText)
{
    const AlignCase &c = GetParam();
    auto memo = MakeMemo(10, 20, 100, 200, {"Up", "Down"});
    memo->SetAngle(90);
    memo->SetAlignment(c.alignment);
    memo->SetLayout(c.layout);
    TksRecordingCanvas canvas;
    memo->Draw(canvas);
    const auto calls = canvas.CallsOf(TksRecordingCanvas::Op::TextRect);
    ASSERT_EQ(calls.size(), 2u);
    const int textHeight = 2 * kLineStep + kInnerGapX;
    // For rotated text the layout works across the memo's width. Two lines take 2 * 15 + 2 = 32 of
    // the 100 pixels, which leaves a shift of 34 when centred and 68 at the bottom.
    const int shift = c.layout == tlTop ? 0
        : c.layout == tlCenter          ? (100 - textHeight) / 2
                                        : 100 - textHeight;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(calls[i].text);
        // The orientation counts tenths of a degree, so 90 degrees is 900.
        EXPECT_EQ(calls[i].font.Orientation, 900);
        // Lines run upwards and stack from left to right, one line step apart.
        EXPECT_EQ(calls[i].x, 10 + shift + kInnerGapX + i * kLineStep);
        const int textWidth = canvas.TextWidth(calls[i].text);
        // Text runs upwards from its starting point, so left-aligned text starts near the bottom,
        // at 20 + 200 - 1 = 219. Right-aligned text starts its own width below the top, so that
        // its end meets the upper edge.
        const int expectedY = c.alignment == taLeftJustify ? 20 + 200 - kInnerGapY
            : c.alignment == taRightJustify                ? 20 + kInnerGapY + 1 + textWidth
                                            : 20 + kInnerGapY + (200 + textWidth) / 2;
        EXPECT_EQ(calls[i].y, expectedY);
    }
    EXPECT_EQ(calls[0].text, "Up");
    EXPECT_EQ(calls[1].text, "Down");
}

INSTANTIATE_TEST_SUITE_P(Cases, TksMemoViewAlignTest, testing::ValuesIn(kAlignCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Vertical lines step by the scaled spacing plus the scaled font height, on screen and printer
// alike: a font left at its size would be drawn 13 device pixels high on any device.
TEST_F(TksMemoViewTest, RotatedLinesStepByTheScaledFontOnEveryDevice)
{
    struct DeviceCase
    {
        bool toPrinter;
        double scale;
        int fontHeight; // -round(13.33 * scale)
        int step; // round(2 * scale) + that height
    };

    // Scale 2 gives round(26.67) = 27 for the font and 4 + 27 = 31 for the step; scale 6 gives 80
    // and 12 + 80 = 92. The printer flag must change neither number.
    for (const DeviceCase &c : {DeviceCase {false, 1.0, -13, 15}, DeviceCase {true, 1.0, -13, 15},
                                DeviceCase {false, 2.0, -27, 31}, DeviceCase {true, 2.0, -27, 31},
                                DeviceCase {true, 6.0, -80, 92}}) {
        SCOPED_TRACE(testing::Message() << "printer " << c.toPrinter << " scale " << c.scale);
        auto memo = MakeMemo(10, 20, 100, 200, {"Up", "Down"});
        memo->SetAngle(90);
        memo->FScaleX = c.scale;
        memo->FScaleY = c.scale;
        memo->FToPrinter = c.toPrinter;
        TksRecordingCanvas canvas;
        memo->Draw(canvas);
        const auto calls = canvas.CallsOf(TksRecordingCanvas::Op::TextRect);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].font.Height, c.fontHeight);
        // Measured in x, not y, because rotated lines stack from left to right.
        EXPECT_EQ(calls[1].x - calls[0].x, c.step);
    }
}

// Geometry and gaps from outside data may be as large as 32 bits allow: drawing saturates
// instead of overflowing, so a view far to the right or below never puts its text before the
// page's origin. Drawn twice, so that wrapping also meets the gaps of the first drawing.
struct FarMemoCase
{
    const char *name;
    int left, top, width, height;
    int gapX, gapY;
    int angle;
    TAlignment alignment;
};

constexpr int kMaxInt = std::numeric_limits<std::int32_t>::max();

// Each case drives a sum past 32 bits. A left edge of 1 << 30 with the largest gap gives
// 1073741824 + 2147483647 = 3221225471, above the maximum of 2147483647. The rotated cases do the
// same to the vertical position.
const FarMemoCase kFarMemoCases[] = {
    {"FarRight", kMaxInt, 0, 100, 40, 0, 0, 0, taLeftJustify},
    {"FarRightHugeGapCentred", 1 << 30, 0, 100, 40, kMaxInt, 0, 0, taCenter},
    {"FarRightHugeGapRight", 1 << 30, 0, 100, 40, kMaxInt, 0, 0, taRightJustify},
    {"FarDownRotated", 0, kMaxInt, 40, kMaxInt, 0, 0, 90, taLeftJustify},
    {"HugeGapsRotatedCentred", 1 << 30, 1 << 30, 40, 100, kMaxInt, kMaxInt, 90, taCenter},
};

class TksMemoViewFarTest : public TksMemoViewTest, public testing::WithParamInterface<FarMemoCase>
{
};

TEST_P(TksMemoViewFarTest, DrawsTextAtSaturatedPositions)
{
    const FarMemoCase &c = GetParam();
    auto memo = MakeMemo(c.left, c.top, c.width, c.height, {"Word"});
    memo->GapX = c.gapX;
    memo->GapY = c.gapY;
    memo->SetAngle(c.angle);
    memo->SetAlignment(c.alignment);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        TksRecordingCanvas canvas;
        memo->Draw(canvas);
        const auto calls = canvas.CallsOf(TksRecordingCanvas::Op::TextRect);
        ASSERT_FALSE(calls.empty());
        for (const auto &call : calls) {
            // A sum that wrapped round would turn up here as a negative number, so checking the
            // sign is enough; the exact saturated position is left open.
            EXPECT_GE(call.x, 0);
            EXPECT_GE(call.y, 0);
        }
        // The template's geometry comes back unchanged.
        EXPECT_EQ(memo->FPixelLeft, c.left);
        EXPECT_EQ(memo->FPixelHeight, c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TksMemoViewFarTest, testing::ValuesIn(kFarMemoCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksMemoViewTest, JustifiesEveryLineButTheLastOfItsParagraph)
{
    // Two words and one letter fit, so five words wrap into lines of two, two and one. The spare
    // letter's width is what justifying has to spread between the words.
    const int width = 2 * kInnerGapX + WidthOf("mmm mmm m");
    auto memo = MakeMemo(10, 20, width, 200, {"mmm mmm mmm mmm mmm"});
    memo->SetJustify(true);
    TksRecordingCanvas canvas;
    memo->Draw(canvas);
    const auto calls = canvas.CallsOf(TksRecordingCanvas::Op::TextRect);
    // Two justified lines of two words each, then the last line drawn plainly.
    ASSERT_EQ(calls.size(), 5u);
    const int right = 10 + width - 1 - kInnerGapX;
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        // Justified lines are drawn word by word in reading order, so line n owns the calls 2n and
        // 2n + 1. The unjustified last line is a single call, number 4.
        const auto &firstWord = calls[2 * line];
        const auto &secondWord = calls[2 * line + 1];
        EXPECT_EQ(firstWord.x, 10 + kInnerGapX);
        EXPECT_EQ(secondWord.text, "mmm");
        EXPECT_EQ(secondWord.x + canvas.TextWidth("mmm"), right);
        EXPECT_EQ(firstWord.y, secondWord.y);
    }
    EXPECT_EQ(calls[4].text, "mmm");
    EXPECT_EQ(calls[4].x, 10 + kInnerGapX);
    // Text never fills its clip rectangle: a second word would wipe out the first.
    for (const auto &call : calls)
        EXPECT_EQ(call.brush.Style, TksBrushStyle::Clear);
}

TEST_F(TksMemoViewTest, ParagraphGapIndentsFirstLinesOnly)
{
    // The extra 7 pixels leave just enough room for "mmm mmm" behind the indent. Without them the
    // first line would break after one word and the count of three lines would not hold.
    auto memo =
        MakeMemo(10, 20, 2 * kInnerGapX + 7 + WidthOf("mmm mmm"), 200, {"mmm mmm mmm", "mmm"});
    memo->ParagraphGap = 7;
    TksRecordingCanvas canvas;
    memo->Draw(canvas);
    const auto calls = canvas.CallsOf(TksRecordingCanvas::Op::TextRect);
    ASSERT_EQ(calls.size(), 3u);
    // The first line of each paragraph starts at 10 + 2 + 7 = 19, the continuation line between
    // them at 12.
    EXPECT_EQ(calls[0].x, 10 + kInnerGapX + 7);
    EXPECT_EQ(calls[1].x, 10 + kInnerGapX);
    EXPECT_EQ(calls[2].x, 10 + kInnerGapX + 7);
}

TEST_F(TksMemoViewTest, ExpandsBracketedExpressions)
{
    TksTableExpander expander;
    // The last value is written as two literals because a hex escape runs on over following hex
    // digits: "\x01b" would be the single character 0x1B, not the mark and a "b".
    expander.Values = {{"Price", "5"},
                       {"Bracket", "[Price]"},
                       {"Mark",
                        "a\x01"
                        "b"}};
    ksTextExpander = &expander;
    auto memo = MakeMemo(0, 0, 100, 20, {"[Price] EUR", "[Bracket]", "", "plain text", "[Mark]"});
    // The result goes to Memo1, and Memo keeps the source text with its brackets. That is why the
    // memo can be expanded again below, with another outcome.
    memo->ExpandText();
    // A value holding a bracket is inserted as it is, never expanded again; a paragraph mark
    // in a value is dropped, or the text would pass for wrapped text.
    EXPECT_EQ(memo->Memo1, (TksMemoStrings {"5 EUR", "[Price]", "", "plain text", "ab"}));

    // Without an expander the text is copied as it stands, brackets included.
    ksTextExpander = nullptr;
    memo->ExpandText();
    EXPECT_EQ(memo->Memo1, memo->Memo);
}

TEST_F(TksMemoViewTest, HighlightChangesThePrintedLookOnly)
{
    TksTableExpander expander;
    ksTextExpander = &expander;
    for (bool holds : {false, true}) {
        SCOPED_TRACE(holds);
        expander.Condition = holds;
        auto memo = MakeMemo(0, 0, 100, 20, {"150"});
        memo->StreamMode = 1;
        memo->HighlightStr = "[Value] > 100";
        memo->Font.Color = vexlin::clRed;
        vexlin::MemoryStream stream;
        memo->PrintToStream(stream);
        auto printed = ReadPrepared(stream);
        // The memo's Highlight was not set, so what prints here is its default look: bold, black
        // on white.
        EXPECT_EQ(printed->Font.Style, holds ? fsBold : 0);
        EXPECT_EQ(printed->Font.Color, holds ? vexlin::clBlack : vexlin::clRed);
        EXPECT_EQ(printed->FillColor, holds ? vexlin::clWhite : vexlin::clNone);
        // The memo itself keeps its own look for the next record.
        EXPECT_EQ(memo->Font.Style, 0);
        EXPECT_EQ(memo->Font.Color, vexlin::clRed);
        EXPECT_EQ(memo->FillColor, vexlin::clNone);
    }
    // Without a condition the expander is never asked.
    expander.ConditionCalls = 0;
    // HighlightStr stays empty here. The counter was set back first because the memos above did
    // ask.
    auto plain = MakeMemo(0, 0, 100, 20, {"x"});
    vexlin::MemoryStream stream;
    plain->PrintToStream(stream);
    EXPECT_EQ(expander.ConditionCalls, 0);
}

// Fails on the expression "fail", as an undefined name does; every condition holds.
class TksFailingExpander : public TksTableExpander
{
public:
    std::string BracketValueText(const std::string &expression, TksView &view) override
    {
        if (expression == "fail")
            throw vexlin::Exception("Undefined symbol: fail");
        return TksTableExpander::BracketValueText(expression, view);
    }
};

TEST_F(TksMemoViewTest, FailedPrintPutsTheMemosOwnLookBack)
{
    TksFailingExpander expander;
    // The condition must hold, or the look would not have changed by the time the tag fails and
    // the checks below would prove nothing.
    expander.Condition = true;
    ksTextExpander = &expander;
    auto memo = MakeMemo(10, 20, 100, 20, {"150"});
    memo->StreamMode = 1;
    memo->HighlightStr = "[Value] > 100";
    memo->Font.Color = vexlin::clRed;
    // The tag is expanded as the record is written, after the highlight has been applied.
    memo->Tag = "[fail]";
    vexlin::MemoryStream failed;
    EXPECT_THROW(memo->PrintToStream(failed), vexlin::Exception);
    EXPECT_EQ(memo->Font.Style, 0);
    EXPECT_EQ(memo->Font.Color, vexlin::clRed);
    EXPECT_EQ(memo->FillColor, vexlin::clNone);
    EXPECT_EQ(memo->FPixelLeft, 10);
    EXPECT_EQ(memo->FPixelWidth, 100);

    // The next record prints as a memo that never failed does.
    memo->Tag.clear();
    auto fresh = MakeMemo(10, 20, 100, 20, {"150"});
    fresh->StreamMode = 1;
    fresh->HighlightStr = memo->HighlightStr;
    fresh->Font.Color = vexlin::clRed;
    vexlin::MemoryStream again;
    vexlin::MemoryStream expected;
    memo->PrintToStream(again);
    fresh->PrintToStream(expected);
    // Comparing the bytes covers the whole record, so it would also show a leftover in a field
    // that is not checked by name above.
    EXPECT_EQ(again.data(), expected.data());
}

// A canvas whose text output fails, as a device that has gone may.
class TksFailingTextCanvas : public TksRecordingCanvas
{
public:
    // Both ways of putting out text fail, while fills and lines still work, so that drawing gets
    // part of the way before the error.
    void TextOut(int, int, std::string_view) override { throw vexlin::Exception("device gone"); }

    void TextRect(const TRect &, int, int, std::string_view) override
    {
        throw vexlin::Exception("device gone");
    }
};

// An export whose filter fails on the first output line.
class TksFailingLineTarget : public TksExportTarget
{
public:
    // The start has to go through, so that the error comes in the middle of a view, when the
    // export flag is already set.
    void PassViewStart(TksView &) override { }

    void PassViewText(int, int, const std::string &, TksView &) override
    {
        throw vexlin::Exception("disk full");
    }

    void PassViewEnd(TksView &) override { }
};

// Drawing scales the geometry and exporting sets the export flag for a moment; when the text
// output fails part-way, both go back, so the next draw is that of a memo that never failed.
TEST_F(TksMemoViewTest, AFailedDrawOrExportPutsTheMemoBack)
{
    // Builds the same memo each time, one to fail and one to compare with. The scale and offsets
    // make the geometry in use differ from the stored one, so values that were not put back would
    // show.
    const auto makeScaled = [] {
        auto memo = MakeMemo(10, 20, 100, 40, {"one", "two"});
        memo->StreamMode = 1;
        memo->FillColor = vexlin::clYellow;
        memo->Frames = ksbLeft | ksbTop | ksbRight | ksbBottom;
        memo->FScaleX = 2;
        memo->FScaleY = 2;
        memo->FOffsetX = 5;
        memo->FOffsetY = 7;
        return memo;
    };
    TksFailingLineTarget failingTarget;
    TksExportTarget *savedTarget = ksExportTarget;

    const struct
    {
        const char *name;
        std::function<void(TksMemoView &)> fail;
    } cases[] = {
        {"Draw",
         [](TksMemoView &memo) {
             TksFailingTextCanvas canvas;
             memo.Draw(canvas);
         }},
        {"Export",
         [&](TksMemoView &memo) {
             ksExportTarget = &failingTarget;
             memo.ExportView();
         }},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto memo = makeScaled();
        EXPECT_THROW(c.fail(*memo), vexlin::Exception);
        // The failing target lives on this test's stack, so the global must not go on pointing at
        // it after the export case.
        ksExportTarget = savedTarget;
        EXPECT_FALSE(memo->FExportMode);
        EXPECT_EQ(memo->FPixelLeft, 10);
        EXPECT_EQ(memo->FPixelTop, 20);
        EXPECT_EQ(memo->FPixelWidth, 100);
        EXPECT_EQ(memo->FPixelHeight, 40);
        EXPECT_EQ(memo->FrameWidth, 1.0);

        TksRecordingCanvas after;
        TksRecordingCanvas expected;
        memo->Draw(after);
        makeScaled()->Draw(expected);
        // Fatal because the loop reads both lists by the same index and would run past the end of
        // a shorter one.
        ASSERT_EQ(after.Calls().size(), expected.Calls().size());
        for (size_t i = 0; i < after.Calls().size(); ++i) {
            EXPECT_EQ(after.Calls()[i].op, expected.Calls()[i].op) << i;
            EXPECT_EQ(after.Calls()[i].rect, expected.Calls()[i].rect) << i;
            EXPECT_EQ(after.Calls()[i].text, expected.Calls()[i].text) << i;
        }
    }
}

// A split part that fails as it is written leaves the memo to print normally next time, with its
// text expanded again.
TEST_F(TksMemoViewTest, AFailedSplitPartLeavesTheNextPrintNormal)
{
    TksFailingExpander expander;
    ksTextExpander = &expander;
    auto memo = MakeMemo(10, 20, 100, 20, {"[fail]"});
    memo->StreamMode = 1;
    memo->Memo1 = {"part"};
    memo->FPrintMode = ksPrintSplitPart;
    memo->Tag = "[fail]";
    vexlin::MemoryStream failed;
    EXPECT_THROW(memo->PrintToStream(failed), vexlin::Exception);
    // If the mode stayed at split, the next print would carry on with the old lines in Memo1
    // instead of expanding Memo for its own record.
    EXPECT_EQ(memo->FPrintMode, ksPrintNormal);
}

TEST_F(TksMemoViewTest, HiddenDuplicatePrintsButPaintsNothing)
{
    auto memo = MakeMemo(0, 0, 100, 20, {"same"});
    memo->StreamMode = 1;
    memo->SetFlag(ksFlagHideDuplicates, true);
    memo->FillColor = vexlin::clYellow;
    // Whether a value repeats depends on the print just before, so the three prints must come from
    // one memo and in this order. The second "same" is a repeat; "other" is not.
    const std::vector<std::pair<std::string, bool>> prints = {
        {"same", false}, {"same", true}, {"other", false}};
    for (const auto &[text, repeated] : prints) {
        SCOPED_TRACE(text);
        memo->Memo = {text};
        vexlin::MemoryStream stream;
        memo->PrintToStream(stream);
        // A repeated value still gets its record, marked with a flag that travels in the stream.
        // The hiding happens at drawing time, where the yellow fill is left out along with the
        // text.
        EXPECT_GT(stream.size(), 0);
        auto printed = ReadPrepared(stream);
        EXPECT_EQ(printed->HasFlag(ksFlagRepeatedValue), repeated);
        TksRecordingCanvas canvas;
        printed->Draw(canvas);
        EXPECT_EQ(canvas.Calls().empty(), repeated);
    }
}

TEST_F(TksMemoViewTest, PropertyBitsReadBackAsWritten)
{
    auto memo = MakeMemo(0, 0, 100, 20, {});
    memo->SetAngle(45);
    // 45 reads back as 90, so the exact angle is not kept.
    EXPECT_EQ(memo->Angle(), 90);
    memo->SetAlignment(taCenter);
    memo->SetLayout(tlBottom);
    EXPECT_EQ(memo->Alignment(), taCenter);
    EXPECT_EQ(memo->Layout(), tlBottom);
    EXPECT_TRUE(memo->IsVertical());
    memo->SetJustify(true);
    EXPECT_TRUE(memo->Justify());
    // Justifying takes the place of the alignment: the centring set above is gone and the memo
    // answers left. The layout is not touched by this or by the change of angle, as the check
    // further down shows.
    EXPECT_EQ(memo->Alignment(), taLeftJustify);
    memo->SetJustify(false); // changes nothing
    EXPECT_TRUE(memo->Justify());
    memo->SetAngle(0);
    EXPECT_EQ(memo->Angle(), 0);
    EXPECT_EQ(memo->Layout(), tlBottom);

    // Sets the same properties by name and text. The enumeration and the flag must end up where
    // the typed accessors read them.
    vexlin::setPropertyText(*memo, "Alignment", "taRightJustify");
    vexlin::setPropertyText(*memo, "WordBreak", "True");
    vexlin::setPropertyText(*memo, "LineSpacing", "5");
    EXPECT_EQ(memo->Alignment(), taRightJustify);
    EXPECT_TRUE(memo->HasFlag(ksFlagWordBreak));
    EXPECT_EQ(memo->LineSpacing, 5);
    EXPECT_EQ(vexlin::propertyText(*memo, "Layout"), "tlBottom");
}

TEST_F(TksMemoViewTest, TemplateRecordRoundTrips)
{
    auto memo = MakeMemo(1, 2, 3, 4, {"text"});
    memo->SetName("Memo7");
    memo->Font = {"DejaVu Sans", 12, 0, vexlin::clNavy, std::uint8_t(fsBold | fsItalic), 204, 0};
    memo->SetAlignment(taCenter);
    memo->SetLayout(tlCenter);
    memo->SetAngle(90);
    memo->Highlight = {ksStyleWordUnderline, vexlin::clRed, vexlin::clYellow};
    memo->HighlightStr = "[X] > 1";
    // A negative number, so that a reader that lost the sign would be noticed.
    memo->Cursor = -21;
    memo->OnClick = {"A := 1;"};
    memo->OnMouseEnter = {"B := 2;"};
    memo->DetailReport = "Details";
    memo->ParagraphGap = 9;
    memo->LineSpacing = 6;
    vexlin::MemoryStream stream;
    memo->SaveToStream(stream);

    stream.seek(0);
    // StreamMode keeps its default on both sides, so this is the template form of the record. No
    // type byte is skipped here, unlike in ReadPrepared.
    auto copy = std::make_unique<TksMemoView>(nullptr);
    copy->LoadFromStream(stream);
    // The reader must use up exactly what was written; otherwise whatever follows in a longer
    // stream would be read from the wrong place.
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(copy->Font, memo->Font);
    EXPECT_EQ(copy->FAlignBits, memo->FAlignBits);
    EXPECT_EQ(copy->Highlight, memo->Highlight);
    EXPECT_EQ(copy->HighlightStr, memo->HighlightStr);
    EXPECT_EQ(copy->Cursor, memo->Cursor);
    EXPECT_EQ(copy->OnClick, memo->OnClick);
    EXPECT_EQ(copy->OnMouseEnter, memo->OnMouseEnter);
    // Was left empty on purpose among the filled scripts: an empty list has to come back empty and
    // must not shift the fields behind it.
    EXPECT_EQ(copy->OnMouseLeave, memo->OnMouseLeave);
    EXPECT_EQ(copy->DetailReport, memo->DetailReport);
    EXPECT_EQ(copy->ParagraphGap, memo->ParagraphGap);
    EXPECT_EQ(copy->LineSpacing, memo->LineSpacing);
    EXPECT_EQ(copy->Memo, memo->Memo);
}

TEST_F(TksMemoViewTest, TruncatedRecordFailsCleanly)
{
    auto memo = MakeMemo(1, 2, 3, 4, {"text"});
    vexlin::MemoryStream stream;
    memo->SaveToStream(stream);
    QByteArray bytes = stream.data();
    // Nothing at all, half a record and one byte too few. The last cut shows that even the end of
    // the record is needed and that a short read is reported.
    for (qsizetype cut : {qsizetype(0), bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        vexlin::MemoryStream truncated(bytes.left(cut));
        auto copy = std::make_unique<TksMemoView>(nullptr);
        EXPECT_THROW(copy->LoadFromStream(truncated), vexlin::StreamError);
    }
}

// Records what an export hands over.
class TksRecordingExport : public TksExportTarget
{
public:
    std::vector<std::string> Events;

    void PassViewStart(TksView &view) override { Events.push_back("start " + view.Name()); }

    void PassViewText(int x, int y, const std::string &text, TksView &) override
    {
        Events.push_back(std::to_string(x) + "," + std::to_string(y) + " " + text);
    }

    void PassViewEnd(TksView &view) override { Events.push_back("end " + view.Name()); }
};

TEST_F(TksMemoViewTest, ExportHandsOverEveryLineInsteadOfDrawing)
{
    TksRecordingExport target;
    ksExportTarget = &target;
    // Both source lines are paragraphs of their own, so both get the indent: x = 10 + 5 = 15,
    // without the inner gap that drawing would add. The first y is 20 + 1 = 21 and the next is one
    // line step lower, 36. The yellow fill causes no event.
    auto memo = MakeMemo(10, 20, 300, 100, {"First line", "Second line"});
    memo->SetName("Memo1");
    memo->ParagraphGap = 5;
    memo->FillColor = vexlin::clYellow;
    memo->ExportView();
    ksExportTarget = nullptr;
    // Lines start at the view's left edge plus the indent of a paragraph's first line.
    EXPECT_EQ(target.Events,
              (std::vector<std::string> {"start Memo1", "15,21 First line", "15,36 Second line",
                                         "end Memo1"}));
    EXPECT_FALSE(memo->FExportMode);
}

TEST_F(TksMemoViewTest, AutoSizeFitsTheWidthToTheText)
{
    auto memo = MakeMemo(10, 20, 500, 40, {"Word"});
    memo->SetFlag(ksFlagAutoSize, true);
    memo->MeasureHeight();
    TksRecordingCanvas canvas;
    // The canvas needs the memo's font at its pixel height, or the width it reports could not be
    // compared with the fitted one.
    canvas.Font = memo->Font;
    canvas.Font.Height = -13;
    const int textWidth = canvas.TextWidth("Word");
    // The fitted width holds the text and the gap of 2 on both sides. The upper bound leaves a few
    // pixels open and still shows that the 500 were given up.
    EXPECT_GE(memo->FPixelWidth, textWidth + 4);
    EXPECT_LT(memo->FPixelWidth, textWidth + 12);

    // Drawn right-aligned, the right edge stays where it was.
    auto right = MakeMemo(10, 20, 500, 40, {"Word"});
    right->SetFlag(ksFlagAutoSize, true);
    right->SetAlignment(taRightJustify);
    right->Draw(canvas);
    // The old right edge was 10 + 500 = 510, so the left edge moves right by as much as the width
    // shrinks. Unlike scaled geometry, the fitted geometry stays in the memo after drawing.
    EXPECT_EQ(right->FPixelLeft + right->FPixelWidth, 510);
    EXPECT_LT(right->FPixelWidth, 500);
}

TEST_F(TksMemoViewTest, AutoSizeOfAFarRightMemoSaturatesItsEdges)
{
    constexpr int kMaxInt = std::numeric_limits<std::int32_t>::max();
    // The first width leaves just the right edge to overflow, at the maximum - 10 + 500. The
    // second is itself far beyond 32 bits and has to be limited as well when it becomes a pixel
    // count.
    for (const double frameWidth : {1.0, 1e12}) {
        SCOPED_TRACE(frameWidth);
        auto memo = MakeMemo(kMaxInt - 10, 20, 500, 40, {"Word"});
        memo->FrameWidth = frameWidth;
        memo->SetFlag(ksFlagAutoSize, true);
        memo->SetAlignment(taRightJustify);
        TksRecordingCanvas canvas;
        memo->Draw(canvas);
        EXPECT_GT(memo->FPixelLeft, 0);
        EXPECT_GT(memo->FPixelWidth, 0);
    }
}

TEST_F(TksMemoViewTest, PreviewEventsRunTheirScriptsAsTheCurrentView)
{
    TksReport report;
    ksCurrentReport = &report;
    auto memo = MakeMemo(0, 0, 100, 20, {"x"});
    std::vector<std::string> ran;
    // Stands in for the interpreter and notes what would run. While a script runs, the memo has to
    // be the current view; afterwards the earlier value, null here, must be back.
    memo->FScriptRunner = [&](TksObject &object, TksScriptStrings &script) {
        EXPECT_EQ(ksCurrentView, &object);
        ran.push_back(vexlin::joinLines(script));
    };
    memo->OnClick = {"A := 1;"};
    memo->OnMouseEnter = {"  ", ""}; // blank: not run
    memo->OnMouseLeave = {"B := 2;"};
    ksCurrentView = nullptr;
    memo->Click();
    memo->MouseEnter();
    memo->MouseLeave();
    EXPECT_EQ(ran, (std::vector<std::string> {"A := 1;", "B := 2;"}));
    EXPECT_EQ(ksCurrentView, nullptr);

    // Without a current report nothing runs.
    ksCurrentReport = nullptr;
    memo->Click();
    // Still the two scripts from before: the click without a report added none.
    EXPECT_EQ(ran.size(), 2u);
}

// Without a runner of its own the memo's event scripts are compiled and run by the report
// interpreter; one that does not compile is not run and raises nothing.
TEST_F(TksMemoViewTest, PreviewEventsRunThroughTheReportInterpreter)
{
    // Fatal, because the variables are read through a pointer below and the test makes no sense
    // without an interpreter.
    ASSERT_NE(ksScriptInterpreter, nullptr);
    ASSERT_NE(ksScriptVariables, nullptr);
    TksReport report;
    ksCurrentReport = &report;
    auto memo = MakeMemo(0, 0, 100, 20, {"x"});
    memo->OnClick = {"begin", "MemoClicked := 7;", "end"};
    memo->OnMouseEnter = {"begin", "MemoEntered := 1;", "end"};
    // The open bracket keeps this script from compiling. It is not run even in part, so its
    // variable is still empty at the end.
    memo->OnMouseLeave = {"begin", "MemoLeft := (;", "end"};
    memo->Click();
    memo->MouseEnter();
    EXPECT_NO_THROW(memo->MouseLeave());
    EXPECT_EQ(ksScriptVariables->Value("MemoClicked").ToInt64(), 7);
    EXPECT_EQ(ksScriptVariables->Value("MemoEntered").ToInt64(), 1);
    EXPECT_TRUE(ksScriptVariables->Value("MemoLeft").IsEmpty());
}

TEST_F(TksMemoViewTest, ZoomScalesLinesButWrapsAtTemplateSize)
{
    const TksMemoStrings text = {"mmm mmm mmm mmm"};
    // Two words fit on a line at template size, so the four words make two lines at either scale.
    const int width = 2 * kInnerGapX + WidthOf("mmm mmm m");
    std::vector<std::vector<std::string>> texts;
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        auto memo = MakeMemo(10, 20, width, 200, text);
        memo->FScaleX = scale;
        memo->FScaleY = scale;
        TksRecordingCanvas canvas;
        memo->Draw(canvas);
        const auto calls = canvas.CallsOf(TksRecordingCanvas::Op::TextRect);
        ASSERT_EQ(calls.size(), 2u);
        // The line step is round(2 + 13.33) = 15 pixels times the scale; the font loses the
        // scaled line spacing: 30 - 4 = 26 pixels at twice the size.
        EXPECT_EQ(calls[1].y - calls[0].y, int(15 * scale));
        EXPECT_EQ(calls[0].font.Height, scale == 1.0 ? -13 : -26);
        // Only the top edge is scaled: at twice the size the text starts at 40 + 1 = 41, with the
        // gap as before.
        EXPECT_EQ(calls[0].y, int(20 * scale) + kInnerGapY);
        // The geometry is back as it was after drawing.
        EXPECT_EQ(memo->FPixelLeft, 10);
        EXPECT_EQ(memo->FPixelWidth, width);
        texts.push_back(TextsDrawn(canvas));
    }
    // If wrapping went by the zoomed font, lines could break elsewhere and the preview would show
    // other lines than the print.
    EXPECT_EQ(texts[0], texts[1]);
}

TEST_F(TksMemoViewTest, AssignCopiesTheMemoFields)
{
    auto source = MakeMemo(1, 2, 3, 4, {"text"});
    source->SetName("Source");
    source->Font.Size = 14;
    source->SetAlignment(taCenter);
    source->Highlight.FillColor = vexlin::clAqua;
    source->HighlightStr = "[A] = 1";
    source->LineSpacing = 7;
    source->OnClick = {"X;"};
    source->DetailReport = "Detail";
    source->Cursor = 3;
    source->ParagraphGap = 4;
    // Starts from a blank memo, so each value found on it below must have come from Assign, the
    // name included.
    auto copy = std::make_unique<TksMemoView>(nullptr);
    copy->Assign(*source);
    EXPECT_EQ(copy->Name(), "Source");
    EXPECT_EQ(copy->Memo, source->Memo);
    EXPECT_EQ(copy->Font, source->Font);
    EXPECT_EQ(copy->FAlignBits, source->FAlignBits);
    EXPECT_EQ(copy->Highlight, source->Highlight);
    EXPECT_EQ(copy->HighlightStr, source->HighlightStr);
    EXPECT_EQ(copy->LineSpacing, 7);
    EXPECT_EQ(copy->OnClick, source->OnClick);
    EXPECT_EQ(copy->DetailReport, "Detail");
    EXPECT_EQ(copy->Cursor, 3);
    EXPECT_EQ(copy->ParagraphGap, 4);
}

TEST_F(TksMemoViewTest, MeasuringAndPrintingGiveTheCanvasBack)
{
    TksRecordingCanvas pageCanvas;
    auto memo = MakeMemo(0, 0, 100, 20, {"x"});
    memo->StreamMode = 1;
    // Measuring, printing and exporting may each swap this pointer for a while, so it is checked
    // after every one of them.
    memo->FCanvas = &pageCanvas;
    memo->MeasureHeight();
    EXPECT_EQ(memo->FCanvas, &pageCanvas);
    vexlin::MemoryStream stream;
    memo->PrintToStream(stream);
    EXPECT_EQ(memo->FCanvas, &pageCanvas);
    memo->ExportView();
    EXPECT_EQ(memo->FCanvas, &pageCanvas);
    // Nothing was drawn on it: measuring and printing use a canvas of their own.
    EXPECT_TRUE(pageCanvas.Calls().empty());
}

// Only top, centre and bottom exist; a record holding another layout is damaged, and taking it
// would give a memo whose template could not be read back.
TEST_F(TksMemoViewTest, RecordWithAnUnknownLayoutIsAnError)
{
    auto memo = MakeMemo(5, 5, 120, 60, {"text"});
    memo->StreamMode = 1;
    // The cast makes a value outside the three layouts. Writing takes it without complaint; it is
    // the reading side that must refuse it.
    memo->SetLayout(TTextLayout(3));
    vexlin::MemoryStream stream;
    memo->PrintToStream(stream);
    vexlin::MemoryStream input(stream.data().mid(1)); // without the type byte
    TksMemoView copy(nullptr);
    copy.StreamMode = 1;
    // Checks the type of the error and its text together, so a record that failed for some other
    // reason would not pass.
    EXPECT_THAT([&] { copy.LoadFromStream(input); },
                ::testing::ThrowsMessage<vexlin::StreamError>(
                    ::testing::HasSubstr("List index out of bounds (3)")));
}

TEST_F(TksMemoViewTest, DamagedPreparedRecordsLoadOrFailCleanly)
{
    auto memo = MakeMemo(5, 5, 120, 60, {"mmm mmm mmm mmm"});
    memo->StreamMode = 1;
    memo->OnClick = {"X := 1;"};
    // Measured, wrapped lines go into the record with their encoded widths and marks, so damage
    // can hit those as well as the plain fields.
    memo->MeasureHeight();
    memo->ApplyWrappedLines();
    memo->FPrintMode = ksPrintMeasured;
    vexlin::MemoryStream stream;
    memo->PrintToStream(stream);
    const QByteArray good = stream.data().mid(1); // without the type byte
    for (qsizetype i = 0; i < good.size(); ++i) {
        // All bits clear, the largest positive signed byte and all bits set, tried on one byte at
        // a time. Together they push lengths, counts and indexes to zero, to large values and to
        // negative ones.
        for (char value : {char(0x00), char(0x7F), char(0xFF)}) {
            SCOPED_TRACE(testing::Message() << "byte " << i << " = " << int(value));
            QByteArray damaged = good;
            damaged[i] = value;
            vexlin::MemoryStream input(damaged);
            auto copy = std::make_unique<TksMemoView>(nullptr);
            copy->StreamMode = 1;
            // Only the platform's own exception counts as an orderly failure. An exception of
            // another kind leaves the loop and fails the test.
            try {
                copy->LoadFromStream(input);
            } catch (const vexlin::Exception &) {
                continue;
            }
            TksRecordingCanvas canvas;
            // A damaged record may load, but then the memo has to be drawable too: lines with
            // spoilt widths or marks must not make drawing throw.
            copy->Draw(canvas);
            EXPECT_LE(copy->Font.Size, 1638);
        }
    }
}

} // namespace
