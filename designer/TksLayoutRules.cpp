/*
 * Computes new positions and sizes for boxes and leaves applying them to the caller. The functions
 * that rearrange a group return a vector parallel to their input, so results are matched by index;
 * distributing and restacking therefore sort or move indexes, not the boxes themselves. Snapping
 * treats the two axes separately, and all arithmetic is in whole pixels.
 */
#include "designer/TksLayoutRules.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

std::vector<TksBox> AlignedBoxes(const std::vector<TksBox> &boxes, TksAlignment alignment)
{
    std::vector<TksBox> result = boxes;
    if (boxes.empty())
        return result;
    // The first box passes through the loop too and comes out unchanged. Halves round down: an
    // anchor at 10 with width 5 has its centre at 12, so a box of width 4 gets left 10.
    const TksBox &anchor = boxes.front();
    for (TksBox &box : result) {
        switch (alignment) {
        case TksAlignment::Lefts:
            box.Left = anchor.Left;
            break;
        case TksAlignment::Rights:
            box.Left = anchor.Right() - box.Width;
            break;
        case TksAlignment::Tops:
            box.Top = anchor.Top;
            break;
        case TksAlignment::Bottoms:
            box.Top = anchor.Bottom() - box.Height;
            break;
        case TksAlignment::HorizontalCentres:
            box.Left = anchor.CentreX() - box.Width / 2;
            break;
        case TksAlignment::VerticalCentres:
            box.Top = anchor.CentreY() - box.Height / 2;
            break;
        }
    }
    return result;
}

std::vector<TksBox> SizeMatchedBoxes(const std::vector<TksBox> &boxes, TksSizeMatch match)
{
    std::vector<TksBox> result = boxes;
    if (boxes.empty())
        return result;
    for (TksBox &box : result) {
        // Each test excludes only the opposite choice, so Both passes the two of them.
        if (match != TksSizeMatch::Height)
            box.Width = boxes.front().Width;
        if (match != TksSizeMatch::Width)
            box.Height = boxes.front().Height;
    }
    return result;
}

std::vector<TksBox> DistributedBoxes(const std::vector<TksBox> &boxes, TksAxis axis)
{
    std::vector<TksBox> result = boxes;
    if (boxes.size() < 3)
        return result;
    const bool horizontal = axis == TksAxis::Horizontal;
    const auto start = [horizontal](const TksBox &b) { return horizontal ? b.Left : b.Top; };
    const auto length = [horizontal](const TksBox &b) { return horizontal ? b.Width : b.Height; };
    std::vector<std::size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so boxes that start at the same place keep their given order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return start(boxes[a]) < start(boxes[b]);
    });
    const TksBox &first = boxes[order.front()];
    const TksBox &last = boxes[order.back()];
    long long occupied = 0;
    for (const TksBox &box : boxes)
        occupied += length(box);
    const long long span = (long long)(start(last)) + length(last) - start(first);
    const long long gaps = (long long)(boxes.size()) - 1;
    // The remainder of the free space goes to the first gaps, one pixel each.
    const long long free = span - occupied;
    // At least three boxes means at least two gaps, so this never divides by zero. Three boxes of
    // width 10 with the outer ones at 0 and 41 span 51 and leave 21 free: gap 10, remainder 1. The
    // middle box goes to 21, giving gaps of 11 and 10.
    const long long gap = free / gaps;
    long long remainder = free - gap * gaps;
    long long position = start(first);
    for (std::size_t k = 0; k < order.size(); ++k) {
        TksBox &box = result[order[k]];
        // The outermost boxes are never written, so they stay exactly where they were.
        if (k > 0 && k + 1 < order.size())
            (horizontal ? box.Left : box.Top) = int(position);
        position += length(boxes[order[k]]) + gap;
        if (remainder > 0) {
            ++position;
            --remainder;
        }
    }
    return result;
}

