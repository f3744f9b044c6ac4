// Mouse gestures on the canvas: selecting (click, Shift/Ctrl click, rubber band), moving and
// resizing with snapping, inserting a view by drawing its box, and taking a band to another
// place in the stack by its title tab. A move or resize changes the template as the mouse goes,
// each step merged into one undo step for the whole drag.
#include "designer/TksDesignCanvas.h"
#include "designer/TksDesignDocument.h"
#include "designer/TksSelection.h"
#include "model/pages/TksPage.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "resources/vx_const_designer.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// The side of a handle's square in screen pixels, the same at every zoom.
constexpr int kHandleSizePx = 6;
constexpr int kSnapTolerancePx = 5; // screen pixels
// Compared with report distances times FZoom, so it is in screen pixels too: at zoom 2 a move of
// one report unit (2 pixels) is still a click, two units (4 pixels) are a drag.
constexpr int kDragThresholdPx = 3;
// The size of a view inserted by a click; its position is not used.
constexpr TksBox kClickedViewBox {0, 0, 100, 20};

// Handles are numbered clockwise from the top left corner: 0, 2, 4 and 6 are corners, 1, 3, 5 and
// 7 the middles of the top, right, bottom and left edges. A corner answers true in two of these
// four functions, so 0 moves both left and top.
bool HandleMovesLeft(int handle)
{
    return handle == 0 || handle == 6 || handle == 7;
}

bool HandleMovesRight(int handle)
{
    return handle == 2 || handle == 3 || handle == 4;
}

bool HandleMovesTop(int handle)
{
    return handle == 0 || handle == 1 || handle == 2;
}

bool HandleMovesBottom(int handle)
{
    return handle == 4 || handle == 5 || handle == 6;
}

} // namespace

// The answer has eight entries, indexed by handle number, in widget coordinates. A handle that is
// not offered keeps a null rectangle, which HandleAt and PaintHandles skip; the numbering must
// stay in step with the HandleMoves functions and the cursor table.
std::vector<QRect> TksDesignCanvas::HandleRects(const TksView &view) const
{
    const QPoint a = ToWidget({view.FPixelLeft, view.FPixelTop});
    const QPoint b =
        ToWidget({view.FPixelLeft + view.FPixelWidth, view.FPixelTop + view.FPixelHeight});
    const int mx = (a.x() + b.x()) / 2;
    const int my = (a.y() + b.y()) / 2;
    const QPoint centres[8] = {{a.x(), a.y()}, {mx, a.y()}, {b.x(), a.y()}, {b.x(), my},
                               {b.x(), b.y()}, {mx, b.y()}, {a.x(), b.y()}, {a.x(), my}};
    std::vector<QRect> rects(8);
    // A band is only ever made taller or shorter; a line only longer or shorter.
    bool offered[8] = {true, true, true, true, true, true, true, true};
    if (auto *band = dynamic_cast<const TksBandView *>(&view)) {
        std::fill(std::begin(offered), std::end(offered), false);
        // A cross band is sized by its right edge, other bands by their bottom edge.
        offered[IsCrossBand(band->BandType) ? 3 : 5] = true;
    } else if (dynamic_cast<const TksLineView *>(&view)) {
        std::fill(std::begin(offered), std::end(offered), false);
        const bool horizontal = view.FPixelHeight < view.FPixelWidth;
        offered[horizontal ? 7 : 1] = true;
        offered[horizontal ? 3 : 5] = true;
    }
    // On a view only a few pixels high (or wide) on screen the corner and middle handles would
    // cover each other: only those that change the small side's edges stay, in the middle.
    constexpr int kCrowded = 3 * kHandleSizePx;
    // The limit is 18 pixels. Too low a view keeps handles 3, 5 and 7, too narrow a one 1, 3 and
    // 5, and one that is both keeps 3 and 5. This pass can only take handles away, so the choice
    // made above for bands and lines holds.
    if (b.y() - a.y() < kCrowded)
        for (int i : {0, 2, 4, 6, 1})
            offered[i] = false;
    if (b.x() - a.x() < kCrowded)
        for (int i : {0, 2, 4, 6, 7})
            offered[i] = false;
    for (int i = 0; i < 8; ++i)
        if (offered[i])
            rects[std::size_t(i)] =
                QRect(centres[i].x() - kHandleSizePx / 2, centres[i].y() - kHandleSizePx / 2,
                      kHandleSizePx, kHandleSizePx);
    return rects;
}

