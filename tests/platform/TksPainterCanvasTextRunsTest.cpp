#include "platform/TksPainterCanvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Joined text runs must change nothing that can be seen: every sequence of drawing calls below
// paints the same pixels whether each text is drawn at once or joined with the texts after it.

TksFont Font(const char *family, int height, std::uint8_t style = 0)
{
    TksFont font;
    font.Name = family;
    font.Height = height;
    font.Style = style;
    return font;
}

void ClearText(TksPainterCanvas &canvas, const TksFont &font, vexlin::TColor color, int x, int y,
               const char *text)
{
    canvas.Brush.Style = TksBrushStyle::Clear;
    canvas.Font = font;
    canvas.Font.Color = color;
    canvas.TextOut(x, y, text);
}

const TksFont kSans = Font("Liberation Sans", -14);
const TksFont kBold = Font("Liberation Sans", -14, fsBold);
const TksFont kSerif = Font("Liberation Serif", -12);

struct RunsCase
{
    const char *name;
    void (*draw)(TksPainterCanvas &canvas);
};

const RunsCase kRunsCases[] = {
    {"RowsInOneFont",
     [](TksPainterCanvas &canvas) {
         for (int row = 0; row < 6; ++row) {
             ClearText(canvas, kSans, vexlin::clBlack, 4, 4 + row * 15, "1234");
             ClearText(canvas, kSans, vexlin::clBlack, 60, 4 + row * 15, "Name 1234");
         }
     }},
    // Texts crossing each other keep their order of drawing.
    {"OverlappingTexts",
     [](TksPainterCanvas &canvas) {
         ClearText(canvas, kSans, vexlin::clBlack, 10, 10, "WWWWW");
         ClearText(canvas, kSans, vexlin::clRed, 14, 12, "MMMMM");
         ClearText(canvas, kSans, vexlin::clBlack, 18, 14, "WWWWW");
     }},
    {"FontsTakingTurns",
     [](TksPainterCanvas &canvas) {
         for (int row = 0; row < 4; ++row) {
             ClearText(canvas, row % 2 ? kBold : kSans, vexlin::clBlack, 4, 4 + row * 20, "Total");
             ClearText(canvas, kSerif, vexlin::clBlue, 80, 4 + row * 20, "AV To Wa");
         }
     }},
    // A fill drawn after a text covers it; a text drawn after the fill lies on it.
    {"FillBetweenTexts",
     [](TksPainterCanvas &canvas) {
         ClearText(canvas, kSans, vexlin::clBlack, 10, 10, "Hidden text");
         canvas.Brush = {vexlin::clYellow, TksBrushStyle::Solid};
         canvas.FillRect({20, 5, 70, 40});
         ClearText(canvas, kSans, vexlin::clBlack, 30, 20, "On top");
     }},
    {"LinesAndRectanglesBetweenTexts",
     [](TksPainterCanvas &canvas) {
         ClearText(canvas, kSans, vexlin::clBlack, 10, 10, "Above");
         canvas.Pen = {vexlin::clRed, 3, TksPenStyle::Solid};
         canvas.Line(0, 18, 200, 18);
         ClearText(canvas, kSans, vexlin::clBlack, 12, 12, "Below");
         canvas.Brush = {vexlin::clAqua, TksBrushStyle::Solid};
         canvas.Rectangle({5, 30, 60, 50});
         ClearText(canvas, kSans, vexlin::clBlack, 8, 32, "Boxed");
     }},
    // Texts waiting to be joined are drawn under the clip they were given, not a later one.
    {"ClipChangesBetweenTexts",
     [](TksPainterCanvas &canvas) {
         ClearText(canvas, kSans, vexlin::clBlack, 10, 10, "Before the clip");
         {
             TksClipGuard guard(canvas);
             canvas.IntersectClipRect({0, 0, 40, 100});
             ClearText(canvas, kSans, vexlin::clBlack, 10, 30, "Inside the clip");
         }
         ClearText(canvas, kSans, vexlin::clBlack, 10, 50, "After the clip");
     }},
    // Text cut by its rectangle, turned or opaque is drawn on its own, in its place in the order.
    {"ClippedTurnedAndOpaqueAmongJoined",
     [](TksPainterCanvas &canvas) {
         ClearText(canvas, kSans, vexlin::clBlack, 10, 10, "Joined one");
         canvas.TextRect({10, 30, 40, 38}, 10, 30, "Cut by its box");
         canvas.Font.Orientation = 900;
         canvas.TextOut(150, 90, "Upwards");
         canvas.Font.Orientation = 0;
         canvas.Brush = {vexlin::clLime, TksBrushStyle::Solid};
         canvas.TextOut(12, 12, "Opaque");
         ClearText(canvas, kSans, vexlin::clBlack, 14, 14, "Joined two");
         canvas.TextRect({0, 60, 200, 100}, 10, 60, "Inside its box");
     }},
    // Shaped texts: other characters, a ligature, letter spacing, an underline.
    {"ShapedTextsAmongPlain",
     [](TksPainterCanvas &canvas) {
         ClearText(canvas, kSans, vexlin::clBlack, 4, 4, "plain");
         ClearText(canvas, kSans, vexlin::clBlack, 4, 20, "caf\xC3\xA9 \xE2\x82\xAC 5");
         ClearText(canvas, Font("DejaVu Sans", -12), vexlin::clBlack, 4, 36, "office fill");
         canvas.CharacterSpacing = 3;
         ClearText(canvas, kSans, vexlin::clBlack, 4, 52, "spaced");
         canvas.CharacterSpacing = 0;
         ClearText(canvas, Font("Liberation Sans", -14, fsUnderline), vexlin::clBlack, 4, 68,
                   "under");
         ClearText(canvas, kSans, vexlin::clBlack, 60, 4, "plain again");
     }},
    // More fonts than the canvas keeps: a font leaving it takes its waiting text along drawn.
    {"MoreFontsThanKept",
     [](TksPainterCanvas &canvas) {
         for (int round = 0; round < 2; ++round)
             for (int size = 0; size < 10; ++size)
                 ClearText(canvas, Font("Liberation Sans", -8 - size), vexlin::clBlack,
                           4 + round * 100, 4 + size * 9, "Sized 12");
     }},
};

