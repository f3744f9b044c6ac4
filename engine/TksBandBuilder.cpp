/*
 * Turns a report page's template objects into the linked bands that one printing pass walks. Build
 * first gives every band kind an empty band and copies the page's views, then hands views to cross
 * bands by their horizontal position and to the other bands by their vertical one; views that no
 * band took go to the loose band. Only then are headers, footers, groups, cross datasets and child
 * bands linked, since those steps search the finished chains. The steps share the page's run-time
 * object list and a placed vector indexed like it, so that list must not change once the copies
 * are made. Views stay owned by that list; bands hold plain pointers to them.
 */
#include "engine/TksBandBuilder.h"

#include "engine/TksBand.h"
#include "engine/TksPageRuntime.h"
#include "engine/TksPixels.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/TksUtils.h"
#include "model/data/TksUserDataset.h"
#include "model/views/TksBandView.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksSubReportView.h"
#include "model/views/TksView.h"
#include "model/views/TksWatermarkView.h"
#include "platform/NameCompare.h"
#include "script/TksScriptInterpreter.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

bool SameText(const std::string &a, const std::string &b)
{
    return vexlin::sameName(a, b);
}

TksBandView *AsBandView(TksObject *object)
{
    return dynamic_cast<TksBandView *>(object);
}

bool IsSubReport(const TksObject *object)
{
    return dynamic_cast<const TksSubReportView *>(object) != nullptr;
}

// The first pixel row below the band: top plus height, so a band at 100 with height 50 gives 150.
int Bottom(const TksBand &band)
{
    return TksPixels::End(band.FPixelTop, band.FPixelHeight);
}

// Takes the first band of the chain with the smallest top and swaps it into place, as the
// template's order of equal tops is not kept by the designer either.
void SortByTop(std::vector<std::unique_ptr<TksBand>> &bands)
{
    // A selection sort whose swap may reorder equal tops: 20a, 20b, 10 becomes 10, 20b, 20a.
    for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
        std::size_t smallest = i;
        for (std::size_t j = i + 1; j < bands.size(); ++j)
            if (bands[j]->FPixelTop < bands[smallest]->FPixelTop)
                smallest = j;
        if (smallest != i)
            std::swap(bands[i], bands[smallest]);
    }
}

} // namespace

// Copies are made from the template's views so that the pass can move them and change their
// parents without touching the template.
void TksBandBuilder::MakeRuntimeCopies()
{
    auto &copies = FPage.RuntimeObjects();
    vexlin::StringList scratch; // compile errors are collected, never raised
    for (int i = 0; i < FPage.ObjectCount(); ++i) {
        const auto *source = dynamic_cast<const TksView *>(&FPage.Object(i));
        // A watermark belongs to the page, not to a band: each new page prints it.
        if (!source || source->IsNotOwned() || dynamic_cast<const TksWatermarkView *>(source))
            continue;
        std::unique_ptr<TksView> copy =
            CreateObjectOfType(source->Typ, source->ClassName(), &FPage);
        // A type the factory gives no object for is left out of the pass.
        if (!copy)
            continue;
        // Assign comes first, so that the fields set below hold their run-time values whatever it
        // took over from the source.
        copy->Assign(*source);
        copy->StreamMode = 1;
        copy->FOwnerPage = &FPage;
        copy->FParentBand = nullptr;
        if (ksScriptInterpreter && !copy->Script.empty())
            ksScriptInterpreter->Compile(copy->Script, copy->Script, scratch);
        // The hook list keeps a plain pointer. Moving the unique_ptr into the list below does not
        // move the view itself, so the pointer stays good for as long as the page keeps the copy.
        if (copy->Flags & ksFlagHookView)
            ksHookViews.push_back(copy.get());
        copies.push_back(std::move(copy));
    }
}

TksBandBuilder::TksBandBuilder(TksPageRuntime &runtime)
    : FRuntime(runtime)
    , FPage(runtime.Page())
{
}

