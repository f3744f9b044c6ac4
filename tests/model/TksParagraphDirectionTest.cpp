#include "model/views/TksParagraphDirection.h"

#include "model/TksGlobals.h"
#include "model/views/TksMemoView.h"
#include "platform/PublishedProperties.h"
#include "platform/TksRecordingCanvas.h"
#include "tests/RunStateCheck.h"

#include <QFontInfo>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct StrongCase
{
    const char *name;
    const char *text;
    std::optional<bool> rightToLeft;
};

TEST(TksParagraphDirectionTest, FirstStrongCharacterDecides)
{
    const StrongCase cases[] = {
        {"Arabic", "مرحبا Hello", true},
        {"Hebrew", "שלום world", true},
        {"Latin", "Hello مرحبا", false},
        // Digits and punctuation are not strong: the first letter after them decides.
        {"DigitsThenArabic", "2024 - مرحبا", true},
        {"DigitsOnly", "12.50 %", std::nullopt},
        {"Empty", "", std::nullopt},
    };
    for (const StrongCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstStrongIsRightToLeft(c.text), c.rightToLeft);
    }
}

struct OrderCase
{
    const char *name;
    std::vector<std::u32string> words;
    std::vector<std::size_t> order;
};

TEST(TksParagraphDirectionTest, RightToLeftWordOrderKeepsLatinGroupsInTheirOrder)
{
    const OrderCase cases[] = {
        {"AllArabic", {U"واحد", U"اثنان", U"ثلاثة"}, {2, 1, 0}},
        // "Green Tea" reads left to right inside the right-to-left line.
        {"LatinPhrase", {U"شاي", U"Green", U"Tea", U"أخضر"}, {3, 1, 2, 0}},
        // A number right after a Latin word belongs to its group; alone it stands as a word.
        {"LatinWithNumber", {U"جهاز", U"iPhone", U"15", U"جديد"}, {3, 1, 2, 0}},
        {"NumberBetweenArabic", {U"السعر", U"12.50", U"دينار"}, {2, 1, 0}},
        {"LatinFirst", {U"Vexlin", U"Report", U"تقرير"}, {2, 0, 1}},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::u32string_view> views(c.words.begin(), c.words.end());
        EXPECT_EQ(RightToLeftWordOrder(views), c.order);
    }
}

TEST(TksParagraphDirectionTest, DirectionLivesInTheFlagsAndItsProperty)
{
    TksMemoView memo(nullptr);
    const std::uint16_t before = memo.Flags;
    EXPECT_EQ(memo.ParagraphDirection(), pdLeftToRight);
    vexlin::setPropertyText(memo, "ParagraphDirection", "pdRightToLeft");
    EXPECT_EQ(memo.Flags, before | ksFlagRightToLeft);
    vexlin::setPropertyText(memo, "ParagraphDirection", "pdAuto");
    EXPECT_EQ(memo.Flags, before | ksFlagAutoDirection);
    EXPECT_EQ(vexlin::propertyText(memo, "ParagraphDirection"), "pdAuto");
    memo.SetParagraphDirection(pdLeftToRight);
    EXPECT_EQ(memo.Flags, before);
}

// Memos drawn on the recording canvas in DejaVu Sans, which has Arabic letters.
class RightToLeftMemoTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        TksFont font;
        font.Name = kFont;
        ASSERT_EQ(QFontInfo(font.ToQFont()).family(), QString::fromLatin1(kFont))
            << "the pinned test font is not installed";
        ksDocumentMode = 1;
    }

    void TearDown() override { ksDocumentMode = FSavedMode; }

    static std::unique_ptr<TksMemoView> Memo(const std::string &text,
                                             TksParagraphDirection direction, int width)
    {
        auto owned = std::make_unique<TksMemoView>(nullptr);
        TksMemoView &memo = *owned;
        memo.Font.Name = kFont;
        memo.Font.Size = 10;
        memo.FPixelLeft = 100;
        memo.FPixelTop = 50;
        memo.FPixelWidth = width;
        memo.FPixelHeight = 200;
        memo.Memo = {text};
        memo.SetParagraphDirection(direction);
        return owned;
    }

    struct Line
    {
        std::string text;
        int x;
        int y;
        TksTextDirection direction;
        friend bool operator==(const Line &, const Line &) = default;
    };

    static std::vector<Line> Drawn(TksMemoView &memo, TksRecordingCanvas &canvas)
    {
        memo.Draw(canvas);
        std::vector<Line> lines;
        for (const auto &call : canvas.CallsOf(TksRecordingCanvas::Op::TextRect))
            lines.push_back({call.text, call.x, call.y, call.direction});
        return lines;
    }

    static constexpr char kFont[] = "DejaVu Sans";

    // The memo's inner right edge: left 100 + width - 1 - the inner gap of 2.
    static int Right(int width) { return 100 + width - 1 - 2; }