int SnapToGrid(int value, int grid)
{
    if (grid <= 1)
        return value;
    // The multiple at or below value. Integer division rounds toward zero, so negative values need
    // their own form: -7 on a grid of 5 gives -10, and the nearer -5 is then chosen. On a tie, 5
    // on a grid of 10 gives 10 and -5 gives 0.
    const int below = value >= 0 ? value / grid * grid : -((-value + grid - 1) / grid * grid);
    return value - below >= grid - (value - below) ? below + grid : below;
}

namespace {

// The smallest shift along one axis that brings one of the moving box's lines (start, centre,
// end) onto one of the others' lines within tolerance.
void SnapAxis(const int moving[3], const std::vector<TksBox> &others, bool horizontal,
              int tolerance, std::optional<int> &shift, std::optional<int> &guide)
{
    // One more than the tolerance, so that the strict comparison still accepts a distance equal to
    // it. Among equal distances the first one found wins; with no match both optionals stay empty.
    int best = tolerance + 1;
    for (const TksBox &other : others) {
        const int lines[3] = {horizontal ? other.Left : other.Top,
                              horizontal ? other.CentreX() : other.CentreY(),
                              horizontal ? other.Right() : other.Bottom()};
        for (int m = 0; m < 3; ++m)
            for (int line : lines) {
                const int d = line - moving[m];
                if (std::abs(d) < best) {
                    best = std::abs(d);
                    shift = d;
                    guide = line;
                }
            }
    }
}

} // namespace

TksEdgeSnap SnapToEdges(const TksBox &moving, const std::vector<TksBox> &others, int tolerance)
{
    TksEdgeSnap snap;
    const int xs[3] = {moving.Left, moving.CentreX(), moving.Right()};
    const int ys[3] = {moving.Top, moving.CentreY(), moving.Bottom()};
    SnapAxis(xs, others, true, tolerance, snap.Dx, snap.GuideX);
    SnapAxis(ys, others, false, tolerance, snap.Dy, snap.GuideY);
    return snap;
}

std::optional<int> BandOfView(const TksBox &view, const std::vector<TksBox> &bands)
{
    // Both ends count, so where one band ends at 50 and the next begins there, a view at 50
    // belongs to whichever comes first in the list.
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (view.Top >= bands[i].Top && view.Top <= bands[i].Bottom())
            return int(i);
    return std::nullopt;
}

std::vector<int> RestackedTops(const std::vector<TksBox> &bands, int from, int to)
{
    const int count = int(bands.size());
    std::vector<int> tops(bands.size());
    for (int i = 0; i < count; ++i)
        tops[std::size_t(i)] = bands[std::size_t(i)].Top;
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return tops;
    // The gap above each slot stays the slot's.
    std::vector<int> gaps(bands.size(), 0);
    for (int k = 1; k < count; ++k)
        gaps[std::size_t(k)] = bands[std::size_t(k)].Top - bands[std::size_t(k - 1)].Bottom();
    std::vector<int> order(bands.size());
    std::iota(order.begin(), order.end(), 0);
    // The band is taken out first, so to is its final index: moving 0 to 2 among three turns 0,1,2
    // into 1,2 and then 1,2,0.
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, from);
    // Tops 0, 30, 50 with heights 20, 10, 40 have gaps of 10. In the order 1,2,0 the bands land at
    // 0, 20 and 70, so the result by old index is 70, 0, 20.
    int position = bands.front().Top;
    for (int k = 0; k < count; ++k) {
        if (k > 0)
            position += gaps[std::size_t(k)];
        const int band = order[std::size_t(k)];
        tops[std::size_t(band)] = position;
        position += bands[std::size_t(band)].Height;
    }
    return tops;
}

int StackSlotAt(const std::vector<TksBox> &bands, int draggedIndex, int y)
{
    int slot = 0;
    // Leaving out the dragged band makes the count usable as the to of RestackedTops. With other
    // centres at 10 and 40, y 25 gives slot 1.
    for (int i = 0; i < int(bands.size()); ++i)
        if (i != draggedIndex && bands[std::size_t(i)].CentreY() < y)
            ++slot;
    return slot;
}