// Answers the handle's number or -1. Other selected views get handles painted as well, but with
// more than one object selected none of them can be dragged.
int TksDesignCanvas::HandleAt(QPoint widgetPoint) const
{
    // Only one selected view is resized by its handles: the primary one.
    auto *view = dynamic_cast<TksView *>(FSelection.Primary());
    if (!view || FSelection.Objects().size() != 1)
        return -1;
    const std::vector<QRect> rects = HandleRects(*view);
    // Each square is hit two pixels beyond its edges, 10 by 10 in all; where two overlap, the
    // lower number wins.
    for (int i = 0; i < 8; ++i)
        if (!rects[std::size_t(i)].isNull()
            && rects[std::size_t(i)].adjusted(-2, -2, 2, 2).contains(widgetPoint))
            return i;
    return -1;
}

void TksDesignCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton || !Page())
        return;
    StartGesture(event);
    update();
}

// Decides from the press what the drag will do. The order of the tests matters: an insertion
// pending wins over everything, and a handle wins over the object under it, since handles reach
// outside their view and may lie over a neighbour.
void TksDesignCanvas::StartGesture(QMouseEvent *event)
{
    const QPoint widget = event->position().toPoint();
    const QPoint report = ToReport(widget);
    FGesture = {};
    FGesture.StartReport = report;
    FGesture.CurrentReport = report;
    // A fresh number for each press: the steps of one drag share it and merge, while two drags
    // after each other remain separate undo steps.
    FGesture.MergeId = FNextMergeId++;
    using Kind = GestureKind;
    if (FInsertKind) {
        FGesture.Kind = Kind::Insert;
        return;
    }
    if (const int handle = HandleAt(widget); handle >= 0) {
        FGesture.Kind = Kind::Resize;
        FGesture.Handle = handle;
        // The box before the drag; ContinueResize works out each step from it, not from the box of
        // the step before.
        FGesture.StartBox = BoxOf(*static_cast<TksView *>(FSelection.Primary()));
        return;
    }
    TksObject *object = ObjectAt(report);
    const bool adding = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (!object) {
        // With Shift or Ctrl the selection stays, and FinishGesture adds what the rubber band
        // touches to it.
        if (!adding)
            FSelection.Clear();
        FGesture.Kind = Kind::Rubber;
        return;
    }
    if (adding)
        FSelection.Toggle(object);
    else if (!FSelection.Contains(object))
        FSelection.Select(object);
    else
        FSelection.SetObjects([&] {
            // The object pressed becomes the primary one of the selection it is in.
            std::vector<TksObject *> objects = FSelection.Objects();
            std::erase(objects, object);
            objects.insert(objects.begin(), object);
            return objects;
        }());
    auto *band = dynamic_cast<TksBandView *>(object);
    // A press above the band's top is on its title tab. It starts a reorder, which leaves the
    // template alone until the button is released; a press inside the band starts a move.
    if (band && !IsCrossBand(band->BandType) && report.y() < band->FPixelTop) {
        FGesture.Kind = Kind::BandReorder;
        FGesture.Band = band;
        return;
    }
    // A Shift or Ctrl click may just have taken the object out of the selection; then there is
    // nothing to drag.
    if (FSelection.Contains(object)) {
        FGesture.Kind = Kind::Move;
        FGesture.StartBox = BoxOf(*static_cast<TksView *>(object));
    }
}

void TksDesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint widget = event->position().toPoint();
    const QPoint report = ToReport(widget);
    emit PointerMoved(report);
    if (!(event->buttons() & Qt::LeftButton) || FGesture.Kind == GestureKind::None) {
        UpdateHoverCursor(widget);
        return;
    }
    FGesture.CurrentReport = report;
    // Alt moves freely: no grid, no edges.
    const bool snap = !(event->modifiers() & Qt::AltModifier);
    using Kind = GestureKind;
    // Move and resize edit the template at each step. The other gestures just record where they
    // are, for PaintOverlay to draw and FinishGesture to carry out.
    switch (FGesture.Kind) {
    case Kind::Move:
        ContinueMove(report, snap);
        break;
    case Kind::Resize:
        ContinueResize(report, snap);
        break;
    case Kind::BandReorder: {
        // StackSlotAt gets the boxes of all bands and the index of the dragged one, or -1 should
        // the band no longer be in the list.
        const std::vector<TksBandView *> bands = Bands();
        std::vector<TksBox> boxes;
        int dragged = -1;
        for (std::size_t i = 0; i < bands.size(); ++i) {
            boxes.push_back(BoxOf(*bands[i]));
            if (bands[i] == FGesture.Band)
                dragged = int(i);
        }
        FGesture.Slot = StackSlotAt(boxes, dragged, report.y());
        break;
    }
    case Kind::Rubber:
    case Kind::Insert:
    case Kind::None:
        break;
    }
    update();
}

// Boxes a moving view can snap to. The selected views are left out because they move along; a view
// would otherwise snap to its own old place.
std::vector<TksBox> TksDesignCanvas::OtherBoxes() const
{
    std::vector<TksBox> boxes;
    for (TksView *view : FDocument.ViewsOf(FPage))
        if (!FSelection.Contains(view))
            boxes.push_back(BoxOf(*view));
    return boxes;
}

// Answers the box after snapping and records the guides PaintOverlay draws. Both guides are
// cleared first, so a line goes away as soon as its edge no longer holds the box, or when Alt is
// pressed.
TksBox TksDesignCanvas::SnappedMoveBox(const TksBox &moved, bool snap)
{
    FGesture.GuideX.reset();
    FGesture.GuideY.reset();
    TksBox box = moved;
    if (!snap)
        return box;
    // The tolerance is turned into report units: 10 at zoom 0.5, 3 at zoom 2 (2.5 rounded), and at
    // least 1 however far the view is zoomed in.
    const int tolerance = std::max(1, int(std::lround(kSnapTolerancePx / FZoom)));
    const TksEdgeSnap edges = SnapToEdges(box, OtherBoxes(), tolerance);
    // Another view's edge or centre wins over the grid on its axis.
    if (edges.Dx) {
        box.Left += *edges.Dx;
        FGesture.GuideX = edges.GuideX;
    } else if (FSnapToGrid) {
        box.Left = SnapToGrid(box.Left, FGridStep);
    }
    if (edges.Dy) {
        box.Top += *edges.Dy;
        FGesture.GuideY = edges.GuideY;
    } else if (FSnapToGrid) {
        box.Top = SnapToGrid(box.Top, FGridStep);
    }
    return box;
}

// Works out the target from StartBox and the whole way of the pointer, then sends the editor just
// the part not applied yet, so snapping errors do not add up. With Left 16 and a snap to 24, the
// first step sends 24 - 16 - 0 = 8; if the next one snaps to 24 again, 24 - 16 - 8 = 0 and nothing
// is sent.
void TksDesignCanvas::ContinueMove(QPoint report, bool snap)
{
    const int rawDx = report.x() - FGesture.StartReport.x();
    const int rawDy = report.y() - FGesture.StartReport.y();
    // The threshold counts while nothing is applied. Once the views have moved, small distances
    // are followed too, so they can be brought back to where they began.
    if (FGesture.AppliedDx == 0 && FGesture.AppliedDy == 0
        && std::abs(rawDx) * FZoom < kDragThresholdPx && std::abs(rawDy) * FZoom < kDragThresholdPx)
        return;
    TksBox moved = FGesture.StartBox;
    moved.Left += rawDx;
    moved.Top += rawDy;
    // A band only moves up and down.
    const auto *band = dynamic_cast<TksBandView *>(FSelection.Primary());
    if (band && !IsCrossBand(band->BandType))
        moved.Left = FGesture.StartBox.Left;
    moved = SnappedMoveBox(moved, snap);
    // An axis the pointer has not moved along stays where it was, on the grid or not.
    if (rawDx == 0)
        moved.Left = FGesture.StartBox.Left;
    if (rawDy == 0)
        moved.Top = FGesture.StartBox.Top;
    const int dx = moved.Left - FGesture.StartBox.Left - FGesture.AppliedDx;
    const int dy = moved.Top - FGesture.StartBox.Top - FGesture.AppliedDy;
    if (dx == 0 && dy == 0)
        return;
    // The snap is worked out for one box, but the whole selection moves by the same distance,
    // which keeps the views' places relative to each other.
    FEditor.MoveBy(FSelection.Views(), dx, dy, FGesture.MergeId);
    FGesture.AppliedDx += dx;
    FGesture.AppliedDy += dy;
}

