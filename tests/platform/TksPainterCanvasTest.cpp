/*
 * Checks what a canvas over a QPainter leaves on a small white image, pixel by pixel, and adds
 * short tests of a canvas that records its calls and of text measuring. Most tests look on both
 * sides of an edge, because a missing pixel inside and a stray one outside are both errors. All
 * painting comes before the first pixel is read: the painter is ended by Image() in the fixture's
 * tests, and by end() or a closing scope elsewhere. Text is compared with other drawings made in
 * the same run, not with stored pictures.
 */
#include "platform/TksPainterCanvas.h"

#include "platform/TksRecordingCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Paints on a white 60 x 40 image and reports which pixels are not white.
class TksPainterCanvasTest : public ::testing::Test
{
protected:
    TksPainterCanvasTest()
        : FImage(60, 40, QImage::Format_RGB32)
    {
        // A new QImage holds undefined pixels, so it is made white before painting starts.
        FImage.fill(Qt::white);
        FPainter.begin(&FImage);
    }

    // Ends the painter on the first call, which both Inked() and At() make. A test must therefore
    // finish its painting before it looks at any pixel.
    const QImage &Image()
    {
        if (FPainter.isActive())
            FPainter.end();
        return FImage;
    }

    bool Inked(int x, int y) { return Image().pixelColor(x, y) != QColor(Qt::white); }

    QColor At(int x, int y) { return Image().pixelColor(x, y); }

    // Declared before the painter so that it is destroyed after it; a QPainter must not outlive
    // the image it paints on.
    QImage FImage;
    QPainter FPainter;
};

TEST_F(TksPainterCanvasTest, LineLeavesOutItsEndPoint)
{
    TksPainterCanvas canvas(FPainter);
    canvas.MoveTo(10, 5);
    // Paints x 10 to 14; the end point 15 is left out but becomes the pen position.
    canvas.LineTo(15, 5);
    canvas.Line(20, 10, 20, 14);
    canvas.Line(30, 30, 30, 30); // no length: nothing
    for (int x = 10; x < 15; ++x)
        EXPECT_TRUE(Inked(x, 5)) << x;
    EXPECT_FALSE(Inked(15, 5));
    EXPECT_TRUE(Inked(20, 13));
    EXPECT_FALSE(Inked(20, 14));
    EXPECT_FALSE(Inked(30, 30));
    // Line() works between its own two points: the calls to (20, 14) and (30, 30) have not moved
    // the pen from where LineTo() left it.
    EXPECT_EQ(canvas.PenX(), 15);
}

