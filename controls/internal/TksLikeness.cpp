/*
 * Paints imitations of dialog widgets from edges, fills and lines. The painting functions for
 * fields, buttons and squares return the room they leave, which the caller passes on to the next
 * one and at last to PaintText. They do not check coordinates for overflow, so Paintable has to be
 * asked first. They also change the canvas's brush or pen without restoring the former one.
 */
#include "controls/internal/TksLikeness.h"

#include "platform/Colors.h"
#include "platform/Rounding.h"
#include "platform/TksCanvas.h"
#include "platform/TksEdge.h"

#include <algorithm>

namespace controls_internal {

namespace {

constexpr double kDialogFontPt = 8;
constexpr int kCheckSquarePx = 13;
constexpr int kCaptionGapPx = 4;

TRect Inset(const TRect &rect, int by)
{
    // A rectangle narrower than twice the inset comes out with Right below Left, so callers test
    // the size before drawing inside.
    return {rect.Left + by, rect.Top + by, rect.Right - by, rect.Bottom - by};
}

// Two edges within this bound differ by less than 2^29 and their sum is as small, so widths and
// midpoints stay far inside int.
constexpr int kLargestEdgePx = 1 << 28;

bool InRange(int value)
{
    return value > -kLargestEdgePx && value < kLargestEdgePx;
}

} // namespace

bool Paintable(const TRect &rect)
{
    return InRange(rect.Left) && InRange(rect.Top) && InRange(rect.Right) && InRange(rect.Bottom)
        && !rect.IsEmpty();
}

TksFont LikenessFont(double scale)
{
    TksFont font;
    font.Name = "Arial";
    font.Size = int(kDialogFontPt);
    // Only Height follows the scale; Size stays at 8.
    font.Height = TksFont::PixelHeightForSize(kDialogFontPt * scale);
    // At a tiny scale the height can round to 0, which is replaced so that the font keeps a
    // definite height.
    if (font.Height == 0)
        font.Height = -1;
    return font;
}

TRect PaintEntryField(TksCanvas &canvas, const TRect &rect)
{
    canvas.Brush = TksBrush {vexlin::clWhite, TksBrushStyle::Solid};
    canvas.FillRect(rect);
    DrawEdge(canvas, rect, ksEdgeSunken, ksEdgeRect);
    return Inset(rect, 2);
}

TRect PaintButtonFace(TksCanvas &canvas, const TRect &rect)
{
    // Unlike the entry field, the face needs no FillRect, because ksEdgeMiddle has the edge
    // drawing fill it.
    DrawEdge(canvas, rect, ksEdgeRaised, ksEdgeRect | ksEdgeMiddle);
    return Inset(rect, 2);
}

TRect PaintDropDownButton(TksCanvas &canvas, const TRect &inside)
{
    // As wide as a scroll bar, at most the field's height.
    const int width = std::min(inside.Height(), 17);
    // A field with no room beside the button gets none, and the text keeps the whole inside.
    if (width <= 0 || inside.Width() <= width)
        return inside;
    const TRect button {inside.Right - width, inside.Top, inside.Right, inside.Bottom};
    const TRect face = PaintButtonFace(canvas, button);
    // A small triangle pointing down, drawn as shrinking lines.
    canvas.Pen = TksPen {vexlin::clBlack, 1, TksPenStyle::Solid};
    const int centreX = (face.Left + face.Right) / 2;
    const int top = (face.Top + face.Bottom) / 2 - 1;
    // The four lines span 7, 5, 3 and 1 pixels, each one starting a pixel further right and ending
    // a pixel further left.
    for (int row = 0; row < 4; ++row)
        canvas.Line(centreX - 3 + row, top + row, centreX + 4 - row, top + row);
    return {inside.Left, inside.Top, button.Left, inside.Bottom};
}

TRect PaintCheckSquare(TksCanvas &canvas, const TRect &rect, bool checked, double scale)
{
    // Scales the square but keeps it at 7 pixels or more, unless the view itself is lower: scale
    // 1.5 gives 19.5, rounded to 20, scale 0.25 gives 3 and so 7, and a view 5 pixels high limits
    // it to 5.
    const int size =
        std::min(rect.Height(), std::max(7, int(vexlin::RoundHalfEven(kCheckSquarePx * scale))));
    const int top = rect.Top + (rect.Height() - size) / 2;
    const TRect square {rect.Left, top, rect.Left + size, top + size};
    const TRect inside = PaintEntryField(canvas, square);
    // The edges take 4 pixels, so a square of 7 leaves 3 and is the smallest that gets a tick.
    if (checked && inside.Width() >= 3 && inside.Height() >= 3) {
        // A tick: down from the left third to the bottom, then up to the right.
        canvas.Pen = TksPen {vexlin::clBlack, std::max(1, size / 7), TksPenStyle::Solid};
        // For a square of 13 at the origin the inside runs from 2 to 11, and the strokes go from
        // (3, 6) to (6, 9) and on to (10, 3).
        const int x1 = inside.Left + 1;
        const int x2 = inside.Left + inside.Width() / 3 + 1;
        const int x3 = inside.Right - 1;
        const int yMid = inside.Top + inside.Height() / 2;
        const int yLow = inside.Bottom - 2;
        canvas.Line(x1, yMid, x2, yLow);
        canvas.Line(x2, yLow, x3, inside.Top + 1);
    }
    return {square.Right + kCaptionGapPx, rect.Top, rect.Right, rect.Bottom};
}

void PaintText(TksCanvas &canvas, const TRect &rect, std::string_view text, TextPlacement placement,
               int leftPad)
{
    if (text.empty() || rect.IsEmpty())
        return;
    // Text taller than the room gets a negative offset and starts above it, so it loses about as
    // much at the top as at the bottom.
    const int y = rect.Top + (rect.Height() - canvas.TextHeight(text)) / 2;
    int x = rect.Left + leftPad;
    // Centring replaces the padded position, so leftPad has no effect here.
    if (placement == TextPlacement::Centre)
        x = rect.Left + (rect.Width() - canvas.TextWidth(text)) / 2;
    // A clear brush keeps the background behind the letters; it is set to solid afterwards so that
    // later fills with this brush are not left empty.
    canvas.Brush.Style = TksBrushStyle::Clear;
    canvas.TextRect(rect, x, y, text);
    canvas.Brush.Style = TksBrushStyle::Solid;
}

} // namespace controls_internal
