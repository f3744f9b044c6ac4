// Printing one band: events and script, new-page and new-column requests, the fit check,
// measuring and stretching, writing the views, the child band, and the aggregates.

#include "engine/TksBand.h"
#include "engine/TksBandNesting.h"
#include "engine/TksBandSplitter.h"
#include "engine/TksCrossColumns.h"
#include "engine/TksPageRuntime.h"
#include "engine/TksPixels.h"
#include "engine/TksPreparation.h"
#include "engine/TksReport.h"
#include "engine/TksSubReportPrinter.h"
#include "model/TksGlobals.h"
#include "model/TksUtils.h"
#include "model/pages/TksPage.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksOutlineView.h"
#include "model/views/TksStretcheable.h"
#include "output/TksEMFPages.h"
#include "platform/Exception.h"
#include "platform/ScopeGuard.h"

#include <algorithm>

namespace {

bool IsSubReport(const TksView *view)
{
    return view->Typ == gtSubReport;
}

} // namespace

bool TksBand::IsPositioned() const
{
    return ::BandKind(BandKind).Positioned;
}

bool TksBand::PrintBand()
{
    TksPageRuntime &page = *Runtime;
    TksReport &report = page.Report();
    const TksBandNesting::Level nesting = page.Pass().BandNesting().Enter(*this);
    // A band printed inside another one (a child, a footer or header at a break) leaves the
    // outer band's state as it was.
    const vexlin::ScopedValue<TksView *> currentView(ksCurrentView, BandView);
    const vexlin::ScopedValue<TksBandState *> aggregateBand(ksAggregateBand, this);
    const vexlin::ScopedValue<TksBandState *> currentBand(ksCurrentBand, this);
    const vexlin::ScopedValue<TksPage *> currentPage(ksCurrentPage, Parent);
    bool result = false;
    FMeasuredHeight = -1;
    FNewPageRequested = false;
    FNewColumnRequested = false;

    report.DoBeginBand(this);
    RunScript();

    const bool rowLayout = page.IsRowLayout();
    if (!rowLayout || !IsDataBand()) {
        if (!rowLayout || BandKind == btColumnHeader) {
            if (FNewPageRequested) {
                // From the last column, NewColumn starts a new page.
                page.Cursor().ToLastColumn(page.ColCount());
                page.NewColumn(this);
            }
        } else {
            page.FinishRowBeforeBand(*this);
        }
        if (FNewColumnRequested)
            page.NewColumn(this);
        if (!Visible()) {
            if (LinkedChild && PrintChildIfNotVisible)
                LinkedChild->PrintBand();
            if (IsDataBand())
                page.AccumulateDataRow();
        } else {
            if (BandKind == btColumnHeader)
                page.Cursor().MarkColumnTop();
            if (BandKind == btPageFooter)
                FPixelTop = page.Cursor().CurBottomY();
            if (HoldsViews() && !PrintHeldViews(result))
                return result;
        }
        if (!FRepeating) {
            // A page footer's totals belong to the whole report: they restart only once the
            // footer has printed on the last page.
            const bool lastPage = ksPageNumber == page.RootReport().EMFPages().Count() - 1;
            if (BandKind != btPageFooter || lastPage)
                ResetAggregates();
        }
        if (rowLayout && BandKind != btColumnHeader)
            page.ResetColumns();
    } else if (Visible() && HoldsViews()) {
        if (IsPositioned()) {
            if (page.IsSubReportPage())
                return false;
            RowStartCheck();
        }
        FPrintComplete = true;
        // In row layout only master rows print; detail and sub-detail rows have no place.
        if (BandKind == btMasterData) {
            PrintBandBody();
            page.NextRowColumn();
        }
        if (!FPrintComplete)
            result = true;
    }
    report.DoEndBand(this);
    page.Cursor().NoteLastBand(BandKind);
    return result;
}

