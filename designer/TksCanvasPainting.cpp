// Painting the canvas: the page, margins and grid, the objects through their own Draw in design
// mode, and the designer's marks above them (selection, band names, views in no band, guides).
#include "designer/TksDesignCanvas.h"
#include "designer/TksDesignDocument.h"
#include "designer/TksSelection.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "platform/ScopeGuard.h"
#include "platform/TksPainterCanvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr QColor kDesk(0x80, 0x80, 0x80);
constexpr QColor kMarginLine(0xB0, 0xC4, 0xDE);
constexpr QColor kGridDot(0xC8, 0xC8, 0xC8);
constexpr QColor kSelection(0x1E, 0x5A, 0xC8);
constexpr QColor kOutsideBands(0xD0, 0x20, 0x20);
constexpr QColor kGuide(0xE0, 0x40, 0xC0);
// In screen pixels, not scaled by the zoom. The title is painted in the padding above the sheet,
// so a dialog's own coordinates begin below it.
constexpr int kDialogTitleHeight = 22;
// Grid dots closer than this on screen would only grey the page.
constexpr int kMinimalGridSpacingPx = 5;

// Puts name, dataset and group condition in a row and leaves out empty parts: a band Band1 on
// Orders reads "Band1: Orders".
QString BandLabel(const TksBandView &band)
{
    QString label = QString::fromStdString(band.Name());
    if (!band.DataSet.empty())
        label += QStringLiteral(": ") + QString::fromStdString(band.DataSet);
    if (!band.GroupCondition.empty())
        label += QStringLiteral("  ") + QString::fromStdString(band.GroupCondition);
    return label;
}

} // namespace

// Paints in layers, each over the one before: desk, page, objects, marks.
void TksDesignCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), kDesk);
    if (!Page())
        return;
    // The engine draws in design mode for the designer's report, whatever a preview did last;
    // a paint while a preparation waits (a message box of its) leaves the preparation's state
    // as it was.
    const vexlin::ScopedValue<int> designMode(ksDocumentMode, 0);
    const vexlin::ScopedValue<bool> firstPass(ksFirstPass, false);
    const vexlin::ScopedValue<TksReportDocument *> current(ksCurrentReport, &FDocument.Report());
    const vexlin::ScopedValue<TksView *> currentView(ksCurrentView);
    const vexlin::ScopedValue<TksPage *> currentPage(ksCurrentPage);
    PaintPage(painter);
    // Views draw in report units, so the painter is moved and scaled for them alone. Page and
    // marks are placed through ToWidget in widget pixels; restoring first keeps handles, pens and
    // labels the same size at every zoom.
    painter.save();
    painter.translate(kPadding, kPadding);
    painter.scale(FZoom, FZoom);
    PaintObjects(painter);
    painter.restore();
    PaintOverlay(painter);
}

