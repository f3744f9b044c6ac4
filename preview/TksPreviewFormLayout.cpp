// The preview window's page layout: the zoom a mode derives, where the pages go, the scroll bars,
// the page shown and its counter.
#include "model/TksGlobals.h"
#include "output/TksEMFPages.h"
#include "preview/TksPBox.h"
#include "preview/TksPreviewForm.h"
#include "preview/TksPreviewLayout.h"
#include "resources/vx_const.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

// The page crossing this line, counted from the top of the surface, is the current page.
constexpr int kCurrentPageLinePx = 11;

} // namespace

// The space around the pages is measured as window size minus paint box size, so it is right only
// after the layouts have been applied. For example, an 800 x 600 window with a 760 x 500 paint box
// has 40 x 100 around it, and a surface of 700 x 900 then asks for a 740 x 1000 window.
void TksPreviewForm::SizeToFirstPage()
{
    if (!FPreparedPages || FPreparedPages->Count() == 0)
        return;
    const TksPrinterInfo &first = FPreparedPages->Entries(0).PrinterInfo;
    const QSize surface =
        OpeningSurfaceSize(FZoomMode, {first.ScrPageWidth, first.ScrPageHeight}, FScale);
    // A first page without a size asks for no surface, and the window then keeps the size it has.
    if (surface.isEmpty())
        return;
    // What the tool bar, the outline, the scroll bars and the frames take around the surface. A
    // window not yet shown has resized none of its inner widgets: the layouts and the splitter
    // place them now, outside in.
    layout()->invalidate();
    layout()->activate();
    OutlineSplitter->refresh();
    for (QLayout *level : {PreviewPanel->layout(), ScrollBox1->layout()}) {
        level->invalidate();
        level->activate();
    }
    const QSize chrome = size() - FPaintBox->size();
    QSize wanted = (surface + chrome).expandedTo(QSize(kDesignWidthPx, kDesignHeightPx));
    // The screen limit comes after the design minimum, so on a screen smaller than the design size
    // the screen wins.
    if (const QScreen *shownOn = screen())
        wanted = wanted.boundedTo(shownOn->availableGeometry().size());
    resize(wanted);
}

// Recomputes zoom, page rectangles and scroll ranges from the paint box's present size. The order
// matters: the rectangles depend on the scale, the ranges on the rectangles, and the final scroll
// on both.
void TksPreviewForm::FormResize()
{
    if (!FPreparedPages)
        return;
    // Painting stays off while scale and rectangles disagree.
    FPaintAllowed = false;
    const int count = FPreparedPages->Count();
    std::vector<TksPageExtent> extents;
    extents.reserve(count);
    for (int i = 0; i < count; ++i) {
        const TksPrinterInfo &info = FPreparedPages->Entries(i).PrinterInfo;
        extents.push_back({info.ScrPageWidth, info.ScrPageHeight});
    }
    const QSize surface = FPaintBox->size();
    // Without a valid current page there is no extent to judge by, so the scale stays as it was.
    if (FCurrentPage >= 1 && FCurrentPage <= count)
        FScale = DerivedScale(FZoomMode, extents[FCurrentPage - 1], surface, FScale);
    ZoomBtn->setText(QString::number(ZoomPercent(FScale)) + QLatin1Char('%'));
    const TksPreviewLayout layout = LayOutPages(extents, surface, FZoomMode, FScale);
    for (int i = 0; i < count; ++i)
        FPreparedPages->Entries(i).ScreenRect = layout.Rects[i];

    HScrollBar->setPageStep(std::max(ScrollBox1->width(), 1));
    // The range is what does not fit: pages reaching to 1200 in a box 800 wide give 0 to 400, and
    // pages that fit give 0 to 0.
    HScrollBar->setRange(0, std::max(layout.MaxRight - ScrollBox1->width(), 0));
    HScrollBar->setEnabled(layout.MaxRight != 0);
    VScrollBar->setPageStep(std::max(ScrollBox1->height(), 1));
    VScrollBar->setRange(0, std::max(layout.MaxBottom - ScrollBox1->height(), 0));
    VScrollBar->setEnabled(layout.MaxBottom != 0);

    // Needs the new ranges, because a scroll bar clamps each value it is given.
    ScrollToCurrentPage();
    FPaintAllowed = true;
    // ShowPages reads these two back, so the next pages shown start with the zoom last laid out.
    ksLastScale = FScale;
    ksLastZoomMode = FZoomMode;
}

