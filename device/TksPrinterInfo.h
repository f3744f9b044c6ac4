#pragma once

#include <cstdint>

// Page geometry for the printer selected when it was filled: the whole paper, the top-left
// corner and the size of the printable area, each in printer dots (Prn...) and in report pixels
// (Scr...), and the printer's resolution. Filled by TksPrinter::FillGeometry; a plain record.
struct TksPrinterInfo
{
    int32_t PrnPageWidth = 0; // whole paper, printer dots
    int32_t PrnPageHeight = 0;
    int32_t ScrPageWidth = 0; // whole paper, report pixels
    int32_t ScrPageHeight = 0;
    int32_t PrnOffsetX = 0; // top-left of the printable area, printer dots
    int32_t PrnOffsetY = 0;
    int32_t ScrOffsetX = 0; // top-left of the printable area, report pixels
    int32_t ScrOffsetY = 0;
    int32_t PrnPrintWidth = 0; // printable area, printer dots
    int32_t PrnPrintHeight = 0;
    int32_t ScrPrintWidth = 0; // printable area, report pixels
    int32_t ScrPrintHeight = 0;
    int32_t ResX = 0; // printer resolution, dots per inch
    int32_t ResY = 0;

    friend bool operator==(const TksPrinterInfo &, const TksPrinterInfo &) = default;
};