// Bands get their run-time side here; without it ColumnOffset would answer 0.
std::unique_ptr<TksBand> TksBandBuilder::NewBand(TksBandType kind)
{
    auto band = std::make_unique<TksBand>(kind, &FPage);
    band->Runtime = &FRuntime;
    return band;
}

// Meant for one call per builder: the chains are moved out at the end, after which Band returns
// null for every kind.
TksBandChains TksBandBuilder::Build()
{
    // With a band in every slot the later steps can use Band(kind) without a null check; a null
    // BandView is what marks a kind that no band view filled.
    for (const TksBandKindTraits &kind : ksBandKinds) {
        FBandChains[std::size_t(kind.Kind)] = NewBand(kind.Kind);
        Band(kind.Kind)->ChainLast = Band(kind.Kind);
    }
    MakeRuntimeCopies();
    // Band views are never "not placed": only the views inside bands are attached.
    const auto &copies = FPage.RuntimeObjects();
    std::vector<bool> placed(copies.size(), false);
    for (std::size_t i = 0; i < copies.size(); ++i)
        placed[i] = AsBandView(copies[i].get()) != nullptr;
    // Cross bands go first: a parent set here is how AttachViews recognises a cross cell.
    BuildCrossBands(placed);
    BuildHorizontalBands(placed);
    AttachLeftovers(placed);
    LinkHeadersAndFooters();
    LinkGroups();
    BindCrossDataSets();
    LinkChildBands();
    SetColumnWidth();
    return std::move(FBandChains);
}

// Shares the width between the margins among the columns after taking off the gaps. With edges 20
// and 700, three columns and a gap of 10, this is (680 - 20) / 3 = 220. Gaps wider than the page
// give a negative width.
void TksBandBuilder::SetColumnWidth()
{
    // Written back to the page, and needed before the division below, which a count of 0 would
    // break.
    if (FPage.ColCount < 1)
        FPage.ColCount = 1;
    // Worked out wide: a template's gap and column count may be any 32-bit values.
    const std::int64_t width = (std::int64_t(FRuntime.GetRightEdge()) - FRuntime.GetLeftMargin()
                                - std::int64_t(FPage.ColGap) * (FPage.ColCount - 1))
        / FPage.ColCount;
    FPage.ColWidth = int(std::clamp<std::int64_t>(width, INT_MIN, INT_MAX));
}

// Ties band and band view to each other. LinkChildBands later goes from a child's band view to its
// band through the FParentBand set here.
void TksBandBuilder::TakeBandView(TksBand &band, TksBandView &view)
{
    band.Memo = view.Memo;
    band.Script = view.Script;
    band.BandView = &view;
    band.Flags = view.Flags;
    band.SetVisible(view.Visible());
    view.FParentBand = &band;
}

void TksBandBuilder::BuildCrossBands(std::vector<bool> &placed)
{
    auto &copies = FPage.RuntimeObjects();
    bool anyCross = false;
    for (auto &object : copies) {
        TksBandView *view = AsBandView(object.get());
        // Cross bands form no chain: each cross band view fills the one band of its kind, so the
        // position kept is that of the last such view.
        if (!view || !IsCrossBand(view->BandType))
            continue;
        TksBand &band = *Band(view->BandType);
        TakeBandView(band, *view);
        band.FPixelLeft = view->FPixelLeft;
        band.FPixelWidth = view->FPixelWidth;
        BindBandDataSet(band, view->DataSet, false);
        anyCross = true;
    }
    if (!anyCross)
        return;
    for (TksBandType kind : {btCrossHeader, btCrossData, btCrossFooter}) {
        TksBand &band = *Band(kind);
        if (!band.BandView)
            continue;
        const int left = band.FPixelLeft;
        const int right = TksPixels::End(band.FPixelLeft, band.FPixelWidth);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            auto *view = dynamic_cast<TksView *>(copies[i].get());
            // A view that already has a parent was claimed by an earlier cross kind, so where
            // cross bands overlap the order is header, data, footer.
            if (placed[i] || !view || view->FParentBand)
                continue;
            // The view must lie within the band by its whole width, edges included: a band at 100
            // with width 50 takes a view from 100 to 150, but not one from 120 to 160.
            if (left <= view->FPixelLeft
                && TksPixels::End(view->FPixelLeft, view->FPixelWidth) <= right) {
                // From here the x is relative to the cross band, 120 becoming 20. The view is not
                // marked as placed, because AttachViews must still add it to the horizontal band
                // it lies in.
                view->FPixelLeft = TksPixels::Sub(view->FPixelLeft, left);
                view->FParentBand = &band;
                band.Objects.push_back(view);
            }
        }
    }
}

