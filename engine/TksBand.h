#pragma once

#include "model/TksBandType.h"
#include "model/TksObject.h"
#include "platform/StringList.h"
#include "platform/Variant.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TksBandView;
class TksDataset;
class TksPage;
class TksPageEngine;
class TksView;

// A run-time band: built by the page engine from a band view for one preparation pass. It holds
// the band's state as the page engine, the band engine and the report language share it, and the
// band engine's operations: printing the band at the page's position with its scripts, events,
// stretching, splitting, cross columns, sub-reports and child band, and keeping the aggregates of
// footers.
class TksBand : public TksObject
{
public:
    TksBand(TksBandType kind, TksPage *parent);
    // Frees the rest of the chain; tells the datasets to Exit (unless ExitDataSets already did)
    // and frees the counted ones. Never throws: an Exit that fails here is ignored.
    ~TksBand() override;

    // Tells the datasets to Exit on the normal path, where an error may propagate.
    void ExitDataSets();

    // Master, detail and sub-detail data.
    bool IsDataBand() const
    {
        return BandKind == btMasterData || BandKind == btDetailData || BandKind == btSubDetailData;
    }

    // The name of the band view the band was built from; empty without one.
    std::string ViewName() const;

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
    // Footers: forget the accumulated values (a group header: those of its and its inner groups'
    // footers, and takes its group value).
    void ResetAggregates();
    // Footers: accumulate the current data row.
    void AccumulateAggregates();
    void ForgetViewValues();

    bool HasCrossCells() const { return FHasCrossCells; }

    // The band printed its views on a sub-report page but its own sub-reports are unfinished:
    // continues them on the page now being filled.
    void ContinuePendingSubReports();

    // Pixels of the top left of a printed view: the column offset and the band's top.
    int ColumnOffset() const;

    TksPage *Parent = nullptr; // not owned: the page that owns the band
    TksBandView *BandView = nullptr; // not owned; nullptr for a kind without a band view
    std::uint16_t Flags = 0; // the band view's Flags
    std::unique_ptr<TksBand> NextBand; // the chain of bands of one kind owns its next band
    TksBand *PrevBand = nullptr; // not owned
    std::int32_t FFirstSubReport = 0;
    std::int32_t FSubReportMaxY = 0;
    std::array<bool, 256> FSubReportDone {};
    std::int32_t LineNo = 1; // LINE#
    std::int32_t LineThrough = 1; // LINETHROUGH#
    vexlin::Variant GroupValue;
    TksBand *LinkedHeader = nullptr; // not owned
    TksBand *LinkedFooter = nullptr; // not owned
    TksBand *ChainLast = nullptr; // not owned
    TksBand *LinkedChild = nullptr; // not owned
    // Footer bands: the aggregate store, lines "key=value" whose value starts with a marker
    // character ("1" once the current row has been accumulated).
    vexlin::StringList AggregateValues;
    std::int32_t AggregateCount = 0; // data rows accumulated since the last reset
    bool FRepeating = false;
    std::int32_t FMeasuredHeight = -1;
    bool FPrintComplete = false;
    std::int32_t FUsedHeight = 0;
    TksBandType BandKind = btNone;
    bool PrintIfSubsetEmpty = false;
    bool ForceNewPage = false;
    bool Stretched = false;
    bool Breaked = false;
    bool PrintChildIfNotVisible = false;
    std::vector<TksView *> Objects; // not owned: the views printed by the band
    TksDataset *DataSet = nullptr; // not owned; points into FOwnedDataSet when IsVirtualDS
    bool IsVirtualDS = false;
    TksDataset *CrossDataSet = nullptr; // not owned; into FOwnedCrossDataSet when virtual
    bool IsVirtualCrossDS = false;
    std::unique_ptr<TksDataset> FOwnedDataSet; // the counted dataset the band made itself
    std::unique_ptr<TksDataset> FOwnedCrossDataSet;
    std::string GroupCondition;
    bool FNewPageRequested = false; // set by NEWPAGE on the current band
    bool FNewColumnRequested = false; // set by NEWCOLUMN on the current band
    TksPageEngine *Engine = nullptr; // not owned: the engine forming the band's page
    bool FHasCrossCells = false; // some view of the band belongs to a cross band

private:
    bool IsPositioned() const;
    void PrintBandBody();
    void PrintStretchedBody();
    void StretchViews(int height);
    void RestoreViews();
    int MeasureViews(bool withCrossColumns);
    int MeasureCrossColumns();
    bool PrintViews();
    void PrintView(TksView &view);
    // Writes the view into the prepared page being filled, moved by (dx, dy) for the time of the
    // write; a failure becomes the report's error state.
    void WriteView(TksView &view, int dx, int dy);
    bool DoesNotFit(int y, int height) const;
    bool BreakIfNoRoom(int y, int height, bool breakAllowed);
    void RowStartCheck();
    void SplitAcrossPages();
    // One part of a split view. In a first pass it goes into a scratch stream, so that the part
    // takes its lines exactly as in the final pass and both passes break the same pages.
    void PrintSplitPart(TksView &view);
    void StartSubReports();
    void ContinueSubReports();
    void PrintCrossColumns();
    void CrossOverflowCheck(int &x, int width);
    void PrintCrossCell(TksBand &crossBand, int x);
    TksDataset *CrossColumnDataSet() const;

    // Geometry of the views before StretchViews changed it, parallel to Objects.
    struct TksSavedViewGeometry
    {
        std::int32_t Top = 0;
        std::int32_t Height = 0;
    };

    std::vector<TksSavedViewGeometry> FSavedGeometry;
    bool FDataSetsExited = false;
};
