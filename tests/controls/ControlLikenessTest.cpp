// The likenesses the parameter controls paint of themselves on a page (preview, designer).
#include "ControlsFixture.h"
#include "controls/TksButtonControl.h"
#include "controls/TksCheckBoxControl.h"
#include "controls/TksComboBoxControl.h"
#include "controls/TksDateEditControl.h"
#include "controls/TksEditControl.h"
#include "controls/TksLabelControl.h"
#include "platform/DateTimeFormat.h"
#include "platform/TksRecordingCanvas.h"

#include <algorithm>
#include <limits>

namespace {

using Op = TksRecordingCanvas::Op;

class ControlLikenessTest : public ControlsFixture
{
protected:
    template <class T> T &Place(const char *className)
    {
        auto &control = Add<T>(className, "Control1");
        control.SetPixelLeft(10);
        control.SetPixelTop(20);
        control.SetPixelWidth(120);
        control.SetPixelHeight(21);
        return control;
    }

    std::vector<TksRecordingCanvas::Call> Texts() const { return FCanvas.CallsOf(Op::TextRect); }

    int LinesIn(vexlin::TColor colour) const
    {
        const auto lines = FCanvas.CallsOf(Op::Line);
        return int(std::count_if(lines.begin(), lines.end(),
                                 [colour](const auto &call) { return call.pen.Color == colour; }));
    }

    TksRecordingCanvas FCanvas;
};

TEST_F(ControlLikenessTest, EditIsAWhiteSunkenFieldWithItsText)
{
    auto &edit = Place<TksEditControl>("TksEditControl");
    edit.SetText("North");
    edit.Draw(FCanvas);
    const auto fills = FCanvas.CallsOf(Op::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush.Color, vexlin::clWhite);
    EXPECT_EQ(fills[0].rect, (TRect {10, 20, 131, 42}));
    // The sunken edge: shadow on the top and left of the outer ring.
    EXPECT_EQ(LinesIn(vexlin::clBtnShadow), 2);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "North");
    EXPECT_EQ(texts[0].rect, (TRect {12, 22, 129, 40})); // clipped inside the edge
    EXPECT_EQ(texts[0].x, 14);
    EXPECT_EQ(texts[0].font.Height, -11); // 8 points
    // No frame, no background of its own beyond the field.
    EXPECT_TRUE(FCanvas.CallsOf(Op::Rectangle).empty());
}

TEST_F(ControlLikenessTest, CheckBoxTicksOnlyWhenChecked)
{
    auto &box = Place<TksCheckBoxControl>("TksCheckBoxControl");
    box.SetCaption("Totals only");
    box.Draw(FCanvas);
    EXPECT_EQ(LinesIn(vexlin::clBlack), 0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "Totals only");
    EXPECT_EQ(Texts()[0].x, 10 + 13 + 4); // right of the square
    FCanvas.ClearCalls();
    box.SetChecked(true);
    box.Draw(FCanvas);
    EXPECT_EQ(LinesIn(vexlin::clBlack), 2);
}

TEST_F(ControlLikenessTest, ComboBoxAndDateEditShowTheirValueBesideADropDownButton)
{
    auto &combo = Place<TksComboBoxControl>("TksComboBoxControl");
    combo.SetItems({"East", "West"});
    combo.SetItemIndex(1);
    combo.Draw(FCanvas);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "West");
    // The text stops where the button starts: 17 pixels at the right end of the inside.
    EXPECT_EQ(Texts()[0].rect.Right, 129 - 17);
    EXPECT_EQ(LinesIn(vexlin::clBlack), 4); // the arrow
    FCanvas.ClearCalls();
    auto &date = Add<TksDateEditControl>("TksDateEditControl", "DateEdit1");
    date.SetDate(*vexlin::encodeDate(2024, 1, 31));
    date.Draw(FCanvas);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "2024-01-31");
}

TEST_F(ControlLikenessTest, ButtonCentresItsCaptionOnARaisedFace)
{
    auto &button = Place<TksButtonControl>("TksButtonControl");
    button.SetKind(bkCancel);
    button.Draw(FCanvas);
    const auto fills = FCanvas.CallsOf(Op::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush.Color, vexlin::clBtnFace);
    ASSERT_EQ(Texts().size(), 1u);
    const auto &caption = Texts()[0];
    EXPECT_EQ(caption.text, "Cancel");
    const int width = FCanvas.TextWidth("Cancel");
    EXPECT_EQ(caption.x, 12 + (117 - width) / 2);
}

TEST_F(ControlLikenessTest, LikenessGrowsWithTheDrawingScale)
{
    auto &label = Place<TksLabelControl>("TksLabelControl");
    label.SetCaption("Region");
    label.FScaleX = 2;
    label.FScaleY = 2;
    label.FOffsetX = 5;
    label.Draw(FCanvas);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].rect, (TRect {25, 40, 266, 83}));
    EXPECT_EQ(Texts()[0].font.Height, -21);
    // Drawing leaves the control's own geometry as it was.
    EXPECT_EQ(label.GetPixelLeft(), 10);
    EXPECT_EQ(label.GetPixelWidth(), 120);
}

// Geometry read from a file may be anything: such a control paints nothing rather than
// computing past the range of int.
TEST_F(ControlLikenessTest, ControlsFarOutPaintNothing)
{
    for (const char *className : {"TksLabelControl", "TksEditControl", "TksCheckBoxControl",
                                  "TksComboBoxControl", "TksDateEditControl", "TksButtonControl"}) {
        SCOPED_TRACE(className);
        FDialog->Clear();
        auto &control = Add<TksControl>(className, "FarOut");
        control.SetPixelLeft(std::numeric_limits<int>::max() - 10);
        control.SetPixelWidth(5);
        FCanvas.ClearCalls();
        control.Draw(FCanvas);
        EXPECT_TRUE(FCanvas.Calls().empty());
    }
}

} // namespace