void TksDesignCanvas::PaintPage(QPainter &painter) const
{
    const QSize size = PageSize();
    const QRect sheet(kPadding, kPadding, int(size.width() * FZoom), int(size.height() * FZoom));
    painter.fillRect(sheet.translated(3, 3), QColor(0x50, 0x50, 0x50));
    painter.fillRect(sheet, Qt::white);
    // The frame fills the whole sheet with the window colour, so the grid has to come after it.
    // Margins and columns are drawn for report pages alone.
    if (dynamic_cast<TksPageDialog *>(Page())) {
        PaintDialogFrame(painter);
        PaintGrid(painter);
        return;
    }
    PaintGrid(painter);
    if (auto *report = dynamic_cast<TksPageReport *>(Page())) {
        const QRect printable(ToWidget({report->LeftMargin(), report->TopMargin()}),
                              ToWidget({report->RightEdge(), report->BottomEdge()}));
        painter.setPen(QPen(kMarginLine, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // A QRect made from two points includes the second one, and a one pixel outline reaches
        // one pixel further; taking 1 off puts the right and bottom lines on the margins
        // themselves.
        painter.drawRect(printable.adjusted(0, 0, -1, -1));
        // The columns of a page printed in several.
        if (report->ColCount > 1) {
            const int width = report->RightEdge() - report->LeftMargin();
            // With a width of 700, three columns and a gap of 20, a column is (700 - 40) / 3 = 220
            // wide and the next one starts 240 further on. Each gap gets two lines, one at either
            // side.
            const int column = (width - (report->ColCount - 1) * report->ColGap) / report->ColCount;
            for (int c = 1; c < report->ColCount; ++c) {
                const int x = report->LeftMargin() + c * (column + report->ColGap);
                painter.drawLine(ToWidget({x - report->ColGap, 0}).x(), printable.top(),
                                 ToWidget({x - report->ColGap, 0}).x(), printable.bottom());
                painter.drawLine(ToWidget({x, 0}).x(), printable.top(), ToWidget({x, 0}).x(),
                                 printable.bottom());
            }
        }
    }
}

// Call it for a dialog page only: the cast below is not checked, and PaintPage tests the type
// beforehand.
void TksDesignCanvas::PaintDialogFrame(QPainter &painter) const
{
    auto *dialog = static_cast<TksPageDialog *>(Page());
    const QSize size = PageSize();
    const QRect title(kPadding, kPadding - kDialogTitleHeight, int(size.width() * FZoom),
                      kDialogTitleHeight);
    painter.fillRect(title, QColor(0x3C, 0x5A, 0x96));
    painter.setPen(Qt::white);
    painter.drawText(
        title.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
        QString::fromStdString(dialog->Caption().empty() ? dialog->Name() : dialog->Caption()));
    painter.fillRect(
        QRect(kPadding, kPadding, int(size.width() * FZoom), int(size.height() * FZoom)),
        palette().window());
}

void TksDesignCanvas::PaintGrid(QPainter &painter) const
{
    // A step of 4 at zoom 1 would put dots 4 pixels apart and is not drawn; at zoom 2 it is. The
    // test for a step of 1 or less also protects the loops below, which would not end with a step
    // of 0.
    if (!FGridVisible || FGridStep <= 1 || FGridStep * FZoom < kMinimalGridSpacingPx)
        return;
    const QSize size = PageSize();
    painter.setPen(QPen(kGridDot, 1));
    for (int y = 0; y <= size.height(); y += FGridStep)
        for (int x = 0; x <= size.width(); x += FGridStep)
            painter.drawPoint(ToWidget({x, y}));
}

void TksDesignCanvas::PaintObjects(QPainter &painter) const
{
    TksPainterCanvas canvas(painter);
    TksPage &page = *Page();
    // Bands first, so that their hatching lies under the views whatever the list's order.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < page.ObjectCount(); ++i) {
            auto *view = dynamic_cast<TksView *>(&page.Object(i));
            // The first pass takes the bands, the second the other views; objects that are not
            // views are skipped in both.
            if (!view || (dynamic_cast<TksBandView *>(view) != nullptr) != (pass == 0))
                continue;
            // Caught for each view by itself, so one that fails does not keep the rest of the page
            // from being painted.
            try {
                view->Draw(canvas);
            } catch (const std::exception &) {
                // A view that cannot draw itself (a broken picture) is shown crossed out.
                canvas.Flush();
                // The painter is used directly here, after the flush, so the cross lies over
                // whatever the view managed to draw. It is still scaled, hence the box in report
                // units.
                painter.setPen(QPen(kOutsideBands, 1));
                const QRect box(view->FPixelLeft, view->FPixelTop, view->FPixelWidth,
                                view->FPixelHeight);
                painter.drawRect(box);
                painter.drawLine(box.topLeft(), box.bottomRight());
                painter.drawLine(box.topRight(), box.bottomLeft());
            }
        }
    }
    // What the canvas still holds must go out now, before paintEvent restores the painter and the
    // scale is lost.
    canvas.Flush();
}

