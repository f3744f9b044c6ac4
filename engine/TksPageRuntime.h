#pragma once

#include "engine/TksBandBuilder.h"
#include "engine/TksKeptBands.h"
#include "engine/TksPageCursor.h"
#include "engine/TksPendingBands.h"
#include "model/pages/TksBandType.h"
#include "model/pages/TksPage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TksBand;
class TksBandView;
class TksDataset;
class TksPreparation;
struct TksPreparedPage;
class TksReport;
class TksView;

// What a sub-report page records while it is formed inside a sub-report view, and replays later
// band by band as the view's band prints.
enum class TksRecordedAction : std::int32_t { ShowBand = 0, FirstRecord = 1, NextRecord = 2 };

struct TksRecordedStep
{
    TksBand *Band; // not owned: a band of the recording page
    TksRecordedAction Action;
};

// The run-time side of one report page for one preparation pass (the page keeps its template, the
// runtime its position, counters and bands): it builds the page's run-time bands from its band
// views, then forms the page: starts prepared pages, prints page-start bands,
// walks the master, detail and sub-detail data with their groups, breaks columns and pages, prints
// page-end bands and keeps the print position. The band engine (TksBand) prints each band.
class TksPageRuntime
{
public:
    TksPageRuntime(TksPage &page, TksPreparation &pass);
    ~TksPageRuntime(); // EndPreparation
    TksPageRuntime(const TksPageRuntime &) = delete;
    TksPageRuntime &operator=(const TksPageRuntime &) = delete;

    TksPage &Page() const { return FPage; }

    TksPreparation &Pass() const { return FPass; }

    // The run-time copies of the page's objects and its bands (TksBandBuilder).
    void StartPreparation();
    // Exits the bands' datasets (errors propagate), then frees bands and copies.
    void FinishPreparation();
    // Frees bands and copies; never throws.
    void EndPreparation();
    // Binds views whose text is one bracketed field name to that field (pictures and memos
    // loaded from binary fields).
    void BindViewFields();
    // Forms the page once: in normal mode as a page of its own; in recording mode as the content
    // of a sub-report view, recording what it shows for the replay.
    void LayOutPage();

    // Prints a band (in recording mode: records it). Nothing for null, and nothing once the run
    // has been stopped.
    void ShowBand(TksBand *band);
    // Prints the first band, kinds in order, whose band view has the name (any case).
    void ShowBandByName(const std::string &name);
    void NewPage();
    // The band did not fit: the next column, or a new page from the last column.
    void NewColumn(TksBand *band);
    // The page footers of every prepared page not yet closed.
    void ShowPageFooters();

    // The page's columns; a sub-report page prints in one column whatever its template says.
    int ColCount() const { return FSingleColumn ? 1 : FPage.ColCount; }

    // Row layout: several columns filled left to right before the position moves down.
    bool IsRowLayout() const;
    bool AdvanceAfterBand(const TksBand &band);
    void NextRowColumn();
    void ResetColumns();
    void FinishRowBeforeBand(TksBand &band);

    // Recording mode.
    void RecordBandAction(TksBand *band, TksRecordedAction action);
    // Replays from FReplayIndex; true when the replay must continue after a page break.
    // startsFresh: the replay starts at the top of an empty column of the page it prints on.
    bool ReplayRecordedActions(bool startsFresh);
    void ClearRecordedActions();

    // The first band of a kind's chain (never null while the bands exist).
    TksBand *Band(TksBandType kind) const { return FBandChains[std::size_t(kind)].get(); }

    static bool BandExists(const TksBand *band);

    // Effective margins in pixels; GetBottomEdge leaves room for the page footer while printing.
    int GetLeftMargin() const;
    int GetTopMargin() const;
    int GetRightEdge() const;
    int GetBottomEdge() const;
    int ColumnFooterHeight() const;

    // AccumulateAggregates for every band of the chains of the kinds, in order.
    void AccumulateFooters(std::span<const TksBandType> kinds);
    // The footers a data row accumulates into.
    void AccumulateDataRow();
    // The footers a cross column of a data row accumulates into, the cross footer among them.
    void AccumulateCrossColumn();

    // A band of the page printed: the column has received more than page-start bands.
    void NoteBandPrinted(const TksBand &band);
    // The distance from one column's left edge to the next one's.
    int ColumnStep() const;