TEST_F(TksPainterCanvasTest, FillRectLeavesOutRightAndBottom)
{
    TksPainterCanvas canvas(FPainter);
    canvas.Brush = {vexlin::clRed, TksBrushStyle::Solid};
    // The sides are left, top, right and bottom, the last two exclusive: this covers x 10 to 19
    // and y 10 to 14.
    canvas.FillRect({10, 10, 20, 15});
    EXPECT_EQ(At(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(At(19, 14), QColor(255, 0, 0));
    EXPECT_FALSE(Inked(20, 14));
    EXPECT_FALSE(Inked(19, 15));
}

TEST_F(TksPainterCanvasTest, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    TksPainterCanvas canvas(FPainter);
    canvas.Pen = {vexlin::clBlue, 1, TksPenStyle::Solid};
    canvas.Brush = {vexlin::clLime, TksBrushStyle::Solid};
    // The outline lies within the same half-open bounds as a fill, so the one-pixel pen paints
    // columns and rows 10 and 19, and nothing lands on 20.
    canvas.Rectangle({10, 10, 20, 20});
    EXPECT_EQ(At(10, 10), QColor(0, 0, 255));
    EXPECT_EQ(At(19, 19), QColor(0, 0, 255));
    EXPECT_EQ(At(15, 15), QColor(0, 255, 0));
    EXPECT_FALSE(Inked(20, 15));
    EXPECT_FALSE(Inked(15, 20));
}

TEST_F(TksPainterCanvasTest, ClearBrushAndNoneColourPaintNothing)
{
    TksPainterCanvas canvas(FPainter);
    // Two separate ways to paint nothing: a real colour with a clear style, then a solid style
    // without a colour.
    canvas.Brush = {vexlin::clRed, TksBrushStyle::Clear};
    canvas.FillRect({0, 0, 60, 40});
    canvas.Brush = {vexlin::clNone, TksBrushStyle::Solid};
    canvas.FillRect({0, 0, 60, 40});
    EXPECT_FALSE(Inked(30, 20));
}

TEST_F(TksPainterCanvasTest, ClipRegionLimitsPaintingAndIsRestored)
{
    TksPainterCanvas canvas(FPainter);
    // No clip at all is reported as an empty optional, which differs from a clip region with no
    // area.
    EXPECT_FALSE(canvas.ClipRegion().has_value());
    {
        // The guard puts the earlier clip back when its block ends, here the state of having none.
        TksClipGuard guard(canvas);
        canvas.IntersectClipRect({0, 0, 10, 10});
        EXPECT_TRUE(canvas.RectVisible({5, 5, 20, 20}));
        EXPECT_FALSE(canvas.RectVisible({15, 15, 20, 20}));
        canvas.Brush = {vexlin::clRed, TksBrushStyle::Solid};
        // The fill reaches x and y 19 but the clip stops at 9, so (7, 7) turns red and (12, 12)
        // stays white.
        canvas.FillRect({5, 5, 20, 20});
    }
    EXPECT_FALSE(canvas.ClipRegion().has_value());
    canvas.Brush = {vexlin::clBlue, TksBrushStyle::Solid};
    // Lies wholly outside the first clip, so its ink shows that painting itself is free again, not
    // only the region that ClipRegion() reports.
    canvas.FillRect({30, 30, 35, 35});
    EXPECT_EQ(At(7, 7), QColor(255, 0, 0));
    EXPECT_FALSE(Inked(12, 12));
    EXPECT_EQ(At(32, 32), QColor(0, 0, 255));
}

TEST_F(TksPainterCanvasTest, StretchDrawFillsTheRectangleExactly)
{
    TksPainterCanvas canvas(FPainter);
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(Qt::black);
    // The 2 x 2 tile is stretched to 20 x 10. The pixel at (29, 19) is the last one inside, and
    // its neighbours to the right and below must stay white.
    canvas.StretchDraw({10, 10, 30, 20}, tile);
    EXPECT_TRUE(Inked(10, 10));
    EXPECT_TRUE(Inked(29, 19));
    EXPECT_FALSE(Inked(30, 19));
    EXPECT_FALSE(Inked(29, 20));
}

TEST_F(TksPainterCanvasTest, OpaqueTextFillsItsCellClearTextDoesNot)
{
    TksPainterCanvas canvas(FPainter);
    canvas.Font.Name = "DejaVu Sans";
    canvas.Font.Size = 8;
    canvas.Brush = {vexlin::clYellow, TksBrushStyle::Solid};
    canvas.TextOut(2, 2, "i");
    canvas.Brush.Style = TksBrushStyle::Clear;
    canvas.TextOut(2, 22, "i");
    // The cell corner is background: yellow under opaque text, white under clear text.
    EXPECT_EQ(At(2, 2), QColor(255, 255, 0));
    EXPECT_FALSE(Inked(2, 22));
}

TEST_F(TksPainterCanvasTest, TextRectClipsToItsRectangle)
{
    TksPainterCanvas canvas(FPainter);
    canvas.Font.Name = "DejaVu Sans";
    // A negative height gives the glyph size in pixels. At 30 pixels the letters are much taller
    // than the 10-pixel rectangle and would run on below it without the clip.
    canvas.Font.Height = -30;
    canvas.Brush.Style = TksBrushStyle::Clear;
    canvas.TextRect({0, 0, 60, 10}, 0, 0, "MMMM");
    bool inkBelow = false;
    for (int y = 10; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            inkBelow = inkBelow || Inked(x, y);
    EXPECT_FALSE(inkBelow);
    // Without this second look the test would also pass if nothing were drawn at all.
    bool inkAbove = false;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 60; ++x)
            inkAbove = inkAbove || Inked(x, y);
    EXPECT_TRUE(inkAbove);
}

// Text drawn on its own 60 x 40 image, through TextRect when a clip is given, else TextOut.
QImage TextImage(const TksFont &font, const std::optional<TRect> &clip, int x, int y,
                 const char *text)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TksPainterCanvas canvas(painter);
    canvas.Font = font;
    canvas.Brush.Style = TksBrushStyle::Clear;
    if (clip)
        canvas.TextRect(*clip, x, y, text);
    else
        canvas.TextOut(x, y, text);
    painter.end();
    return image;
}

// One rectangle through which the same text is drawn.
struct ClipCase
{
    const char *name;
    TRect clip;
};

// "Hg" at (10, 8) in 12-pixel DejaVu Sans covers about x 10..27 and y 8..22.
const ClipCase kClipCases[] = {
    {"Roomy", {0, 0, 60, 40}},
    {"CutOnTheRight", {0, 0, 18, 40}},
    {"CutBelow", {0, 0, 60, 17}},
    {"CutOnTheLeft", {14, 0, 60, 40}},
    {"CutAbove", {0, 12, 60, 40}},
    // Exactly the text's cell: nothing of the text lies outside.
    {"TightAroundTheCell", {8, 8, 40, 24}},
};

TEST(TksPainterCanvasClipTest, TextRectIsTextOutSeenThroughItsRectangle)
{
    TksFont font;
    font.Name = "DejaVu Sans";
    font.Height = -12;
    // The text drawn without a clip is the reference for every row of the table.
    const QImage free = TextImage(font, std::nullopt, 10, 8, "Hg");
    for (const ClipCase &row : kClipCases) {
        SCOPED_TRACE(row.name);
        const QImage clipped = TextImage(font, row.clip, 10, 8, "Hg");
        int differences = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                // Inside the rectangle the pixel must equal the free drawing, outside it must be
                // white. For "CutOnTheRight" columns 0 to 17 are compared with the reference and
                // column 18 onwards with white, so shifted or squeezed glyphs fail as well as
                // uncut ones.
                const bool inside = x >= row.clip.Left && x < row.clip.Right && y >= row.clip.Top
                    && y < row.clip.Bottom;
                const QColor expected = inside ? free.pixelColor(x, y) : QColor(Qt::white);
                // The comparison adds 0 or 1, so a bad case gives one failure with a count instead
                // of one for each of up to 2400 pixels.
                differences += clipped.pixelColor(x, y) != expected;
            }
        EXPECT_EQ(differences, 0);
    }
}

