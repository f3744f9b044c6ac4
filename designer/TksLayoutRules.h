#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The designer's layout decisions as pure functions of boxes in report pixels: alignment, equal
// sizes and spacing, grid and edge snapping, which band a view belongs to and the new places of
// bands put in another order. Painting and the undo commands use them; tests feed them tables.

struct TksBox
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    int Right() const { return Left + Width; }

    int Bottom() const { return Top + Height; }

    int CentreX() const { return Left + Width / 2; }

    int CentreY() const { return Top + Height / 2; }

    friend bool operator==(const TksBox &, const TksBox &) = default;
};

enum class TksAlignment : std::uint8_t {
    Lefts,
    Rights,
    Tops,
    Bottoms,
    HorizontalCentres, // the centres on one vertical line
    VerticalCentres, // the centres on one horizontal line
};

enum class TksSizeMatch : std::uint8_t { Width, Height, Both };

enum class TksAxis : std::uint8_t { Horizontal, Vertical };

// Every box lined up with the first one (the selection's primary object), which stays.
std::vector<TksBox> AlignedBoxes(const std::vector<TksBox> &boxes, TksAlignment alignment);
// Every box given the first one's width, height or both; left and top stay.
std::vector<TksBox> SizeMatchedBoxes(const std::vector<TksBox> &boxes, TksSizeMatch match);
// The boxes spaced with equal gaps between the two outermost ones, which stay; the order along
// the axis is kept. Fewer than three boxes stay as they are.
std::vector<TksBox> DistributedBoxes(const std::vector<TksBox> &boxes, TksAxis axis);

// The multiple of grid nearest to value (grid <= 1: value itself); ties go up.
int SnapToGrid(int value, int grid);

// How far a moving box shifts to meet the edges or centres of other boxes within tolerance,
// along each axis separately, and where the guide lines of the match run.
struct TksEdgeSnap
{
    std::optional<int> Dx; // nullopt: no edge within tolerance on this axis
    std::optional<int> Dy;
    std::optional<int> GuideX; // the x of the vertical guide line
    std::optional<int> GuideY;
};

TksEdgeSnap SnapToEdges(const TksBox &moving, const std::vector<TksBox> &others, int tolerance);

// The band a view belongs to, as the page engine decides it: the first band (in the order given)
// whose top <= the view's top <= its bottom. nullopt: the view lies in no band.
std::optional<int> BandOfView(const TksBox &view, const std::vector<TksBox> &bands);

// The new tops of bands stacked in a new order: bands (in top order) keep their heights, the
// slots keep their gaps, and the band at index from moves to index to. Element i is the new top
// of the band that was at index i.
std::vector<int> RestackedTops(const std::vector<TksBox> &bands, int from, int to);

// The slot a band dragged to y would take among bands in top order (the band itself included):
// the number of other bands whose centre lies above y.
int StackSlotAt(const std::vector<TksBox> &bands, int draggedIndex, int y);
