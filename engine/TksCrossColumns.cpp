/*
 * Prints one band's cells across the page, one column per dataset record, and measures the height
 * that row needs. Measure and Print both restart the column number and walk the same dataset from
 * its first record. Print carries a running x from the header cell through the data columns to the
 * footer cell. Before a data or footer cell prints, OverflowCheck may move x and ksPageNumber on
 * to the next prepared page. The page number is put back when Print ends, so the next row starts
 * on its own page.
 */
#include "engine/TksCrossColumns.h"

#include "engine/TksBand.h"
#include "engine/TksPageRuntime.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/data/TksDatasetWalk.h"
#include "model/data/TksUserDataset.h"
#include "model/views/TksBandView.h"
#include "output/TksEMFPages.h"
#include "platform/Exception.h"
#include "platform/ScopeGuard.h"

#include <algorithm>

TksCrossColumns::TksCrossColumns(TksBand &band)
    : FBand(band)
    , FPage(*band.Runtime)
{
}

TksDataset *TksCrossColumns::DataSet() const
{
    // Without a dataset there are no data columns; the header and footer cells still print.
    const TksBand *crossData = FPage.Band(btCrossData);
    if (!TksPageRuntime::BandExists(crossData))
        return nullptr;
    return crossData->DataSet ? crossData->DataSet : FBand.CrossDataSet;
}

int TksCrossColumns::Measure()
{
    TksPageRuntime &page = FPage;
    page.Cursor().RestartColumnNo();
    page.Report().DoBeginColumn(&FBand);
    // Starting from the band's own height lets the result grow but never fall below it: with 40
    // here and columns measuring 30 and 55, the row gets 55.
    int height = FBand.FPixelHeight;
    bool measured = false;
    if (TksDataset *dataSet = DataSet()) {
        const TksDatasetWalk walk(*dataSet, TksWalkKeeps::PositionAndControls);
        dataSet->First();
        while (!dataSet->Eof() && !page.Terminated()) {
            int width = 0; // the width is not used while measuring
            page.Report().DoPrintColumn(page.Cursor().ColumnNo(), width);
            height = std::max(height, FBand.MeasureViews(true));
            measured = true;
            page.Cursor().NextColumnNo();
            dataSet->Next();
        }
    }
    // No column was measured, because there is no dataset, it is empty or the run was terminated,
    // so the views are measured once here.
    if (!measured)
        height = std::max(height, FBand.MeasureViews(false));
    return height;
}

void TksCrossColumns::Print()
{
    if (FBand.BandKind == btPageFooter)
        return;
    TksPageRuntime &page = FPage;
    page.Cursor().RestartColumnNo();
    const int rowPage = ksPageNumber;
    vexlin::ScopedValue<int> pageNumber(ksPageNumber);
    vexlin::ScopedValue<bool> crossDrawing(ksCrossDrawing, true);
    int x = 0;
    page.Report().DoBeginColumn(&FBand);
    TksBand *header = page.Band(btCrossHeader);
    if (TksPageRuntime::BandExists(header)) {
        PrintCell(*header, header->FPixelLeft);
        x = TksPixels::End(header->FPixelLeft, header->FPixelWidth);
    }
    TksBand *data = page.Band(btCrossData);
    if (TksPageRuntime::BandExists(data)) {
        // An x of 0 means no header cell has set a start, so the columns begin at the data band's
        // own left.
        if (x == 0)
            x = data->FPixelLeft;
        if (TksDataset *dataSet = DataSet()) {
            const TksDatasetWalk walk(*dataSet, TksWalkKeeps::PositionAndControls);
            dataSet->First();
            while (!dataSet->Eof() && !page.Terminated()) {
                int width = data->FPixelWidth;
                page.Report().DoPrintColumn(page.Cursor().ColumnNo(), width);
                OverflowCheck(x, width, rowPage);
                PrintCell(*data, x);
                if (FBand.IsDataBand())
                    page.AccumulateCrossColumn();
                x = TksPixels::Add(x, width);
                page.Cursor().NextColumnNo();
                dataSet->Next();
            }
        }
    }
    TksBand *footer = page.Band(btCrossFooter);
    if (TksPageRuntime::BandExists(footer)) {
        if (x == 0)
            x = footer->FPixelLeft;
        OverflowCheck(x, footer->FPixelWidth, rowPage);
        // PrintCell switches the aggregate band only for cross data, so the footer set here stays
        // in force for its cell. Its aggregates are reset only once that cell has printed.
        vexlin::ScopedValue<TksBandState *> aggregate(ksAggregateBand, footer);
        PrintCell(*footer, x);
        footer->ResetAggregates();
    }
}

void TksCrossColumns::OverflowCheck(int &x, int width, int rowPage)
{
    TksPageRuntime &page = FPage;
    // A column ending exactly on the edge stays: with an edge of 800, a width of 100 fits at x 700
    // and moves at 701. The check is made once, so a column wider than the page still prints after
    // one move.
    if (TksPixels::Add(x, width) <= page.GetRightEdge())
        return;
    // The columns continue on the page to the right: the next prepared page, made now when no
    // earlier row has made it.
    x = page.GetLeftMargin();
    ++ksPageNumber;
    // Page numbers count from 0: with 3 prepared pages, moving right from page 2 gives 3, which
    // has to be added first.
    if (ksPageNumber >= page.RootReport().EMFPages().Count()) {
        page.AddPreparedPage();
        // The overlay and page header are placed with this same cursor; the guard brings it back
        // to the row's position afterwards.
        const TksPageCursor::KeptPosition position(page.Cursor(), TksPageCursor::TksKept::Position);
        const auto starting = page.Cursor().PageStartBands();
        page.ShowBand(page.Band(btOverlay));
        page.Cursor().MoveTo(page.GetTopMargin());
        TksBand *pageHeader = page.Band(btPageHeader);
        // Every page to the right of a page takes its page header as that page did, so the
        // rows continuing there at their own y meet the same header.
        if (rowPage != 0 || (pageHeader->Flags & ksBandOnFirstPage))
            page.ShowBand(pageHeader);
        page.Report().ReportProgress(ksPageNumber);
    }
    TksBand *header = page.Band(btCrossHeader);
    if (TksPageRuntime::BandExists(header) && (header->Flags & ksBandShowOnAllPages)) {
        PrintCell(*header, page.GetLeftMargin());
        x = TksPixels::Add(page.GetLeftMargin(), header->FPixelWidth);
    }
}

void TksCrossColumns::PrintCell(TksBand &crossBand, int x)
{
    vexlin::ScopedValue<TksBandState *> band(ksCurrentBand, &crossBand);
    vexlin::ScopedValue<TksBandState *> aggregate(ksAggregateBand);
    crossBand.LineNo = FBand.LineNo;
    crossBand.LineThrough = FBand.LineThrough;
    if (crossBand.BandKind == btCrossData)
        ksAggregateBand = &FBand;
    for (TksView *view : crossBand.Objects) {
        // The cross band's views can belong to other bands' rows; those also listed in the printed
        // band make up this cell.
        if (std::find(FBand.Objects.begin(), FBand.Objects.end(), view) == FBand.Objects.end())
            continue;
        if (!ksFirstPass) {
            FBand.WriteView(*view, x, FBand.FPixelTop);
        } else {
            // A first pass writes nothing, but the cell's script runs as it would.
            vexlin::ScopedValue<TksView *> current(ksCurrentView, view);
            try {
                view->RunScript();
            } catch (const vexlin::Exception &error) {
                FPage.Report().ReportCalculationError(&crossBand, error.what());
            }
        }
        if (FPage.Terminated())
            return;
    }
}