TEST(TksPainterCanvasClipTest, EachTextTakesTheFontSetForIt)
{
    TksFont small;
    small.Name = "DejaVu Sans";
    small.Height = -8;
    TksFont large = small;
    large.Height = -16;
    large.Style = fsBold;
    // One canvas draws both; each must look as drawn alone.
    QImage both(60, 40, QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        QPainter painter(&both);
        TksPainterCanvas canvas(painter);
        canvas.Brush.Style = TksBrushStyle::Clear;
        canvas.Font = small;
        canvas.TextOut(2, 2, "Ab");
        // The font changes between two calls on the same canvas; anything kept from the small font
        // would show in the second text. The first goes through TextOut() and the second through
        // TextRect(), so both paths are covered.
        canvas.Font = large;
        canvas.TextRect({0, 20, 60, 40}, 2, 20, "Ab");
    }
    const QImage first = TextImage(small, std::nullopt, 2, 2, "Ab");
    const QImage second = TextImage(large, TRect {0, 20, 60, 40}, 2, 20, "Ab");
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            // Row 20 parts the two texts: the large one is clipped to start there, and the small
            // one ends above it. Each half is compared with its own reference.
            const QImage &alone = y < 20 ? first : second;
            ASSERT_EQ(both.pixelColor(x, y), alone.pixelColor(x, y)) << x << "," << y;
        }
}

// A font and a UTF-8 text to draw with it. The style takes the fs flags, with 0 for plain.
struct LookCase
{
    const char *name;
    const char *family;
    int height;
    std::uint8_t style;
    const char *text;
};

