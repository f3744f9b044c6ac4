/*
 * Forwards paging, scroll bars, menu and resizing to an owned preview window, whose PreviewPanel
 * is moved into this frame on the first Connect. The window keeps the pages and the paging logic;
 * without prepared pages the count is 0 and SetPageNumber does nothing.
 */
#include "preview/TksPreview.h"

#include "output/TksEMFPages.h"
#include "preview/TksPBox.h"
#include "preview/TksPreviewForm.h"

#include <QMenu>
#include <QVBoxLayout>

TksPreview::TksPreview(QWidget *parent)
    : QFrame(parent)
    , TksPreviewPanel(nullptr)
    , FWindow(std::make_unique<TksPreviewForm>())
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    SetScrollBars(TksScrollStyle::Both);
}

TksPreview::~TksPreview()
{
    // The page area goes back to its window, which it refers to, before both go.
    if (FWindow->PreviewPanel->parentWidget() == this)
        FWindow->PreviewPanel->setParent(FWindow.get());
}

void TksPreview::Connect(TksReport &report)
{
    if (FWindow->PreviewPanel->parentWidget() != this) {
        FWindow->PreviewPanel->setParent(this);
        layout()->addWidget(FWindow->PreviewPanel);
        // setParent hides a widget, so the panel has to be shown again.
        FWindow->PreviewPanel->show();
    }
    // The window takes over the report's pages first, since SetPageNumber checks against their
    // count; for a report without pages it changes nothing.
    FWindow->Connect(report);
    SetPageNumber(1);
    FWindow->ShowPages();
}

void TksPreview::SetPageNumber(int n)
{
    if (n < 1 || n > PageCount())
        return;
    FWindow->MakePageCurrent(n);
}

int TksPreview::PageCount() const
{
    const TksEMFPages *pages = FWindow->PreparedPages();
    return pages ? pages->Count() : 0;
}

void TksPreview::SetScrollBars(TksScrollStyle value)
{
    FScrollBars = value;
    FWindow->RPanel->setVisible(value == TksScrollStyle::Both || value == TksScrollStyle::Vertical);
    FWindow->BPanel->setVisible(value == TksScrollStyle::Both
                                || value == TksScrollStyle::Horizontal);
}

void TksPreview::SetOnScrollPage(vexlin::NotifyEvent handler)
{
    FWindow->FOnScrollPage = std::move(handler);
}

void TksPreview::SetPopupMenu(QMenu *menu)
{
    FWindow->PaintBox()->FPopupMenuOwner = menu;
}

void TksPreview::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    FWindow->FormResize();
}
