#pragma once

#include "output/TksEMFPages.h"
#include "platform/Rounding.h"
#include "platform/TRect.h"

// Where a page's views are drawn inside its sheet on the surface: the whole sheet, or only the
// printable area when the page does not use the margins. scale is the preview's zoom.
inline TRect PageContentRect(const TksPreparedPage &entry, const TRect &sheet, double scale)
{
    if (entry.UseMargins)
        return sheet;
    const TksPrinterInfo &info = entry.PrinterInfo;
    const int left = sheet.Left + int(vexlin::RoundHalfEven(info.ScrOffsetX * scale));
    const int top = sheet.Top + int(vexlin::RoundHalfEven(info.ScrOffsetY * scale));
    return {left, top, left + int(vexlin::RoundHalfEven(info.ScrPrintWidth * scale)),
            top + int(vexlin::RoundHalfEven(info.ScrPrintHeight * scale))};
}
