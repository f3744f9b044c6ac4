#include "output/TksPageOutput.h"

#include "device/TksPaperUnits.h"
#include "output/TksEMFPages.h"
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
    return QSize(Round(page.PrinterInfo.ScrPageWidth * dotsPerInchX / kReportPixelsPerInchX),
                 Round(page.PrinterInfo.ScrPageHeight * dotsPerInchY / kReportPixelsPerInchY));
}

void DrawPage(TksEMFPages &pages, int index, TksCanvas &canvas, QSize deviceSize)
{
    TksPreparedPage &page = pages.Entries(index);

    // Draw draws only a page marked visible; the mark lasts for this draw only.
    struct VisibleWhileDrawn
    {
        TksPreparedPage &page;

        explicit VisibleWhileDrawn(TksPreparedPage &drawn)
            : page(drawn)
        {
            page.Visible = true;
        }

        ~VisibleWhileDrawn() { page.Visible = false; }
    } visible(page);

    pages.Draw(index, canvas, {0, 0, deviceSize.width(), deviceSize.height()});
}

} // namespace TksPageOutput
