#include "preview/TksPreviewLayout.h"

#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vexlin::test::PrintTo;

struct ScaleCase
{
    const char *name;
    TksPreviewZoom mode;
    TksPageExtent page;
    QSize surface;
    double scale; // the zoom before
    double expected;
};

const ScaleCase kScaleCases[] = {
    {"PageWidthFillsTheWidthLessTwoGaps", pzPageWidth, {752, 1064}, {792, 600}, 1.0, 772.0 / 752},
    {"PageWidthOnAHalfWidthWindow", pzPageWidth, {752, 1064}, {396, 900}, 1.0, 0.5},
    {"PageWidthOfALandscapePage", pzPageWidth, {1064, 752}, {1084, 300}, 0.3, 1.0},
    {"WholePageFitsTheHeight", pzOnePage, {752, 1064}, {2000, 552}, 1.0, 0.5},
    {"WholePageOnATallWindow", pzOnePage, {752, 1064}, {300, 1084}, 1.0, 1.0},
    // Two pages of the current page's width fit exactly with three gaps.
    {"TwoPagesFitSideBySide", pzTwoPages, {752, 1064}, {1534, 400}, 1.0, 1.0},
    {"TwoPagesOnANarrowWindow", pzTwoPages, {752, 1064}, {782, 400}, 1.0, 0.5},
    {"DefaultKeepsTheZoom", pzDefault, {752, 1064}, {800, 600}, 1.5, 1.5},
    // A page of no size (a damaged or hand-made file) must not divide by zero.
    {"PageWithoutWidthKeepsTheZoom", pzPageWidth, {0, 1064}, {800, 600}, 0.75, 0.75},
    {"PageWithoutHeightKeepsTheZoom", pzOnePage, {752, -5}, {800, 600}, 0.75, 0.75},
    {"TwoPagesWithoutWidthKeepTheZoom", pzTwoPages, {0, 0}, {800, 600}, 0.75, 0.75},
    // A surface smaller than the gaps (a window being created) gives the smallest zoom, never
    // a negative one.
    {"TinySurfaceGivesTheSmallestZoom", pzPageWidth, {752, 1064}, {10, 10}, 1.0, 0.01},
    {"EmptySurfaceGivesTheSmallestZoom", pzOnePage, {752, 1064}, {0, 0}, 1.0, 0.01},
};

class DerivedScaleTest : public TksRunStateFixtureWithParam<ScaleCase>
{
};

