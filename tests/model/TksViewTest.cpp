/*
 * Pins down how a view turns its stored position into a drawing rectangle, paints background and
 * frame, answers hit and clip queries, copies itself and hands itself to an export. A minimal
 * subclass runs the shared drawing steps, and the drawing tests compare the calls noted by a
 * recording canvas with exact pixel coordinates. The global ksDocumentMode selects design (0) or
 * print (1) behaviour. Tests that set it to 1 do not set it back, while others count on starting
 * at 0, so a test needs fresh globals at its start.
 */
#include "model/views/TksView.h"

#include "ModelFixture.h"
#include "model/TksExportTarget.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPage.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "model/views/TksPictureView.h"
#include "model/views/TksSubReportView.h"
#include "platform/TksRecordingCanvas.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using vexlin::test::PrintTo;

// The shared frame of every view's Draw, without content.
class PlainView : public TksView
{
public:
    using TksView::TksView;

    void Draw(TksCanvas &canvas) override
    {
        // The canvas and the drawing rectangle have to be in place before the two painting steps,
        // which work on them.
        AttachCanvas(canvas);
        PrepareDrawRect();
        PaintBackground();
        PaintFrame();
        // Has to come last: PrepareDrawRect overwrites the pixel fields and FrameWidth in place,
        // so without this a second Draw would scale and offset values that are already scaled.
        RestoreGeometry();
    }
};

using Op = TksRecordingCanvas::Op;

class TksViewTest : public ModelFixture
{
protected:
    // Writes the pixel fields directly, past the rounding setters, so even extreme values reach
    // the view unchanged. Each call adds another view to FPage, so a loop that calls it per case
    // piles them up there.
    PlainView &NewView(int left, int top, int width, int height)
    {
        PlainView &view = FPage.AddNew<PlainView>();
        view.FPixelLeft = left;
        view.FPixelTop = top;
        view.FPixelWidth = width;
        view.FPixelHeight = height;
        return view;
    }

    TksPage FPage;
};

struct DrawRectCase
{
    const char *name;
    // Left and top move inwards by round((width - 1) * 0.5), right and bottom by round(width *
    // 0.5). Width 3 gives 1 and 2: the left edge goes from 10 to 11, the right from 111 to 109.
    double frameWidth;
    std::uint8_t frames;
    // Edges, not a size. Without frames the far ones are position plus size plus 1: 10 + 100 + 1 =
    // 111 and 20 + 50 + 1 = 71.
    TRect expected;
};

// A view at (10, 20) sized 100 x 50. Each frame bit moves an edge other than the one it names:
// top the right edge, left the bottom, bottom the left, right the top.
const DrawRectCase kDrawRectCases[] = {
    {"NoFramesWidth3", 3, 0, {10, 20, 111, 71}},
    {"TopMovesRight", 3, ksbTop, {10, 20, 109, 71}},
    {"LeftMovesBottom", 3, ksbLeft, {10, 20, 111, 69}},
    {"BottomMovesLeft", 3, ksbBottom, {11, 20, 111, 71}},
    {"RightMovesTop", 3, ksbRight, {10, 21, 111, 71}},
    {"AllWidth3", 3, ksbLeft | ksbTop | ksbRight | ksbBottom, {11, 21, 109, 69}},
    // Width 1: half a pixel rounds to 0 (ties to even), so no edge moves.
    {"AllWidth1", 1, ksbLeft | ksbTop | ksbRight | ksbBottom, {10, 20, 111, 71}},
    // Width 2: (2 - 1) * 0.5 rounds to 0, 2 * 0.5 is 1.
    {"AllWidth2", 2, ksbLeft | ksbTop | ksbRight | ksbBottom, {10, 20, 110, 70}},
    {"AllWidth4", 4, ksbLeft | ksbTop | ksbRight | ksbBottom, {12, 22, 109, 69}},
};

class DrawRectTest : public TksViewTest, public ::testing::WithParamInterface<DrawRectCase>
{
};

TEST_P(DrawRectTest, ComputesInnerRectangle)
{
    const DrawRectCase &c = GetParam();
    PlainView &view = NewView(10, 20, 100, 50);
    view.FrameWidth = c.frameWidth;
    view.Frames = c.frames;
    view.PrepareDrawRect();
    EXPECT_EQ(view.FDrawRect, c.expected);
    view.RestoreGeometry();
    EXPECT_EQ(view.FPixelLeft, 10);
    EXPECT_EQ(view.FPixelWidth, 100);
    EXPECT_EQ(view.FrameWidth, c.frameWidth);
}

