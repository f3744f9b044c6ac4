// The canvas's state, geometry, hit testing, keyboard and drops.
#include "designer/TksDesignCanvas.h"

#include "designer/TksDataTree.h"
#include "designer/TksDesignDocument.h"
#include "designer/TksSelection.h"
#include "engine/TksReport.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPage.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "resources/vx_const_designer.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// A line or a view this thin is hard to hit: it answers within a few screen pixels.
constexpr int kThinGracePx = 3;
// The size of a dropped memo; for keyboard insertion its height is only the upper limit, because
// the band may be lower.
constexpr TksBox kDroppedFieldBox {0, 0, 120, 18};

} // namespace

// Document signals resize and repaint the canvas, because they can change the page's size; a
// selection change only repaints.
TksDesignCanvas::TksDesignCanvas(TksDesignEditor &editor, TksSelection &selection, QWidget *parent)
    : QWidget(parent)
    , FEditor(editor)
    , FDocument(editor.Document())
    , FSelection(selection)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const auto refresh = [this] {
        updateGeometry();
        adjustSize();
        update();
    };
    connect(&FDocument, &TksDesignDocument::ObjectChanged, this, refresh);
    connect(&FDocument, &TksDesignDocument::StructureChanged, this, refresh);
    connect(&FDocument, &TksDesignDocument::PagesChanged, this, [this, refresh] {
        // Keeps the index on an existing page: with page 2 shown and two pages left it becomes 1.
        // The inner max keeps the range valid when there are no pages; the index is then 0 and
        // Page() returns nullptr.
        FPage = std::clamp(FPage, 0, std::max(0, FDocument.PageCount() - 1));
        refresh();
    });
    connect(&FDocument, &TksDesignDocument::TemplateReset, this, [this, refresh] {
        FPage = std::clamp(FPage, 0, std::max(0, FDocument.PageCount() - 1));
        // A gesture can hold a pointer to a band of the replaced template, so it is dropped before
        // anything uses it again.
        FGesture = {};
        refresh();
    });
    connect(&FSelection, &TksSelection::Changed, this, qOverload<>(&QWidget::update));
}

TksPage *TksDesignCanvas::Page() const
{
    return FPage >= 0 && FPage < FDocument.PageCount() ? &FDocument.Page(FPage) : nullptr;
}

QSize TksDesignCanvas::PageSize() const
{
    TksPage *page = Page();
    if (!page)
        return {0, 0};
    if (dynamic_cast<TksPageDialog *>(page))
        return {page->FPixelWidth, page->FPixelHeight};
    return {page->FPrinterInfo.ScrPageWidth, page->FPrinterInfo.ScrPageHeight};
}

// The index is not range-checked here; Page() answers nullptr for one outside the document. A
// running gesture ends, and the selection is cleared unless it already belongs to the new page.
void TksDesignCanvas::SetPageIndex(int index)
{
    if (index == FPage)
        return;
    FPage = index;
    FGesture = {};
    if (FSelection.PageIndex() != FPage)
        FSelection.Clear();
    updateGeometry();
    adjustSize();
    update();
}

// ToReport and ObjectAt divide by the zoom, so it must be greater than zero.
void TksDesignCanvas::SetZoom(double zoom)
{
    FZoom = zoom;
    updateGeometry();
    adjustSize();
    update();
}

void TksDesignCanvas::SetGridStep(int step)
{
    // The step serves as a loop increment and a snapping unit, so it never drops below 1.
    FGridStep = std::max(1, step);
    update();
}

void TksDesignCanvas::SetGridVisible(bool visible)
{
    FGridVisible = visible;
    update();
}

void TksDesignCanvas::SetSnapToGrid(bool snap)
{
    FSnapToGrid = snap;
}

void TksDesignCanvas::SetInsertKind(std::optional<TksViewKind> kind)
{
    FInsertKind = std::move(kind);
    setCursor(FInsertKind ? Qt::CrossCursor : Qt::ArrowCursor);
}

QSize TksDesignCanvas::sizeHint() const
{
    const QSize page = PageSize();
    // Padding does not scale with the zoom: a page 800 wide at 1.5 needs 1200 + 64 = 1264 pixels.
    return {int(page.width() * FZoom) + 2 * kPadding, int(page.height() * FZoom) + 2 * kPadding};
}

QPoint TksDesignCanvas::ToReport(QPoint widgetPoint) const
{
    // Floor, not truncation, keeps points left of or above the page negative: at zoom 2, widget x
    // 31 gives -0.5 and so -1, where a plain cast would give 0, a point on the page.
    return {int(std::floor((widgetPoint.x() - kPadding) / FZoom)),
            int(std::floor((widgetPoint.y() - kPadding) / FZoom))};
}

QPoint TksDesignCanvas::ToWidget(QPoint reportPoint) const
{
    return {kPadding + int(std::lround(reportPoint.x() * FZoom)),
            kPadding + int(std::lround(reportPoint.y() * FZoom))};
}

