// The split planner on its own: views of a band and the room of each piece in, the prints of
// every piece out. A memo here is a stand-in that takes, of a part `h` high, (h - gap - extra) /
// lineHeight of its lines; the planner only learns what it has left, as from a real memo.

#include "engine/TksSplitPlanner.h"

#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vexlin::test::PrintTo;

// A memo when lines >= 0 (its height is what its lines need), else a view printed whole.
struct PlanView
{
    int top;
    int height = 0;
    int lines = -1;
    int left = 0;
    int lineHeight = 10;
    int gap = 2;
    int extra = 0; // what a part needs beyond its lines
    bool hidden = false;
};

struct PlanCase
{
    const char *name;
    std::vector<PlanView> views;
    int firstRoom; // the room of the first piece, on a column that has received bands
    bool firstFresh;
    int pageRoom; // the room of every later piece, on an empty column
    // The prints of each piece: "item:W top+height" whole, "item:P top+height" a part.
    std::vector<std::string> pieces;
    int usedHeight; // what the band takes in its last piece
};

int MemoHeight(const PlanView &v)
{
    return v.lines * v.lineHeight + v.gap + 2;
}

const PlanCase kPlanCases[] = {
    // 45 pixels hold four lines below the gap: the cut falls at 42, the rest ends the split.
    {"MemoCutBetweenItsLines", {{0, 0, 10}}, 45, false, 200, {"0:P0+43", "0:P0+64"}, 64},
    // The memo's rest is 3 pixels longer than its design height: the view below it in its
    // column moves down with it, the one beside it keeps its place.
    {"ViewBelowAGrownMemoMovesDown",
     {{0, 0, 10}, {150, 20}, {150, 20, -1, 200}},
     45,
     false,
     200,
     {"0:P0+43", "0:P0+64 1:W111+20 2:W108+20"},
     131},
    // Both memos are cut on a line of each: the lower limit (41) wins.
    {"TwoMemosCutWhereBothHaveALineEnd",
     {{0, 0, 10}, {5, 0, 20, 200, 7, 1}},
     45,
     false,
     300,
     {"0:P0+42 1:P5+37", "0:P0+64 1:P0+108"},
     108},
    // A picture crossing the limit is not cut: it prints whole at the top of the next piece.
    {"PictureCrossingTheLimitWaits", {{30, 40}}, 50, false, 200, {"", "0:W0+40"}, 40},
    {"PictureTallerThanAnEmptyColumnPrintsWhole", {{0, 300}}, 100, true, 100, {"0:W0+300"}, 300},
    // Eight pixels hold no line: each empty page takes one.
    {"NoRoomForALineTakesOneAPage",
     {{0, 0, 10}},
     45,
     false,
     8,
     {"0:P0+43", "0:P0+14", "0:P0+14", "0:P0+14", "0:P0+14", "0:P0+14", "0:P0+14"},
     14},
    // Not even one line fits the part an empty column gives: the rest goes out whole.
    {"NoLineFitsAnEmptyColumn", {{0, 0, 3, 0, 10, 2, 5}}, 8, true, 8, {"0:P0+14 0:P0+54"}, 54},
    {"HiddenMemoPrintsNothing",
     {{0, 0, 10, 0, 10, 2, 0, true}, {0, 20, -1, 200}},
     50,
     false,
     50,
     {"1:W0+20"},
     20},
};

class TksSplitPlannerTest : public testing::TestWithParam<PlanCase>
{
};

TEST_P(TksSplitPlannerTest, PlansThePiecesOfASplit)
{
    const PlanCase &c = GetParam();
    std::vector<TksSplitItem> items;
    for (const PlanView &v : c.views) {
        TksSplitItem item;
        item.Top = v.top;
        item.Left = v.left;
        item.Width = 100;
        item.HasLines = item.Cuttable = v.lines >= 0;
        item.Height = item.HasLines ? MemoHeight(v) : v.height;
        item.TopGap = item.HasLines ? v.gap : 0;
        item.Lines = {std::max(v.lines, 0), v.lineHeight, v.lineHeight};
        item.Finished = v.hidden;
        items.push_back(item);
    }
    TksSplitPlanner planner(std::move(items));
    std::vector<std::string> pieces;
    for (bool done = false; !done && pieces.size() < 20;) {
        const bool first = pieces.empty();
        planner.StartPiece(first ? c.firstRoom : c.pageRoom, first ? c.firstFresh : true);
        std::string piece;
        while (const std::optional<TksSplitStep> step = planner.Next()) {
            const bool whole = step->Kind == TksSplitStep::TksKind::Whole;
            if (!piece.empty())
                piece += ' ';
            piece.append(std::to_string(step->Item)).append(whole ? ":W" : ":P");
            piece.append(std::to_string(step->Top))
                .append("+")
                .append(std::to_string(step->Height));
            if (whole)
                continue;
            const PlanView &v = c.views[step->Item];
            const TksSplitLines had = planner.Items()[step->Item].Lines;
            const int fit = std::max(0, (step->Height - v.gap - v.extra) / v.lineHeight);
            planner.Printed(
                {had.LinesLeft - std::min(fit, had.LinesLeft), had.LineHeight, had.MinimalHeight});
        }
        pieces.push_back(piece);
        done = planner.EndPiece();
    }
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(planner.UsedHeight(), c.usedHeight);
    // Nothing is lost: every memo that shows has printed all its lines.
    for (std::size_t i = 0; i < c.views.size(); ++i) {
        EXPECT_TRUE(planner.Items()[i].Finished) << "view " << i;
        if (!c.views[i].hidden)
            EXPECT_EQ(planner.Items()[i].Lines.LinesLeft, 0) << "view " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Splits, TksSplitPlannerTest, testing::ValuesIn(kPlanCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The limit of a piece falls between the lines of every memo it cuts, and never above 0.
TEST(TksSplitPieceLimitTest, FallsOnTheLineGridOfEveryCutMemo)
{
    TksSplitItem memo;
    memo.Cuttable = memo.HasLines = true;
    memo.Height = 104;
    memo.TopGap = 2;
    memo.Lines = {10, 10, 10};
    EXPECT_EQ(SplitPieceLimit({memo}, 45), 42);
    EXPECT_EQ(SplitPieceLimit({memo}, 200), 200); // not cut
    EXPECT_EQ(SplitPieceLimit({memo}, 1), 0); // above its first line: the piece takes nothing
    memo.Top = 30;
    EXPECT_EQ(SplitPieceLimit({memo}, 20), 20); // starts below the piece
}

} // namespace