// Moves the edges that belong to the handle and leaves the others where they were at the start of
// the drag.
void TksDesignCanvas::ContinueResize(QPoint report, bool snap)
{
    auto *view = dynamic_cast<TksView *>(FSelection.Primary());
    if (!view)
        return;
    // Resizing snaps to the grid alone, not to other views, and sets no guides. Just the dragged
    // edges pass through here, so an edge that stays put may remain off the grid.
    const auto place = [&](int value) {
        return snap && FSnapToGrid ? SnapToGrid(value, FGridStep) : value;
    };
    const TksBox start = FGesture.StartBox;
    int left = start.Left;
    int top = start.Top;
    int right = start.Right();
    int bottom = start.Bottom();
    const int h = FGesture.Handle;
    // An edge stops at the opposite one, so sizes do not go negative: with left 10 and right 50, a
    // pull of 60 to the right gives min(70, 50) = 50 and a width of 0.
    if (HandleMovesLeft(h))
        left = std::min(place(start.Left + report.x() - FGesture.StartReport.x()), right);
    if (HandleMovesRight(h))
        right = std::max(place(start.Right() + report.x() - FGesture.StartReport.x()), left);
    if (HandleMovesTop(h))
        top = std::min(place(start.Top + report.y() - FGesture.StartReport.y()), bottom);
    if (HandleMovesBottom(h))
        bottom = std::max(place(start.Bottom() + report.y() - FGesture.StartReport.y()), top);
    const TksBox box {left, top, right - left, bottom - top};
    // A mouse step that leaves the box as it is makes no edit.
    if (box == BoxOf(*view))
        return;
    FEditor.SetBoxes({view}, {box}, QString::fromUtf8(vx_const::sdsResize), FGesture.MergeId);
}

void TksDesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // FinishGesture reads the gesture, so it is cleared afterwards, which also removes the guides
    // and marks at the next paint.
    FGesture.CurrentReport = ToReport(event->position().toPoint());
    FinishGesture();
    FGesture = {};
    update();
}