INSTANTIATE_TEST_SUITE_P(Frames, DrawRectTest, ::testing::ValuesIn(kDrawRectCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksViewTest, ScalesAndOffsetsInPrintMode)
{
    ksDocumentMode = 1;
    PlainView &view = NewView(10, 20, 100, 50);
    view.Frames = ksbLeft | ksbTop | ksbRight | ksbBottom;
    view.FScaleX = 2;
    view.FScaleY = 2;
    view.FOffsetX = 5;
    view.FOffsetY = 7;
    // Scaling comes before the offset: left is 10 * 2 + 5 = 25 and top 20 * 2 + 7 = 47, while the
    // width takes the scale alone.
    view.PrepareDrawRect();
    EXPECT_EQ(view.FPixelLeft, 25);
    EXPECT_EQ(view.FPixelTop, 47);
    EXPECT_EQ(view.FPixelWidth, 200);
    // The stroke scales with the page, 1 * 2, so RestoreGeometry has to bring FrameWidth back as
    // well as the position.
    EXPECT_EQ(view.FrameWidth, 2.0);
    // Right edge round(5 + 110 * 2) = 225, less half the scaled frame width (1).
    EXPECT_EQ(view.FDrawRect, (TRect {25, 47, 225, 147}));
    EXPECT_EQ(view.FInnerGapX, 3);
    EXPECT_EQ(view.FInnerGapY, 1);
    view.RestoreGeometry();
    EXPECT_EQ(view.FPixelLeft, 10);
    EXPECT_EQ(view.FrameWidth, 1.0);
}

// Runs in the mode the test starts with, which has to be 0. In print mode the same scale and
// offset would put the left edge at 10 * 3 + 40 = 70.
TEST_F(TksViewTest, DesignModeIgnoresScale)
{
    PlainView &view = NewView(10, 20, 100, 50);
    view.FScaleX = 3;
    view.FOffsetX = 40;
    view.PrepareDrawRect();
    EXPECT_EQ(view.FPixelLeft, 10);
    EXPECT_EQ(view.FDrawRect, (TRect {10, 20, 111, 71}));
}

TEST_F(TksViewTest, SettersRoundHalfToEven)
{
    PlainView &view = NewView(0, 0, 10, 10);

    const struct
    {
        double value;
        // The first two values together tell ties-to-even from its neighbours: rounding halves up
        // would make 10.5 an 11, truncating would make 11.5 an 11. Rounding halves away from zero
        // would turn -0.5 into -1.
        int expected;
    } cases[] = {{10.5, 10}, {11.5, 12}, {-0.5, 0}, {7.4, 7}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        view.SetLeft(c.value);
        EXPECT_EQ(view.FPixelLeft, c.expected);
        view.SetHeight(c.value);
        EXPECT_EQ(view.FPixelHeight, c.expected);
    }
}

TEST_F(TksViewTest, TransparentBackground)
{
    struct Case
    {
        const char *name;
        int mode;
        bool searchHit;
        // An empty optional means that no fill call may be recorded at all, not a fill in some
        // neutral colour.
        std::optional<vexlin::TColor> painted;
    };

    const Case cases[] = {
        {"PrintModePaintsNothing", 1, false, std::nullopt},
        {"DesignModePaintsWhite", 0, false, vexlin::clWhite},
        {"SearchHitSilverInPrint", 1, true, vexlin::clSilver},
        {"SearchHitSilverInDesign", 0, true, vexlin::clSilver},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ksDocumentMode = c.mode;
        PlainView &view = NewView(10, 20, 100, 50);
        view.FSearchHit = c.searchHit;
        TksRecordingCanvas canvas;
        view.Draw(canvas);
        // Only the fills count here, since design mode also records its corner marks, as lines.
        const auto fills = canvas.CallsOf(Op::FillRect);
        if (!c.painted) {
            EXPECT_TRUE(fills.empty());
            continue;
        }
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].brush.Color, *c.painted);
        // Design mode fills the drawing rectangle, print mode the edges without the +1.
        EXPECT_EQ(fills[0].rect, (c.mode == 0 ? TRect {10, 20, 111, 71} : TRect {10, 20, 110, 70}));
    }
}

