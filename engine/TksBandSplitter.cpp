#include "engine/TksBandSplitter.h"

#include "engine/TksBand.h"
#include "engine/TksPageRuntime.h"
#include "engine/TksPixels.h"
#include "engine/TksReport.h"
#include "engine/TksSplitPlanner.h"
#include "model/TksGlobals.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksStretcheable.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <cstdint>

TksSplitLines SplitLinesOf(TksView &view)
{
    if (auto *memo = dynamic_cast<TksCustomMemoView *>(&view))
        return {int(memo->Memo1.size()), memo->FLineHeight, memo->MinimalHeight()};
    if (auto *stretchable = dynamic_cast<TksStretcheable *>(&view))
        return {0, 0, stretchable->MinimalHeight()};
    return {};
}

TksBandSplitter::TksBandSplitter(TksBand &band)
    : FBand(band)
    , FPage(*band.Runtime)
{
}

TksSplitItem TksBandSplitter::ItemFor(TksView &view) const
{
    TksSplitItem item;
    item.Top = view.FPixelTop;
    item.Height = view.FPixelHeight;
    item.Left = view.FPixelLeft;
    item.Width = view.FPixelWidth;
    auto *memo = dynamic_cast<TksCustomMemoView *>(&view);
    // Vertical text runs along the height: its lines cannot be cut between pieces.
    item.Cuttable = dynamic_cast<TksStretcheable *>(&view) && !(memo && memo->IsVertical());
    if (memo) {
        memo->MeasureHeight();
        memo->ApplyWrappedLines();
        item.HasLines = true;
        item.TopGap = memo->FInnerGapY;
        // A memo its script hid prints nothing, in no piece.
        item.Finished = !memo->Visible();
    }
    item.Lines = SplitLinesOf(view);
    return item;
}

void TksBandSplitter::Split()
{
    // Every view gets its rectangle back, whatever ends the split.
    struct SavedRect
    {
        TksView *view;
        std::int32_t left, top, width, height;
    };

    std::vector<SavedRect> saved;
    saved.reserve(FBand.Objects.size());
    for (TksView *view : FBand.Objects)
        saved.push_back(
            {view, view->FPixelLeft, view->FPixelTop, view->FPixelWidth, view->FPixelHeight});
    vexlin::ScopeGuard restore([&saved] {
        for (const SavedRect &rect : saved) {
            rect.view->FPixelLeft = rect.left;
            rect.view->FPixelTop = rect.top;
            rect.view->FPixelWidth = rect.width;
            rect.view->FPixelHeight = rect.height;
        }
    });

    TksPageCursor &cursor = FPage.Cursor();
    const bool hasSubReports = std::any_of(FBand.Objects.begin(), FBand.Objects.end(),
                                           [](const TksView *v) { return v->Typ == gtSubReport; });
    // A band whose sub-reports continue on later pages prints whole: the sub-reports break.
    if (!FBand.BreakIfNoRoom(FBand.FPixelTop, FBand.FUsedHeight, false) || hasSubReports) {
        FBand.PrintViews();
        cursor.Advance(FBand.FUsedHeight);
        return;
    }

    std::vector<TksSplitItem> items;
    for (TksView *view : FBand.Objects) {
        if (view->FParentBand != &FBand)
            continue; // cross cells print with the cross columns
        FViews.push_back(view);
        items.push_back(ItemFor(*view));
    }
    TksSplitPlanner planner(std::move(items));

    // Each piece takes the room left below the band's top on its own column, so a split
    // continuing on an emptier page uses all of it.
    while (!FPage.Terminated()) {
        const bool fresh = cursor.FreshColumn();
        const int room =
            TksPixels::Sub(TksPixels::Sub(cursor.CurBottomY(), FPage.ColumnFooterHeight()),
                           TksPixels::Add(FBand.FPixelTop, 2));
        planner.StartPiece(room, fresh);
        while (!FPage.Terminated()) {
            const std::optional<TksSplitStep> step = planner.Next();
            if (!step)
                break;
            PrintStep(planner, *step);
        }
        const bool done = planner.EndPiece();
        PlaceViews(planner);
        if (done)
            break;
        if (planner.Progress() || fresh)
            FPage.NoteBandPrinted(FBand);
        // Past the column's end: the next column or page takes the rest. The column footer
        // closing this column goes below what the band printed here.
        cursor.MoveTo(TksPixels::Add(FBand.FPixelTop, planner.PieceBottom()));
        FBand.BreakIfNoRoom(FBand.FPixelTop, 10000, true);
        FBand.FPixelTop = cursor.CurY();
    }
    FBand.FUsedHeight = planner.UsedHeight();
    cursor.Advance(FBand.FUsedHeight);
}

void TksBandSplitter::PrintStep(TksSplitPlanner &planner, const TksSplitStep &step)
{
    PlaceViews(planner);
    TksView &view = *FViews[step.Item];
    if (step.Kind == TksSplitStep::TksKind::Whole) {
        FBand.PrintView(view);
        return;
    }
    view.FPixelTop = step.Top;
    view.FPixelHeight = step.Height;
    if (auto *memo = dynamic_cast<TksCustomMemoView *>(&view))
        memo->FPrintMode = ksPrintSplitPart;
    PrintPart(view);
    const TksSplitItem &item = planner.Items()[step.Item];
    view.FPixelTop = item.Top;
    view.FPixelHeight = item.Height;
    planner.Printed(SplitLinesOf(view));
}

void TksBandSplitter::PrintPart(TksView &view)
{
    if (!ksFirstPass) {
        FBand.PrintView(view);
        return;
    }
    ksCurrentPage = FBand.Parent;
    ksAggregateBand = &FBand;
    ksCurrentBand = &FBand;
    vexlin::MemoryStream scratch;
    try {
        view.PrintToStream(scratch);
    } catch (const vexlin::Exception &error) {
        FPage.Report().ReportCalculationError(&FBand, error.what());
    }
}

void TksBandSplitter::PlaceViews(const TksSplitPlanner &planner)
{
    for (std::size_t i = 0; i < FViews.size(); ++i)
        FViews[i]->FPixelTop = planner.Items()[i].Top;
}