const LookCase kLookCases[] = {
    // Kerned pairs ("AV", "To", "Wa") and a ligature ("fi", drawn by shaping).
    {"KernedSans", "Liberation Sans", -14, 0, "AVAT To Wa 1,234.50"},
    {"BoldSerif", "Liberation Serif", -16, fsBold, "Total: 99.99 VAT"},
    {"ItalicDejaVu", "DejaVu Sans", -12, fsItalic, "Yoke Wavy 42 AV"},
    {"Ligatures", "DejaVu Sans", -12, 0, "office fill"},
    {"Underlined", "Liberation Sans", -14, fsUnderline, "Under line"},
    // A family with no bold face: the bold is made by the font engine.
    {"MadeBold", "DejaVu Math TeX Gyre", -14, fsBold, "Made bold 12"},
    {"NotAscii", "DejaVu Sans", -14, 0, "caf\xC3\xA9 \xE2\x82\xAC 5"},
};

// Draws each text once through the canvas and once with QPainter::drawText() and allows no pixel
// to differ, so kerning, shaping, made-up bold and underlines must all come out as Qt draws them.
TEST(TksPainterCanvasLookTest, TextLooksAsThePainterDrawsIt)
{
    for (const LookCase &row : kLookCases) {
        SCOPED_TRACE(row.name);
        TksFont font;
        font.Name = row.family;
        font.Height = row.height;
        font.Style = row.style;
        QImage ours(200, 30, QImage::Format_RGB32);
        QImage painters(200, 30, QImage::Format_RGB32);
        ours.fill(Qt::white);
        painters.fill(Qt::white);
        {
            QPainter painter(&ours);
            TksPainterCanvas canvas(painter);
            canvas.Font = font;
            canvas.Brush.Style = TksBrushStyle::Clear;
            canvas.TextOut(3, 4, row.text);
        }
        {
            QPainter painter(&painters);
            const QFont qfont = font.ToQFont();
            painter.setFont(qfont);
            painter.setPen(Qt::black);
            // drawText() places the baseline while TextOut() places the top of the cell, so the
            // ascent is added to the same y of 4.
            painter.drawText(QPoint(3, 4 + QFontMetrics(qfont).ascent()),
                             QString::fromUtf8(row.text));
        }
        int differences = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x)
                differences += ours.pixel(x, y) != painters.pixel(x, y);
        EXPECT_EQ(differences, 0);
    }
}

TEST_F(TksPainterCanvasTest, RotatedTextRunsUpwardsFromItsCorner)
{
    TksPainterCanvas canvas(FPainter);
    canvas.Font.Name = "DejaVu Sans";
    canvas.Font.Height = -12;
    // Orientation counts in tenths of a degree, so 900 is a quarter turn.
    canvas.Font.Orientation = 900;
    canvas.Brush.Style = TksBrushStyle::Clear;
    canvas.TextOut(10, 38, "MMM");
    // Turned by 90 degrees about (10, 38): the text goes up from there, its cell to the right.
    int above = 0;
    // Row 38, the corner's own, counts as neither above nor below.
    int below = 0;
    int left = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            if (!Inked(x, y))
                continue;
            above += y < 38;
            below += y > 38;
            left += x < 10;
        }
    // Asks for a fair amount of ink, so that the two zero counts below cannot come from an empty
    // picture.
    EXPECT_GT(above, 20);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(left, 0);
}

TEST(TksRecordingCanvasTest, RecordsCallsWithTheirState)
{
    TksRecordingCanvas canvas;
    canvas.Pen = {vexlin::clRed, 3, TksPenStyle::Dot};
    canvas.MoveTo(1, 2);
    canvas.LineTo(3, 4);
    canvas.Font.Orientation = 900;
    canvas.TextOut(5, 6, "up");
    canvas.IntersectClipRect({0, 0, 10, 10});
    // MoveTo() adds no entry of its own: the line, the text and the clip make three. The line's
    // entry holds both its ends as a rectangle. This is an ASSERT because the lines below index
    // into the list.
    ASSERT_EQ(canvas.Calls().size(), 3u);
    EXPECT_EQ(canvas.Calls()[0].rect, (TRect {1, 2, 3, 4}));
    EXPECT_EQ(canvas.Calls()[0].pen.Style, TksPenStyle::Dot);
    EXPECT_EQ(canvas.Calls()[1].font.Orientation, 900);
    EXPECT_EQ(canvas.Calls()[2].op, TksRecordingCanvas::Op::Clip);
    EXPECT_EQ(canvas.ClipRegion()->boundingRect(), QRect(0, 0, 10, 10));
}