std::vector<TksBandView *> TksDesignCanvas::Bands() const
{
    return FEditor.StackedBands(FPage);
}

bool TksDesignCanvas::IsOutsideBands(const TksView &view) const
{
    if (dynamic_cast<const TksBandView *>(&view) || dynamic_cast<TksPageDialog *>(Page()))
        return false;
    // A page without bands (a prepared page being edited, a page of loose views) flags none.
    std::vector<TksBox> boxes;
    for (TksBandView *band : Bands())
        boxes.push_back(BoxOf(*band));
    return !boxes.empty() && !BandOfView(BoxOf(view), boxes).has_value();
}

// Two passes, each from the last object to the first so that later objects win. Bands wait for the
// second pass, so a view is found even when its band comes after it in the page's list.
TksObject *TksDesignCanvas::ObjectAt(QPoint p) const
{
    TksPage *page = Page();
    if (!page)
        return nullptr;
    // Converts the screen grace to report pixels: 3 at zoom 1, 6 at zoom 0.5, 2 at zoom 2. Only a
    // side shorter than twice that is padded, so at zoom 1 a line of height 0 answers from 3
    // pixels above to 3 below.
    const int grace = std::max(1, int(std::ceil(kThinGracePx / FZoom)));
    for (int i = page->ObjectCount() - 1; i >= 0; --i) {
        auto *view = dynamic_cast<TksView *>(&page->Object(i));
        if (!view || dynamic_cast<TksBandView *>(view))
            continue;
        const TksBox box = BoxOf(*view);
        const int padX = box.Width < 2 * grace ? grace : 0;
        const int padY = box.Height < 2 * grace ? grace : 0;
        if (p.x() >= box.Left - padX && p.x() <= box.Right() + padX && p.y() >= box.Top - padY
            && p.y() <= box.Bottom() + padY)
            return view;
    }
    for (int i = page->ObjectCount() - 1; i >= 0; --i)
        if (auto *band = dynamic_cast<TksBandView *>(&page->Object(i));
            band && band->ContainsPoint(p.x(), p.y()))
            return band;
    return nullptr;
}

void TksDesignCanvas::MoveSelection(int dx, int dy)
{
    const std::vector<TksView *> views = FSelection.Views();
    if (!views.empty())
        FEditor.MoveBy(views, dx, dy, TksDesignEditor::kMergeKeys);
}

void TksDesignCanvas::ResizeSelection(int dw, int dh)
{
    const std::vector<TksView *> views = FSelection.Views();
    std::vector<TksBox> boxes;
    for (TksView *view : views) {
        TksBox box = BoxOf(*view);
        // Every view changes by the same amount, and a side stops at 0 instead of turning
        // negative.
        box.Width = std::max(0, box.Width + dw);
        box.Height = std::max(0, box.Height + dh);
        boxes.push_back(box);
    }
    // The merge id differs from the one MoveSelection passes, which keeps key resizes distinct
    // from key moves.
    if (!views.empty())
        FEditor.SetBoxes(views, boxes, QString::fromUtf8(vx_const::sdsResize),
                         TksDesignEditor::kMergeKeys + 1);
}

void TksDesignCanvas::SelectNext(bool backwards)
{
    const std::vector<TksView *> views = FDocument.ViewsOf(FPage);
    if (views.empty())
        return;
    const auto current = std::find(views.begin(), views.end(), FSelection.Primary());
    // When the selected object is not among the page's views, these starting values make a forward
    // step land on the first view and a backward step on the last.
    int index = current == views.end() ? (backwards ? 0 : -1) : int(current - views.begin());
    const int count = int(views.size());
    // Adding count - 1 steps back without a negative remainder: with 3 views, going back from 0
    // gives 2 % 3 = 2.
    index = (index + (backwards ? count - 1 : 1)) % count;
    FSelection.Select(views[std::size_t(index)]);
}

// Bands are left out, so moving or resizing everything selected this way leaves the bands
// themselves out of the edit.
void TksDesignCanvas::SelectAllViews()
{
    std::vector<TksObject *> objects;
    for (TksView *view : FDocument.ViewsOf(FPage))
        if (!dynamic_cast<TksBandView *>(view))
            objects.push_back(view);
    FSelection.SetObjects(objects);
}