TEST_F(TksViewTest, CornerMarksOnlyInDesignMode)
{
    PlainView &view = NewView(10, 20, 100, 50);
    view.FillColor = vexlin::clRed;
    TksRecordingCanvas design;
    view.Draw(design);
    const auto marks = design.CallsOf(Op::Line);
    ASSERT_EQ(marks.size(), 8u);
    // A line's rect holds its start point and then its end point, unsorted. The first mark runs up
    // from (10, 23) to the corner (10, 20) and the second goes on right to (14, 20). Eight marks
    // make two per corner, and the last one ends the round at the lower right.
    EXPECT_EQ(marks[0].rect, (TRect {10, 23, 10, 20}));
    EXPECT_EQ(marks[1].rect, (TRect {10, 20, 14, 20}));
    EXPECT_EQ(marks[7].rect, (TRect {110, 70, 110, 66}));

    ksDocumentMode = 1;
    TksRecordingCanvas print;
    // Draws the same view again, which works because the first Draw put its geometry back.
    view.Draw(print);
    EXPECT_TRUE(print.CallsOf(Op::Line).empty());
    // Shows that the view did paint, so the missing lines are due to the mode and not to an empty
    // drawing.
    ASSERT_EQ(print.CallsOf(Op::FillRect).size(), 1u);
    EXPECT_EQ(print.CallsOf(Op::FillRect)[0].brush.Color, vexlin::clRed);
}

TEST_F(TksViewTest, FirstPassPaintsNothing)
{
    PlainView &view = NewView(10, 20, 100, 50);
    view.Frames = ksbLeft;
    view.FillColor = vexlin::clRed;
    // The view has a frame and a fill colour and is in design mode, so it would normally record
    // both fills and lines. The flag alone has to silence the whole drawing.
    ksFirstPass = true;
    TksRecordingCanvas canvas;
    view.Draw(canvas);
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(TksViewTest, DashedFrameOfWidthThreeIsThreeOnePixelLines)
{
    // Print mode keeps out the corner marks of design mode, which are recorded as lines too and
    // would upset the count.
    ksDocumentMode = 1;
    PlainView &view = NewView(10, 20, 100, 50);
    view.Frames = ksbLeft;
    view.FrameStyle = kssDash;
    view.FrameWidth = 3;
    TksRecordingCanvas canvas;
    view.Draw(canvas);
    const auto lines = canvas.CallsOf(Op::Line);
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The lines start at 10 - 3 / 2 = 9 in whole numbers and cover x = 9, 10 and 11, centred
        // on the left edge. They end at y = 70, without the extra pixel of the drawing rectangle.
        EXPECT_EQ(lines[std::size_t(i)].rect, (TRect {9 + i, 20, 9 + i, 70}));
        // The frame's width comes from the number of lines; each pen stays one pixel wide.
        EXPECT_EQ(lines[std::size_t(i)].pen.Width, 1);
        EXPECT_EQ(lines[std::size_t(i)].pen.Style, TksPenStyle::Dash);
    }
}

// An even width puts one more line before the frame edge than after it: offsets -2 .. 1.
TEST_F(TksViewTest, DashedTopFrameOfWidthFourCentresItsLinesOnTheEdge)
{
    ksDocumentMode = 1;
    PlainView &view = NewView(10, 20, 100, 50);
    view.Frames = ksbTop;
    view.FrameStyle = kssDot;
    view.FrameWidth = 4;
    TksRecordingCanvas canvas;
    view.Draw(canvas);
    const auto lines = canvas.CallsOf(Op::Line);
    ASSERT_EQ(lines.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[std::size_t(i)].rect, (TRect {10, 18 + i, 110, 18 + i}));
        EXPECT_EQ(lines[std::size_t(i)].pen.Width, 1);
        EXPECT_EQ(lines[std::size_t(i)].pen.Style, TksPenStyle::Dot);
    }
}

TEST_F(TksViewTest, CorruptFrameWidthDrawsABoundedNumberOfLines)
{
    ksDocumentMode = 1;
    PlainView &view = NewView(10, 20, 100, 50);
    view.Frames = ksbLeft;
    view.FrameStyle = kssDot;
    // A styled frame takes one line per pixel of width, so without the cap of 1024 this value
    // would ask for a billion lines.
    view.FrameWidth = 1e9;
    TksRecordingCanvas canvas;
    view.Draw(canvas);
    EXPECT_EQ(canvas.CallsOf(Op::Line).size(), 1024u);
}

