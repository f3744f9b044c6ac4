// The preview window's outline panel: filled from the pages' outline marks, it takes the reader
// to the place an entry names.
#include "output/TksEMFPages.h"
#include "output/TksPagesOutline.h"
#include "preview/TksOutlinePanel.h"
#include "preview/TksPBox.h"
#include "preview/TksPreviewForm.h"
#include "preview/internal/PageContent.h"

#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

void TksPreviewForm::RefreshOutline()
{
    OutlinePanel->SetEntries(FPreparedPages ? CollectOutline(*FPreparedPages)
                                            : std::vector<TksOutlineEntry>());
    ShowOutlinePanel();
}

void TksPreviewForm::OutlineBtnClick()
{
    FOutlineWanted = !FOutlineWanted;
    ShowOutlinePanel();
}

void TksPreviewForm::ShowOutlinePanel()
{
    const bool hasOutline = !OutlinePanel->Entries().empty();
    OutlineBtn->setVisible(hasOutline);
    OutlineBtn->setChecked(hasOutline && FOutlineWanted);
    if (OutlinePanel->isVisibleTo(this) != (hasOutline && FOutlineWanted))
        OutlinePanel->setVisible(hasOutline && FOutlineWanted);
}

void TksPreviewForm::GoToOutlineEntry(const TksOutlineEntry &entry)
{
    if (!FPreparedPages || entry.PageIndex < 0 || entry.PageIndex >= FPreparedPages->Count())
        return;
    MakePageCurrent(entry.PageIndex + 1);
    const TksPreparedPage &page = FPreparedPages->Entries(entry.PageIndex);
    const int pageHeight = page.PrinterInfo.ScrPageHeight;
    if (pageHeight > 0) {
        // The band's top as the page draws it on the unscrolled surface.
        const TRect content = PageContentRect(page, page.ScreenRect, FScale);
        const double ky = double(content.Height()) / pageHeight;
        VScrollBar->setValue(content.Top + int(entry.TopPx * ky) - kPageTopGapPx);
    }
    const int shownLeft = HScrollBar->value();
    if (page.ScreenRect.Left < shownLeft || page.ScreenRect.Right > shownLeft + ScrollBox1->width())
        HScrollBar->setValue(std::max(0, page.ScreenRect.Left - kPageTopGapPx));
    // Scrolling inside the page may have given the current-page line to a neighbour.
    FCurrentPage = entry.PageIndex + 1;
    UpdatePageLabel();
    FPaintBox->update();
}
