/*
 * Paints the prepared pages and turns mouse and wheel events into actions of the preview window.
 * The mouse handlers unpack the event and call LeftClickAt, RightClickAt, MoveTo, DoubleClick or
 * Wheel inside RunGuarded. Left clicks and moves go through PageAt, which undoes the scroll offset
 * and the scale to name a page and a point on it. Painting goes the other way: it adds the same
 * offsets to each page's ScreenRect and notes in Visible which pages to draw.
 */
#include "preview/TksPBox.h"

#include "model/TksGlobals.h"
#include "model/views/TksMemoView.h"
#include "output/TksEMFPages.h"
#include "platform/Cursors.h"
#include "platform/Rounding.h"
#include "platform/TksPainterCanvas.h"
#include "preview/TksPreviewForm.h"
#include "preview/internal/PageContent.h"
#include "preview/internal/RunGuarded.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

namespace {

constexpr QColor kBackgroundGray(0x80, 0x80, 0x80);
constexpr int kSmallChangePx = 10;
constexpr int kLargeChangePx = 200;
constexpr int kNotchEighths = 120;

} // namespace

TksPBox::TksPBox(TksPreviewForm &preview, QWidget *parent)
    : QWidget(parent)
    , FPreview(preview)
{
    setProperty("tag", 207);
    // Without tracking Qt reports moves only while a button is down, and MoveTo would never see
    // plain hovering.
    setMouseTracking(true);
    // The paint routine covers every pixel, so Qt need not clear the surface first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click here takes the focus from the window's page box, whose editingFinished signal then
    // puts the current page's text back.
    setFocusPolicy(Qt::ClickFocus);
}

std::optional<TksPageHit> TksPBox::PageAt(QPoint surfacePoint) const
{
    TksEMFPages *pages = FPreview.PreparedPages();
    if (!pages)
        return std::nullopt;
    const QPoint p(surfacePoint.x() - FPreview.ScrollOffsetX(),
                   surfacePoint.y() - FPreview.ScrollOffsetY());
    for (int i = 0; i < pages->Count(); ++i) {
        const TRect &rect = pages->Entries(i).ScreenRect;
        if (p.x() < rect.Left || p.x() >= rect.Right || p.y() < rect.Top || p.y() >= rect.Bottom)
            continue;
        // ScreenRect is in screen pixels, so the distance from its corner is divided by the scale:
        // at scale 0.5, a point 30 pixels right of the sheet's left edge is 60 report pixels
        // across.
        const double scale = FPreview.Scale();
        return TksPageHit {i,
                           QPoint(int(vexlin::RoundHalfEven((p.x() - rect.Left) / scale)),
                                  int(vexlin::RoundHalfEven((p.y() - rect.Top) / scale)))};
    }
    return std::nullopt;
}

void TksPBox::paintEvent(QPaintEvent *event)
{
    if (!FPreview.PaintAllowed())
        return;
    QPainter painter(this);
    TksEMFPages *pages = FPreview.PreparedPages();
    if (!pages) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    const QRegion exposed = event->region();
    QRegion gray = exposed;
    for (int i = 0; i < pages->Count(); ++i) {
        TksPreparedPage &entry = pages->Entries(i);
        const TRect r = entry.ScreenRect.Offset(FPreview.ScrollOffsetX(), FPreview.ScrollOffsetY());
        // Whatever part of the surface is exposed is drawn, however tall the surface is.
        entry.Visible =
            !r.IsEmpty() && r.Top < height() && r.Bottom >= 0 && exposed.intersects(r.ToQRect());
        // The sheet's inside is kept out of the gray, so it is not painted gray and then white. A
        // sheet from 10 to 110 takes out 11 to 108; its outermost pixels stay in the gray region
        // and get the black border afterwards.
        if (entry.Visible)
            gray -= QRect(r.Left + 1, r.Top + 1, r.Width() - 2, r.Height() - 2);
    }
    painter.setClipRegion(gray);
    painter.fillRect(rect(), kBackgroundGray);
    painter.setClipRegion(exposed);

    TksPainterCanvas canvas(painter);
    canvas.Pen = TksPen {vexlin::clBlack, 1, TksPenStyle::Solid};
    canvas.Brush = TksBrush {vexlin::clWhite, TksBrushStyle::Solid};
    for (int i = 0; i < pages->Count(); ++i) {
        const TksPreparedPage &entry = pages->Entries(i);
        if (!entry.Visible)
            continue;
        const TRect r = entry.ScreenRect.Offset(FPreview.ScrollOffsetX(), FPreview.ScrollOffsetY());
        canvas.Rectangle(r);
        // Right and Bottom lie just past the sheet, so these lines fall outside its border as the
        // shadow, starting one pixel in from the corners.
        canvas.MoveTo(r.Left + 1, r.Bottom);
        canvas.LineTo(r.Right, r.Bottom);
        canvas.LineTo(r.Right, r.Top + 1);
    }
    for (int i = 0; i < pages->Count(); ++i) {
        const TksPreparedPage &entry = pages->Entries(i);
        if (!entry.Visible)
            continue;
        const TRect sheet =
            entry.ScreenRect.Offset(FPreview.ScrollOffsetX(), FPreview.ScrollOffsetY());
        // Guarded page by page, so that an error in one page does not keep the next from being
        // drawn.
        RunGuarded(
            [&] { pages->Draw(i, canvas, PageContentRect(entry, sheet, FPreview.Scale())); });
    }
}

