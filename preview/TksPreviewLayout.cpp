/*
 * Works out the preview's geometry from plain numbers, without touching a widget. DerivedScale
 * turns a zoom mode into a scale, and LayOutPages then places the pages at that scale, row by row;
 * OpeningSurfaceSize goes the other way and finds the surface for a given page. Positions are
 * summed in 64 bits and narrowed to int only when they are stored. The zoom steps work on the same
 * whole percent that ZoomPercent returns for display.
 */
#include "preview/TksPreviewLayout.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int kGapPx = 10;
// Floor for derived scales; it keeps them positive when the surface is smaller than its gaps.
constexpr double kSmallestScale = 0.01;
constexpr int kZoomStepPercent = 10;
constexpr int kSmallestZoomPercent = 10;
constexpr int kLargestZoomPercent = 10000;
// Pages of absurd paper (a damaged or hand-made file) are laid out no larger than this, so the
// sums below cannot overflow.
constexpr std::int64_t kLargestPagePx = std::int64_t(1) << 22;

// A negative size becomes 0 and a huge one is cut to 4194304, so the caller can add up sizes
// without checking them.
int ScaledPx(int reportPx, double scale)
{
    const std::int64_t px = vexlin::RoundHalfEven(reportPx * scale);
    return int(std::clamp<std::int64_t>(px, 0, kLargestPagePx));
}

int ClampToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// Fills rows greedily and returns the page count of the fullest one. With pages 400 wide on a
// surface of 830, the first ends at 420 with its gap and the second at exactly 830, which still
// fits, so the result is 2. If no page fits the result is 0, which LayOutPages raises to 1.
int CountColumns(const std::vector<TksPageExtent> &pages, int surfaceWidth, double scale)
{
    int columns = 0;
    std::int64_t x = kGapPx;
    int inRow = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::int64_t right = x + kGapPx + ScaledPx(pages[i].Width, scale);
        if (surfaceWidth < right) {
            // The page that did not fit starts the next row but is not counted in it.
            columns = std::max(columns, inRow);
            inRow = 0;
            x = kGapPx;
        } else {
            x = right;
            ++inRow;
            if (i + 1 == pages.size())
                columns = std::max(columns, inRow);
        }
    }
    return columns;
}

} // namespace

double DerivedScale(TksPreviewZoom mode, TksPageExtent current, QSize surface, double scale)
{
    double derived = scale;
    switch (mode) {
    case pzDefault:
        return scale;
    case pzPageWidth:
        if (current.Width <= 0)
            return scale;
        // A gap on each side is taken off first: a surface of 820 and a page 800 wide give 1.0.
        derived = double(surface.width() - 2 * kGapPx) / current.Width;
        break;
    case pzOnePage:
        if (current.Height <= 0)
            return scale;
        // Only the height decides here, so a wide page may still need the horizontal scroll bar.
        derived = double(surface.height() - 2 * kGapPx) / current.Height;
        break;
    case pzTwoPages:
        if (current.Width <= 0)
            return scale;
        // Three gaps and two pages of the current page's width: (830 - 30) / (2 * 400) = 1.0.
        derived = double(surface.width() - 3 * kGapPx) / (2.0 * current.Width);
        break;
    }
    return std::max(derived, kSmallestScale);
}

TksPreviewLayout LayOutPages(const std::vector<TksPageExtent> &pages, QSize surface,
                             TksPreviewZoom mode, double scale)
{
    TksPreviewLayout layout;
    layout.Scale = scale;
    // The edges stay 0 without pages, and FormResize disables the scroll bars on that value.
    if (pages.empty())
        return layout;
    // At least one column is also what keeps the row loop below moving forward.
    int columns = std::max(CountColumns(pages, surface.width(), scale), 1);
    if (mode == pzOnePage)
        columns = 1;
    else if (mode == pzTwoPages)
        columns = 2;
    layout.Columns = columns;

    layout.Rects.resize(pages.size());
    std::int64_t y = kGapPx;
    std::int64_t maxRight = 0;
    std::int64_t maxBottom = 0;
    for (std::size_t first = 0; first < pages.size(); first += columns) {
        std::int64_t rowHeight = 0;
        std::int64_t x = kGapPx;
        for (std::size_t i = first; i < first + columns && i < pages.size(); ++i) {
            const int w = ScaledPx(pages[i].Width, scale);
            const int h = ScaledPx(pages[i].Height, scale);
            // A single column is centred when it is narrower than the surface.
            const std::int64_t left =
                columns == 1 && w < surface.width() ? (surface.width() - w) / 2 : x;
            const std::int64_t top = y;
            layout.Rects[i] = TRect {ClampToInt(left), ClampToInt(top), ClampToInt(left + w),
                                     ClampToInt(top + h)};
            maxRight = std::max(maxRight, left + w);
            maxBottom = std::max(maxBottom, top + h);
            // The tallest page sets the height of its row, so pages of mixed sizes do not overlap
            // the next row.
            rowHeight = std::max<std::int64_t>(rowHeight, h);
            x += w + kGapPx;
        }
        y += rowHeight + kGapPx;
    }
    layout.MaxRight = ClampToInt(maxRight + kGapPx);
    layout.MaxBottom = ClampToInt(maxBottom + kGapPx);
    return layout;
}

QSize OpeningSurfaceSize(TksPreviewZoom mode, TksPageExtent first, double scale)
{
    if (first.Width <= 0 || first.Height <= 0)
        return QSize(0, 0);
    // Modes that derive the zoom from the surface cannot size it by that zoom, so full size is
    // used. Two pages 400 wide ask for 830, from which DerivedScale gets 1.0 again.
    const double shownScale = mode == pzDefault ? scale : 1.0;
    const int pagesSideBySide = mode == pzTwoPages ? 2 : 1;
    const std::int64_t width = std::int64_t(pagesSideBySide) * ScaledPx(first.Width, shownScale)
        + (pagesSideBySide + 1) * kGapPx;
    const std::int64_t height = std::int64_t(ScaledPx(first.Height, shownScale)) + 2 * kGapPx;
    return QSize(ClampToInt(width), ClampToInt(height));
}

int ZoomPercent(double scale)
{
    return int(std::clamp<std::int64_t>(vexlin::RoundHalfEven(scale * 100), 0,
                                        std::numeric_limits<int>::max()));
}

// Starts from the rounded percent, not the raw scale: 0.876 shows as 88 % and steps to 0.78. At
// the limit the caller's scale is left untouched.
bool ZoomOutStep(double lastScale, double &scale)
{
    const int percent = ZoomPercent(lastScale);
    if (percent <= kSmallestZoomPercent)
        return false;
    scale = (percent - kZoomStepPercent) / 100.0;
    return true;
}

bool ZoomInStep(double lastScale, double &scale)
{
    const int percent = ZoomPercent(lastScale);
    if (percent >= kLargestZoomPercent)
        return false;
    scale = (percent + kZoomStepPercent) / 100.0;
    return true;
}
