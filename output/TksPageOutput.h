#pragma once

#include "platform/TRect.h"

#include <QSize>
#include <QSizeF>

#include <functional>
#include <memory>

class QPainter;
class TksCanvas;
class TksClipGuard;
class TksEMFPages;
class TksView;
struct TksPreparedPage;

// Prepared pages on devices that show the whole sheet (PDF files, images): the paper's size and
// one page drawn onto it. There is no unprintable margin on such a device, so every page is drawn
// at full paper size whatever its UseMargins says.
namespace TksPageOutput {

// The page's paper in points (1/72 inch).
QSizeF PaperSizePt(const TksPreparedPage &page);
// The page's paper in device pixels at the given resolution (dots per inch).
QSize PaperSizeAt(const TksPreparedPage &page, double dotsPerInchX, double dotsPerInchY);
// Draws page index of pages onto the canvas's device, scaled to deviceSize, the paper's size in
// the device's pixels. One canvas may draw page after page: it keeps the fonts it has used.
// viewDrawn, when given, sees every view after it is drawn.
void DrawPage(TksEMFPages &pages, int index, TksCanvas &canvas, QSize deviceSize,
              const std::function<void(TksView &)> &viewDrawn = {});

// One page drawn as DrawPage draws it, for views that arrive one at a time (an export filter):
// the same scale, clip and stacking order. The painter must stay active while the sheet lives;
// the clip is restored when it goes.
class TksSheetPainter
{
public:
    // The canvas is not owned; one canvas may serve sheet after sheet, keeping its fonts.
    TksSheetPainter(const TksPreparedPage &page, TksCanvas &canvas, QSize deviceSize);
    ~TksSheetPainter();
    TksSheetPainter(const TksSheetPainter &) = delete;
    TksSheetPainter &operator=(const TksSheetPainter &) = delete;

    // Draws the view over what is drawn already; its scale and offset fields are left set.
    void DrawView(TksView &view);

private:
    TksCanvas &FCanvas; // not owned
    std::unique_ptr<TksClipGuard> FClip;
    TRect FDest;
    double FScaleX = 0; // device pixels per report pixel; 0 for a page of no size
    double FScaleY = 0;
};

} // namespace TksPageOutput
