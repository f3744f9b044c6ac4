/*
 * Checks how a line view settles into a vertical or horizontal line, what it draws, which points
 * count as a hit and how wide its clip region is. NewLine puts a view on the fixture's page; the
 * tests then read back its frames, pixel geometry or the calls a recording canvas kept. Expected
 * numbers assume that the shorter side has become zero.
 */
#include "model/views/TksLineView.h"

#include "ModelFixture.h"
#include "model/pages/TksPageReport.h"
#include "platform/TksRecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using Op = TksRecordingCanvas::Op;

class TksLineViewTest : public ModelFixture
{
protected:
    TksLineView &NewLine(int left, int top, int width, int height)
    {
        TksLineView &line = FPage.AddNew<TksLineView>();
        line.FPixelLeft = left;
        line.FPixelTop = top;
        line.FPixelWidth = width;
        line.FPixelHeight = height;
        return line;
    }

    TksPageReport FPage;
};

TEST_F(TksLineViewTest, DirectionFollowsTheLongerSide)
{
    const struct
    {
        const char *name;
        int width, height;
        std::uint8_t frames;
        int normalisedWidth, normalisedHeight;
    } cases[] = {
        {"Horizontal", 100, 20, ksbTop, 100, 0},
        {"Vertical", 20, 100, ksbLeft, 0, 100},
        // Ties go vertical.
        {"Square", 50, 50, ksbLeft, 0, 50},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TksLineView &line = NewLine(10, 10, c.width, c.height);
        // EffectiveFrames is the call that zeroes the shorter side, so it has to run before the
        // width and height are read.
        EXPECT_EQ(line.EffectiveFrames(), c.frames);
        EXPECT_EQ(line.FPixelWidth, c.normalisedWidth);
        EXPECT_EQ(line.FPixelHeight, c.normalisedHeight);
    }
}

TEST_F(TksLineViewTest, DrawsOneFrameLineWithoutBackground)
{
    ksDocumentMode = 1;
    TksLineView &line = NewLine(10, 20, 100, 20);
    line.FillColor = vexlin::clRed;
    line.FrameColor = vexlin::clBlue;
    line.FrameWidth = 2;
    TksRecordingCanvas canvas;
    line.Draw(canvas);
    EXPECT_TRUE(canvas.CallsOf(Op::FillRect).empty());
    const auto lines = canvas.CallsOf(Op::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The 100 by 20 box is wider than tall, so the line runs along its top: y is 20 at both ends
    // and x goes from 10 to 10 + 100 = 110.
    EXPECT_EQ(lines[0].rect, (TRect {10, 20, 110, 20}));
    EXPECT_EQ(lines[0].pen.Color, vexlin::clBlue);
    EXPECT_EQ(lines[0].pen.Width, 2);
}

TEST_F(TksLineViewTest, HitTestIncludesTheEdgesAndTheLineWidth)
{
    // Zero width makes this a vertical line at x = 10 from y = 20 to 120, so y = 121 is one pixel
    // past its end.
    TksLineView &line = NewLine(10, 20, 0, 100);

    const struct
    {
        const char *name;
        TksFrameStyle style;
        double width;
        int x, y;
        bool inside;
    } cases[] = {
        {"OnTheLine", kssSolid, 1, 10, 50, true},
        {"OneAside", kssSolid, 1, 11, 50, true},
        {"TwoAside", kssSolid, 1, 12, 50, false},
        {"BelowEnd", kssSolid, 1, 10, 121, true},
        // Below one pixel the width counts as 1.
        {"ThinCountsAsOne", kssSolid, 0.2, 9, 50, true},
        // Double lines reach round(2 * 1.5) = 3 aside.
        {"DoubleReachesThree", kssDouble, 2, 13, 50, true},
        {"DoubleNotFour", kssDouble, 2, 14, 50, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        line.FrameStyle = c.style;
        line.FrameWidth = c.width;
        EXPECT_EQ(line.ContainsPoint(c.x, c.y), c.inside);
    }
}

TEST_F(TksLineViewTest, ClipRegionWidensAcrossTheLine)
{
    TksLineView &vertical = NewLine(10, 20, 0, 100);
    vertical.EffectiveFrames();
    vertical.FrameWidth = 4;
    // Half of width 4 goes to the left, 10 - 2 = 8, and both sizes count the end pixel: 4 + 1 and
    // 100 + 1.
    EXPECT_EQ(vertical.GetClipRegion(false).boundingRect(), QRect(8, 20, 5, 101));
    // With true the same region grows by 10 pixels on each side: 8 - 10 = -2 and 5 + 20 = 25.
    EXPECT_EQ(vertical.GetClipRegion(true).boundingRect(), QRect(-2, 10, 25, 121));
    TksLineView &horizontal = NewLine(10, 20, 100, 5);
    horizontal.EffectiveFrames();
    horizontal.FrameStyle = kssDouble;
    horizontal.FrameWidth = 2;
    // The double line reaches 3 pixels to either side, so it starts at 20 - 3 = 17 and is 3 + 1 +
    // 3 = 7 high.
    EXPECT_EQ(horizontal.GetClipRegion(false).boundingRect(), QRect(10, 17, 101, 7));
}

TEST_F(TksLineViewTest, NewLineDefaults)
{
    TksLineView &line = NewLine(0, 0, 0, 0);
    EXPECT_EQ(line.Typ, gtLine);
    EXPECT_EQ(line.BaseName(), "Line");
    EXPECT_EQ(line.Frames, ksbLeft);
    EXPECT_FALSE(line.Stretched());
}

} // namespace
