// Column and page breaks, page footers, row layout, and the recording and replay of sub-report
// pages.

#include "engine/TksBand.h"
#include "engine/TksPageRuntime.h"
#include "engine/TksReport.h"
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
    FCurBottomY = GetBottomEdge();
    AddPreparedPage();
    ksAppendPage = false;
    FColumnFooterPrinted = false;
    FFreshColumn = true;
    ShowPageStartBand(Band(btOverlay));
    FCurY = GetTopMargin();
    // The page header prints on every page after the first, whatever "On first page" says.
    ShowPageStartBand(Band(btPageHeader));
    if (!IsRowLayout())
        ShowPageStartBand(Band(btColumnHeader));
}

void TksPageRuntime::NewColumn(TksBand *band)
{
    if (FCurColumn < ColCount() - 1) {
        ShowColumnFooter();
        ++FCurColumn;
        FCurX += FPage.ColWidth + FPage.ColGap;
        FCurY = FColumnTopY;
        FColumnFooterPrinted = false;
        FFreshColumn = true;
        ShowPageStartBand(Band(btColumnHeader));
    } else {
        NewPage();
    }
    // Headers repeated on the new column count as the column's start: a band that does not fit
    // below them prints there anyway.
    vexlin::ScopedValue<int> starting(FStartingColumn, FStartingColumn + 1);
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
    FCurColumn = 0;
    FCurX = GetLeftMargin();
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
    if (IsRowLayout() && band.IsDataBand() && FCurColumn < ColCount() - 1) {
        FRowComplete = false;
        return false;
    }
    FRowComplete = true;
    return true;
}

void TksPageRuntime::NextRowColumn()
{
    if (FCurColumn < ColCount() - 1) {
        ++FCurColumn;
        FCurX += FPage.ColWidth + FPage.ColGap;
        ++FColumnNo;
    } else {
        ResetColumns();
    }
}

void TksPageRuntime::ResetColumns()
{
    FCurColumn = 0;
    FColumnNo = 1;
    FCurX = GetLeftMargin();
}

void TksPageRuntime::FinishRowBeforeBand(TksBand &band)
{
    if (band.FNewPageRequested) {
        FCurColumn = ColCount() - 1;
        NewColumn(&band);
    } else {
        ResetColumns();
    }
    // A row left unfinished by the data bands still takes its height before the next band.
    if (IsDataKind(TksBandType(FLastBandKind)) && !FRowComplete) {
        FCurY += FLastBandHeight;
        FRowComplete = true;
    }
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

bool TksPageRuntime::ReplayRecordedActions()
{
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
                pending->ContinuePendingSubReports();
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
