#pragma once

#include <QSize>

// The canvas's zoom: a factor of screen pixels per report pixel from 25 % to 400 %, stepped
// through the usual stops, or fitted to the page's width or the whole page.
namespace TksZoom {

inline constexpr double kMinimum = 0.25;
inline constexpr double kMaximum = 4.0;

// The next stop above (or below) the zoom; the limits stay.
double Step(double zoom, bool in);
double Clamped(double zoom);
// The zoom that shows the page's width (or the whole page) in the viewport, with margin pixels
// left free on each side.
double FitWidth(QSize page, QSize viewport, int margin);
double FitPage(QSize page, QSize viewport, int margin);

} // namespace TksZoom