void TksPreviewForm::ShowPages()
{
    if (!FPreparedPages)
        return;
    FScale = ksLastScale;
    FZoomMode = ksLastZoomMode;
    CheckZoomEntry();
    FCurrentPage = 1;
    UpdatePageLabel();
    // Set directly as well, because a scroll bar already at 0 sends no change signal.
    FScrollOffsetX = 0;
    FScrollOffsetY = 0;
    HScrollBar->setValue(0);
    VScrollBar->setValue(0);
    FormResize();
    for (int i = 0; i < FPreparedPages->Count(); ++i)
        FPreparedPages->Entries(i).Visible = false;
    FPaintBox->update();
}

void TksPreviewForm::CheckZoomEntry()
{
    QAction *entry = nullptr;
    switch (FZoomMode) {
    case pzPageWidth:
        entry = N1;
        break;
    case pzOnePage:
        entry = N2;
        break;
    case pzTwoPages:
        entry = N3;
        break;
    case pzDefault:
        // The entries carry whole percents, so a scale of 0.75 checks the one holding 75. A scale
        // between the presets matches none and leaves entry null.
        for (QAction *zoom : {N2001, N1501, N1001, N751, N501, N251, N101}) {
            if (zoom->data().toInt() == FScale * 100)
                entry = zoom;
        }
        break;
    }
    if (entry)
        entry->setChecked(true);
}

void TksPreviewForm::ScrollToCurrentPage()
{
    if (!FPreparedPages || FCurrentPage < 1 || FCurrentPage > FPreparedPages->Count())
        return;
    VScrollBar->setValue(FPreparedPages->Entries(FCurrentPage - 1).ScreenRect.Top - kPageTopGapPx);
    FPaintBox->update();
}

// Besides the text this notifies FOnScrollPage, even when the page number is the same as before.
void TksPreviewForm::UpdatePageLabel()
{
    if (!FPreparedPages)
        return;
    const int count = FPreparedPages->Count();
    // An empty store has no page to be on.
    const int shown = count == 0 ? 0 : FCurrentPage;
    LbPanel->setText(QString::fromUtf8(vx_const::spg) + QLatin1Char(' ') + QString::number(shown)
                     + QLatin1Char('/') + QString::number(count));
    if (FOnScrollPage)
        FOnScrollPage(this);
}

void TksPreviewForm::GoToTypedPage()
{
    if (!FPreparedPages)
        return;
    // Takes the first run of digits, so text ending in "3/12" goes to page 3 and the total is
    // ignored.
    const QRegularExpressionMatch number =
        QRegularExpression(QStringLiteral("\\d+")).match(LbPanel->text());
    bool ok = false;
    // A number too large for int leaves ok false and is refused like a page out of range.
    const int page = number.hasMatch() ? number.captured().toInt(&ok) : 0;
    if (ok && page >= 1 && page <= FPreparedPages->Count()) {
        FCurrentPage = page;
        ScrollToCurrentPage();
    }
    // Rewrites the field whether or not the entry was accepted, so refused text gives way to the
    // real page.
    UpdatePageLabel();
    FPaintBox->setFocus();
}

void TksPreviewForm::VScrollBarChange()
{
    FScrollOffsetY = -VScrollBar->value();
    FPaintBox->update();
    if (!FPreparedPages)
        return;
    // The offset is the negated bar value, so a bar at 500 puts the line at 511 on the unscrolled
    // surface where the rectangles lie. If the line falls in a gap, no page matches and the
    // current page stays.
    const int line = kCurrentPageLinePx - FScrollOffsetY;
    for (int i = 0; i < FPreparedPages->Count(); ++i) {
        const TRect &rect = FPreparedPages->Entries(i).ScreenRect;
        if (rect.Top < line && line < rect.Bottom) {
            FCurrentPage = i + 1;
            UpdatePageLabel();
            return;
        }
    }
}

void TksPreviewForm::HScrollBarChange()
{
    FScrollOffsetX = -HScrollBar->value();
    FPaintBox->update();
}

// n counts from 1 and is stored unchecked, so the caller ensures that the page exists, as
// GoToOutlineEntry does. If pages 3 and 4 share a row and 4 is wanted, the search in
// VScrollBarChange meets 3 first.
void TksPreviewForm::MakePageCurrent(int n)
{
    FCurrentPage = n;
    ScrollToCurrentPage();
    // Scrolling may have made another page of the same row current.
    FCurrentPage = n;
    UpdatePageLabel();
}