// Builds one sorted chain per kind. Views are claimed while the bands are being made, before the
// sort, so a view lying in two bands goes to the earlier kind, and within a kind to the band view
// that comes first in the object list.
void TksBandBuilder::BuildHorizontalBands(std::vector<bool> &placed)
{
    auto &copies = FPage.RuntimeObjects();
    for (int kindIndex = 0; kindIndex < ksBandKindCount; ++kindIndex) {
        const auto kind = TksBandType(kindIndex);
        if (IsCrossBand(kind))
            continue;
        std::vector<std::unique_ptr<TksBand>> bands;
        for (auto &object : copies) {
            TksBandView *view = AsBandView(object.get());
            if (!view || view->BandType != kind)
                continue;
            // The first band view of a kind fills the band made for it; a page may hold any
            // number of them, the chain grows as needed.
            std::unique_ptr<TksBand> band =
                bands.empty() ? std::move(FBandChains[std::size_t(kind)]) : NewBand(kind);
            TakeBandView(*band, *view);
            band->FPixelTop = view->FPixelTop;
            band->FPixelHeight = view->FPixelHeight;
            band->Stretched = (view->Flags & ksFlagStretched) != 0;
            band->PrintIfSubsetEmpty = (view->Flags & ksBandPrintIfDetailEmpty) != 0;
            band->PrintChildIfNotVisible = (view->Flags & ksBandPrintChildIfInvisible) != 0;
            // A sub-report page prints inside another page's band: it can neither force pages
            // nor split across them on its own.
            band->ForceNewPage =
                !FRuntime.IsSubReportPage() && (view->Flags & ksBandForceNewPage) != 0;
            band->Breaked = !FRuntime.IsSubReportPage() && (view->Flags & ksBandBreaked) != 0;
            // A group header takes a condition instead of a dataset; its dataset text is not
            // bound.
            if (kind == btGroupHeader)
                band->GroupCondition = view->GroupCondition;
            else
                BindBandDataSet(*band, view->DataSet, false);
            AttachViews(*band, placed);
            bands.push_back(std::move(band));
        }
        if (bands.empty())
            continue;
        SortByTop(bands);
        TksBand *last = bands.back().get();
        for (std::size_t i = 1; i < bands.size(); ++i)
            bands[i]->PrevBand = bands[i - 1].get();
        // Linked from the back, because each move empties its slot in the vector: for A, B, C
        // first B takes C, then A takes B. From the front, B's slot would be null when C had to be
        // hung on it.
        for (std::size_t i = bands.size() - 1; i > 0; --i)
            bands[i - 1]->NextBand = std::move(bands[i]);
        bands[0]->PrevBand = nullptr;
        // Only the first band's ChainLast is kept up to date, so read it from the head of the
        // chain.
        bands[0]->ChainLast = last;
        FBandChains[std::size_t(kind)] = std::move(bands[0]);
    }
}

