/*
 * Holds the geometry, frame and fill that report views share, and paints the background and frame.
 * A draw is bracketed: PrepareDrawRect saves the geometry and replaces it with device pixels, the
 * paint methods work from those values, and RestoreGeometry puts the saved ones back. Code that
 * reads the pixel fields or FrameWidth therefore has to know on which side of that bracket it
 * runs. Document mode 0 is design mode, which fixes the scale, adds corner marks and announces
 * geometry edits; during ksFirstPass the background and frame are not painted.
 */
#include "model/views/TksView.h"

#include "model/TksDesigner.h"
#include "model/TksExportTarget.h"
#include "model/TksGlobals.h"
#include "model/internal/ModelGeometry.h"
#include "model/views/TksViewProperties.h"
#include "platform/FormatSettings.h"
#include "platform/Rounding.h"
#include "platform/TksCanvas.h"

#include <algorithm>

namespace {

using model_internal::Clamp;
using model_internal::Round;

// One-pixel lines drawn side by side for a dashed frame; a corrupt width must not ask for more.
constexpr int kMaxDashedLines = 1024;

bool DesignMode()
{
    return ksDocumentMode == 0;
}

} // namespace

TksView::TksView(TksPage *owner)
    : TksObject(owner)
{
    FBaseName = "View";
}

TksView::~TksView() = default;

std::int32_t TksView::DefaultFormat()
{
    // A point (46) gives 512 + 46 = 558. The cast keeps the character within the low byte, so a
    // code above 127 cannot turn negative and change the decimals part.
    return 2 * 256 + std::uint8_t(vexlin::defaultFormatSettings().decimalSeparator);
}

const vexlin::PublishedClass &TksView::StaticPublishedClass()
{
    // The geometry accessors go through the virtual getters and setters, so a derived class that
    // overrides SetWidth also handles a width set by property name.
    static const vexlin::PublishedClass info(
        "TksView", &TksObject::StaticPublishedClass(),
        vexlin::PropertyTable<TksView>()
            .floating(
                "Left", [](const TksView &v) { return v.Left(); },
                [](TksView &v, double x) { v.SetLeft(x); })
            .floating(
                "Top", [](const TksView &v) { return v.Top(); },
                [](TksView &v, double y) { v.SetTop(y); })
            .floating(
                "Width", [](const TksView &v) { return v.GetWidth(); },
                [](TksView &v, double w) { v.SetWidth(w); })
            .floating(
                "Height", [](const TksView &v) { return v.GetHeight(); },
                [](TksView &v, double h) { v.SetHeight(h); })
            .string(
                "Tag", [](const TksView &v) { return v.Tag; },
                [](TksView &v, const std::string &t) { v.Tag = t; })
            .take());
    return info;
}

const vexlin::PublishedClass &TksView::publishedClass() const
{
    return StaticPublishedClass();
}

// Copies the settings of a view but not its run-time state: canvas, scale, offsets, data set and
// parent band stay those of the target. A source that is no view stops after the TksObject part.
void TksView::Assign(const TksObject &source)
{
    TksObject::Assign(source);
    auto *view = dynamic_cast<const TksView *>(&source);
    if (!view || view == this)
        return;
    SetName(view->Name());
    Typ = view->Typ;
    FSelected = view->FSelected;
    Flags = view->Flags;
    FrameWidth = view->FrameWidth;
    FrameColor = view->FrameColor;
    FrameStyle = view->FrameStyle;
    FillColor = view->FillColor;
    Format = view->Format;
    FormatStr = view->FormatStr;
    SetVisible(view->Visible());
    // The line view normalises its geometry when its frames are read.
    Frames = const_cast<TksView *>(view)->EffectiveFrames();
    Tag = view->Tag;
    URLInfo = view->URLInfo;
    Restrictions = view->Restrictions;
    GapX = view->GapX;
    GapY = view->GapY;
}

// The setters call this before they touch the pixel fields, so the designer is told while the old
// geometry can still be read. A non-zero FUpdateCount silences it.
void TksView::AnnounceGeometryChange()
{
    // Only the designer's own edits are announced, not a script's during a preparation.
    if (FUpdateCount == 0 && ksDocumentMode == 0)
        NotifyDesignerChanging(*this);
}

void TksView::SetLeft(double value)
{
    AnnounceGeometryChange();
    SetPixelLeft(Round(value));
}