bool TksBand::PrintHeldViews(bool &again)
{
    TksPageRuntime &page = *Runtime;
    // Kept with its child bands, the band moves on when they would not fit below it.
    const bool withChildren =
        (Flags & ksBandKeepChildren) && LinkedChild && !page.IsSubReportPage();
    const int height = withChildren ? HeightWithChildren() : FullBandHeight();
    if (IsPositioned() && !page.Cursor().Fits(height) && !Breaked && !page.Cursor().FreshColumn()) {
        again = true;
        // A sub-report page breaks nothing itself: the replay prints the band again after the
        // outer page broke.
        if (page.IsSubReportPage())
            return false;
        BreakIfNoRoom(0, 10000, true);
    }
    FPrintComplete = true;
    const bool together = IsDataBand() && DataSet && NextBand && NextBand->DataSet == nullptr;
    if (together) {
        // Data bands without a dataset of their own print with the one above them.
        for (TksBand *band = this; band; band = band->NextBand.get())
            band->PrintBandBody();
    } else {
        PrintBandBody();
        if (LinkedChild)
            LinkedChild->PrintBand();
        if (ForceNewPage && !NewPageFromDataLoop(BandKind))
            page.NewPage();
    }
    if (!FPrintComplete)
        again = true;
    return true;
}

int TksBand::FullBandHeight()
{
    if (IsDataBand() && NextBand && NextBand->DataSet == nullptr) {
        int height = 0;
        for (TksBand *band = this; band; band = band->NextBand.get())
            height = TksPixels::Add(height, band->MeasureBandHeight());
        return height;
    }
    FMeasuredHeight = FPixelHeight;
    return Stretched ? MeasureBandHeight() : FPixelHeight;
}

int TksBand::MeasuredHeight()
{
    // Bands that skip the fit check (page footers, overlays, the loose band) or print in later
    // row-layout columns are measured when their height is first needed.
    if (FMeasuredHeight < 0)
        FullBandHeight();
    return FMeasuredHeight < 0 ? FPixelHeight : FMeasuredHeight;
}

int TksBand::MeasureViews(bool withCrossColumns)
{
    ksCurrentBand = this;
    ksAggregateBand = this;
    int height = FPixelHeight;
    for (TksView *view : Objects) {
        auto *stretchable = dynamic_cast<TksStretcheable *>(view);
        if (!stretchable || (view->FParentBand != this && !withCrossColumns))
            continue;
        height = std::max(height, TksPixels::Add(view->FPixelTop, stretchable->MeasureHeight()));
        if (withCrossColumns)
            if (auto *memo = dynamic_cast<TksCustomMemoView *>(view))
                memo->FPrintMode = ksPrintNormal; // evaluated again when the cell prints
    }
    return height;
}

int TksBand::MeasureBandHeight()
{
    vexlin::ScopedValue<TksBandState *> band(ksCurrentBand);
    vexlin::ScopedValue<TksBandState *> aggregate(ksAggregateBand);
    int height = 0;
    if (!HasCrossCells() || BandKind == btPageFooter)
        height = MeasureViews(false);
    else
        height = TksCrossColumns(*this).Measure();
    FMeasuredHeight = std::max(height, FPixelHeight);
    return FMeasuredHeight;
}

void TksBand::StretchViews(int height)
{
    FSavedGeometry.resize(Objects.size());
    for (std::size_t i = 0; i < Objects.size(); ++i) {
        TksView &view = *Objects[i];
        FSavedGeometry[i] = {view.FPixelTop, view.FPixelHeight};
        const bool stretchable =
            dynamic_cast<TksStretcheable *>(&view) || dynamic_cast<TksLineView *>(&view);
        if (!stretchable || !view.Stretched())
            continue;
        // A horizontal line keeps its distance to the bottom; everything else reaches the band's
        // new bottom.
        if (view.FPixelHeight == 0)
            view.FPixelTop = TksPixels::Add(view.FPixelTop, TksPixels::Sub(height, FPixelHeight));
        else
            view.FPixelHeight = TksPixels::Sub(height, view.FPixelTop);
    }
}

