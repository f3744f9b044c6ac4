/*
 * Checks where a turned watermark text is placed, how the watermark is drawn with its opacity, and
 * that its settings survive being saved and loaded. Placement is tested as a pure calculation,
 * drawing through a recording canvas, and storage by a round trip through a memory stream into a
 * second view.
 */
#include "model/views/TksWatermarkView.h"

#include "model/TksGlobals.h"
#include "platform/MemoryStream.h"
#include "platform/TksRecordingCanvas.h"
#include "tests/RunStateCheck.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct CornerCase
{
    const char *name;
    double angle;
    QPointF corner; // for a text 100 wide and 20 high centred on (500, 500)
};

// Drawing makes a view current: the fixture gives the run state back.
using TksWatermarkViewTest = TksRunStateFixture;

// The corner is the centre minus the turned half-size (50, 10), with y pointing down and angles
// running counterclockwise. At 90 degrees the half-size becomes (10, -50), which gives (490, 550);
// at 45 degrees the result is about (457.57, 528.28).
TEST_F(TksWatermarkViewTest, TextCornerPutsTheTurnedTextsCentreOnTheSheetsCentre)
{
    const CornerCase cases[] = {
        {"Level", 0, {450, 490}},
        // Running upwards: the text's top-left corner is at the bottom-left of its turned box.
        {"Upwards", 90, {490, 550}},
        {"UpsideDown", 180, {550, 510}},
        {"Diagonal", 45, {500 - (50 + 10) / std::sqrt(2.0), 500 - (-50 + 10) / std::sqrt(2.0)}},
    };
    for (const CornerCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF corner = TksWatermarkView::TextCorner({500, 500}, 100, 20, c.angle);
        // Sines and cosines of right angles are not exact in doubles, hence a tolerance.
        EXPECT_NEAR(corner.x(), c.corner.x(), 1e-9);
        EXPECT_NEAR(corner.y(), c.corner.y(), 1e-9);
    }
}

TEST_F(TksWatermarkViewTest, DrawsAtItsOpacityAndPutsTheCanvasBack)
{
    TksWatermarkView view(nullptr);
    view.Memo = {"DRAFT"};
    view.Opacity = 0.3;
    view.Angle = 30;
    view.FPixelWidth = 800;
    view.FPixelHeight = 1100;

    struct OpacityCanvas : TksRecordingCanvas
    {
        void SetOpacity(double opacity) override
        {
            // Passes the value on, so the recording canvas still behaves as usual while the order
            // of settings is noted.
            TksRecordingCanvas::SetOpacity(opacity);
            seen.push_back(opacity);
        }

        std::vector<double> seen;
    } canvas;

    view.Draw(canvas);
    // The second value is the reset: without it whatever is drawn next on the canvas would be
    // faint too.
    EXPECT_EQ(canvas.seen, (std::vector<double> {0.3, 1.0}));
    const auto texts = canvas.CallsOf(TksRecordingCanvas::Op::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "DRAFT");
    // The font's orientation counts tenths of a degree: 30 * 10 = 300.
    EXPECT_EQ(texts[0].font.Orientation, 300);
}

TEST_F(TksWatermarkViewTest, SettingsTravelThroughThePreparedRecord)
{
    const int savedVersion = ksVersion;
    // Has to stay the same for the save and the load, and is put back before the checks.
    ksVersion = 31;
    TksWatermarkView view(nullptr);
    // In this stream mode Memo1 is what gets saved, and loading delivers it in Memo, which is why
    // the check below reads the other field.
    view.Memo1 = {"COPY"};
    view.StreamMode = 1;
    view.Angle = -30;
    view.Opacity = 0.5;
    view.Condition = "[PAGE#] > 1";
    view.Font.Name = "Liberation Serif";
    view.Font.Size = 40;
    view.Font.Color = vexlin::clBlue;
    view.Font.Style = fsItalic;
    vexlin::MemoryStream stream;
    view.SaveToStream(stream);
    // Writing leaves the position at the end, so loading without this would find nothing.
    stream.seek(0);
    TksWatermarkView copy(nullptr);
    copy.StreamMode = 1;
    copy.LoadFromStream(stream);
    ksVersion = savedVersion;
    EXPECT_EQ(copy.Memo, (TksMemoStrings {"COPY"}));
    EXPECT_DOUBLE_EQ(copy.Angle, -30);
    EXPECT_DOUBLE_EQ(copy.Opacity, 0.5);
    EXPECT_EQ(copy.Condition, "[PAGE#] > 1");
    EXPECT_EQ(copy.Font.Name, "Liberation Serif");
    EXPECT_EQ(copy.Font.Size, 40);
    EXPECT_EQ(copy.Font.Color, vexlin::clBlue);
    EXPECT_EQ(copy.Font.Style, fsItalic);
    // Every byte written must also be read; otherwise whatever follows in a stream would be read
    // from the wrong place.
    EXPECT_EQ(stream.position(), stream.size());
}

} // namespace