TEST_F(TksViewTest, ExtremeGeometrySaturatesInsteadOfOverflowing)
{
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    // Coordinates are held within 2^30 either way, about half the 32-bit range, which leaves room
    // to add a pixel or a small gap without overflow.
    constexpr int kLimit = 1 << 30;
    // Left plus width is far beyond the 32-bit range, and the top is its lowest value, so both
    // ends of the clamp are exercised.
    PlainView &view = NewView(kMax - 5, std::numeric_limits<std::int32_t>::min(), kMax, kMax);
    view.Frames = ksbLeft | ksbTop | ksbRight | ksbBottom;
    view.PrepareDrawRect();
    EXPECT_EQ(view.FDrawRect.Left, kLimit);
    // Both horizontal edges are out of range; the rectangle may shrink to nothing but must not
    // turn inside out.
    EXPECT_LE(view.FDrawRect.Left, view.FDrawRect.Right);
    EXPECT_EQ(view.FDrawRect.Top, -kLimit);
    view.RestoreGeometry();
    // Only the drawing rectangle is clamped; the stored position comes back exactly as it was.
    EXPECT_EQ(view.FPixelLeft, kMax - 5);
    // The hit test has to cope with the raw extremes too. The point lies left of the view, whose
    // left edge is close to kMax.
    EXPECT_FALSE(view.ContainsPoint(0, 0));
}

TEST_F(TksViewTest, HugeFrameWidthOnFarGeometrySaturatesTheDrawRect)
{
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    constexpr int kLimit = 1 << 30;
    PlainView &view = NewView(kMax, kMax, 100, 50);
    view.Frames = ksbLeft | ksbTop | ksbRight | ksbBottom;
    // Half of this width is 5e11, beyond any 32-bit integer. The shifted edge has to be limited
    // before it becomes an int, because converting an out-of-range double is undefined in C++.
    view.FrameWidth = 1e12;
    view.PrepareDrawRect();
    EXPECT_EQ(view.FDrawRect.Left, kLimit);
    EXPECT_EQ(view.FDrawRect.Top, kLimit);
    view.RestoreGeometry();
    EXPECT_EQ(view.FrameWidth, 1e12);
}

TEST_F(TksViewTest, DoubleFrameIsThreeLinesFrameFillFrame)
{
    ksDocumentMode = 1;
    PlainView &view = NewView(10, 20, 100, 50);
    view.Frames = ksbTop;
    view.FrameStyle = kssDouble;
    view.FrameWidth = 2;
    view.FrameColor = vexlin::clBlue;
    view.FillColor = vexlin::clYellow;
    TksRecordingCanvas canvas;
    view.Draw(canvas);
    const auto lines = canvas.CallsOf(Op::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rect, (TRect {10, 18, 110, 18}));
    EXPECT_EQ(lines[0].pen.Color, vexlin::clBlue);
    // The middle line lies on the edge in the fill colour, and the outer two sit one frame width
    // to either side: 20 - 2 = 18 and 20 + 2 = 22.
    EXPECT_EQ(lines[1].rect, (TRect {10, 20, 110, 20}));
    EXPECT_EQ(lines[1].pen.Color, vexlin::clYellow);
    EXPECT_EQ(lines[2].rect, (TRect {10, 22, 110, 22}));
    EXPECT_EQ(lines[2].pen.Color, vexlin::clBlue);
    EXPECT_EQ(lines[0].pen.Width, 2);
}

TEST_F(TksViewTest, FrameLinesFollowTheEdges)
{
    ksDocumentMode = 1;
    PlainView &view = NewView(10, 20, 100, 50);
    view.Frames = ksbLeft | ksbTop | ksbRight | ksbBottom;
    view.FrameStyle = kssDot;
    view.FrameWidth = 1;
    TksRecordingCanvas canvas;
    view.Draw(canvas);
    const auto lines = canvas.CallsOf(Op::Line);
    ASSERT_EQ(lines.size(), 4u);
    // Drawn right, left, bottom, top.
    EXPECT_EQ(lines[0].rect, (TRect {110, 20, 110, 70}));
    // These lines run along the plain edges, 10, 110, 20 and 70. The one-pixel enlargement to 111
    // and 71 belongs to the drawing rectangle only.
    EXPECT_EQ(lines[1].rect, (TRect {10, 20, 10, 70}));
    EXPECT_EQ(lines[2].rect, (TRect {10, 70, 110, 70}));
    EXPECT_EQ(lines[3].rect, (TRect {10, 20, 110, 20}));
    EXPECT_EQ(lines[3].pen.Style, TksPenStyle::Dot);
}

