/*
 * Exercises a text export filter that turns report views into records grouped by output line. A
 * view passed to CollectView may start a new line, is checked against the filter's band kinds and
 * AcceptsView, and becomes a record that goes into the X-ordered chain of the current line. The
 * tests enter this path at several points: ViewText and MakeTextRecord for a single view,
 * InsertTextRecord for ordering, and CollectView for the whole sequence. They share no filter:
 * each test body builds its own, because FCurrentLine and FLineRecords carry over from one call to
 * the next.
 */
#include "output/TksExportFilter.h"

#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksWrappedLine.h"
#include "platform/Exception.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vexlin::test::PrintTo;

using testing::ElementsAre;
using testing::ElementsAreArray;

// The texts of line `index`, in chain order.
std::vector<std::string> LineTexts(const TksExportFilter &filter, size_t index)
{
    std::vector<std::string> texts;
    // A line past the end of the list gives the same empty result as a line with no records. Tests
    // that care about the difference look at FLineRecords directly.
    if (index >= filter.FLineRecords.size())
        return texts;
    for (const TksExportTextRecord *record = filter.FLineRecords[index].get(); record;
         record = record->NextInLine.get())
        texts.push_back(record->Text);
    return texts;
}

// Sets only position and text, the two things the ordering tests compare. The caller hands the
// record over to InsertTextRecord or straight to a slot of FLineRecords.
std::unique_ptr<TksExportTextRecord> Record(int x, const std::string &text)
{
    auto record = std::make_unique<TksExportTextRecord>();
    record->X = x;
    record->Text = text;
    return record;
}

// A memo printed by a band of the given kind, first in its band or not.
std::unique_ptr<TksMemoView> PrintedMemo(const std::string &text, int x, TksBandType kind,
                                         bool firstInBand)
{
    auto memo = std::make_unique<TksMemoView>(nullptr);
    memo->Memo = {text};
    memo->FPixelLeft = x;
    // The memo has no real band behind it, so the kind that CollectView filters on is written
    // straight into the view.
    memo->FParentBandKind = kind;
    if (firstInBand)
        memo->Flags |= ksFlagFirstInBand;
    return memo;
}

// Refuses the views whose text is "refused".
class PickyFilter : public TksExportFilter
{
public:
    PickyFilter()
        : TksExportFilter(nullptr)
    {
    }

    bool AcceptsView(TksView &view) override
    {
        // The empty check must come first, since front() on an empty vector is undefined. Only the
        // first memo line is compared, and a view without text is accepted.
        return view.Memo.empty() || view.Memo.front() != "refused";
    }
};

TEST(TksExportFilterTest, StartsWithEveryBandKindOnLineZeroWithoutProgress)
{
    TksExportFilter filter(nullptr);
    EXPECT_EQ(filter.FCurrentLine, 0);
    EXPECT_FALSE(filter.FWantsProgress);
    EXPECT_EQ(filter.FBandKinds, TksBandKinds::All());
    EXPECT_TRUE(filter.FLineRecords.empty());
    // The valid kinds run from 0 to ksBandKindCount - 1. The two checks after the loop take the
    // values just outside that range, which even the full set must not contain.
    for (int kind = 0; kind < ksBandKindCount; ++kind)
        EXPECT_TRUE(filter.FBandKinds.Contains(kind)) << kind;
    EXPECT_FALSE(filter.FBandKinds.Contains(ksBandKindCount));
    EXPECT_FALSE(filter.FBandKinds.Contains(-1));
}

TEST(TksExportFilterTest, RunSetupCallsTheHandlerWithItselfAndAnswersTrue)
{
    TksExportFilter filter(nullptr);
    // No handler is assigned yet, so this call shows that an empty FSetupHandler is skipped and
    // still counts as success.
    EXPECT_TRUE(filter.RunSetup());
    TksExportFilter *sender = nullptr;
    filter.FSetupHandler = [&](TksExportFilter *s) { sender = s; };
    EXPECT_TRUE(filter.RunSetup());
    EXPECT_EQ(sender, &filter);
}

struct ViewTextCase
{
    // Becomes the last part of the generated test name, so it must be unique in its table and hold
    // only letters, digits and underscores.
    const char *name;
    std::vector<std::string> memo;
    std::string expected;
};

// The separator stands between lines and never after the last one: three lines give two breaks. A
// memo with no lines and a memo with one empty line therefore both give an empty text.
const ViewTextCase kViewTextCases[] = {
    {"ThreeLines", {"a", "b", "c"}, "a\r\nb\r\nc"},
    {"Empty", {}, ""},
    {"OneEmptyLine", {""}, ""},
    {"EmptyLineBetween", {"a", "", "c"}, "a\r\n\r\nc"},
    // A split memo is stored wrapped: marks and width characters are no part of its text, and
    // the line holding only the mark closes the part.
    {"StoredWrapped",
     {EncodeWrappedLine("first", false, 300), EncodeWrappedLine("second", true, 0x1234),
      std::string(1, char(ksParagraphMark))},
     "first\r\nsecond"},
};