void TksDesignCanvas::FinishGesture()
{
    using Kind = GestureKind;
    // Normalized, because a drag may go up or to the left.
    const QRect area = QRect(FGesture.StartReport, FGesture.CurrentReport).normalized();
    switch (FGesture.Kind) {
    case Kind::Rubber: {
        // Every view the band touches (bands only when nothing else is in it).
        std::vector<TksObject *> touched;
        std::vector<TksObject *> bands;
        for (TksView *view : FDocument.ViewsOf(FPage)) {
            const TksBox b = BoxOf(*view);
            // A horizontal line has height 0, and an empty rectangle intersects nothing; counting
            // it as one unit thick lets the rubber band catch it.
            if (!area.intersects(QRect(b.Left, b.Top, std::max(1, b.Width), std::max(1, b.Height))))
                continue;
            (dynamic_cast<TksBandView *>(view) ? bands : touched).push_back(view);
        }
        if (area.width() * FZoom < kDragThresholdPx && area.height() * FZoom < kDragThresholdPx)
            return;
        // Objects selected before keep their places at the front, and one that is touched again is
        // not added twice.
        std::vector<TksObject *> chosen = FSelection.Objects();
        for (TksObject *object : touched.empty() ? bands : touched)
            if (std::find(chosen.begin(), chosen.end(), object) == chosen.end())
                chosen.push_back(object);
        FSelection.SetObjects(chosen);
        return;
    }
    case Kind::Insert: {
        TksBox box {area.left(), area.top(), area.width(), area.height()};
        // A click without a drag makes a view of the usual size there.
        if (area.width() * FZoom < kDragThresholdPx && area.height() * FZoom < kDragThresholdPx) {
            box.Width = kClickedViewBox.Width;
            box.Height = FInsertKind->TypeCode == gtLine ? 0 : kClickedViewBox.Height;
        }
        // The position snaps, the drawn size stays as it is. IntoBandBelow comes after the snap,
        // since rounding could lift the top out of the band again.
        if (FSnapToGrid) {
            box.Left = SnapToGrid(box.Left, FGridStep);
            box.Top = SnapToGrid(box.Top, FGridStep);
        }
        box.Top = IntoBandBelow(box.Top);
        // The kind must still be set here, so insert mode ends after the view is made. Each
        // insertion makes one view and leaves it selected.
        TksView &view = FEditor.InsertView(FPage, *FInsertKind, box);
        FSelection.Select(&view);
        SetInsertKind(std::nullopt);
        emit InsertFinished();
        return;
    }
    case Kind::BandReorder:
        if (FGesture.Band && FGesture.Slot >= 0)
            FEditor.ReorderBand(*FGesture.Band, FGesture.Slot);
        return;
    case Kind::Move:
        // A plain click reports nothing; after a real move each moved view that ended outside the
        // bands gets a message.
        if (FGesture.AppliedDx != 0 || FGesture.AppliedDy != 0)
            for (TksView *view : FSelection.Views())
                if (IsOutsideBands(*view))
                    emit Message(QString::fromUtf8(vx_const::sdsOutsideBands)
                                     .arg(QString::fromStdString(view->Name())));
        return;
    case Kind::Resize:
    case Kind::None:
        return;
    }
}

int TksDesignCanvas::IntoBandBelow(int top) const
{
    // A box begun on a band's title strip, just above the band, is meant for the band: its top
    // goes to the band's, where the page engine counts it in.
    constexpr int kTitleStripHeight = 20;
    // With a band's top at 100, a top of 85 becomes 100 while 79 stays 79. A top of 85 that
    // already lies in another band is left there, so a view can still be put at the foot of the
    // band above.
    for (TksBandView *band : Bands())
        if (top < band->FPixelTop && top >= band->FPixelTop - kTitleStripHeight) {
            std::vector<TksBox> boxes;
            for (TksBandView *b : Bands())
                boxes.push_back(BoxOf(*b));
            if (!BandOfView({0, top, 0, 0}, boxes))
                return band->FPixelTop;
        }
    return top;
}

// Qt sends this in place of the second press, so no new gesture starts here.
void TksDesignCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (TksObject *object = ObjectAt(ToReport(event->position().toPoint()))) {
        FSelection.Select(object);
        emit EditRequested(object);
    }
}

// Follows the order of tests in StartGesture, so that the cursor tells what a press would do; a
// change there belongs here too.
void TksDesignCanvas::UpdateHoverCursor(QPoint widgetPoint)
{
    if (FInsertKind) {
        setCursor(Qt::CrossCursor);
        return;
    }
    // Indexed by handle number; opposite handles, four apart, share a shape.
    static const Qt::CursorShape kHandleCursors[8] = {
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    if (const int handle = HandleAt(widgetPoint); handle >= 0) {
        setCursor(kHandleCursors[handle]);
        return;
    }
    TksObject *object = ObjectAt(ToReport(widgetPoint));
    auto *band = dynamic_cast<TksBandView *>(object);
    if (band && ToReport(widgetPoint).y() < band->FPixelTop)
        setCursor(Qt::OpenHandCursor);
    else if (object && FSelection.Contains(object))
        setCursor(Qt::SizeAllCursor);
    else
        setCursor(Qt::ArrowCursor);
}