    // The report being prepared and the top-level report of the run.
    TksReport &Report() const;
    TksReport &RootReport() const;
    bool Terminated() const;

    // The prepared page being filled; nullptr when ksPageNumber names none.
    TksPreparedPage *CurrentPreparedPage() const;
    // Adds a prepared page for this page to the top-level report (raises OnBeginPage).
    void AddPreparedPage();
    // The page template's watermarks, as the first views of the page just added.
    void PrintWatermarks();

    // The print position, limits and column state.
    TksPageCursor &Cursor() { return FCursor; }

    const TksPageCursor &Cursor() const { return FCursor; }

    // The CURRENT# counter: 1 at the start of a pass, plus one per data row printed on the page.
    int CurrentNo() const { return FCurrentNo; }

    // The page prints inside a sub-report view of another page and is not formed on its own.
    bool IsSubReportPage() const { return FIsSubReportPage; }

    void MarkAsSubReportPage() { FIsSubReportPage = true; }

    // The page is formed as a page of its own (not recorded for a sub-report view).
    void LeaveRecording() { FRecording = 0; }

    // The band of this page whose sub-reports continue on the next page; nullptr when none.
    TksBand *PendingSplitBand() const { return FPendingSplitBand; }

    void SetPendingSplitBand(TksBand *band) { FPendingSplitBand = band; }

    // As the page of a sub-report view. The page is being formed or replayed now (a view naming
    // it again is skipped).
    bool IsActive() const { return FActive > 0; }

    // Forms the page in recording mode, in one column: what it shows is replayed later into the
    // view's band.
    void RecordForSubReport();
    // Where the replay prints next: its top, its bottom limit, and (when given) its left edge.
    void PlaceSubReport(int top, int bottom);
    void PlaceSubReport(int top, int bottom, int left);
    // The recording is done with; the page prints in its own columns again.
    void EndSubReport();

private:
    // The data loop (TksPageRuntime.cpp).
    void RunDataLevel(int level);
    void WalkDataBand(TksBand &band, int level);
    void ShowGroupHeaders(TksBand *first);
    // After the record of a level-1 data band printed on a page with groups; true when it
    // recorded the move to the next record itself.
    bool GroupCheck(TksBand &band);
    void PrintLevelEmpty(TksBand &band);
    // Shows every queued band that holds views, in queue order, and empties the queue.
    void FlushPending();
    // Throws when the page's geometry leaves no room for a band.
    void RefuseNoRoom() const;
    void ShowColumnFooter();
    void ShowPageStartBand(TksBand *band);
    void ProcessMessages();

    // Keeping together (TksPageRuntimeKeep.cpp). The data loop shows its bands and does its
    // other steps through these: now, or recorded while bands are kept together.
    void ShowLoopBand(TksBand *band);
    void Step(TksLoopStep kind, TksBand *band);
    void PerformStep(TksLoopStep kind, TksBand *band, bool replaying);
    // The group of the header has ended: its footer has been shown.
    void NoteGroupEnd(TksBand *group);
    // The dataset moved on to its next record (a replay moves it again).
    void NoteNextRecord(TksBand &band);
    // Does what is recorded, breaking the column before kept bands that do not fit.
    void ReplayKept();
    // Before the data loop ends: what is still recorded prints.
    void FlushKept();

    TksPage &FPage;
    TksPreparation &FPass;
    TksBandChains FBandChains;
    TksPendingBands FPending;
    TksKeptBands FKept;
    int FDeepestLevel = 0;
    int FDetailLevels = 0;
    bool FHasGroups = false;

    // Run-time state, named as the page's fields are.
    TksPageCursor FCursor;
    bool FIsSubReportPage = false; // printed inside a sub-report view of another page
    bool FBandsCreated = false;
    TksBand *FPendingSplitBand = nullptr; // not owned: band whose sub-reports must continue
    std::int32_t FCurrentNo = 1; // CURRENT#
    std::vector<TksRecordedStep> FRecordedActions;
    std::int32_t FRecording = 0; // 0 normal, 1 recording
    std::int32_t FReplayIndex = 0;
    int FActive = 0; // forming or replaying, nested
    bool FSingleColumn = false; // set while the page prints inside a sub-report view
};
