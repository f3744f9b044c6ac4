/*
 * Supplies what a printable page adds: published settings, default paper and the bounds used for
 * layout. Each bound has three sources: with UseMargins off it is the sheet's own edge, a nonzero
 * value in Margins is used next, and zero falls back to the printer's printable area. The bounds
 * rely on FPrinterInfo, which ApplyPaper fills when there is a printer wrapper, so the paper has
 * to be applied before they are asked for.
 */
#include "model/pages/TksPageReport.h"

#include "device/TksPrinter.h"
#include "model/TksGlobals.h"
#include "model/internal/ModelGeometry.h"
#include "model/pages/TksPageEngine.h"
#include "model/views/TksViewProperties.h"

TksPageReport::TksPageReport() = default;

const vexlin::PublishedClass &TksPageReport::StaticPublishedClass()
{
    // Margins is handed out by address, so an edit of one side changes the page's own rectangle in
    // place.
    static const vexlin::PublishedClass info(
        "TksPageReport", &TksPage::StaticPublishedClass(),
        vexlin::PropertyTable<TksPageReport>()
            .integer(
                "ColCount", [](const TksPageReport &p) { return p.ColCount; },
                [](TksPageReport &p, std::int64_t v) { p.ColCount = std::int32_t(v); })
            .integer(
                "ColWidth", [](const TksPageReport &p) { return p.ColWidth; },
                [](TksPageReport &p, std::int64_t v) { p.ColWidth = std::int32_t(v); })
            .integer(
                "ColGap", [](const TksPageReport &p) { return p.ColGap; },
                [](TksPageReport &p, std::int64_t v) { p.ColGap = std::int32_t(v); })
            .boolean(
                "UseMargins", [](const TksPageReport &p) { return p.UseMargins; },
                [](TksPageReport &p, std::int64_t v) { p.UseMargins = v != 0; })
            .object("Margins", "TksRect",
                    [](TksPageReport &p) -> vexlin::PublishedObject * { return &p.Margins; })
            .boolean(
                "PrintToPrevPage", [](const TksPageReport &p) { return p.PrintToPrevPage; },
                [](TksPageReport &p, std::int64_t v) { p.PrintToPrevPage = v != 0; })
            .enumeration(
                "Orientation", PrinterOrientationEnum(),
                [](const TksPageReport &p) { return int(p.Orientation); },
                [](TksPageReport &p, std::int64_t v) { p.Orientation = TPrinterOrientation(v); })
            .enumeration(
                "LayoutOrder", LayoutOrderEnum(),
                [](const TksPageReport &p) { return int(p.LayoutOrder); },
                [](TksPageReport &p, std::int64_t v) { p.LayoutOrder = TLayoutOrder(v); })
            .take());
    return info;
}

const vexlin::PublishedClass &TksPageReport::publishedClass() const
{
    return StaticPublishedClass();
}

void TksPageReport::CreateDefault()
{
    const int paperCode = ksPrinter ? ksPrinter->CurrentPaperCode() : ksPaperA4;
    // The sizes go in as 0 and ApplyPaper reads the real ones back from the wrapper. Without a
    // wrapper the page keeps paper code 9 with width and height 0.
    CreateWithPaper(paperCode, 0, 0, poPortrait);
}

void TksPageReport::CreateWithPaper(int paperCode, int width, int height,
                                    TPrinterOrientation orientation)
{
    ApplyPaper(paperCode, width, height, orientation);
    PrintToPrevPage = false;
    UseMargins = true;
}

using model_internal::Clamp;

int TksPageReport::LeftMargin() const
{
    if (!UseMargins)
        return 0;
    // Zero means not set. With ScrOffsetX at 18, a stored 0 gives 18 and a stored 40 gives 40.
    return Margins.Left != 0 ? Margins.Left : FPrinterInfo.ScrOffsetX;
}

int TksPageReport::TopMargin() const
{
    if (!UseMargins)
        return 0;
    return Margins.Top != 0 ? Margins.Top : FPrinterInfo.ScrOffsetY;
}

// A template's margins may hold any 32-bit value: the edges saturate rather than overflow.
int TksPageReport::RightEdge() const
{
    const int pageWidth = FPrinterInfo.ScrPageWidth;
    if (!UseMargins)
        return pageWidth;
    // Margins.Right is a distance inward from the sheet's right side, while the result is a
    // coordinate: a page 800 wide with a margin of 50 ends at 750. The subtraction is done in 64
    // bits because an int would overflow before Clamp could act.
    if (Margins.Right != 0)
        return Clamp(std::int64_t(pageWidth) - Margins.Right);
    return Clamp(std::int64_t(FPrinterInfo.ScrOffsetX) + FPrinterInfo.ScrPrintWidth);
}

int TksPageReport::BottomEdge() const
{
    const int pageHeight = FPrinterInfo.ScrPageHeight;
    if (!UseMargins)
        return pageHeight;
    if (Margins.Bottom != 0)
        return Clamp(std::int64_t(pageHeight) - Margins.Bottom);
    // The printable area starts ScrOffsetY below the top of the sheet, so its height alone would
    // end it that much too early.
    return Clamp(std::int64_t(FPrinterInfo.ScrOffsetY) + FPrinterInfo.ScrPrintHeight);
}

void TksPageReport::LayOutPage()
{
    if (ksPageEngine)
        ksPageEngine->LayOutPage(*this);
}
