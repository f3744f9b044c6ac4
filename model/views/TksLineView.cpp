/*
 * A line is stored as a rectangle with one side collapsed to zero, and painted as a single frame
 * edge. Drawing normalises the shape before scaling and painting it; clipping and hit testing work
 * from the current pixel bounds and widen them by an amount taken from the frame width.
 */
#include "model/views/TksLineView.h"

#include "model/internal/ModelGeometry.h"
#include "model/views/TksViewProperties.h"
#include "model/views/TksViewScopes.h"
#include "platform/Rounding.h"
#include "platform/TksCanvas.h"

namespace {

using model_internal::Round;

} // namespace

TksLineView::TksLineView(TksPage *owner)
    : TksView(owner)
{
    FBaseName = "Line";
    Typ = gtLine;
    Frames = ksbLeft;
    SetStretched(false);
}

const vexlin::PublishedClass &TksLineView::StaticPublishedClass()
{
    static const vexlin::PublishedClass info = [] {
        vexlin::PropertyTable<TksLineView> table;
        view_properties::FrameLook(table);
        view_properties::Stretched(table);
        view_properties::Restrictions(table);
        return vexlin::PublishedClass("TksLineView", &TksView::StaticPublishedClass(),
                                      table.take());
    }();
    return info;
}

const vexlin::PublishedClass &TksLineView::publishedClass() const
{
    return StaticPublishedClass();
}

std::uint8_t TksLineView::EffectiveFrames()
{
    // This changes the view itself: 100 by 3 becomes 100 by 0 with the top edge, and 5 by 5
    // becomes 0 by 5 with the left edge.
    if (FPixelHeight < FPixelWidth) {
        FPixelHeight = 0;
        Frames = ksbTop;
    } else {
        FPixelWidth = 0;
        Frames = ksbLeft;
    }
    return Frames;
}

void TksLineView::Draw(TksCanvas &canvas)
{
    AttachCanvas(canvas);
    // Normalising comes before the scaling scope, so the scope starts from a line that already has
    // one side at zero.
    EffectiveFrames();
    const TksScaledGeometry geometry(*this);
    PaintFrame();
}

QRegion TksLineView::GetClipRegion(bool expanded)
{
    // A width of 2 gives a margin of 3 for a double line and 1 for other styles.
    const int d = Round(FrameStyle == kssDouble ? FrameWidth * 1.5 : FrameWidth * 0.5);
    using model_internal::Clamp;
    TRect rect = model_internal::SpanRect(FPixelLeft, FPixelTop, FPixelWidth, FPixelHeight, 1);
    // Only the direction across the line grows. The 64-bit margins keep the sums below from
    // overflowing before Clamp.
    const std::int64_t dx = (Frames & ksbLeft) ? d : 0;
    const std::int64_t dy = (Frames & ksbLeft) ? 0 : d;
    rect = {Clamp(rect.Left - dx), Clamp(rect.Top - dy), Clamp(rect.Right + dx),
            Clamp(rect.Bottom + dy)};
    if (expanded)
        rect = model_internal::Grown(rect, 10);
    return QRegion(rect.ToQRect());
}

bool TksLineView::ContainsPoint(int x, int y)
{
    // Lines thinner than one pixel count as one, so a hairline can still be hit: width 0.5 accepts
    // points one pixel away on each side.
    const double w = std::max(FrameWidth, 1.0);
    const int d = Round(FrameStyle == kssDouble ? w * 1.5 : w);
    const std::int64_t left = FPixelLeft;
    const std::int64_t top = FPixelTop;
    return left - d <= x && x <= left + FPixelWidth + d && top - d <= y
        && y <= top + FPixelHeight + d;
}
