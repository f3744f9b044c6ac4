// The designer's layout decisions, fed by tables.
#include "designer/TksLayoutRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Boxes = std::vector<TksBox>;

TEST(TksLayoutRulesTest, AlignsToTheFirstBox)
{
    const Boxes boxes = {{100, 50, 80, 20}, {10, 200, 40, 30}};

    struct Case
    {
        TksAlignment alignment;
        TksBox second;
    };

    const Case cases[] = {
        {TksAlignment::Lefts, {100, 200, 40, 30}},
        // Right edges meet at 180.
        {TksAlignment::Rights, {140, 200, 40, 30}},
        {TksAlignment::Tops, {10, 50, 40, 30}},
        {TksAlignment::Bottoms, {10, 40, 40, 30}},
        // Centres at x 140 and y 60.
        {TksAlignment::HorizontalCentres, {120, 200, 40, 30}},
        {TksAlignment::VerticalCentres, {10, 45, 40, 30}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.alignment));
        const Boxes aligned = AlignedBoxes(boxes, c.alignment);
        EXPECT_EQ(aligned[0], boxes[0]);
        EXPECT_EQ(aligned[1], c.second);
    }
}

TEST(TksLayoutRulesTest, SizeMatchKeepsThePlaces)
{
    const Boxes boxes = {{0, 0, 80, 20}, {10, 200, 40, 30}};
    EXPECT_EQ(SizeMatchedBoxes(boxes, TksSizeMatch::Width)[1], (TksBox {10, 200, 80, 30}));
    EXPECT_EQ(SizeMatchedBoxes(boxes, TksSizeMatch::Height)[1], (TksBox {10, 200, 40, 20}));
    EXPECT_EQ(SizeMatchedBoxes(boxes, TksSizeMatch::Both)[1], (TksBox {10, 200, 80, 20}));
}

TEST(TksLayoutRulesTest, DistributesEqualGapsBetweenTheOutermostBoxes)
{
    // Given out of order: the boxes at 0 and 100 stay, the middle one goes to the gap's middle.
    // Span 0..120 holds 60 of boxes: two gaps of 30.
    const Boxes boxes = {{100, 0, 20, 5}, {0, 0, 20, 5}, {30, 0, 20, 5}};
    const Boxes spaced = DistributedBoxes(boxes, TksAxis::Horizontal);
    EXPECT_EQ(spaced[0].Left, 100);
    EXPECT_EQ(spaced[1].Left, 0);
    EXPECT_EQ(spaced[2].Left, 50);
    // A free pixel left over goes to the first gap.
    const Boxes odd = {{0, 0, 10, 10}, {0, 13, 10, 10}, {0, 31, 10, 10}};
    EXPECT_EQ(DistributedBoxes(odd, TksAxis::Vertical)[1].Top, 16);
    EXPECT_EQ(DistributedBoxes({{0, 0, 1, 1}, {9, 9, 1, 1}}, TksAxis::Horizontal)[1].Left, 9);
}

TEST(TksLayoutRulesTest, SnapsToTheNearestGridLine)
{
    struct Case
    {
        int value, grid, snapped;
    };

    const Case cases[] = {
        {13, 8, 16}, {11, 8, 8},  {12, 8, 16}, // a tie goes up
        {-3, 8, 0},  {-5, 8, -8}, {7, 1, 7},   {7, 0, 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SnapToGrid(c.value, c.grid), c.snapped) << c.value << " on " << c.grid;
}

TEST(TksLayoutRulesTest, SnapsEdgesAndCentresWithinTheTolerance)
{
    const Boxes others = {{100, 100, 50, 20}};
    // The moving box's left is 3 away from the other's right (150); its top 2 below the other's
    // top.
    TksEdgeSnap snap = SnapToEdges({153, 102, 30, 10}, others, 4);
    EXPECT_EQ(snap.Dx, -3);
    EXPECT_EQ(snap.GuideX, 150);
    EXPECT_EQ(snap.Dy, -2);
    EXPECT_EQ(snap.GuideY, 100);
    // Centres meet too: a box 30 wide centred at 126 moves to the other's centre 125.
    EXPECT_EQ(SnapToEdges({111, 300, 30, 10}, others, 4).Dx, -1);
    // Beyond the tolerance nothing snaps.
    snap = SnapToEdges({160, 140, 30, 10}, others, 4);
    EXPECT_FALSE(snap.Dx);
    EXPECT_FALSE(snap.Dy);
}

TEST(TksLayoutRulesTest, AViewBelongsToTheBandItsTopLiesIn)
{
    const Boxes bands = {{0, 20, 700, 40}, {0, 80, 700, 28}};

    struct Case
    {
        const char *name;
        int top;
        std::optional<int> band;
    };

    const Case cases[] = {
        {"Inside", 26, 0},
        // Both edges belong to the band, as the page engine takes them.
        {"OnTheTop", 20, 0},
        {"OnTheBottom", 60, 0},
        {"Between", 70, std::nullopt},
        {"Above", 0, std::nullopt},
        {"SecondBand", 100, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BandOfView({10, c.top, 50, 500}, bands), c.band) << c.name;
}

TEST(TksLayoutRulesTest, RestackingKeepsHeightsAndTheGapsOfTheSlots)
{
    // Three bands: 20..60, gap 20, 80..108, gap 22, 130..156.
    const Boxes bands = {{0, 20, 700, 40}, {0, 80, 700, 28}, {0, 130, 700, 26}};
    // The last band to the top: it starts at 20, then gap 20, the first (40 high) at 66, gap 22,
    // the second at 128.
    EXPECT_EQ(RestackedTops(bands, 2, 0), (std::vector<int> {66, 128, 20}));
    EXPECT_EQ(RestackedTops(bands, 0, 1), (std::vector<int> {68, 20, 130}));
    EXPECT_EQ(RestackedTops(bands, 1, 1), (std::vector<int> {20, 80, 130}));
    EXPECT_EQ(RestackedTops(bands, 5, 0), (std::vector<int> {20, 80, 130})) << "out of range";
}

TEST(TksLayoutRulesTest, TheSlotIsTheNumberOfOtherBandsAboveThePointer)
{
    const Boxes bands = {{0, 20, 700, 40}, {0, 80, 700, 28}, {0, 130, 700, 26}};
    EXPECT_EQ(StackSlotAt(bands, 2, 0), 0);
    EXPECT_EQ(StackSlotAt(bands, 2, 100), 2);
    EXPECT_EQ(StackSlotAt(bands, 0, 100), 1);
    EXPECT_EQ(StackSlotAt(bands, 0, 500), 2);
}

} // namespace