// FInsertKind must be set, as it is dereferenced below; keyPressEvent checks that before calling.
void TksDesignCanvas::InsertIntoSelectedBand()
{
    // The band selected, or the band of the view selected, or the first band of the page.
    auto *band = dynamic_cast<TksBandView *>(FSelection.Primary());
    const std::vector<TksBandView *> bands = Bands();
    if (!band)
        if (auto *view = dynamic_cast<TksView *>(FSelection.Primary()))
            for (TksBandView *candidate : bands)
                for (TksView *inside : FEditor.ViewsInBand(*candidate))
                    if (inside == view)
                        band = candidate;
    if (!band && !bands.empty())
        band = bands.front();
    TksBox box = kDroppedFieldBox;
    if (band) {
        box.Top = band->FPixelTop + 2;
        // Leaves 2 pixels above and below within the band: a band 12 high gives 8, one 30 high
        // gives the full 18, and one 3 high still gives 1.
        box.Height = std::clamp(band->FPixelHeight - 4, 1, kDroppedFieldBox.Height);
        // The first place on the grid, from the left, where it covers none of the band's views.
        const std::vector<TksView *> inside = FEditor.ViewsInBand(*band);
        // Compares horizontal extents only and asks for a gap of half a grid step. With a grid of
        // 8 and a view from 0 to 100, the first free place is 104.
        const auto free = [&](int left) {
            return std::none_of(inside.begin(), inside.end(), [&](const TksView *view) {
                return left < view->FPixelLeft + view->FPixelWidth + FGridStep / 2
                    && view->FPixelLeft < left + box.Width + FGridStep / 2;
            });
        };
        // Stays in effect when no place is free, so the new view then overlaps others at the left
        // edge.
        box.Left = 0;
        for (int left = 0; left + box.Width <= PageSize().width(); left += std::max(1, FGridStep))
            if (free(left)) {
                box.Left = left;
                break;
            }
    }
    // Zero height makes the line horizontal.
    if (FInsertKind->TypeCode == gtLine)
        box.Height = 0;
    TksView &view = FEditor.InsertView(FPage, *FInsertKind, box);
    FSelection.Select(&view);
    // Comes after InsertView, which still reads the kind that this clears.
    SetInsertKind(std::nullopt);
    emit InsertFinished();
}

void TksDesignCanvas::keyPressEvent(QKeyEvent *event)
{
    // Arrows move by the grid step, with Shift by one pixel; with Ctrl they resize.
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    const bool resize = event->modifiers() & Qt::ControlModifier;
    // Without snapping there is no grid to follow, so arrows move by one pixel even without Shift.
    const int step = fine || !FSnapToGrid ? 1 : FGridStep;
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Shift+Tab usually arrives as Backtab; testing Shift as well covers a plain Tab key with
        // the modifier.
        SelectNext(event->key() == Qt::Key_Backtab || fine);
        return;
    case Qt::Key_Escape:
        // Escape leaves the insert tool first and keeps the selection; only a press without a tool
        // clears it.
        if (FInsertKind) {
            SetInsertKind(std::nullopt);
            emit InsertFinished();
        } else {
            FSelection.Clear();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With an insert tool chosen, Enter places the view in the selected band without the
        // mouse; otherwise it edits the selected object.
        if (FInsertKind)
            InsertIntoSelectedBand();
        else if (FSelection.Primary())
            emit EditRequested(FSelection.Primary());
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // With Ctrl the same deltas change the size, so Left and Up shrink while Right and Down grow.
    if (resize)
        ResizeSelection(dx, dy);
    else
        MoveSelection(dx, dy);
}

// Returning false makes Qt hand Tab on to keyPressEvent, where SelectNext handles it.
bool TksDesignCanvas::focusNextPrevChild(bool)
{
    // Tab walks the views of the page, not the window's widgets.
    return false;
}

void TksDesignCanvas::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        emit ZoomRequested(event->angleDelta().y() > 0);
        event->accept();
        return;
    }
    // An ignored wheel event passes to the parent, which lets an enclosing scroll area scroll.
    event->ignore();
}

void TksDesignCanvas::contextMenuEvent(QContextMenuEvent *event)
{
    TksObject *object = ObjectAt(ToReport(event->pos()));
    // A click on an object already selected keeps a multiple selection whole for the menu, and a
    // click on nothing leaves the selection as it was.
    if (object && !FSelection.Contains(object))
        FSelection.Select(object);
    emit ContextMenuRequested(event->globalPos());
}

void TksDesignCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(ksFieldMimeType)))
        event->acceptProposedAction();
}

void TksDesignCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(ksFieldMimeType)))
        event->acceptProposedAction();
}

void TksDesignCanvas::dropEvent(QDropEvent *event)
{
    const QByteArray field = event->mimeData()->data(QString::fromLatin1(ksFieldMimeType));
    // The data is empty when the drag lacks the field format; returning here leaves the drop
    // unaccepted.
    if (field.isEmpty() || !Page())
        return;
    // The memo's corner goes where the field was dropped, on the grid when snapping.
    const QPoint at = ToReport(event->position().toPoint());
    TksBox box = kDroppedFieldBox;
    box.Left = FSnapToGrid ? SnapToGrid(at.x(), FGridStep) : at.x();
    box.Top = FSnapToGrid ? SnapToGrid(at.y(), FGridStep) : at.y();
    TksMemoView &memo = FEditor.InsertMemo(FPage, box, field.toStdString());
    FSelection.Select(&memo);
    event->acceptProposedAction();
    // Takes the keyboard focus from the widget the drag began in, so the arrow keys act on the new
    // memo at once.
    setFocus();
}