void TksBand::RestoreViews()
{
    const std::size_t count = std::min(FSavedGeometry.size(), Objects.size());
    for (std::size_t i = 0; i < count; ++i) {
        Objects[i]->FPixelTop = FSavedGeometry[i].Top;
        Objects[i]->FPixelHeight = FSavedGeometry[i].Height;
    }
    FSavedGeometry.clear();
}

void TksBand::PrintBandBody()
{
    if (!HoldsViews())
        return;
    TksPageRuntime &page = *Runtime;
    vexlin::ScopedValue<std::int32_t> top(FPixelTop);
    if (IsPositioned())
        FPixelTop = page.Cursor().CurY();
    page.Cursor().SetRowComplete(true);
    FOutlineWritten = false;
    if (Stretched) {
        PrintStretchedBody();
    } else if (!Breaked) {
        if (IsPositioned()) {
            BreakIfNoRoom(FPixelTop, FPixelHeight, true);
            FPixelTop = page.Cursor().CurY();
        }
        const bool subReports = PrintViews();
        if (HasCrossCells())
            TksCrossColumns(*this).Print();
        if (IsPositioned() && !subReports) {
            page.Cursor().SetLastBandHeight(FPixelHeight);
            if (page.AdvanceAfterBand(*this))
                page.Cursor().Advance(FPixelHeight);
        }
    } else {
        FUsedHeight = MeasuredHeight();
        TksBandSplitter(*this).Split();
        page.Cursor().SetLastBandHeight(FUsedHeight);
    }
    page.NoteBandPrinted(*this);
    if (IsDataBand() && !page.Terminated())
        page.AccumulateDataRow();
}

void TksBand::PrintStretchedBody()
{
    TksPageRuntime &page = *Runtime;
    int height = MeasuredHeight();
    StretchViews(height);
    vexlin::ScopeGuard restore([this] { RestoreViews(); });
    FUsedHeight = height;
    bool subReports = false;
    bool split = Breaked;
    // Only a band placed at the print position moves with a break: a page footer that grew past
    // the page's end would otherwise break the page it closes, again and again.
    if (!split && IsPositioned()) {
        BreakIfNoRoom(FPixelTop, height, true);
        FPixelTop = page.Cursor().CurY();
        split = TallerThanAnEmptyColumn(height);
    }
    if (split) {
        // The split advances the position itself.
        TksBandSplitter(*this).Split();
        height = 0;
    } else {
        subReports = PrintViews();
        if (HasCrossCells())
            TksCrossColumns(*this).Print();
    }
    page.Cursor().SetLastBandHeight(height);
    if (!subReports && IsPositioned())
        page.Cursor().Advance(height);
}

bool TksBand::TallerThanAnEmptyColumn(int height)
{
    // Printed in place, such a band would cover the page footer and lose what runs past the
    // page: it splits as a breaking band does. A band whose sub-reports or cross columns carry
    // on across pages themselves keeps printing whole.
    const bool carriesOn = HasCrossCells()
        || std::any_of(Objects.begin(), Objects.end(),
                       [](const TksView *view) { return view->Typ == gtSubReport; });
    if (carriesOn || !Runtime->Cursor().FreshColumn() || !DoesNotFit(FPixelTop, height))
        return false;
    const std::string name = BandView ? BandView->Name() : BandTypeDisplayName(BandKind);
    std::string text = "band ";
    text.append(name).append(" is taller than a page and was split across pages; give it the "
                             "option Breaked to split it on purpose");
    Runtime->RootReport().WarnOnce(text);
    return true;
}

bool TksBand::DoesNotFit(int y, int height) const
{
    const TksPageRuntime &page = *Runtime;
    return !page.IsRowLayout() && BandKind != btColumnFooter
        && !page.Cursor().FitsAt(y, height, page.ColumnFooterHeight());
}