// A point is inside when 10 < x < 111 for the unframed view, so the left edge itself misses.
// Frames push the hit area outwards, whereas they pull the drawing rectangle inwards: a bottom
// frame of width 3 moves the left edge to 8 here but to 11 there.
TEST_F(TksViewTest, HitTestIsStrictAndFollowsFramePairing)
{
    PlainView &view = NewView(10, 20, 100, 50);

    const struct
    {
        const char *name;
        std::uint8_t frames;
        double width;
        int x, y;
        bool inside;
    } cases[] = {
        {"Inside", 0, 1, 50, 40, true},
        {"OnLeftEdge", 0, 1, 10, 40, false},
        {"JustInsideRight", 0, 1, 110, 40, true},
        {"OnRightPlusOne", 0, 1, 111, 40, false},
        // A top frame of width 3 widens to the right by round((3 - 1) * 0.5) = 1.
        {"TopFrameWidensRight", ksbTop, 3, 111, 40, true},
        // A bottom frame of width 3 moves the left edge by round(1.5) = 2.
        {"BottomFrameMovesLeft", ksbBottom, 3, 9, 40, true},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        view.Frames = c.frames;
        view.FrameWidth = c.width;
        EXPECT_EQ(view.ContainsPoint(c.x, c.y), c.inside);
    }
}

TEST_F(TksViewTest, ClipRegionGrowsWhenExpanded)
{
    PlainView &view = NewView(10, 20, 100, 50);
    // QRect takes a position and a size, unlike TRect with its four edges: 101 x 51 is the view's
    // size plus 1.
    EXPECT_EQ(view.GetClipRegion(false).boundingRect(), QRect(10, 20, 101, 51));
    // Expanding adds 10 pixels on every side, so the position drops by 10 and each dimension grows
    // by 20, from 101 to 121 and from 51 to 71.
    EXPECT_EQ(view.GetClipRegion(true).boundingRect(), QRect(0, 10, 121, 71));
}

TEST_F(TksViewTest, AssignCopiesViewFieldsAndName)
{
    PlainView &source = NewView(1, 2, 3, 4);
    source.SetName("Source");
    source.Memo = {"a", "b"};
    source.Frames = ksbRight;
    source.FillColor = vexlin::clAqua;
    source.Tag = "tag";
    source.GapX = 7;
    PlainView &copy = NewView(0, 0, 0, 0);
    // The name is copied along with the fields, so afterwards two views on the same page are
    // called "Source".
    copy.Assign(source);
    EXPECT_EQ(copy.Name(), "Source");
    EXPECT_EQ(copy.Memo, source.Memo);
    EXPECT_EQ(copy.FPixelHeight, 4);
    EXPECT_EQ(copy.Frames, ksbRight);
    EXPECT_EQ(copy.FillColor, vexlin::clAqua);
    EXPECT_EQ(copy.Tag, "tag");
    EXPECT_EQ(copy.GapX, 7);
}

// Notes what the views hand over, as an export filter's report would receive it.
class RecordingTarget : public TksExportTarget
{
public:
    void PassViewStart(TksView &view) override { Calls.push_back("start " + view.Name()); }

    void PassViewText(int, int, const std::string &text, TksView &view) override
    {
        // A text handed over would land between the start and end entries, so comparing the whole
        // list also proves that no text came.
        Calls.push_back("text " + view.Name() + " " + text);
    }

    void PassViewEnd(TksView &view) override { Calls.push_back("end " + view.Name()); }

    std::vector<std::string> Calls;
};

// Every view kind but the memo hands itself over whole: a start and an end, nothing between;
// outside an export nobody receives it.
TEST_F(TksViewTest, EveryViewKindHandsItselfOverToTheExport)
{
    TksView *views[] = {&FPage.AddNew<TksBandView>(), &FPage.AddNew<TksSubReportView>(),
                        &FPage.AddNew<TksPictureView>(), &FPage.AddNew<TksLineView>(),
                        &NewView(0, 0, 10, 10)};
    RecordingTarget target;
    TksExportTarget *const saved = ksExportTarget;
    for (size_t i = 0; i < std::size(views); ++i) {
        TksView *view = views[i];
        view->SetName("View" + std::to_string(i));
        SCOPED_TRACE(view->Name());
        const std::vector<std::string> expected = {"start " + view->Name(), "end " + view->Name()};
        target.Calls.clear();
        // Without a target ExportView must simply return; a view that used the pointer unchecked
        // would crash here.
        ksExportTarget = nullptr;
        view->ExportView();
        EXPECT_TRUE(target.Calls.empty());
        ksExportTarget = &target;
        view->ExportView();
        // The global must not keep pointing at the local target once the test ends, so it is put
        // back in each round, before the result is checked.
        ksExportTarget = saved;
        EXPECT_EQ(target.Calls, expected);
    }
}

} // namespace
