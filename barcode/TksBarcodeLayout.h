#pragma once

#include "platform/TRect.h"

#include <QPointF>
#include <QRectF>

struct TksBarcodeSymbol;

// Where a symbol goes inside a view: the decision of the barcode view's drawing, apart from the
// painting. Sizes are device pixels; a symbol unit is half a module.
struct TksBarcodePlacement
{
    QRectF Box; // the view's inner rectangle the symbol is placed in
    int Rotation = 0; // 0, 90, 180 or 270 degrees, counter-clockwise
    double Scale = 1; // device pixels per symbol unit
    // The symbol's top-left corner in the unrotated frame (Box's size, swapped for quarter
    // turns), so that the symbol sits centred in it.
    double OffsetX = 0;
    double OffsetY = 0;

    // A point of the symbol, in device pixels.
    QPointF Map(double unitX, double unitY) const;
    // A rectangle of the symbol, its edges rounded to whole device pixels: bars that meet in the
    // symbol meet on the device, and every bar keeps at least one pixel.
    TRect MapRect(double unitX, double unitY, double unitWidth, double unitHeight) const;

    double FrameWidth() const;
    double FrameHeight() const;
};

// Any whole number of degrees to the quarter turn it stands for (45 is 0, 135 is 90, -90 is 270).
int QuarterTurn(int degrees);

// The symbol centred in box, turned by rotation. With a module size (device pixels per module,
// above 0) the symbol keeps that size; without, it takes the largest size that fits.
TksBarcodePlacement PlaceBarcode(const TksBarcodeSymbol &symbol, const QRectF &box, int rotation,
                                 double modulePx);

// The bar height, in modules, that makes a linear symbol encoded as probe fill box's height
// at the scale PlaceBarcode gives it: what the text and the quiet zones leave. At least one
// module.
double BarHeightToFill(const TksBarcodeSymbol &probe, const QRectF &box, int rotation,
                       double modulePx);