bool TksBand::BreakIfNoRoom(int y, int height, bool breakAllowed)
{
    if (!DoesNotFit(y, height))
        return false;
    if (!breakAllowed)
        return true;
    // A band taller than an empty column prints where it is: breaking again would give the same
    // empty column without end.
    if (Runtime->Cursor().FreshColumn())
        return false;
    Runtime->NewColumn(this);
    return true;
}

void TksBand::RowStartCheck()
{
    TksPageRuntime &page = *Runtime;
    if (page.Cursor().CurColumn() == 0 && BandKind == btMasterData
        && !page.Cursor().Fits(FullBandHeight()) && !page.Cursor().FreshColumn())
        page.NewPage();
}

bool TksBand::PrintViews()
{
    std::size_t end = 0;
    while (end < Objects.size() && !IsSubReport(Objects[end]))
        ++end;
    for (std::size_t i = 0; i < end; ++i) {
        TksView &view = *Objects[i];
        // Export filters start a new output row at the band's first view.
        view.Flags &= std::uint16_t(~(ksFlagFirstInBand | ksFlagLastInBand));
        if (i == 0)
            view.Flags |= ksFlagFirstInBand;
        if (i + 1 == end)
            view.Flags |= ksFlagLastInBand;
        PrintView(view);
        if (Runtime->Terminated())
            return false;
    }
    if (end == Objects.size())
        return false;
    FFirstSubReport = int(end);
    TksSubReportPrinter subReports(*this);
    subReports.Start();
    subReports.Continue();
    return true;
}

void TksBand::PrintView(TksView &view)
{
    ksCurrentPage = Parent;
    ksAggregateBand = this;
    ksCurrentBand = this;
    // Cross cells print per cross column, from TksCrossColumns.
    if (view.FParentBand != this || ksFirstPass)
        return;
    // The mark goes where the band's first view goes: on the page and at the top it prints.
    if (!FOutlineWritten) {
        FOutlineWritten = true;
        WriteOutlineMark(FPixelTop);
    }
    WriteView(view, ColumnOffset(), FPixelTop);
}

void TksBand::WriteOutlineMark(int top)
{
    if (!BandView || BandView->Outline.empty() || Objects.empty())
        return;
    TksPreparedPage *target = Runtime->CurrentPreparedPage();
    if (!target)
        return;
    try {
        const std::string title = ExpandBracketedText(BandView->Outline, *Objects.front());
        TksOutlineView::WriteMark(target->Stream.Writable(), title, OutlineLevel(), top);
    } catch (const vexlin::Exception &error) {
        Runtime->Report().ReportCalculationError(this, error.what());
    }
}

int TksBand::OutlineLevel() const
{
    int groups = 0;
    for (const TksBand *band = Runtime->Band(btGroupHeader); band; band = band->NextBand.get())
        ++groups;
    if (BandKind == btGroupHeader) {
        int level = 0;
        for (const TksBandState *band = PreviousBand(); band; band = band->PreviousBand())
            ++level;
        return level;
    }
    // Data rows sit below every group, one level deeper per data level.
    if (IsDataKind(BandKind))
        return groups + ::BandKind(BandKind).Level - 1;
    return 0;
}

void TksBand::WriteView(TksView &view, int dx, int dy)
{
    TksPageRuntime &page = *Runtime;
    TksPreparedPage *target = page.CurrentPreparedPage();
    if (!target)
        return;
    {
        // The view is moved for the time of the write only.
        const vexlin::ScopedValue<std::int32_t> left(view.FPixelLeft,
                                                     TksPixels::Add(view.FPixelLeft, dx));
        const vexlin::ScopedValue<std::int32_t> top(view.FPixelTop,
                                                    TksPixels::Add(view.FPixelTop, dy));
        try {
            view.PrintToStream(target->Stream.Writable());
        } catch (const vexlin::Exception &error) {
            page.Report().ReportCalculationError(this, error.what());
            return;
        }
    }
    if (dynamic_cast<TksCustomMemoView *>(&view) && ksCurrentView)
        page.Pass().NotifyHookViews(*ksCurrentView);
}
