#include "model/dialog/TksNonVisualControl.h"

#include "ModelFixture.h"
#include "model/dialog/TVXDataSetControl.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "platform/TksRecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using Op = TksRecordingCanvas::Op;

class TksNonVisualControlTest : public ModelFixture
{
protected:
    TVXDataSetControl &AddControl()
    {
        TksPage *dialog = Report().Pages().Add("TksPageDialog");
        auto &control = dialog->AddNew<TVXDataSetControl>();
        control.SetPixelLeft(40);
        control.SetPixelTop(30);
        return control;
    }
};

TEST_F(TksNonVisualControlTest, DrawingFixesTheSizeAtTwentyEight)
{
    TVXDataSetControl &control = AddControl();
    EXPECT_EQ(control.GetPixelWidth(), 28);
    // This size has to be lost: Draw puts both sides back to 28 and leaves the position alone.
    control.SetPixelWidth(100);
    control.SetPixelHeight(50);
    TksRecordingCanvas canvas;
    control.Draw(canvas);
    EXPECT_EQ(control.GetPixelWidth(), 28);
    EXPECT_EQ(control.GetPixelHeight(), 28);
    EXPECT_EQ(control.GetPixelLeft(), 40);
    EXPECT_EQ(ksCurrentView, &control);
}

TEST_F(TksNonVisualControlTest, PaintsBackgroundThenARaisedDiagonalWithoutAnIcon)
{
    TVXDataSetControl &control = AddControl();
    ASSERT_FALSE(control.Icon()); // the program carries no image resources
    TksRecordingCanvas canvas;
    control.Draw(canvas);
    // Design mode: the transparent fill paints white over the drawing rectangle.
    const auto fills = canvas.CallsOf(Op::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush.Color, vexlin::clWhite);
    // The fill reaches one pixel beyond position plus size: 40 + 28 + 1 = 69 and 30 + 28 + 1 = 59.
    EXPECT_EQ(fills[0].rect, (TRect {40, 30, 69, 59}));
    const auto lines = canvas.CallsOf(Op::Line);
    ASSERT_EQ(lines.size(), 2u);
    // From the bottom-left corner up to the top-right one: highlight above, shadow below.
    EXPECT_EQ(lines[0].rect, (TRect {40, 58, 68, 30}));
    EXPECT_EQ(lines[0].pen.Color, vexlin::clBtnHighlight);
    // Starting one pixel further right and ending one lower keeps this line parallel to the
    // highlight.
    EXPECT_EQ(lines[1].rect, (TRect {41, 58, 68, 31}));
    EXPECT_EQ(lines[1].pen.Color, vexlin::clBtnShadow);
    EXPECT_TRUE(canvas.CallsOf(Op::Rectangle).empty()); // no frame
    EXPECT_TRUE(canvas.CallsOf(Op::StretchDraw).empty());
}

TEST_F(TksNonVisualControlTest, PrintModeLeavesATransparentBackgroundOut)
{
    TVXDataSetControl &control = AddControl();
    // The mode must change before Draw; only the fill depends on it, not the diagonal.
    ksDocumentMode = 1;
    TksRecordingCanvas canvas;
    control.Draw(canvas);
    EXPECT_TRUE(canvas.CallsOf(Op::FillRect).empty());
    EXPECT_EQ(canvas.CallsOf(Op::Line).size(), 2u);
}

} // namespace
