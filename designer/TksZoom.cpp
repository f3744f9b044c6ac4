#include "designer/TksZoom.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<double, 11> kStops = {0.25, 0.33, 0.5, 0.67, 0.75, 1.0,
                                           1.25, 1.5,  2.0, 3.0,  4.0};

} // namespace

namespace TksZoom {

double Clamped(double zoom)
{
    return std::clamp(zoom, kMinimum, kMaximum);
}

double Step(double zoom, bool in)
{
    // A zoom between two stops goes to the next one on its way; a small tolerance keeps a
    // fitted zoom that is nearly a stop from stepping onto that stop.
    constexpr double kTolerance = 0.001;
    if (in) {
        for (double stop : kStops)
            if (stop > zoom + kTolerance)
                return stop;
        return kMaximum;
    }
    for (auto stop = kStops.rbegin(); stop != kStops.rend(); ++stop)
        if (*stop < zoom - kTolerance)
            return *stop;
    return kMinimum;
}

double FitWidth(QSize page, QSize viewport, int margin)
{
    if (page.width() <= 0)
        return 1.0;
    return Clamped(double(viewport.width() - 2 * margin) / page.width());
}

double FitPage(QSize page, QSize viewport, int margin)
{
    if (page.width() <= 0 || page.height() <= 0)
        return 1.0;
    return Clamped(std::min(double(viewport.width() - 2 * margin) / page.width(),
                            double(viewport.height() - 2 * margin) / page.height()));
}

} // namespace TksZoom
