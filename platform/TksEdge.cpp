#include "platform/TksEdge.h"

#include "platform/Colors.h"
#include "platform/TksCanvas.h"

namespace {

struct EdgeColours
{
    vexlin::TColor topLeft;
    vexlin::TColor bottomRight;
};

// The outer edge pairs the light face with the darkest shadow, the inner one the highlight with
// the plain shadow; sinking an edge swaps its two colours.
constexpr vexlin::TColor kLight = vexlin::clBtnFace;
constexpr vexlin::TColor kDarkShadow = 0x404040;

EdgeColours OuterColours(unsigned edge)
{
    if (edge & ksEdgeSunkenOuter)
        return {vexlin::clBtnShadow, vexlin::clBtnHighlight};
    return {kLight, kDarkShadow};
}

EdgeColours InnerColours(unsigned edge)
{
    if (edge & ksEdgeSunkenInner)
        return {kDarkShadow, kLight};
    return {vexlin::clBtnHighlight, vexlin::clBtnShadow};
}

void Segment(TksCanvas &canvas, vexlin::TColor colour, int x1, int y1, int x2, int y2)
{
    canvas.Pen = TksPen {colour, 1, TksPenStyle::Solid};
    canvas.Line(x1, y1, x2, y2);
}

// One ring of the edge along the rectangle's sides (the lines leave out their end points).
void Ring(TksCanvas &canvas, const TRect &r, const EdgeColours &colours, unsigned flags)
{
    const int right = r.Right - 1;
    const int bottom = r.Bottom - 1;
    if (flags & ksEdgeLeft)
        Segment(canvas, colours.topLeft, r.Left, bottom, r.Left, r.Top - 1);
    if (flags & ksEdgeTop)
        Segment(canvas, colours.topLeft, r.Left, r.Top, right, r.Top);
    if (flags & ksEdgeRight)
        Segment(canvas, colours.bottomRight, right, r.Top, right, bottom + 1);
    if (flags & ksEdgeBottom)
        Segment(canvas, colours.bottomRight, r.Left, bottom, right + 1, bottom);
}

} // namespace

void DrawEdge(TksCanvas &canvas, const TRect &rect, unsigned edge, unsigned flags)
{
    if (rect.IsEmpty())
        return;
    const bool hasOuter = (edge & (ksEdgeRaisedOuter | ksEdgeSunkenOuter)) != 0;
    const bool hasInner = (edge & (ksEdgeRaisedInner | ksEdgeSunkenInner)) != 0;
    if (flags & ksEdgeDiagonal) {
        const EdgeColours colours = hasInner ? InnerColours(edge) : OuterColours(edge);
        const int right = rect.Right - 1;
        const int bottom = rect.Bottom - 1;
        // The light line on the upper side of the diagonal, the dark one just below it.
        Segment(canvas, colours.topLeft, rect.Left, bottom, right, rect.Top);
        Segment(canvas, colours.bottomRight, rect.Left + 1, bottom, right, rect.Top + 1);
        return;
    }
    TRect inside = rect;
    if (hasOuter) {
        Ring(canvas, inside, OuterColours(edge), flags);
        inside = {inside.Left + 1, inside.Top + 1, inside.Right - 1, inside.Bottom - 1};
    }
    if (hasInner && !inside.IsEmpty()) {
        Ring(canvas, inside, InnerColours(edge), flags);
        inside = {inside.Left + 1, inside.Top + 1, inside.Right - 1, inside.Bottom - 1};
    }
    if ((flags & ksEdgeMiddle) && !inside.IsEmpty()) {
        canvas.Brush = TksBrush {vexlin::clBtnFace, TksBrushStyle::Solid};
        canvas.FillRect(inside);
    }
}