QImage Drawn(const RunsCase &row, TksTextRuns runs)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        TksPainterCanvas canvas(painter, false, runs);
        row.draw(canvas);
    }
    painter.end();
    return image;
}

TEST(TksPainterCanvasTextRunsTest, JoinedRunsPaintWhatSeparateTextsPaint)
{
    for (const RunsCase &row : kRunsCases) {
        SCOPED_TRACE(row.name);
        const QImage separate = Drawn(row, TksTextRuns::OnePerText);
        const QImage joined = Drawn(row, TksTextRuns::Joined);
        int inked = 0;
        int differences = 0;
        for (int y = 0; y < separate.height(); ++y)
            for (int x = 0; x < separate.width(); ++x) {
                inked += separate.pixel(x, y) != qRgb(255, 255, 255);
                differences += separate.pixel(x, y) != joined.pixel(x, y);
            }
        EXPECT_GT(inked, 0);
        EXPECT_EQ(differences, 0);
    }
}

TEST(TksPainterCanvasTextRunsTest, TextsWaitUntilFlushedOrThePainterIsHandedOut)
{
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TksPainterCanvas canvas(painter, false, TksTextRuns::Joined);
    ClearText(canvas, kSans, vexlin::clBlack, 4, 4, "MMMM");
    const auto inked = [&image] {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != qRgb(255, 255, 255);
        return count;
    };
    EXPECT_EQ(inked(), 0);
    // Whoever draws on the painter directly sees every text drawn before.
    canvas.Painter().fillRect(QRect(50, 0, 50, 40), Qt::red);
    const int afterHandOut = inked();
    EXPECT_GT(afterHandOut, 50 * 40);
    ClearText(canvas, kSans, vexlin::clBlack, 4, 20, "MMMM");
    canvas.Flush();
    EXPECT_GT(inked(), afterHandOut);
}

} // namespace
