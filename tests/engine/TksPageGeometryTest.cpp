#include "engine/TksPageRuntime.h"
#include "model/EVexlinException.h"
#include "tests/CaseName.h"
#include "tests/engine/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

// Geometry a template may hold: any 32-bit value. Near the limits the layout arithmetic
// saturates, so such bands break pages like any band too tall for them and every record prints;
// a page whose margins leave no room for a band is refused.

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using vexlin::test::PrintTo;

constexpr int kHuge = INT_MAX - 47;

struct HugeCase
{
    const char *name;
    int bandHeight;
    std::uint16_t bandFlags;
    int memoTop; // below the band's top
    int memoHeight;
    TksPageLines pages;
};

const HugeCase kHugeCases[] = {
    // Taller than any page: each row prints alone at the top of a page of its own (the sum of
    // position and height once wrapped round and put the second row on the first page).
    {"TallBand", kHuge, 0, 10, 20, {{"Row(20,30) 1"}, {"Row(20,30) 2"}, {"Row(20,30) 3"}}},
    {"TallStretchedBand",
     kHuge,
     ksBandStretched,
     10,
     20,
     {{"Row(20,30) 1"}, {"Row(20,30) 2"}, {"Row(20,30) 3"}}},
    // A band that may break ends with its views: three rows of 30 on one page (the third row
    // once landed at a wrapped, negative y).
    {"TallBreakingBand",
     kHuge,
     ksBandBreaked,
     10,
     20,
     {{"Row(20,30) 1", "Row(20,60) 2", "Row(20,90) 3"}}},
    // A view far below the band's top, in a band reaching down there.
    {"ViewNearTheLimit",
     kHuge,
     0,
     kHuge - 10,
     20,
     {{"Row(20,2147483610) 1"}, {"Row(20,2147483610) 2"}, {"Row(20,2147483610) 3"}}},
    // A memo taller than the page in a band that keeps its height: the band decides.
    {"TallMemo", 40, 0, 10, kHuge, {{"Row(20,30) 1", "Row(20,70) 2", "Row(20,110) 3"}}},
};

class TksPageGeometryTest : public EngineFixture, public testing::WithParamInterface<HugeCase>
{
};

TEST_P(TksPageGeometryTest, EveryRowPrintsWhateverTheGeometry)
{
    const HugeCase &c = GetParam();
    AddBand(btMasterData, "Data", kTop, c.bandHeight, "3").Flags = c.bandFlags;
    AddMemo("Row", 20, kTop + c.memoTop, "[LINE#]", 200, c.memoHeight);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(), c.pages);
}

INSTANTIATE_TEST_SUITE_P(Bands, TksPageGeometryTest, testing::ValuesIn(kHugeCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct NoRoomCase
{
    const char *name;
    TRect margins; // left, top, right, bottom
    int footerHeight; // 0: no page footer
};

const NoRoomCase kNoRoomCases[] = {
    // A4 is 1071 pixels high: the bottom edge (1071 - 600) lies above the top margin.
    {"TopAndBottomMargins", {20, 600, 20, 600}, 0},
    {"LeftAndRightMargins", {400, 20, 400, 20}, 0},
    // The page footer takes the whole height between the margins.
    {"PageFooterAsTallAsThePage", {20, 20, 20, 20}, 1031},
    {"PageFooterOfAnyHeight", {20, 20, 20, 20}, kHuge},
};

class TksPageNoRoomTest : public EngineFixture, public testing::WithParamInterface<NoRoomCase>
{
};

TEST_P(TksPageNoRoomTest, APageWithoutRoomForABandIsRefused)
{
    const NoRoomCase &c = GetParam();
    Page().Margins.SetRect(c.margins);
    AddBand(btMasterData, "Data", 20, 40, "3");
    AddMemo("Row", 20, 30, "[LINE#]");
    if (c.footerHeight > 0) {
        AddBand(btPageFooter, "Footer", 100, c.footerHeight);
        AddMemo("Foot", 20, 100, "F");
    }
    EXPECT_THAT([this] { Prepare(); },
                testing::ThrowsMessage<EVexlinException>(
                    HasSubstr(Page().Name() + ": the page's margins leave no room")));
}

INSTANTIATE_TEST_SUITE_P(Pages, TksPageNoRoomTest, testing::ValuesIn(kNoRoomCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksPageGeometryTest, OnePixelOfRoomIsRoom)
{
    // The bottom edge 1071 - 530 = 541 lies one pixel below the top margin 540.
    Page().Margins.SetRect(TRect {20, 540, 20, 530});
    AddBand(btMasterData, "Data", 20, 40, "2");
    AddMemo("Row", 20, 30, "[LINE#]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(CountPerPage("Row"), (std::vector<int> {1, 1}));
}

} // namespace
