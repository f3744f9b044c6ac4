// Cross columns: a band holding cells of the cross bands prints them once per record of the cross
// data band's dataset, left to right, continuing on pages to the right of the band's page when the
// columns run past the right edge.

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

TksDataset *TksBand::CrossColumnDataSet() const
{
    // Without a dataset there are no data columns; the header and footer cells still print.
    const TksBand *crossData = Runtime->Band(btCrossData);
    if (!TksPageRuntime::BandExists(crossData))
        return nullptr;
    return crossData->DataSet ? crossData->DataSet : CrossDataSet;
}

int TksBand::MeasureCrossColumns()
{
    TksPageRuntime &page = *Runtime;
    page.Cursor().RestartColumnNo();
    page.Report().DoBeginColumn(this);
    int height = FPixelHeight;
    bool measured = false;
    if (TksDataset *dataSet = CrossColumnDataSet()) {
        const TksDatasetWalk walk(*dataSet, TksWalkKeeps::PositionAndControls);
        dataSet->First();
        while (!dataSet->Eof() && !page.Terminated()) {
            int width = 0; // the width is not used while measuring
            page.Report().DoPrintColumn(page.Cursor().ColumnNo(), width);
            height = std::max(height, MeasureViews(true));
            measured = true;
            page.Cursor().NextColumnNo();
            dataSet->Next();
        }
    }
    if (!measured)
        height = std::max(height, MeasureViews(false));
    return height;
}

void TksBand::PrintCrossColumns()
{
    if (BandKind == btPageFooter)
        return;
    TksPageRuntime &page = *Runtime;
    page.Cursor().RestartColumnNo();
    const int rowPage = ksPageNumber;
    vexlin::ScopedValue<int> pageNumber(ksPageNumber);
    vexlin::ScopedValue<bool> crossDrawing(ksCrossDrawing, true);
    int x = 0;
    page.Report().DoBeginColumn(this);
    TksBand *header = page.Band(btCrossHeader);
    if (TksPageRuntime::BandExists(header)) {
        PrintCrossCell(*header, header->FPixelLeft);
        x = TksPixels::End(header->FPixelLeft, header->FPixelWidth);
    }
    TksBand *data = page.Band(btCrossData);
    if (TksPageRuntime::BandExists(data)) {
        if (x == 0)
            x = data->FPixelLeft;
        if (TksDataset *dataSet = CrossColumnDataSet()) {
            const TksDatasetWalk walk(*dataSet, TksWalkKeeps::PositionAndControls);
            dataSet->First();
            while (!dataSet->Eof() && !page.Terminated()) {
                int width = data->FPixelWidth;
                page.Report().DoPrintColumn(page.Cursor().ColumnNo(), width);
                CrossOverflowCheck(x, width, rowPage);
                PrintCrossCell(*data, x);
                if (IsDataBand())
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
        CrossOverflowCheck(x, footer->FPixelWidth, rowPage);
        vexlin::ScopedValue<TksBandState *> aggregate(ksAggregateBand, footer);
        PrintCrossCell(*footer, x);
        footer->ResetAggregates();
    }
}

void TksBand::CrossOverflowCheck(int &x, int width, int rowPage)
{
    TksPageRuntime &page = *Runtime;
    if (TksPixels::Add(x, width) <= page.GetRightEdge())
        return;
    // The columns continue on the page to the right: the next prepared page, made now when no
    // earlier row has made it.
    x = page.GetLeftMargin();
    ++ksPageNumber;
    if (ksPageNumber >= page.RootReport().EMFPages().Count()) {
        page.AddPreparedPage();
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
        PrintCrossCell(*header, page.GetLeftMargin());
        x = TksPixels::Add(page.GetLeftMargin(), header->FPixelWidth);
    }
}

void TksBand::PrintCrossCell(TksBand &crossBand, int x)
{
    vexlin::ScopedValue<TksBandState *> band(ksCurrentBand, &crossBand);
    vexlin::ScopedValue<TksBandState *> aggregate(ksAggregateBand);
    crossBand.LineNo = LineNo;
    crossBand.LineThrough = LineThrough;
    if (crossBand.BandKind == btCrossData)
        ksAggregateBand = this;
    for (TksView *view : crossBand.Objects) {
        if (std::find(Objects.begin(), Objects.end(), view) == Objects.end())
            continue;
        if (!ksFirstPass) {
            WriteView(*view, x, FPixelTop);
        } else {
            // A first pass writes nothing, but the cell's script runs as it would.
            vexlin::ScopedValue<TksView *> current(ksCurrentView, view);
            try {
                view->RunScript();
            } catch (const vexlin::Exception &error) {
                Runtime->Report().ReportCalculationError(&crossBand, error.what());
            }
        }
        if (Runtime->Terminated())
            return;
    }
}
