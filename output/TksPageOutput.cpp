/*
 * Works out a prepared page's paper size for a device and draws the page over the whole of it. A
 * complete page goes through DrawPage. Views arriving singly go through a TksSheetPainter, which
 * fixes scale and clip once and reuses them for its later views.
 */
#include "output/TksPageOutput.h"

#include "device/TksPaperUnits.h"
#include "model/TksGlobals.h"
#include "output/TksEMFPages.h"
#include "platform/ScopeGuard.h"
#include "platform/TksCanvas.h"

namespace TksPageOutput {

QSizeF PaperSizePt(const TksPreparedPage &page)
{
    using namespace TksPaperUnits;
    return QSizeF(page.PrinterInfo.ScrPageWidth * kPointsPerInch / kReportPixelsPerInchX,
                  page.PrinterInfo.ScrPageHeight * kPointsPerInch / kReportPixelsPerInchY);
}

QSize PaperSizeAt(const TksPreparedPage &page, double dotsPerInchX, double dotsPerInchY)
{
    using namespace TksPaperUnits;
    // The axes are rounded separately, so they may have different resolutions.
    return QSize(Round(page.PrinterInfo.ScrPageWidth * dotsPerInchX / kReportPixelsPerInchX),
                 Round(page.PrinterInfo.ScrPageHeight * dotsPerInchY / kReportPixelsPerInchY));
}

void DrawPage(TksEMFPages &pages, int index, TksCanvas &canvas, QSize deviceSize,
              const std::function<void(TksView &)> &viewDrawn)
{
    TksPreparedPage &page = pages.Entries(index);

    // Draw draws only a page marked visible; the mark lasts for this draw only.
    page.Visible = true;
    // The guard clears the mark even when Draw throws.
    const vexlin::ScopeGuard hidden([&page] { page.Visible = false; });

    pages.Draw(index, canvas, {0, 0, deviceSize.width(), deviceSize.height()}, viewDrawn);
}

// The clip guard is made before the clip is narrowed below, so its release can bring back the
// earlier clip.
TksSheetPainter::TksSheetPainter(const TksPreparedPage &page, TksCanvas &canvas, QSize deviceSize)
    : FCanvas(canvas)
    , FClip(std::make_unique<TksClipGuard>(FCanvas))
    , FDest {0, 0, deviceSize.width(), deviceSize.height()}
{
    ksDocumentMode = 1;
    // A page without size keeps both scales at 0, which avoids a division by zero and makes
    // DrawView do nothing.
    if (page.PrinterInfo.ScrPageWidth <= 0 || page.PrinterInfo.ScrPageHeight <= 0)
        return;
    FScaleX = double(FDest.Width()) / page.PrinterInfo.ScrPageWidth;
    FScaleY = double(FDest.Height()) / page.PrinterInfo.ScrPageHeight;
    // Leaves out one device pixel at each edge: a 100 by 50 sheet is clipped to 1, 1, 99, 49.
    FCanvas.IntersectClipRect({FDest.Left + 1, FDest.Top + 1, FDest.Right - 1, FDest.Bottom - 1});
}

TksSheetPainter::~TksSheetPainter() = default;

void TksSheetPainter::DrawView(TksView &view)
{
    if (FScaleX <= 0 || FScaleY <= 0)
        return;
    TksEMFPages::DrawView(view, FCanvas, FScaleX, FScaleY, FDest, false);
}

} // namespace TksPageOutput