TEST(TksCanvasTest, MeasuresTextWithTheFont)
{
    TksRecordingCanvas canvas;
    canvas.Font.Name = "Liberation Sans";
    canvas.Font.Size = 10;
    const int narrow = canvas.TextWidth("iiii");
    const int wide = canvas.TextWidth("MMMM");
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow);
    canvas.CharacterSpacing = 2;
    // The spacing is added after every character, the last included: 4 characters times 2 pixels
    // make 8.
    EXPECT_EQ(canvas.TextWidth("MMMM"), wide + 8);
    // The room is just 2 pixels more than one word without spacing, so two words cannot share a
    // line. The height passed in is 0, so the height that comes back is that of the text.
    const TRect wrapped = canvas.MeasureText({0, 0, wide + 2, 0}, "MMMM MMMM", true);
    // One pixel less than two full line heights is still accepted.
    EXPECT_GE(wrapped.Height(), 2 * canvas.TextHeight("M") - 1);
}

} // namespace

namespace {

// A line wrapped at the report's font size and drawn at a device size a pixel taller is a few
// percent wider than its room. It is narrowed to show whole, its last glyph included: the tall
// "l" after the short "m"s leaves ink above the x-height just inside the right edge. Text far
// too wide (the clip case above) is still cut.
TEST(TksPainterCanvasClipTest, ALineALittleTooWideIsNarrowedToShowWhole)
{
    // Qt measures the text in the same 12-pixel font that the canvas gets below as a height of
    // -12, so the room follows the font's real width.
    QFont qtFont(QStringLiteral("DejaVu Sans"));
    qtFont.setPixelSize(12);
    const QFontMetrics metrics(qtFont);
    const char *text = "mmmmmmmmmmmmmmmmmmmml";
    const int width = metrics.horizontalAdvance(QString::fromLatin1(text));
    const int x = 4;
    // For a width of 208, for example, the room would be about 200 pixels, some 8 too few.
    const int right = x + int(width / 1.04); // 4 % too little room: several pixels on this line
    // The image goes on past the unnarrowed text, so that any ink beyond the right edge has a
    // place to show.
    QImage image(x + width + 20, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TksPainterCanvas canvas(painter);
        canvas.Font.Name = "DejaVu Sans";
        canvas.Font.Height = -12;
        canvas.Brush.Style = TksBrushStyle::Clear;
        canvas.TextRect(TRect {0, 0, right, 40}, x, 8, text);
    }
    // The baseline lies at 8 plus the ascent. These rows run from the height of a capital down to
    // just above the x-height, where an "l" has ink and an "m" has none. With an ascent of 12, a
    // cap height of 9 and an x-height of 7 they would be rows 11 and 12.
    const int tallTop = 8 + metrics.ascent() - metrics.capHeight();
    const int tallBottom = 8 + metrics.ascent() - metrics.xHeight() - 1;
    bool tallInk = false;
    // Only the last four columns inside the edge are searched: the "l" must end right there, which
    // also fails a line that was narrowed too much.
    for (int column = right - 4; column < right; ++column)
        for (int row = tallTop; row <= tallBottom; ++row)
            tallInk = tallInk || image.pixelColor(column, row) != QColor(Qt::white);
    EXPECT_TRUE(tallInk) << "the last glyph was cut off";
    // The other half of the rule: narrowing must not let the text spill over, so everything from
    // the right edge on stays white.
    for (int column = right; column < image.width(); ++column)
        for (int row = 0; row < image.height(); ++row)
            ASSERT_EQ(image.pixelColor(column, row), QColor(Qt::white)) << column << "," << row;
}

} // namespace
