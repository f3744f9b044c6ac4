#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

class TksPreviewForm;
class TksView;

// The page under a point of the surface: its 0-based index and the point on it in report pixels.
struct TksPageHit
{
    int Index = 0;
    QPoint PagePoint;
};

// The paint surface of the preview: every page as a white sheet with a black border and a
// one-pixel shadow on gray, the views of the visible pages drawn over it. It reports clicks,
// hovering and the wheel to the window it belongs to.
class TksPBox : public QWidget
{
    Q_OBJECT

public:
    TksPBox(TksPreviewForm &preview, QWidget *parent);

    // The page under a surface point, judged by the pages' layout rectangles moved by the
    // window's scroll offsets; nullopt over the gray.
    std::optional<TksPageHit> PageAt(QPoint surfacePoint) const;

    // What the mouse does, callable without events.
    void LeftClickAt(QPoint surfacePoint);
    void RightClickAt(QPoint surfacePoint, QPoint globalPoint);
    void MoveTo(QPoint surfacePoint);
    void DoubleClick();
    // One step of the wheel per call, its direction the sign of `steps`: Ctrl zooms, Shift
    // scrolls by the small change, otherwise by the large one.
    void Wheel(int steps, Qt::KeyboardModifiers modifiers);

    TksView *HoverView() const { return FHoverView; }

    // The pages changed under the surface: the view last hovered may be gone.
    void ForgetHoverView() { FHoverView = nullptr; }

    // The menu the right button opens instead of the window's zoom menu (a panel's own menu).
    QWidget *FPopupMenuOwner = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // The layout depends on the surface's size, which the window's own resize does not settle:
    // a window shown for the first time is resized before the surface inside it.
    void resizeEvent(QResizeEvent *event) override;

private:
    TksPreviewForm &FPreview; // the window this surface belongs to; outlives it
    TksView *FHoverView = nullptr; // not owned: a view of a live prepared page
    int FWheelEighths = 0; // wheel turn not yet a whole notch, in eighths of a degree
};