void TksView::SetTop(double value)
{
    AnnounceGeometryChange();
    SetPixelTop(Round(value));
}

void TksView::SetWidth(double value)
{
    AnnounceGeometryChange();
    SetPixelWidth(Round(value));
}

void TksView::SetHeight(double value)
{
    AnnounceGeometryChange();
    SetPixelHeight(Round(value));
}

void TksView::SetStretched(bool value)
{
    Flags =
        value ? std::uint16_t(Flags | ksFlagStretched) : std::uint16_t(Flags & ~ksFlagStretched);
}

void TksView::AttachCanvas(TksCanvas &canvas)
{
    FCanvas = &canvas;
    ksCurrentView = this;
}

void AttachCanvas(TksView &view, TksCanvas &canvas)
{
    view.AttachCanvas(canvas);
}

void TksView::PrepareDrawRect()
{
    // Has to be paired with RestoreGeometry: a second call in between would save the already
    // scaled values as the originals.
    FSavedGeometry = {FPixelLeft, FPixelTop, FPixelWidth, FPixelHeight, FrameWidth};
    // Design mode overwrites the scale and offsets themselves, and RestoreGeometry does not bring
    // them back.
    if (DesignMode()) {
        FScaleX = 1;
        FScaleY = 1;
        FOffsetX = 0;
        FOffsetY = 0;
    }
    // Position takes scale and offset, size only the scale: left 10 and width 100 at scale 2 and
    // offset 5 become 25 and 200.
    FPixelLeft = Clamp(std::int64_t(Round(FPixelLeft * FScaleX)) + FOffsetX);
    FPixelTop = Clamp(std::int64_t(Round(FPixelTop * FScaleY)) + FOffsetY);
    FPixelWidth = Round(FPixelWidth * FScaleX);
    FPixelHeight = Round(FPixelHeight * FScaleY);

    const double w = FSavedGeometry.frameWidth;
    // Splits the frame's thickness between the two sides of its line. A width of 3 at scale 1
    // gives 1 for the a values and 2 for the b values, together 3.
    const int bxa = Round((w * FScaleX - 1) * 0.5);
    const int bxb = Round(w * FScaleX * 0.5);
    const int bya = Round((w * FScaleY - 1) * 0.5);
    const int byb = Round(w * FScaleY * 0.5);
    FrameWidth = w * FScaleX;

    // The inner gaps start from the b values computed above, so a thicker frame pushes the content
    // further in; GapX and GapY come on top.
    FInnerGapX = Clamp(std::int64_t(bxb) + 2 + GapX);
    FInnerGapY = Clamp(std::int64_t(byb / 2) + 1 + GapY);

    // Each frame bit moves an edge other than the one it names; hit tests use the same pairing.
    TRect edges = ScaledEdges();
    if (Frames & ksbTop)
        edges.Right = Clamp(std::int64_t(edges.Right) - bxb);
    if (Frames & ksbLeft)
        edges.Bottom = Clamp(std::int64_t(edges.Bottom) - byb);
    if (Frames & ksbBottom)
        edges.Left = Clamp(std::int64_t(edges.Left) + bxa);
    if (Frames & ksbRight)
        edges.Top = Clamp(std::int64_t(edges.Top) + bya);
    // The added 1 makes the right and bottom ends exclusive, so the edge pixels belong to the
    // rectangle; PlaceImage in the picture view takes it off again.
    FDrawRect = {edges.Left, edges.Top, Clamp(std::int64_t(edges.Right) + 1),
                 Clamp(std::int64_t(edges.Bottom) + 1)};
}

void TksView::RestoreGeometry()
{
    FPixelLeft = FSavedGeometry.left;
    FPixelTop = FSavedGeometry.top;
    FPixelWidth = FSavedGeometry.width;
    FPixelHeight = FSavedGeometry.height;
    FrameWidth = FSavedGeometry.frameWidth;
}

// Right and bottom are scaled from the saved sums, not added up from rounded parts, so that
// adjoining views meet. With left 3, width 3 and scale 1.2, the parts would give 4 + 4 = 8, but 6
// * 1.2 rounds to 7, which is where a neighbour at left 6 starts. Needs PrepareDrawRect first,
// which fills FSavedGeometry and the scaled left and top.
TRect TksView::ScaledEdges() const
{
    const int right =
        Round(FOffsetX + (double(FSavedGeometry.left) + double(FSavedGeometry.width)) * FScaleX);
    const int bottom =
        Round(FOffsetY + (double(FSavedGeometry.top) + double(FSavedGeometry.height)) * FScaleY);
    return {FPixelLeft, FPixelTop, right, bottom};
}