private:
    int FSavedMode = ksDocumentMode;
};

TEST_F(RightToLeftMemoTest, MixedParagraphWrapsInReadingOrderAndLinesStartAtTheRight)
{
    auto memo = Memo("السعر 12.50 دينار Vexlin Report شكرا", pdRightToLeft, 110);
    TksRecordingCanvas canvas;
    const std::vector<Line> lines = Drawn(*memo, canvas);
    // Each line holds the words in the order they are read; every line ends at the right edge.
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> texts {lines[0].text, lines[1].text, lines[2].text};
    EXPECT_EQ(texts, (std::vector<std::string> {"السعر 12.50", "دينار Vexlin", "Report شكرا"}));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].x, Right(110) - canvas.TextWidth(lines[i].text));
        // Line step 15: LineSpacing 2 and 13 pixels for 10 points, from top 50 + inner gap 1.
        EXPECT_EQ(lines[i].y, 51 + 15 * int(i));
        EXPECT_EQ(lines[i].direction, TksTextDirection::RightToLeft);
    }
}

struct AutoCase
{
    const char *name;
    const char *text;
    TAlignment alignment;
    bool rightToLeft;
    bool atRight; // the line ends at the right edge; else it starts at the left one
};

TEST_F(RightToLeftMemoTest, AutomaticDirectionFollowsEachParagraphAndMirrorsAlignment)
{
    const AutoCase cases[] = {
        {"ArabicNaturalIsRight", "مرحبا بكم", taLeftJustify, true, true},
        {"LatinStaysLeft", "Welcome مرحبا", taLeftJustify, false, false},
        {"DigitsThenArabic", "2024 مرحبا", taLeftJustify, true, true},
        // Right alignment is the paragraph's end: the left edge for right-to-left text.
        {"ArabicRightAlignedEndsLeft", "مرحبا بكم", taRightJustify, true, false},
    };
    for (const AutoCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto memo = Memo(c.text, pdAuto, 300);
        memo->SetAlignment(c.alignment);
        TksRecordingCanvas canvas;
        const std::vector<Line> lines = Drawn(*memo, canvas);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].direction,
                  c.rightToLeft ? TksTextDirection::RightToLeft : TksTextDirection::LeftToRight);
        EXPECT_EQ(lines[0].x, c.atRight ? Right(300) - canvas.TextWidth(lines[0].text) : 102);
    }
}

TEST_F(RightToLeftMemoTest, AutomaticDirectionDecidesEachParagraphApart)
{
    auto memo = Memo("", pdAuto, 300);
    memo->Memo = {"Total", "المجموع"};
    TksRecordingCanvas canvas;
    const std::vector<Line> lines = Drawn(*memo, canvas);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].direction, TksTextDirection::LeftToRight);
    EXPECT_EQ(lines[0].x, 102);
    EXPECT_EQ(lines[1].direction, TksTextDirection::RightToLeft);
    EXPECT_EQ(lines[1].x, Right(300) - canvas.TextWidth(lines[1].text));
}

TEST_F(RightToLeftMemoTest, JustifiedLinesJustifyFromTheRightAndTheLastLineStandsRight)
{
    auto memo = Memo("واحد اثنان ثلاثة أربعة خمسة ستة سبعة", pdRightToLeft, 150);
    memo->SetJustify(true);
    TksRecordingCanvas canvas;
    const std::vector<Line> lines = Drawn(*memo, canvas);
    ASSERT_GE(lines.size(), 3u);
    // The first line's words, each drawn on its own: the first word read stands at the right
    // edge, the line's last word at the left edge, the gaps between them widened alike.
    std::vector<Line> firstLine;
    for (const Line &line : lines)
        if (line.y == lines[0].y)
            firstLine.push_back(line);
    ASSERT_GE(firstLine.size(), 3u);
    std::sort(firstLine.begin(), firstLine.end(),
              [](const Line &a, const Line &b) { return a.x > b.x; });
    EXPECT_EQ(firstLine.front().text, "واحد");
    EXPECT_EQ(firstLine.front().x + canvas.TextWidth("واحد"), Right(150));
    EXPECT_EQ(firstLine.back().x, 102);
    EXPECT_EQ(firstLine[1].text, "اثنان");
    // The paragraph's last line is not justified: whole, at the right edge.
    const Line &last = lines.back();
    EXPECT_EQ(last.x, Right(150) - canvas.TextWidth(last.text));
}

TEST_F(RightToLeftMemoTest, LeftToRightMemosDrawAsBefore)
{
    auto memo = Memo("Hello world", pdLeftToRight, 300);
    TksRecordingCanvas canvas;
    const std::vector<Line> lines = Drawn(*memo, canvas);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (Line {"Hello world", 102, 51, TksTextDirection::LeftToRight}));
    // Nothing after the memo inherits its direction.
    EXPECT_EQ(canvas.TextDirection, TksTextDirection::Auto);
}

} // namespace