void TksPBox::LeftClickAt(QPoint surfacePoint)
{
    const std::optional<TksPageHit> hit = PageAt(surfacePoint);
    if (!hit)
        return;
    // A hit is found only among prepared pages, so the pointer is not null here.
    TksEMFPages &pages = *FPreview.PreparedPages();
    std::string info;
    const bool handled = pages.ClickAt(hit->Index, hit->PagePoint, info);
    if (!handled) {
        FPreview.MakePageCurrent(hit->Index + 1);
        return;
    }
    // The jump target is what follows the first '@', at most 255 characters: "x@12" leads to page
    // 12. Text without '@' leads nowhere, and an '@' at the end leaves an empty target, which is
    // no number.
    const std::size_t at = info.find('@');
    if (at == std::string::npos)
        return;
    const QString target = QString::fromStdString(info.substr(at + 1, 255));
    bool isNumber = false;
    const int n = target.toInt(&isNumber);
    // A link that is not a number leads nowhere, as does a page the report does not have.
    if (isNumber && n >= 1 && n <= pages.Count())
        FPreview.MakePageCurrent(n);
}

void TksPBox::RightClickAt(QPoint surfacePoint, QPoint globalPoint)
{
    if (ksDesigner) {
        for (QAction *entry : {FPreview.N4, FPreview.N5, FPreview.N6, FPreview.N7})
            entry->setVisible(true);
    }
    if (auto *menu = qobject_cast<QMenu *>(FPopupMenuOwner)) {
        menu->popup(globalPoint);
        return;
    }
    FPreview.ProcMenu->popup(globalPoint);
}

void TksPBox::MoveTo(QPoint surfacePoint)
{
    TksEMFPages *pages = FPreview.PreparedPages();
    if (!pages)
        return;
    const std::optional<TksPageHit> hit = PageAt(surfacePoint);
    if (!hit)
        return;
    int cursor = vexlin::crDefault;
    TksView *view = pages->ObjectAt(hit->Index, hit->PagePoint, cursor);
    setCursor(view ? vexlin::toQtCursorShape(vexlin::TCursor(cursor)) : Qt::ArrowCursor);
    // The cursor is set on every move over a page, but leaving and entering are reported only when
    // the view changes.
    if (view == FHoverView)
        return;
    if (auto *leaving = dynamic_cast<TksCustomMemoView *>(FHoverView))
        leaving->MouseLeave();
    FHoverView = view;
    if (auto *entering = dynamic_cast<TksCustomMemoView *>(view))
        entering->MouseEnter();
}

void TksPBox::DoubleClick()
{
    if (!FPreview.PreparedPages())
        return;
    if (FPreview.N5->isVisible())
        FPreview.EditBtnClick();
    // No MouseLeave is sent; the next move over a memo view calls its MouseEnter again, even if it
    // is the same view.
    FHoverView = nullptr;
}

void TksPBox::Wheel(int steps, Qt::KeyboardModifiers modifiers)
{
    if (steps == 0)
        return;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (steps < 0)
            FPreview.BtZoomOutClick();
        else
            FPreview.BtZoomInClick();
        return;
    }
    const int change = modifiers.testFlag(Qt::ShiftModifier) ? kSmallChangePx : kLargeChangePx;
    QScrollBar &bar = *FPreview.VScrollBar;
    // A positive step moves towards the top, so the value falls; the bar itself keeps the result
    // within its range.
    bar.setValue(bar.value() + (steps < 0 ? change : -change));
}

void TksPBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    RunGuarded([&] {
        if (event->button() == Qt::LeftButton)
            LeftClickAt(at);
        else if (event->button() == Qt::RightButton)
            RightClickAt(at, event->globalPosition().toPoint());
    });
    QWidget::mousePressEvent(event);
}

void TksPBox::mouseMoveEvent(QMouseEvent *event)
{
    RunGuarded([&] { MoveTo(event->position().toPoint()); });
    QWidget::mouseMoveEvent(event);
}

void TksPBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // QWidget's own handler is not called, because it would pass the event to mousePressEvent and
    // the second press would count as another click.
    RunGuarded([this] { DoubleClick(); });
}

void TksPBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RunGuarded([this] { FPreview.FormResize(); });
}

void TksPBox::wheelEvent(QWheelEvent *event)
{
    // One notch is 120 eighths of a degree. Fine-grained wheels and touchpads send smaller turns,
    // which add up until they make a notch; a fast turn may bring several at once.
    FWheelEighths += event->angleDelta().y();
    // The division drops towards zero and the rest keeps its sign: -300 gives two notches down and
    // leaves -60 for the next event. The notches are taken off before Wheel runs, so an error
    // there cannot make them count again.
    const int notches = FWheelEighths / kNotchEighths;
    FWheelEighths -= notches * kNotchEighths;
    RunGuarded([&] {
        for (int i = 0; i < std::abs(notches); ++i)
            Wheel(notches, event->modifiers());
    });
    // Accepted even when no notch is complete, or Qt would offer the turn to the parent widget as
    // well.
    event->accept();
}
