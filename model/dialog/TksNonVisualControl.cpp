/*
 * Draws a control without a window of its own as a fixed-size tile: background, raised edge, then
 * the icon if one was loaded.
 */
#include "model/dialog/TksNonVisualControl.h"

#include "platform/ImageResources.h"
#include "platform/TksCanvas.h"
#include "platform/TksEdge.h"

TksNonVisualControl::TksNonVisualControl(TksPage *owner)
    : TksControl(owner)
{
    LoadIcon("TksNonVisualControl");
    FPixelWidth = kSizePx;
    FPixelHeight = kSizePx;
}

void TksNonVisualControl::LoadIcon(const std::string &className)
{
    FIcon = vexlin::loadImageResource(className);
}

void TksNonVisualControl::Draw(TksCanvas &canvas)
{
    // The size is set again on each draw, before PrepareDrawRect, so a geometry loaded or assigned
    // since construction does not change the tile.
    FPixelWidth = kSizePx;
    FPixelHeight = kSizePx;
    AttachCanvas(canvas);
    PrepareDrawRect();
    PaintBackground();
    PaintControl();
    RestoreGeometry();
}

void TksNonVisualControl::PaintControl()
{
    if (!FCanvas)
        return;
    DrawEdge(*FCanvas, FDrawRect, ksEdgeRaisedInner, ksEdgeDiagonal);
    if (FIcon) {
        const int left = FDrawRect.Left + 2;
        const int top = FDrawRect.Top + 2;
        // The target has the image's own width and height, so the icon is drawn unscaled.
        FCanvas->StretchDraw({left, top, left + FIcon->width(), top + FIcon->height()}, *FIcon);
    }
}
