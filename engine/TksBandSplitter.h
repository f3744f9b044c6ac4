#pragma once

#include <vector>

class TksBand;
class TksPageRuntime;
class TksSplitPlanner;
struct TksSplitItem;
struct TksSplitLines;
struct TksSplitStep;
class TksView;

// Prints a band that may break across pages ("Breaked", or a stretched band taller than an
// empty page) piece by piece: the planner (TksSplitPlanner) says which view prints where in each
// piece; this prints it into the page and breaks to the next column or page between pieces.
class TksBandSplitter
{
public:
    explicit TksBandSplitter(TksBand &band);
    TksBandSplitter(const TksBandSplitter &) = delete;
    TksBandSplitter &operator=(const TksBandSplitter &) = delete;

    // Prints the band from its top on the page (its used height measured); the page's position
    // ends below the last piece. A band that fits, or whose sub-reports break, prints whole.
    void Split();

private:
    TksSplitItem ItemFor(TksView &view) const;
    void PrintStep(TksSplitPlanner &planner, const TksSplitStep &step);
    // One part of a split view. In a first pass it goes into a scratch stream, so that the part
    // takes its lines exactly as in the final pass and both passes break the same pages.
    void PrintPart(TksView &view);
    // The views stand where the planner has them.
    void PlaceViews(const TksSplitPlanner &planner);

    TksBand &FBand;
    TksPageRuntime &FPage; // the band's page
    std::vector<TksView *> FViews; // parallel to the planner's items; not owned
};

// What a view prints in parts has left: a memo's lines.
TksSplitLines SplitLinesOf(TksView &view);
