#pragma once

#include "designer/TksDesignEditor.h"
#include "designer/TksLayoutRules.h"

#include <QWidget>

#include <optional>
#include <vector>

class QPainter;
class TksBandView;
class TksDesignDocument;
class TksObject;
class TksPage;
class TksSelection;
class TksView;

// The page being edited, at a zoom: the page, its margins and grid, its bands and views drawn by
// the engine's own drawing code in design mode (so what is seen is what prints), and the
// selection over them. Mouse and keys select, move, resize, insert and reorder; every change goes
// through the editor and so onto the undo stack. Coordinates: report pixels on the page, widget
// pixels on the canvas, the page's corner kPadding pixels in from the widget's.
class TksDesignCanvas : public QWidget
{
    Q_OBJECT

public:
    TksDesignCanvas(TksDesignEditor &editor, TksSelection &selection, QWidget *parent = nullptr);

    static constexpr int kPadding = 32;

    void SetPageIndex(int index);

    int PageIndex() const { return FPage; }

    TksPage *Page() const;
    // The page's size in report pixels (the paper of a report page, the window of a dialog).
    QSize PageSize() const;

    void SetZoom(double zoom);

    double Zoom() const { return FZoom; }

    // The grid, in report pixels; snapping puts dragged edges on it.
    void SetGridStep(int step);

    int GridStep() const { return FGridStep; }

    void SetGridVisible(bool visible);
    void SetSnapToGrid(bool snap);

    bool SnapsToGrid() const { return FSnapToGrid; }

    // The kind the next drag on the page draws (nullopt: selecting).
    void SetInsertKind(std::optional<TksViewKind> kind);

    QPoint ToReport(QPoint widgetPoint) const;
    QPoint ToWidget(QPoint reportPoint) const;

    // The topmost view at a point of the page (thin lines have a few pixels of grace), else the
    // band there (its title tab included), else nullptr.
    TksObject *ObjectAt(QPoint reportPoint) const;
    // Whether a view lies in no band of its page (it prints on the first page only).
    bool IsOutsideBands(const TksView &view) const;

    // Keyboard edits of the selection: moved or resized by (dx, dy), the next view selected.
    void MoveSelection(int dx, int dy);
    void ResizeSelection(int dw, int dh);
    void SelectNext(bool backwards);
    void SelectAllViews();
    // Places a view of the insert tool's kind in the selected band (the keyboard's way).
    void InsertIntoSelectedBand();

    QSize sizeHint() const override;

signals:
    void ZoomRequested(bool in); // Ctrl + wheel
    void PointerMoved(QPoint reportPoint);
    void InsertFinished();
    void ContextMenuRequested(QPoint globalPosition);
    void EditRequested(TksObject *object); // a double click
    void Message(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // What a press started; kept until the button is released.
    enum class GestureKind : std::uint8_t { None, Move, Resize, Rubber, Insert, BandReorder };

    struct Gesture
    {
        GestureKind Kind = GestureKind::None;
        QPoint StartReport;
        QPoint CurrentReport;
        int Handle = -1; // Resize: 0 top-left, clockwise to 7 left
        int MergeId = -1;
        int AppliedDx = 0; // Move: the shift given to the selection so far
        int AppliedDy = 0;
        TksBox StartBox; // Move and Resize: the primary view's box at the press
        TksBandView *Band = nullptr; // BandReorder; not owned
        int Slot = -1;
        std::optional<int> GuideX; // snap guide lines, report pixels
        std::optional<int> GuideY;
    };

    // Painting (TksCanvasPainting.cpp).
    void PaintPage(QPainter &painter) const;
    void PaintObjects(QPainter &painter) const;
    void PaintDialogFrame(QPainter &painter) const;
    void PaintGrid(QPainter &painter) const;
    void PaintOverlay(QPainter &painter) const;
    void PaintHandles(QPainter &painter, const TksView &view, bool primary) const;

    // Gestures (TksCanvasMouse.cpp).
    std::vector<QRect> HandleRects(const TksView &view) const; // widget pixels, by handle
    int HandleAt(QPoint widgetPoint) const;
    void StartGesture(QMouseEvent *event);
    void ContinueMove(QPoint report, bool snap);
    void ContinueResize(QPoint report, bool snap);
    void FinishGesture();
    TksBox SnappedMoveBox(const TksBox &moved, bool snap);
    std::vector<TksBox> OtherBoxes() const;
    void UpdateHoverCursor(QPoint widgetPoint);
    std::vector<TksBandView *> Bands() const;
    int IntoBandBelow(int top) const;

    TksDesignEditor &FEditor;
    TksDesignDocument &FDocument;
    TksSelection &FSelection;
    int FPage = 0;
    double FZoom = 1.0;
    int FGridStep = 8;
    bool FGridVisible = true;
    bool FSnapToGrid = true;
    std::optional<TksViewKind> FInsertKind;
    Gesture FGesture;
    int FNextMergeId = 100; // each drag merges into one undo step of its own
};
