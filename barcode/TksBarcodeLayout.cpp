/*
 * Carries a barcode from the encoder's units to device pixels. PlaceBarcode picks a scale and
 * centring offsets in an unrotated frame, and Map and MapRect then take each point through that
 * scale, those offsets and the quarter turn into the box. BarHeightToFill works earlier, on a
 * trial encoding, and follows the same scale rule so that the final symbol fills the box.
 */
#include "barcode/TksBarcodeLayout.h"

#include "barcode/TksBarcodeSymbol.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kUnitsPerModule = 2;
constexpr double kLargestCoordinate = 1 << 28; // beyond any page at any zoom

bool Turned(int rotation)
{
    return rotation == 90 || rotation == 270;
}

int Pixel(double value)
{
    // Clamped before the conversion, as a double outside int's range has no defined result.
    return int(vexlin::RoundHalfEven(std::clamp(value, -kLargestCoordinate, kLargestCoordinate)));
}

double FrameSide(const QRectF &box, int rotation, bool width)
{
    // The inequality acts as an exclusive or: at 90 degrees a box 200 wide and 50 high gives a
    // frame 50 wide and 200 high.
    return (width != Turned(rotation)) ? box.width() : box.height();
}

double ScaleFor(const TksBarcodeSymbol &symbol, double frameWidth, double frameHeight,
                double modulePx)
{
    if (modulePx > 0)
        return modulePx / kUnitsPerModule;
    if (symbol.Width <= 0 || symbol.Height <= 0)
        return 0;
    // The smaller ratio fits both sides without distortion.
    return std::max(0.0, std::min(frameWidth / symbol.Width, frameHeight / symbol.Height));
}

} // namespace

int QuarterTurn(int degrees)
{
    // The remainder of a negative number is negative, so a full turn is added: -90 becomes 270.
    const int normal = ((degrees % 360) + 360) % 360;
    return (normal / 90) * 90;
}

double TksBarcodePlacement::FrameWidth() const
{
    return FrameSide(Box, Rotation, true);
}

double TksBarcodePlacement::FrameHeight() const
{
    return FrameSide(Box, Rotation, false);
}

QPointF TksBarcodePlacement::Map(double unitX, double unitY) const
{
    const double fx = OffsetX + unitX * Scale;
    const double fy = OffsetY + unitY * Scale;
    switch (Rotation) {
    case 90: // the symbol's top turns to the left, its text runs upwards
        // Here FrameWidth is the box's height, so the frame's origin lands on the box's bottom
        // left corner.
        return {Box.left() + fy, Box.top() + FrameWidth() - fx};
    case 180:
        return {Box.left() + FrameWidth() - fx, Box.top() + FrameHeight() - fy};
    case 270:
        return {Box.left() + FrameHeight() - fy, Box.top() + fx};
    default:
        return {Box.left() + fx, Box.top() + fy};
    }
}

TRect TksBarcodePlacement::MapRect(double unitX, double unitY, double unitWidth,
                                   double unitHeight) const
{
    const QPointF a = Map(unitX, unitY);
    const QPointF b = Map(unitX + unitWidth, unitY + unitHeight);
    // A turn can swap which corner is left or top, so the edges are sorted again.
    TRect rect {Pixel(std::min(a.x(), b.x())), Pixel(std::min(a.y(), b.y())),
                Pixel(std::max(a.x(), b.x())), Pixel(std::max(a.y(), b.y()))};
    rect.Right = std::max(rect.Right, rect.Left + 1);
    rect.Bottom = std::max(rect.Bottom, rect.Top + 1);
    return rect;
}

TksBarcodePlacement PlaceBarcode(const TksBarcodeSymbol &symbol, const QRectF &box, int rotation,
                                 double modulePx)
{
    TksBarcodePlacement placement;
    placement.Box = box;
    placement.Rotation = QuarterTurn(rotation);
    // The frame's sides depend on Box and Rotation, which must be set first.
    const double frameWidth = placement.FrameWidth();
    const double frameHeight = placement.FrameHeight();
    placement.Scale = ScaleFor(symbol, frameWidth, frameHeight, modulePx);
    // Negative when a fixed module size makes the symbol wider than the frame; it then overhangs
    // both sides equally.
    placement.OffsetX = (frameWidth - symbol.Width * placement.Scale) / 2;
    placement.OffsetY = (frameHeight - symbol.Height * placement.Scale) / 2;
    return placement;
}

double BarHeightToFill(const TksBarcodeSymbol &probe, const QRectF &box, int rotation,
                       double modulePx)
{
    const int turn = QuarterTurn(rotation);
    const double frameWidth = FrameSide(box, turn, true);
    const double frameHeight = FrameSide(box, turn, false);
    // A linear code's width does not depend on its height: its scale follows from the width
    // alone, unless a module size fixes it.
    const double scale = modulePx > 0 ? modulePx / kUnitsPerModule
        : probe.Width > 0             ? frameWidth / probe.Width
                                      : 0;
    if (scale <= 0)
        return 1;
    const double rest = probe.Height - probe.BarHeight;
    // With a frame 300 high, a scale of 2 and a rest of 18, the bars get 132 units, which is 66
    // modules.
    const double bars = frameHeight / scale - rest;
    return std::max(1.0, bars / kUnitsPerModule);
}