void TksView::PaintBackground()
{
    if (ksFirstPass || !FCanvas)
        return;
    // On a page, a view without a fill colour leaves what lies beneath it visible. In design mode
    // it is painted white instead, and a search hit is silver whatever the fill.
    if (!DesignMode() && FillColor == vexlin::clNone && !FSearchHit)
        return;
    vexlin::TColor color = FillColor;
    if (FSearchHit)
        color = vexlin::clSilver;
    else if (FillColor == vexlin::clNone)
        color = vexlin::clWhite;
    FCanvas->Brush = {color, TksBrushStyle::Solid};
    FCanvas->FillRect(DesignMode() ? FDrawRect : ScaledEdges());
}

void TksView::FrameLine(int x1, int y1, int x2, int y2, bool vertical)
{
    TksCanvas &canvas = *FCanvas;
    // Parallel lines are set apart across the line's direction: along x for a vertical line, along
    // y for a horizontal one.
    const int dx = vertical ? 1 : 0;
    const int dy = vertical ? 0 : 1;
    if (canvas.Pen.Style == TksPenStyle::Solid) {
        if (FrameStyle != kssDouble) {
            canvas.MoveTo(x1, y1);
            canvas.LineTo(x2, y2);
            return;
        }
        // The outer lines lie one frame width to either side, with the middle one in the fill
        // colour. A vertical line at x = 50 with width 2 is drawn at 48, 50 and 52.
        const std::int64_t gap = Round(FrameWidth);
        const auto shifted = [&](int v, int d, std::int64_t sign) {
            return Clamp(v + sign * gap * d);
        };
        const vexlin::TColor frameColor = canvas.Pen.Color;
        canvas.MoveTo(shifted(x1, dx, -1), shifted(y1, dy, -1));
        canvas.LineTo(shifted(x2, dx, -1), shifted(y2, dy, -1));
        canvas.Pen.Color = FillColor;
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
        // The third line needs the frame colour again, and so does the next side, which takes its
        // colour from the pen.
        canvas.Pen.Color = frameColor;
        canvas.MoveTo(shifted(x1, dx, 1), shifted(y1, dy, 1));
        canvas.LineTo(shifted(x2, dx, 1), shifted(y2, dy, 1));
        return;
    }
    // Dashed styles are drawn as one-pixel lines side by side, so the dash pattern stays crisp
    // at any width. A width below one pixel still draws one line.
    canvas.Brush.Color = FillColor;
    const int width = std::clamp(canvas.Pen.Width, 1, kMaxDashedLines);
    canvas.Pen.Width = 1;
    for (int i = 0; i < width; ++i) {
        // Spreads the lines around the given position: width 3 uses offsets -1, 0 and 1, width 4
        // uses -2 to 1.
        const int offset = i - width / 2;
        canvas.MoveTo(x1 + offset * dx, y1 + offset * dy);
        canvas.LineTo(x2 + offset * dx, y2 + offset * dy);
    }
    // The next side reads its line count from the pen, so leaving 1 here would make the remaining
    // sides thin.
    canvas.Pen.Width = width;
}