class TksExportFilterViewTextTest : public TksRunStateFixtureWithParam<ViewTextCase>
{
};

TEST_P(TksExportFilterViewTextTest, JoinsTheLinesWithCarriageReturnLineFeed)
{
    TksMemoView memo(nullptr);
    memo.Memo = GetParam().memo;
    TksExportFilter filter(nullptr);
    EXPECT_EQ(filter.ViewText(memo), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Memos, TksExportFilterViewTextTest, testing::ValuesIn(kViewTextCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct InsertCase
{
    const char *name;
    // For {10, 30, 20} the records are "0" at 10, "1" at 30 and "2" at 20, so the expected chain
    // by X is "0", "2", "1".
    std::vector<int> xs; // inserted in this order, texts "0", "1", ... by arrival
    std::vector<std::string> chain;
};

const InsertCase kInsertCases[] = {
    // Equal X keeps arrival order: a new record goes after every record with its X.
    {"SameXAfterSmaller", {50, 10, 50}, {"1", "0", "2"}},
    {"Ascending", {10, 20, 30}, {"0", "1", "2"}},
    {"Descending", {30, 20, 10}, {"2", "1", "0"}},
    {"IntoTheMiddle", {10, 30, 20}, {"0", "2", "1"}},
    {"AllTheSame", {5, 5, 5}, {"0", "1", "2"}},
    {"NewFirstBeforeEqualRun", {20, 20, 10, 20}, {"2", "0", "1", "3"}},
    // Overlapping texts are ordered by their left edges alone.
    {"BehindTheLastAfterAMiddleInsert", {10, 40, 20, 30, 40}, {"0", "2", "3", "1", "4"}},
    // Equal X inside the line, away from its last record: the second 20 goes after the first.
    {"SameXInTheMiddle", {10, 30, 20, 20}, {"0", "2", "3", "1"}},
};

class TksExportFilterInsertTest : public TksRunStateFixtureWithParam<InsertCase>
{
};

TEST_P(TksExportFilterInsertTest, KeepsTheLineInXOrder)
{
    TksExportFilter filter(nullptr);
    for (size_t i = 0; i < GetParam().xs.size(); ++i)
        filter.InsertTextRecord(0, Record(GetParam().xs[i], std::to_string(i)));
    EXPECT_THAT(LineTexts(filter, 0), ElementsAreArray(GetParam().chain));
}

INSTANTIATE_TEST_SUITE_P(Orders, TksExportFilterInsertTest, testing::ValuesIn(kInsertCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksExportFilterTest, InsertingBeyondTheListAddsEmptyLines)
{
    TksExportFilter filter(nullptr);
    filter.InsertTextRecord(3, Record(0, "late"));
    ASSERT_EQ(filter.FLineRecords.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(filter.FLineRecords[i], nullptr) << i;
    EXPECT_THAT(LineTexts(filter, 3), ElementsAre("late"));
    filter.InsertTextRecord(1, Record(0, "early"));
    EXPECT_THAT(LineTexts(filter, 1), ElementsAre("early"));
    EXPECT_EQ(filter.FLineRecords.size(), 4u);
}

// The line list is the filter's too: it may provide the empty lines it expects before any view
// arrives, and write a line out and replace it on its own. Records still go where they belong.
TEST(TksExportFilterTest, LinesTheFilterProvidesOrReplacesItselfTakeRecords)
{
    TksExportFilter filter(nullptr);
    // Five null slots exist before any record does, so an insert has to cope with a line that is
    // present but has no head.
    filter.FLineRecords.resize(5);
    filter.InsertTextRecord(3, Record(20, "b"));
    filter.InsertTextRecord(3, Record(10, "a"));
    filter.InsertTextRecord(3, Record(30, "c"));
    EXPECT_THAT(LineTexts(filter, 3), ElementsAre("a", "b", "c"));
    EXPECT_EQ(filter.FLineRecords.size(), 5u);

    // Assigning a new head releases the old chain a, b, c. Anything remembered about that line's
    // former last record is stale from here on, and the inserts that follow must work from "x" at
    // 35: "y" goes behind it, "w" before it and "z" to the end.
    filter.FLineRecords[3] = Record(35, "x");
    filter.InsertTextRecord(3, Record(40, "y"));
    filter.InsertTextRecord(3, Record(5, "w"));
    filter.InsertTextRecord(3, Record(50, "z"));
    EXPECT_THAT(LineTexts(filter, 3), ElementsAre("w", "x", "y", "z"));
}

TEST(TksExportFilterTest, ANegativeLineIsAListIndexError)
{
    TksExportFilter filter(nullptr);
    // The whole message is compared, including the rejected index in parentheses.
    EXPECT_THAT(
        [&] { filter.InsertTextRecord(-1, Record(0, "x")); },
        testing::ThrowsMessage<vexlin::Exception>(testing::StrEq("List index out of bounds (-1)")));
}

// Each record owns the next through NextInLine, so plain destruction of the head would nest one
// destructor call per record. With this many records that could exhaust the stack, so the chain
// has to be taken apart in a loop.
TEST(TksExportFilterTest, ALongLineIsLinkedAndFreedWithoutRecursion)
{
    // A hundred thousand texts in one line, as a file without band marks would give.
    constexpr int kRecords = 100000;
    TksExportFilter filter(nullptr);
    // Every seventh record gets X 0 and must go behind the earlier zeros near the front, while the
    // others ascend and go to the end. Records 0, 7 and 14 thus lead the chain, followed by 1, 2,
    // 3 and so on.
    for (int i = 0; i < kRecords; ++i)
        filter.InsertTextRecord(0, Record(i % 7 == 0 ? 0 : i, std::string()));
    int count = 0;
    // Starts below the smallest X used, so the first record always passes. Equal neighbours pass
    // too, which the run of zeros needs.
    int lastX = -1;
    bool ordered = true;
    for (const TksExportTextRecord *r = filter.FLineRecords[0].get(); r; r = r->NextInLine.get()) {
        ordered = ordered && r->X >= lastX;
        lastX = r->X;
        ++count;
    }
    EXPECT_EQ(count, kRecords);
    EXPECT_TRUE(ordered);
    filter.ClearLineRecords();
    EXPECT_TRUE(filter.FLineRecords.empty());
}

TEST(TksExportFilterTest, EachBandStartsALineAndClearingStartsOverAtZero)
{
    TksExportFilter filter(nullptr);
    auto a = PrintedMemo("a", 10, btMasterData, true);
    auto b = PrintedMemo("b", 5, btMasterData, false);
    auto c = PrintedMemo("c", 0, btMasterData, true);
    filter.CollectView(0, 0, a.get());
    filter.CollectView(0, 0, b.get());
    filter.CollectView(0, 0, c.get());
    // A new filter stands on line 0, so the first band fills line 1.
    EXPECT_THAT(LineTexts(filter, 0), ElementsAre());
    EXPECT_THAT(LineTexts(filter, 1), ElementsAre("b", "a"));
    EXPECT_THAT(LineTexts(filter, 2), ElementsAre("c"));
    EXPECT_EQ(filter.FCurrentLine, 2);

    filter.ClearLineRecords();
    // Clearing leaves the counter one before the first line, unlike a new filter, which stands on
    // 0. The next view that is first in its band moves it to 0.
    EXPECT_EQ(filter.FCurrentLine, -1);
    filter.CollectView(0, 0, a.get());
    EXPECT_THAT(LineTexts(filter, 0), ElementsAre("a"));
}

// The band kind is checked before the line advances. Otherwise an excluded band would leave an
// empty line in the output.
TEST(TksExportFilterTest, ViewsOfOtherBandKindsAreNotCollectedAndStartNoLine)
{
    TksExportFilter filter(nullptr);
    filter.FBandKinds.Exclude(btPageHeader);
    auto header = PrintedMemo("header", 0, btPageHeader, true);
    EXPECT_EQ(filter.CollectView(0, 0, header.get()), nullptr);
    EXPECT_EQ(filter.FCurrentLine, 0);
    EXPECT_TRUE(filter.FLineRecords.empty());
    // A kind no band has, as a damaged file may hold, is in no set.
    auto odd = PrintedMemo("odd", 0, TksBandType(99), true);
    EXPECT_EQ(filter.CollectView(0, 0, odd.get()), nullptr);
    EXPECT_EQ(filter.CollectView(0, 0, nullptr), nullptr);
    EXPECT_EQ(filter.FCurrentLine, 0);
}

// The line advances before AcceptsView is asked. If a refused view skipped that step, the rest of
// its band, which lacks the first-in-band flag, would end up on the previous line.
TEST(TksExportFilterTest, ARefusedFirstViewStillStartsItsLine)
{
    PickyFilter filter;
    auto refused = PrintedMemo("refused", 0, btMasterData, true);
    auto kept = PrintedMemo("kept", 20, btMasterData, false);
    EXPECT_EQ(filter.CollectView(0, 0, refused.get()), nullptr);
    EXPECT_EQ(filter.FCurrentLine, 1);
    TksExportTextRecord *record = filter.CollectView(0, 0, kept.get());
    ASSERT_NE(record, nullptr);
    // CollectView returns a plain pointer to a record that the line list owns, so it is valid only
    // while that line keeps the record.
    EXPECT_EQ(record, filter.FLineRecords[1].get());
    EXPECT_EQ(record->Text, "kept");
}

TEST(TksExportFilterTest, ARecordCarriesTheMemosLookAndCutsLongFontNames)
{
    TksMemoView memo(nullptr);
    memo.FPixelLeft = 12;
    memo.FPixelWidth = 101;
    // 42 characters, some of them two bytes long: the cut counts characters.
    memo.Font.Name = "Schrift-\xC3\xA4\xC3\xB6\xC3\xBC-abcdefghijklmnopqrstuvwxyz0123";
    memo.Font.Size = 14;
    memo.Font.Style = fsBold | fsItalic | fsStrikeOut;
    memo.Font.Color = vexlin::clRed;
    memo.Font.Charset = 204;
    memo.FillColor = vexlin::clYellow;
    memo.Frames = ksbLeft | ksbBottom;
    memo.FrameColor = vexlin::clBlue;
    memo.FrameStyle = kssDot;
    memo.FrameWidth = 2.5;
    TksExportFilter filter(nullptr);
    const auto record = filter.MakeTextRecord(memo, "text");
    EXPECT_EQ(record->X, 12);
    EXPECT_EQ(record->W, 101);
    EXPECT_EQ(record->Text, "text");
    // The first 12 characters are "Schrift-", three umlauts and a dash, which leaves room for 20
    // letters, a to t. Counting bytes would stop three letters earlier. The dash after the last
    // escape also matters to the compiler: a hex escape takes in every hex digit that follows, and
    // "abc" would be read as part of it.
    EXPECT_EQ(record->FontName, "Schrift-\xC3\xA4\xC3\xB6\xC3\xBC-abcdefghijklmnopqrst");
    EXPECT_EQ(record->FontSize, 14);
    EXPECT_EQ(record->FontStyle, 1 | 2); // italic, bold; strike-out is not carried
    EXPECT_EQ(record->FontColor, vexlin::clRed);
    EXPECT_EQ(record->FontCharset, 204);
    EXPECT_EQ(record->FillColor, vexlin::clYellow);
    EXPECT_EQ(record->Frames, ksbLeft | ksbBottom);
    EXPECT_EQ(record->FrameColor, vexlin::clBlue);
    EXPECT_EQ(record->FrameStyle, kssDot);
    EXPECT_EQ(record->FrameWidth, 2); // half to even
    EXPECT_EQ(record->Typ, gtMemo);
    EXPECT_EQ(record->NextInLine, nullptr);
}

TEST(TksExportFilterTest, FontNamesAreCutAtTheirThirtySecondCharacter)
{
    // Covers both sides of the limit: a name of exactly 32 characters is kept whole and one of 36
    // loses its last four. The kept name in the last row has 32 characters but 33 bytes.
    const struct
    {
        const char *name;
        const char *kept;
    } cases[] = {
        {"Liberation Sans", "Liberation Sans"},
        {"", ""},
        {"abcdefghijklmnopqrstuvwxyz012345", "abcdefghijklmnopqrstuvwxyz012345"},
        {"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz012345"},
        // The same length in characters, one of them two bytes long.
        {"\u00E4bcdefghijklmnopqrstuvwxyz0123456789", "\u00E4bcdefghijklmnopqrstuvwxyz012345"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TksMemoView memo(nullptr);
        memo.Font.Name = c.name;
        TksExportFilter filter(nullptr);
        EXPECT_EQ(filter.MakeTextRecord(memo, "text")->FontName, c.kept);
    }
}

// Only memos have a font to copy, so for a line view the font fields must hold definite empty
// values and not leftovers.
TEST(TksExportFilterTest, ARecordOfAnotherViewHasNoFont)
{
    TksLineView line(nullptr);
    line.FPixelLeft = 7;
    line.FPixelWidth = 200;
    line.Frames = ksbTop;
    TksExportFilter filter(nullptr);
    const auto record = filter.MakeTextRecord(line, "");
    EXPECT_EQ(record->X, 7);
    EXPECT_EQ(record->Typ, gtLine);
    EXPECT_EQ(record->FontName, "");
    EXPECT_EQ(record->FontSize, 0);
    EXPECT_EQ(record->FontStyle, 0);
    EXPECT_EQ(record->FontColor, 0);
    EXPECT_EQ(record->FontCharset, 0);
    // Compared with what the view reports as its effective frames, not with the ksbTop assigned
    // above, so the record must take the same route.
    EXPECT_EQ(record->Frames, line.EffectiveFrames());
}

} // namespace
