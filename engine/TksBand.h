#pragma once

#include "model/pages/TksBandState.h"

#include <cstdint>
#include <memory>
#include <vector>

class TksDataset;
class TksPage;
class TksPageRuntime;
class TksView;

// A run-time band: built by the page engine from a band view for one preparation pass. Its state
// as views and the report language share it is TksBandState; the chain of bands of one kind and
// the band engine's operations are here: printing the band at the page's position with its
// scripts, events, stretching, splitting, cross columns, sub-reports and child band, and keeping
// the aggregates of footers.
class TksBand : public TksBandState
{
public:
    TksBand(TksBandType kind, TksPage *parent);
    // Frees the rest of the chain; tells the datasets to Exit (unless ExitDataSets already did)
    // and frees the counted ones. Never throws: an Exit that fails here is ignored.
    ~TksBand() override;

    const TksBandState *PreviousBand() const override { return PrevBand; }

    // Tells the datasets to Exit on the normal path, where an error may propagate.
    void ExitDataSets();

    // A band holding no view counts as absent wherever presence matters.
    bool HoldsViews() const { return !Objects.empty(); }

    // Prints the band at the page's position; true when it did not fit (a column or page was
    // broken, or, on a sub-report page, it must be printed again after the break).
    bool PrintBand();
    // The height the band needs now: measured for a stretched band (and for a data band printed
    // together with the dataset-less bands behind it), else its height.
    int FullBandHeight();
    // Measures the band's stretchable views (per cross column when it has cross cells).
    int MeasureBandHeight();
    // FMeasuredHeight, measured first when the band has not been measured in this print.
    int MeasuredHeight();
    // The height the band and its child bands take when they print now (visible ones only).
    int HeightWithChildren();
    // Footers: forget the accumulated values (a group header: those of its and its inner groups'
    // footers, and takes its group value).
    void ResetAggregates();
    // Footers: accumulate the current data row.
    void AccumulateAggregates();
    void ForgetViewValues();
    // A group header's condition, evaluated now with the header as the current band (Empty for
    // an empty condition).
    vexlin::Variant EvaluateGroupCondition();

    bool HasCrossCells() const { return FHasCrossCells; }

    // The x offset of the current column: views print at their own x plus this.
    int ColumnOffset() const;
    // The height the band's views need (withCrossColumns: the cross cells of the current column
    // measured too).
    int MeasureViews(bool withCrossColumns);
    // Writes the view into the prepared page being filled, moved by (dx, dy) for the time of the
    // write; a failure becomes the report's error state.
    void WriteView(TksView &view, int dx, int dy);
    // Prints the band's views where they stand; true when sub-reports took over the band (they
    // continue on later pages).
    bool PrintViews();
    // Prints one view of the band (nothing for a cross cell, which prints with its column).
    void PrintView(TksView &view);
    // A band of `height` at y does not fit: moves to the next column or page when breakAllowed
    // and the column is not empty; true when it did not fit.
    bool BreakIfNoRoom(int y, int height, bool breakAllowed);

    std::unique_ptr<TksBand> NextBand; // the chain of bands of one kind owns its next band
    TksBand *PrevBand = nullptr; // not owned
    TksBand *LinkedHeader = nullptr; // not owned
    TksBand *LinkedFooter = nullptr; // not owned
    TksBand *ChainLast = nullptr; // not owned
    TksBand *LinkedChild = nullptr; // not owned
    std::unique_ptr<TksDataset> FOwnedDataSet; // the counted dataset the band made itself
    std::unique_ptr<TksDataset> FOwnedCrossDataSet;
    TksPageRuntime *Runtime = nullptr; // not owned: the run-time side of the band's page
    bool FHasCrossCells = false; // some view of the band belongs to a cross band

private:
    bool IsPositioned() const;
    // Prints the views of a visible band and the bands that print with it (the dataset-less data
    // bands behind it, its child); sets `again` when the band must be printed again after a
    // break. False when the print ends at once: a sub-report page breaks nothing itself.
    bool PrintHeldViews(bool &again);
    void PrintBandBody();
    void PrintStretchedBody();
    // A stretched band that does not fit the empty column it stands on splits (and the report
    // warns once that it does).
    bool TallerThanAnEmptyColumn(int height);
    void StretchViews(int height);
    void RestoreViews();
    // The band view's outline text as a mark at top of the page being filled, once per print.
    void WriteOutlineMark(int top);
    // 0 for a group header of the outermost group, one more for each group inside it; data
    // bands one below the innermost group (details one more); other bands 0.
    int OutlineLevel() const;
    bool DoesNotFit(int y, int height) const;
    void RowStartCheck();

    // Geometry of the views before StretchViews changed it, parallel to Objects.
    struct TksSavedViewGeometry
    {
        std::int32_t Top = 0;
        std::int32_t Height = 0;
    };

    std::vector<TksSavedViewGeometry> FSavedGeometry;
    bool FDataSetsExited = false;
    bool FOutlineWritten = false; // the outline mark of the current print is written
    // The memos whose text can reach an aggregate function, found at the first accumulation:
    // expanding the others for every data row would change nothing.
    std::vector<TksView *> FAccumulatingViews; // not owned
    bool FAccumulatingViewsKnown = false;
};

// The bands that pages, views and the report language hold as TksBandState are all TksBand.
inline TksBand *AsBand(TksBandState *band)
{
    return static_cast<TksBand *>(band);
}

inline const TksBand *AsBand(const TksBandState *band)
{
    return static_cast<const TksBand *>(band);
}