void TksView::PaintFrame()
{
    if (ksFirstPass || !FCanvas)
        return;
    // Asks the virtual method instead of reading Frames, so a derived class can decide which
    // borders are drawn.
    const std::uint8_t frames = EffectiveFrames();
    if (!DesignMode() && frames == 0)
        return;
    TksCanvas &canvas = *FCanvas;
    canvas.Brush.Style = TksBrushStyle::Clear;
    canvas.Pen.Style = TksPenStyle::Solid;
    const TRect e = ScaledEdges();
    // Marks the four corners, so that a view without borders can still be seen in the designer. A
    // view with no width or height gets no marks.
    if (DesignMode() && FPixelWidth > 0 && FPixelHeight > 0) {
        canvas.Pen = {vexlin::clBlack, 1, TksPenStyle::Solid};
        const int r = Clamp(std::int64_t(e.Left) + FPixelWidth);
        const int b = Clamp(std::int64_t(e.Top) + FPixelHeight);
        canvas.MoveTo(e.Left, e.Top + 3);
        canvas.LineTo(e.Left, e.Top);
        canvas.LineTo(e.Left + 4, e.Top);
        canvas.MoveTo(e.Left, b - 3);
        canvas.LineTo(e.Left, b);
        canvas.LineTo(e.Left + 4, b);
        canvas.MoveTo(r - 3, e.Top);
        canvas.LineTo(r, e.Top);
        canvas.LineTo(r, e.Top + 4);
        canvas.MoveTo(r - 3, b);
        canvas.LineTo(r, b);
        canvas.LineTo(r, b - 4);
    }
    // Set after the corner marks, which use a black one-pixel pen of their own.
    canvas.Pen.Color = FrameColor;
    canvas.Pen.Width = Round(FrameWidth);
    // Double is no pen style: it is drawn with a solid pen, and FrameLine makes the three lines.
    // The other styles are converted by number, so both enums must keep the same order.
    canvas.Pen.Style = FrameStyle == kssDouble ? TksPenStyle::Solid : TksPenStyle(FrameStyle);
    if (frames & ksbRight)
        FrameLine(e.Right, e.Top, e.Right, e.Bottom, true);
    if (frames & ksbLeft)
        FrameLine(e.Left, e.Top, e.Left, e.Bottom, true);
    if (frames & ksbBottom)
        FrameLine(e.Left, e.Bottom, e.Right, e.Bottom, false);
    if (frames & ksbTop)
        FrameLine(e.Left, e.Top, e.Right, e.Top, false);
    canvas.Brush.Style = TksBrushStyle::Solid;
}

// Works from the current pixel fields, so the region is in device pixels during a draw and in
// report pixels otherwise. Each frame bit extends the edge that PrepareDrawRect pairs with it, and
// expanded adds a margin of 10.
QRegion TksView::GetClipRegion(bool expanded)
{
    const double w = FrameWidth;
    const bool isDouble = FrameStyle == kssDouble;
    // A double frame reaches one frame width further out than a single one: for width 2, a is 1
    // when single and 3 when double.
    const int a = Round(isDouble ? w * 1.5 : w * 0.5);
    const int b = Round(isDouble ? (w - 1) * 0.5 + w : (w - 1) * 0.5);
    std::int64_t left = FPixelLeft;
    std::int64_t top = FPixelTop;
    std::int64_t right = std::int64_t(FPixelLeft) + FPixelWidth + 1;
    std::int64_t bottom = std::int64_t(FPixelTop) + FPixelHeight + 1;
    if (Frames & ksbTop)
        right += b;
    if (Frames & ksbLeft)
        bottom += b;
    if (Frames & ksbBottom)
        left -= a;
    if (Frames & ksbRight)
        top -= a;
    const TRect rect {Clamp(left), Clamp(top), Clamp(right), Clamp(bottom)};
    return QRegion((expanded ? model_internal::Grown(rect, 10) : rect).ToQRect());
}

bool TksView::ContainsPoint(int x, int y)
{
    const double w = FrameWidth;
    const bool isDouble = FrameStyle == kssDouble;
    const int a = Round(isDouble ? w * 1.5 : w * 0.5);
    const int b = Round(isDouble ? (w - 1) * 0.5 + w : (w - 1) * 0.5);
    std::int64_t left = FPixelLeft;
    std::int64_t top = FPixelTop;
    std::int64_t width = std::int64_t(FPixelWidth) + 1;
    std::int64_t height = std::int64_t(FPixelHeight) + 1;
    if (Frames & ksbTop)
        width += b;
    if (Frames & ksbLeft)
        height += b;
    if (Frames & ksbBottom)
        left -= a;
    if (Frames & ksbRight)
        top -= a;
    // Both comparisons are strict, so the left and top edges themselves do not count. Without
    // frame bits, left 10 and width 100 accept x from 11 to 110.
    return left < x && x < left + width && top < y && y < top + height;
}

std::span<const TksFlagName> TksView::FlagNames() const
{
    static constexpr TksFlagName kNames[] = {
        {"Stretched", ksFlagStretched},
        {"HookView", ksFlagHookView},
    };
    return kNames;
}

void TksView::ExportView()
{
    // Outside an export nobody takes the view.
    if (ksExportTarget == nullptr)
        return;
    // The target gets the view itself in both calls, and start must come before end.
    ksExportTarget->PassViewStart(*this);
    ksExportTarget->PassViewEnd(*this);
}