void TksBandBuilder::AttachViews(TksBand &band, std::vector<bool> &placed)
{
    auto &copies = FPage.RuntimeObjects();
    const int top = band.FPixelTop;
    const int bottom = TksPixels::End(band.FPixelTop, band.FPixelHeight);
    // Only the view's top counts, and both edges belong to the band: a band from 100 to 150 takes
    // a view starting at 150, and one starting at 140 that reaches far below it.
    const auto inside = [&](const TksView &view) {
        return view.FPixelTop >= top && view.FPixelTop <= bottom;
    };
    // Views of the band itself, then the cells of cross bands lying in it, then sub-reports
    // (printed after every other view of the band).
    for (int sweep = 0; sweep < 3; ++sweep) {
        for (std::size_t i = 0; i < copies.size(); ++i) {
            auto *view = dynamic_cast<TksView *>(copies[i].get());
            if (placed[i] || !view || !inside(*view))
                continue;
            const bool subReport = IsSubReport(view);
            const bool crossCell = view->FParentBand != nullptr;
            const bool take = (sweep == 0 && !crossCell && !subReport) || (sweep == 1 && crossCell)
                || (sweep == 2 && !crossCell && subReport);
            if (!take)
                continue;
            // The top becomes relative to the band: 120 in a band at 100 becomes 20.
            view->FPixelTop = TksPixels::Sub(view->FPixelTop, top);
            // A cross cell keeps the cross band as its parent and so stands in the Objects of both
            // bands.
            if (crossCell)
                band.FHasCrossCells = true;
            else
                view->FParentBand = &band;
            placed[i] = true;
            band.Objects.push_back(view);
        }
    }
}

void TksBandBuilder::AttachLeftovers(std::vector<bool> &placed)
{
    // Views outside every band print at their page positions: the loose band's top is 0.
    TksBand &loose = *Band(btNone);
    auto &copies = FPage.RuntimeObjects();
    for (std::size_t i = 0; i < copies.size(); ++i) {
        auto *view = dynamic_cast<TksView *>(copies[i].get());
        if (placed[i] || !view)
            continue;
        view->FParentBand = &loose;
        placed[i] = true;
        loose.Objects.push_back(view);
    }
}

// Resolves a dataset text and stores the result as the band's own dataset or, with cross set, as
// its cross dataset. When nothing is found the band's pointer stays as it was.
void TksBandBuilder::BindBandDataSet(TksBand &band, const std::string &text, bool cross)
{
    // A ";" list names the datasets of other bands' cross columns: it binds nothing here.
    if (text.find(';') != std::string::npos)
        return;
    vexlin::Component *owner = FRuntime.Report().owner();
    TksBandDatasetBinding binding = BindBandDatasetText(
        text, [owner](const std::string &name) { return FindComponentByName(owner, name); });
    TksDataset *dataSet = binding.DataSet;
    // In a simple report a master data band without a dataset of its own runs on the report's
    // dataset.
    if (!cross && !dataSet && band.BandKind == btMasterData
        && FRuntime.Report().ReportType() == rtSimple)
        dataSet = FRuntime.Report().Dataset();
    if (!dataSet)
        return;
    if (cross) {
        band.FOwnedCrossDataSet = std::move(binding.Owned);
        band.IsVirtualCrossDS = band.FOwnedCrossDataSet != nullptr;
        band.CrossDataSet = dataSet;
    } else {
        // The band takes ownership of a dataset created for it by the binding; otherwise the owned
        // pointer is null and DataSet refers to one owned elsewhere.
        band.FOwnedDataSet = std::move(binding.Owned);
        band.IsVirtualDS = band.FOwnedDataSet != nullptr;
        band.DataSet = dataSet;
    }
    // Answered by the Exit in TksBand::ExitDataSets. The pointer is stored before this call, so
    // the band still sends Exit when Init throws.
    dataSet->Init();
}