TEST_P(DerivedScaleTest, GivesTheZoomOfTheMode)
{
    const ScaleCase &c = GetParam();
    EXPECT_DOUBLE_EQ(DerivedScale(c.mode, c.page, c.surface, c.scale), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, DerivedScaleTest, testing::ValuesIn(kScaleCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct LayoutCase
{
    const char *name;
    std::vector<TksPageExtent> pages;
    int surfaceWidth;
    TksPreviewZoom mode;
    double scale;
    int columns;
    std::vector<TRect> rects;
    int maxRight;
    int maxBottom;
};

const std::vector<TksPageExtent> kThreeSmall = {{100, 200}, {100, 200}, {100, 200}};

const LayoutCase kLayoutCases[] = {
    {"AllInOneRow",
     kThreeSmall,
     400,
     pzDefault,
     1.0,
     3,
     {{10, 10, 110, 210}, {120, 10, 220, 210}, {230, 10, 330, 210}},
     340,
     220},
    // The third page does not fit: two columns, the third page starts the second row at x = 10.
    {"WrapsIntoRows",
     kThreeSmall,
     300,
     pzDefault,
     1.0,
     2,
     {{10, 10, 110, 210}, {120, 10, 220, 210}, {10, 220, 110, 420}},
     230,
     430},
    // A single column is centred when the page is narrower than the surface.
    {"OneColumnIsCentred",
     {{100, 200}, {120, 100}},
     150,
     pzDefault,
     1.0,
     1,
     {{25, 10, 125, 210}, {15, 220, 135, 320}},
     145,
     330},
    // A page wider than the surface starts at the left gap.
    {"WidePageStartsAtTheGap",
     {{500, 100}},
     300,
     pzDefault,
     1.0,
     1,
     {{10, 10, 510, 110}},
     520,
     120},
    {"WholePageIsOneColumn",
     kThreeSmall,
     1000,
     pzOnePage,
     0.5,
     1,
     {{475, 10, 525, 110}, {475, 120, 525, 220}, {475, 230, 525, 330}},
     535,
     340},
    // Two-pages mode lays out two per row even when they do not fit.
    {"TwoPagesEvenWhenTooWide",
     kThreeSmall,
     150,
     pzTwoPages,
     1.0,
     2,
     {{10, 10, 110, 210}, {120, 10, 220, 210}, {10, 220, 110, 420}},
     230,
     430},
    // Rounding is half to even: 100 * 0.125 = 12.5 -> 12, 300 * 0.125 = 37.5 -> 38.
    {"ScaledSizesRoundHalfToEven",
     {{100, 300}},
     1000,
     pzDefault,
     0.125,
     1,
     {{494, 10, 506, 48}},
     516,
     58},
    {"NoPagesNoRoom", {}, 800, pzDefault, 1.0, 1, {}, 0, 0},
    // A page of no size is laid out as an empty rectangle and takes no room.
    {"PageOfNoSize",
     {{0, 0}, {100, 100}},
     300,
     pzDefault,
     1.0,
     2,
     {{10, 10, 10, 10}, {20, 10, 120, 110}},
     130,
     120},
};

class LayOutPagesTest : public TksRunStateFixtureWithParam<LayoutCase>
{
};

TEST_P(LayOutPagesTest, PlacesThePagesInRows)
{
    const LayoutCase &c = GetParam();
    const TksPreviewLayout layout =
        LayOutPages(c.pages, QSize(c.surfaceWidth, 500), c.mode, c.scale);
    EXPECT_EQ(layout.Columns, c.columns);
    EXPECT_EQ(layout.Rects, c.rects);
    EXPECT_EQ(layout.MaxRight, c.maxRight);
    EXPECT_EQ(layout.MaxBottom, c.maxBottom);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayOutPagesTest, testing::ValuesIn(kLayoutCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksPreviewLayoutTest, AbsurdPaperCannotOverflowTheLayout)
{
    const std::vector<TksPageExtent> pages(3, TksPageExtent {2000000000, 2000000000});
    const TksPreviewLayout layout = LayOutPages(pages, QSize(800, 600), pzDefault, 100.0);
    ASSERT_EQ(layout.Rects.size(), 3u);
    for (const TRect &rect : layout.Rects) {
        EXPECT_GT(rect.Width(), 0);
        EXPECT_GT(rect.Top, 0);
    }
    EXPECT_GT(layout.Rects[2].Top, layout.Rects[1].Bottom);
    EXPECT_GT(layout.MaxBottom, layout.Rects[2].Bottom);
}

struct OpeningCase
{
    const char *name;
    TksPreviewZoom mode;
    TksPageExtent first;
    double scale;
    QSize surface;
};

const OpeningCase kOpeningCases[] = {
    // An A4 page at 100 % with the gap on either side and above and below.
    {"FullSize", pzDefault, {752, 1064}, 1.0, {772, 1084}},
    {"AtTheZoomShown", pzDefault, {752, 1064}, 1.5, {1148, 1616}},
    // The modes that derive the zoom from the surface open for the page at full size.
    {"PageWidthAtFullSize", pzPageWidth, {752, 1064}, 0.4, {772, 1084}},
    {"WholePageAtFullSize", pzOnePage, {752, 1064}, 0.4, {772, 1084}},
    {"TwoPagesSideBySide", pzTwoPages, {752, 1064}, 0.4, {1534, 1084}},
    {"LandscapePage", pzDefault, {1064, 752}, 1.0, {1084, 772}},
    {"PageOfNoSizeAsksForNothing", pzDefault, {0, 1064}, 1.0, {0, 0}},
};

class OpeningSurfaceSizeTest : public TksRunStateFixtureWithParam<OpeningCase>
{
};

TEST_P(OpeningSurfaceSizeTest, ShowsTheWholePageWidth)
{
    const OpeningCase &c = GetParam();
    EXPECT_EQ(OpeningSurfaceSize(c.mode, c.first, c.scale), c.surface);
}

INSTANTIATE_TEST_SUITE_P(Modes, OpeningSurfaceSizeTest, testing::ValuesIn(kOpeningCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Steps repeated from a zoom until they stop, as the percentages the tool bar shows.
std::vector<int> Steps(double start, bool in, int limit = 2000)
{
    std::vector<int> shown;
    double scale = start;
    for (int i = 0; i < limit; ++i) {
        double next = 0;
        if (!(in ? ZoomInStep(scale, next) : ZoomOutStep(scale, next)))
            break;
        scale = next;
        shown.push_back(ZoomPercent(scale));
    }
    return shown;
}

TEST(TksPreviewLayoutTest, ZoomingOutFromFullSizeStopsAtTenPercent)
{
    // Subtracting 0.1 nine times from 1.0 in floating point lands just above 0.1, and one
    // more step used to reach a zoom of about 0 %.
    EXPECT_EQ(Steps(1.0, false), (std::vector<int> {90, 80, 70, 60, 50, 40, 30, 20, 10}));
}

struct StepCase
{
    const char *name;
    double start;
    bool in;
    std::vector<int> shown;
};

const StepCase kStepCases[] = {
    {"OutFromTwoHundred",
     2.0,
     false,
     {190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},
    // Steps go from the zoom shown: a page-width zoom of 102.66 % shows 103 %.
    {"OutFromPageWidth", 772.0 / 752, false, {93, 83, 73, 63, 53, 43, 33, 23, 13, 3}},
    {"OutFromFifteen", 0.15, false, {5}},
    {"OutFromTenDoesNothing", 0.1, false, {}},
    // Zooming in is allowed below 10000 %, so the last step may end a little above it.
    {"InFromNinetyNinetyTwo", 99.92, true, {10002}},
    {"InAtTheTopDoesNothing", 100.0, true, {}},
};

class ZoomStepTest : public TksRunStateFixtureWithParam<StepCase>
{
};

TEST_P(ZoomStepTest, StepsTenPercentagePointsUntilTheLimit)
{
    const StepCase &c = GetParam();
    EXPECT_EQ(Steps(c.start, c.in), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Sequences, ZoomStepTest, testing::ValuesIn(kStepCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksPreviewLayoutTest, ZoomingInFromFullSizeReachesTenThousandPercentAndStops)
{
    const std::vector<int> shown = Steps(1.0, true);
    ASSERT_EQ(shown.size(), 990u);
    EXPECT_EQ(shown.front(), 110);
    EXPECT_EQ(shown.back(), 10000);
    for (std::size_t i = 1; i < shown.size(); ++i)
        ASSERT_EQ(shown[i] - shown[i - 1], 10);
}

} // namespace
