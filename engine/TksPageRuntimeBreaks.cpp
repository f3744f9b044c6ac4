// Column and page breaks, page footers, row layout, and the recording and replay of sub-report
// pages.

#include "engine/TksBand.h"
#include "engine/TksPageRuntime.h"
#include "engine/TksReport.h"
#include "engine/TksSubReportPrinter.h"
#include "model/TksGlobals.h"
#include "model/data/TksUserDataset.h"
#include "model/views/TksBandView.h"
#include "output/TksEMFPages.h"
#include "platform/ScopeGuard.h"

void TksPageRuntime::NewPage()
{
    Report().ReportProgress(ksPageNumber + 1);
    if (!IsRowLayout())
        ShowColumnFooter();
    ShowPageFooters();
    FCursor.SetBottomLimit(GetBottomEdge());
    AddPreparedPage();
    ksAppendPage = false;
    FCursor.OpenColumn();
    ShowPageStartBand(Band(btOverlay));
    FCursor.MoveTo(GetTopMargin());
    // The page header prints on every page after the first, whatever "On first page" says.
    ShowPageStartBand(Band(btPageHeader));
    if (!IsRowLayout())
        ShowPageStartBand(Band(btColumnHeader));
}

void TksPageRuntime::NewColumn(TksBand *band)
{
    if (!FCursor.InLastColumn(ColCount())) {
        ShowColumnFooter();
        FCursor.ToNextColumn(ColumnStep());
        FCursor.OpenColumn();
        ShowPageStartBand(Band(btColumnHeader));
    } else {
        NewPage();
    }
    // Headers repeated on the new column count as the column's start: a band that does not fit
    // below them prints there anyway.
    const auto starting = FCursor.PageStartBands();
    for (TksBand *group = Band(btGroupHeader); group && group != band;
         group = group->NextBand.get()) {
        if (!(group->Flags & ksBandShowOnAllPages))
            continue;
        vexlin::ScopedValue<bool> repeating(group->FRepeating, true);
        ShowBand(group);
    }
    if (band && band->IsDataBand()) {
        if (band->LinkedHeader && (band->LinkedHeader->Flags & ksBandShowOnAllPages))
            ShowBand(band->LinkedHeader);
        band->ForgetViewValues();
    }
}

void TksPageRuntime::ShowPageFooters()
{
    FCursor.ToFirstColumn(GetLeftMargin());
    TksEMFPages &pages = RootReport().EMFPages();
    TksBand *footer = Band(btPageFooter);
    if (ksPageNumber != 0 || (footer->Flags & ksBandOnFirstPage)) {
        // Cross columns running over pages to the right may leave several pages to close.
        while (ksPageNumber < pages.Count()) {
            if (!(ksAppendPage && ksLastPageFooterPrinted)) {
                Report().DoEndPage(ksPageNumber);
                if (&RootReport() != &Report())
                    RootReport().DoEndPage(ksPageNumber);
                if (!IsRowLayout())
                    ShowBand(footer);
            }
            ++ksPageNumber;
        }
    }
    ksPageNumber = pages.Count();
}

bool TksPageRuntime::IsRowLayout() const
{
    return ColCount() >= 2 && FPage.LayoutOrder == loRows;
}

bool TksPageRuntime::AdvanceAfterBand(const TksBand &band)
{
    const bool complete =
        !(IsRowLayout() && band.IsDataBand() && !FCursor.InLastColumn(ColCount()));
    FCursor.SetRowComplete(complete);
    return complete;
}

void TksPageRuntime::NextRowColumn()
{
    if (!FCursor.InLastColumn(ColCount()))
        FCursor.ToNextRowColumn(ColumnStep());
    else
        ResetColumns();
}

void TksPageRuntime::ResetColumns()
{
    FCursor.ResetColumns(GetLeftMargin());
}

int TksPageRuntime::ColumnStep() const
{
    return TksPixels::Add(FPage.ColWidth, FPage.ColGap);
}

void TksPageRuntime::FinishRowBeforeBand(TksBand &band)
{
    if (band.FNewPageRequested) {
        FCursor.ToLastColumn(ColCount());
        NewColumn(&band);
    } else {
        ResetColumns();
    }
    FCursor.FinishRow();
}

void TksPageRuntime::RecordBandAction(TksBand *band, TksRecordedAction action)
{
    FRecordedActions.push_back({band, action});
}

void TksPageRuntime::ClearRecordedActions()
{
    FRecordedActions.clear();
    FReplayIndex = 0;
}

void TksPageRuntime::RecordForSubReport()
{
    ClearRecordedActions();
    FRecording = 1;
    FSingleColumn = true;
    LayOutPage();
}

void TksPageRuntime::PlaceSubReport(int top, int bottom)
{
    FCursor.MoveTo(top);
    FCursor.SetBottomLimit(bottom);
}

void TksPageRuntime::PlaceSubReport(int top, int bottom, int left)
{
    PlaceSubReport(top, bottom);
    FCursor.ToColumnAt(left);
    FReplayIndex = 0;
}

void TksPageRuntime::EndSubReport()
{
    if (IsActive())
        return;
    ClearRecordedActions();
    FSingleColumn = false;
}

bool TksPageRuntime::ReplayRecordedActions(bool startsFresh)
{
    // A sub-report that starts at the top of an empty column prints its band there even when it
    // does not fit: a later page would be no emptier.
    FCursor.SetFreshColumn(startsFresh);
    vexlin::ScopedValue<int> active(FActive, FActive + 1);
    while (FReplayIndex < int(FRecordedActions.size())) {
        if (Terminated())
            return false;
        const TksRecordedStep step = FRecordedActions[std::size_t(FReplayIndex)];
        TksBand &band = *step.Band;
        switch (step.Action) {
        case TksRecordedAction::ShowBand:
            if (FPendingSplitBand) {
                // The band printed its views; its own sub-reports continue on this page.
                TksBand *pending = FPendingSplitBand;
                FPendingSplitBand = nullptr;
                TksSubReportPrinter(*pending).Continue();
                if (FPendingSplitBand)
                    return true;
            } else if (band.PrintBand()) {
                return true;
            }
            break;
        case TksRecordedAction::FirstRecord:
            if (band.DataSet)
                band.DataSet->First();
            band.LineNo = 1;
            break;
        case TksRecordedAction::NextRecord:
            if (band.DataSet)
                band.DataSet->Next();
            ++FCurrentNo;
            ++band.LineThrough;
            ++band.LineNo;
            break;
        }
        ++FReplayIndex;
    }
    return false;
}
