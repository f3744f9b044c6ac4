#pragma once

#include "engine/TksPreviewPanel.h"
#include "platform/Component.h"

#include <QFrame>

#include <memory>

class QMenu;
class TksPreviewForm;

// Which scroll bars a preview panel shows.
enum class TksScrollStyle : unsigned char { None, Horizontal, Vertical, Both };

// A panel that an application places on its own form to show a report's prepared pages without
// the preview window's tool bar: it owns a hidden preview window and shows that window's page
// area inside itself. A report whose Preview is this panel shows its pages here.
class TksPreview : public QFrame, public TksPreviewPanel
{
    Q_OBJECT

public:
    // The Qt parent owns the panel; as a component it has no owner, so nothing else frees it.
    explicit TksPreview(QWidget *parent = nullptr);
    ~TksPreview() override;

    void Connect(TksReport &report) override;
    // Makes page n (1-based) current when the report has it.
    void SetPageNumber(int n);
    int PageCount() const;

    TksScrollStyle ScrollBars() const { return FScrollBars; }

    void SetScrollBars(TksScrollStyle value);

    // Called with the panel's window whenever the page counter changes.
    void SetOnScrollPage(vexlin::NotifyEvent handler);
    // The menu the right mouse button opens over the pages; null: the window's zoom menu.
    void SetPopupMenu(QMenu *menu);

    TksPreviewForm &Window() { return *FWindow; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<TksPreviewForm> FWindow;
    TksScrollStyle FScrollBars = TksScrollStyle::Both;
};