void TksBandBuilder::LinkHeadersAndFooters()
{
    for (int levelNumber = 1; levelNumber <= ksDataLevelCount; ++levelNumber) {
        const TksLevelKinds level = LevelKinds(levelNumber);
        TksBand *firstData = Band(level.Data);
        if (!firstData->BandView)
            continue;
        for (TksBand *header = Band(level.Header); header && header->BandView;
             header = header->NextBand.get()) {
            // A header touching its data band belongs to it, as a footer touching it does.
            TksBand *data = firstData;
            // Finds the first data band starting at or below the header's bottom: a header from 0
            // to 40 belongs to data at 40. If two headers reach the same data band, the higher one
            // keeps it.
            while (data && data->FPixelTop < Bottom(*header))
                data = data->NextBand.get();
            if (data && !data->LinkedHeader)
                data->LinkedHeader = header;
        }
        for (TksBand *footer = Band(level.Footer); footer && footer->BandView;
             footer = footer->NextBand.get()) {
            TksBand *data = firstData;
            // Stops at the first data band that ends below the footer's top; the band before it is
            // the footer's. With data at 100 to 150 and 200 to 250, a footer at 150 goes to the
            // first. A footer above the end of the first data band gets none, and one below them
            // all gets the last.
            while (data && Bottom(*data) <= footer->FPixelTop)
                data = data->NextBand.get();
            data = data ? data->PrevBand : firstData->ChainLast;
            if (data && !data->LinkedFooter)
                data->LinkedFooter = footer;
        }
    }
}

void TksBandBuilder::LinkGroups()
{
    // The innermost (lowest) group header gets the first (highest) group footer.
    TksBand *header = Band(btGroupHeader)->BandView ? Band(btGroupHeader)->ChainLast : nullptr;
    TksBand *footer = Band(btGroupFooter)->BandView ? Band(btGroupFooter) : nullptr;
    // Walks headers upwards and footers downwards: headers at 10 and 50 with footers at 200 and
    // 250 pair 50 with 200 and 10 with 250. When the counts differ, the outermost headers or the
    // lowest footers stay unlinked.
    for (; header && footer; header = header->PrevBand, footer = footer->NextBand.get())
        header->LinkedFooter = footer;
}

void TksBandBuilder::BindCrossDataSets()
{
    TksBand &crossData = *Band(btCrossData);
    if (!TksPageRuntime::BandExists(&crossData) || !crossData.BandView)
        return;
    const std::string &text = crossData.BandView->DataSet;
    // A text without ";" names a single dataset, which BuildCrossBands has already handled.
    if (text.find(';') == std::string::npos)
        return;
    // Complete "band=dataset;" pairs; an incomplete rest after the last ";" is ignored.
    std::size_t start = 0;
    for (std::size_t end = text.find(';'); end != std::string::npos;
         start = end + 1, end = text.find(';', start)) {
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string bandName = pair.substr(0, equals);
        const std::string dataSetName = pair.substr(equals + 1);
        for (const TksBandKindTraits &kind : ksBandKinds) {
            if (!kind.TakesCrossDataSet)
                continue;
            for (TksBand *band = Band(kind.Kind); band; band = band->NextBand.get()) {
                // Every band of that name is bound, each by its own call, and the first pair
                // naming a band wins over later ones.
                if (band->BandView && SameText(band->ViewName(), bandName) && !band->CrossDataSet)
                    BindBandDataSet(*band, dataSetName, true);
            }
        }
    }
}

void TksBandBuilder::LinkChildBands()
{
    auto &copies = FPage.RuntimeObjects();
    for (const TksBandKindTraits &kind : ksBandKinds) {
        if (!MayHaveChild(kind.Kind))
            continue;
        for (TksBand *band = Band(kind.Kind); band; band = band->NextBand.get()) {
            if (!band->BandView || band->BandView->Child.empty())
                continue;
            TksBand *child = nullptr;
            for (auto &object : copies) {
                const TksBandView *view = AsBandView(object.get());
                // Child names must match exactly, unlike the band names of cross datasets; of
                // several child bands with the same name the last is taken.
                if (view && view->BandType == btChild && view->Name() == band->BandView->Child)
                    child = AsBand(view->FParentBand);
            }
            // A child that leads back to the band would print it again without end: the link
            // closing a cycle is refused.
            bool cycle = false;
            // The walk ends because the links made so far hold no cycle. If A already leads to B
            // and B names A, it goes A, B, meets the band itself and leaves B without a child.
            // HeightWithChildren relies on this to finish.
            for (TksBand *next = child; next && !cycle; next = next->LinkedChild)
                cycle = next == band;
            if (!cycle)
                band->LinkedChild = child;
        }
    }
}