void TksDesignCanvas::PaintOverlay(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    TksPage &page = *Page();
    QFont small = font();
    // A 9 point font gives 7.65; a 7 point one would give 5.95 and is held at 6. A font set in
    // pixels has a point size of -1 and gets 6 as well.
    small.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.85));
    painter.setFont(small);
    for (int i = 0; i < page.ObjectCount(); ++i) {
        auto *view = dynamic_cast<TksView *>(&page.Object(i));
        if (!view)
            continue;
        if (auto *band = dynamic_cast<TksBandView *>(view)) {
            // The band's name (and its dataset) beside the engine's title tab.
            if (!IsCrossBand(band->BandType)) {
                // The offset along the band is in report units and follows the zoom, while the
                // label's box is in pixels and ends just above the band's top.
                const QPoint at = ToWidget({band->FPixelLeft + 116, band->FPixelTop});
                painter.setPen(QColor(0x30, 0x30, 0x30));
                painter.drawText(QRect(at.x(), at.y() - 17, 600, 16),
                                 Qt::AlignLeft | Qt::AlignVCenter, BandLabel(*band));
            }
            continue;
        }
        // The same test makes FinishGesture send its message after a move. The dashed frame stands
        // two pixels off the view, so it does not hide the view's own edge.
        if (IsOutsideBands(*view)) {
            painter.setPen(QPen(kOutsideBands, 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(ToWidget({view->FPixelLeft, view->FPixelTop}),
                                   ToWidget({view->FPixelLeft + view->FPixelWidth,
                                             view->FPixelTop + view->FPixelHeight}))
                                 .adjusted(-2, -2, 2, 2));
        }
    }
    // After the loop, so that handles lie over the labels and frames of all views.
    for (TksView *view : FSelection.Views())
        PaintHandles(painter, *view, view == FSelection.Primary());

    painter.setPen(QPen(kGuide, 1, Qt::DashLine));
    const QSize size = PageSize();
    // Set by SnappedMoveBox while a move is held by another view's edge or centre; the line
    // crosses the whole page.
    if (FGesture.GuideX)
        painter.drawLine(ToWidget({*FGesture.GuideX, 0}),
                         ToWidget({*FGesture.GuideX, size.height()}));
    if (FGesture.GuideY)
        painter.drawLine(ToWidget({0, *FGesture.GuideY}),
                         ToWidget({size.width(), *FGesture.GuideY}));

    using Kind = GestureKind;
    if (FGesture.Kind == Kind::Rubber || FGesture.Kind == Kind::Insert) {
        painter.setPen(QPen(kSelection, 1, Qt::DotLine));
        // An insertion shows a translucent box where the view will be, a rubber band just its
        // outline.
        painter.setBrush(FGesture.Kind == Kind::Insert ? QColor(0x1E, 0x5A, 0xC8, 40)
                                                       : Qt::NoBrush);
        painter.drawRect(
            QRect(ToWidget(FGesture.StartReport), ToWidget(FGesture.CurrentReport)).normalized());
    }
    if (FGesture.Kind == Kind::BandReorder && FGesture.Slot >= 0) {
        // Where the band goes: a thick line at the top of the slot it would take.
        const std::vector<TksBandView *> bands = Bands();
        // Slots count the bands without the dragged one. Dragging A among A, B and C, slot 0 is
        // the top of B and slot 1 the top of C; slot 2 matches no band, so y keeps the bottom of C
        // from the last turn. If A is the only band, the line is at 0.
        int y = 0;
        int k = 0;
        for (TksBandView *band : bands) {
            if (band == FGesture.Band)
                continue;
            if (k++ == FGesture.Slot) {
                y = band->FPixelTop;
                break;
            }
            y = band->FPixelTop + band->FPixelHeight;
        }
        painter.setPen(QPen(kSelection, 3));
        painter.drawLine(ToWidget({0, y}), ToWidget({size.width(), y}));
    }
}

void TksDesignCanvas::PaintHandles(QPainter &painter, const TksView &view, bool primary) const
{
    painter.setPen(QPen(kSelection, 1));
    painter.setBrush(Qt::NoBrush);
    const QRect box(
        ToWidget({view.FPixelLeft, view.FPixelTop}),
        ToWidget({view.FPixelLeft + view.FPixelWidth, view.FPixelTop + view.FPixelHeight}));
    // Puts the frame one pixel outside the view on every side.
    painter.drawRect(box.adjusted(-1, -1, 0, 0));
    // The primary object's handles are filled: alignment lines the others up with it.
    painter.setBrush(primary ? QBrush(kSelection) : QBrush(Qt::white));
    // The squares HandleAt tests, so what is painted is what can be grabbed when the view is
    // selected alone.
    for (const QRect &handle : HandleRects(view))
        if (!handle.isNull())
            painter.drawRect(handle);
}
