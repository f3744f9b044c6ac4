#include "engine/TksPageRuntime.h"

#include "engine/TksBand.h"
#include "engine/TksPixels.h"
#include "engine/TksPreparation.h"
#include "engine/TksReport.h"
#include "model/EVexlinException.h"
#include "model/TksGlobals.h"
#include "model/TksUtils.h"
#include "model/data/TksDatasetWalk.h"
#include "model/data/TksUserDataset.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksBandView.h"
#include "model/views/TksWatermarkView.h"
#include "output/TksEMFPages.h"
#include "platform/DataField.h"
#include "platform/DataSet.h"
#include "platform/MessageText.h"
#include "platform/NameCompare.h"
#include "platform/ScopeGuard.h"
#include "platform/StopRequest.h"
#include "resources/vx_const_engine.h"
#include "script/TksExpressionParser.h"
#include "script/TksNameResolver.h"

#include <array>
#include <optional>

namespace {

TksBandType DataKind(int level)
{
    return LevelKinds(level).Data;
}

bool SameText(const std::string &a, const std::string &b)
{
    return vexlin::sameName(a, b);
}

} // namespace

TksPageRuntime::TksPageRuntime(TksPage &page, TksPreparation &pass)
    : FPage(page)
    , FPass(pass)
{
}

TksPageRuntime::~TksPageRuntime()
{
    EndPreparation();
}

TksReport &TksPageRuntime::Report() const
{
    return FPass.Report();
}

TksReport &TksPageRuntime::RootReport() const
{
    return ksRootReport ? *AsReport(ksRootReport) : FPass.Report();
}

bool TksPageRuntime::Terminated() const
{
    // A stop requested from outside (a signal, a time limit) ends the run as Cancel does.
    if (vexlin::StopRequest::isRequested())
        RootReport().FTerminated = true;
    return RootReport().FTerminated;
}

void TksPageRuntime::StartPreparation()
{
    FPage.RuntimeObjects().clear();
    // Set before the building, which may fail: ending the preparation frees what it made.
    FBandsCreated = true;
    FBandChains = TksBandBuilder(*this).Build();
    for (int kind = 0; kind < ksBandKindCount; ++kind)
        FPage.FBands[std::size_t(kind)] = FBandChains[std::size_t(kind)].get();
    FCurrentNo = 1;
    FCursor.RestartColumnNo();
}

void TksPageRuntime::BindViewFields()
{
    vexlin::ScopedValue<TksPage *> page(ksCurrentPage, &FPage);
    vexlin::ScopedValue<TksBandState *> band(ksCurrentBand);
    for (auto &object : FPage.RuntimeObjects()) {
        auto *view = dynamic_cast<TksView *>(object.get());
        if (!view)
            continue;
        view->FDataField.clear();
        if (view->Memo.empty())
            continue;
        const std::string &line = view->Memo.front();
        if (line.size() <= 2 || line.front() != '[')
            continue;
        const std::size_t close = line.rfind(']');
        const std::string text =
            close == std::string::npos || close == 0 ? std::string() : line.substr(1, close - 1);
        view->FDataSet = nullptr;
        view->FDataField.clear();
        if (const TksValue *value = Report().Values().FindValue(text)) {
            if (value->Typ == vkDataSetField && value->FDataSetObject) {
                view->FDataSet = value->FDataSetObject;
                view->FDataField = value->Field;
            }
            continue;
        }
        ksCurrentBand = view->FParentBand;
        vexlin::DataSet *dataSet = ksNameResolver ? ksNameResolver->DefaultDataset() : nullptr;
        if (const vexlin::DataField *field = FindDataSetAndField(text, dataSet)) {
            view->FDataSet = field->dataSet() ? field->dataSet() : dataSet;
            view->FDataField = field->fieldName();
        }
    }
    for (auto &object : FPage.RuntimeObjects())
        if (auto *view = dynamic_cast<TksView *>(object.get()))
            view->AfterBinding();
}

void TksPageRuntime::FinishPreparation()
{
    for (auto &chain : FBandChains)
        for (TksBand *band = chain.get(); band; band = band->NextBand.get())
            band->ExitDataSets();
}

void TksPageRuntime::EndPreparation()
{
    if (!FBandsCreated)
        return;
    FBandsCreated = false;
    // The recording holds bookmarks of the bands' datasets: freed while the datasets live.
    FKept.Clear();
    FPage.FBands.fill(nullptr);
    for (auto &chain : FBandChains)
        chain.reset();
    // The copies point at the bands no more once these are gone.
    FPage.RuntimeObjects().clear();
    FRecordedActions.clear();
    FPendingSplitBand = nullptr;
}

bool TksPageRuntime::BandExists(const TksBand *band)
{
    return band && band->HoldsViews();
}

int TksPageRuntime::GetLeftMargin() const
{
    const auto *page = dynamic_cast<const TksPageReport *>(&FPage);
    return page ? page->LeftMargin() : 0;
}

int TksPageRuntime::GetTopMargin() const
{
    const auto *page = dynamic_cast<const TksPageReport *>(&FPage);
    return page ? page->TopMargin() : 0;
}

int TksPageRuntime::GetRightEdge() const
{
    const auto *page = dynamic_cast<const TksPageReport *>(&FPage);
    return page ? page->RightEdge() : FPage.Width();
}

int TksPageRuntime::GetBottomEdge() const
{
    const auto *page = dynamic_cast<const TksPageReport *>(&FPage);
    int bottom = page ? page->BottomEdge() : FPage.Height();
    const TksBand *footer = Band(btPageFooter);
    if (ksDocumentMode == 1 && BandExists(footer))
        bottom = TksPixels::Sub(bottom, footer->FPixelHeight);
    return bottom;
}

int TksPageRuntime::ColumnFooterHeight() const
{
    const TksBand *footer = Band(btColumnFooter);
    return footer && footer->BandView ? footer->FPixelHeight : 0;
}

TksPreparedPage *TksPageRuntime::CurrentPreparedPage() const
{
    TksEMFPages &pages = RootReport().EMFPages();
    if (ksPageNumber < 0 || ksPageNumber >= pages.Count())
        return nullptr;
    return &pages.Entries(ksPageNumber);
}

void TksPageRuntime::AddPreparedPage()
{
    RootReport().EMFPages().Add(FPage);
    PrintWatermarks();
}

void TksPageRuntime::PrintWatermarks()
{
    // Written first, a watermark lies behind every view of the page. The first of two passes
    // writes no view.
    TksEMFPages &pages = RootReport().EMFPages();
    if (pages.Count() == 0 || ksFirstPass)
        return;
    TksPreparedPage *page = &pages.Entries(pages.Count() - 1);
    for (int i = 0; i < FPage.ObjectCount(); ++i) {
        if (auto *watermark = dynamic_cast<TksWatermarkView *>(&FPage.Object(i)))
            watermark->PrintOnPage(page->Stream.Writable(), page->PrinterInfo.ScrPageWidth,
                                   page->PrinterInfo.ScrPageHeight);
    }
}

void TksPageRuntime::ProcessMessages()
{
    FPass.ProcessMessages();
}

void TksPageRuntime::ShowBand(TksBand *band)
{
    // Once the run has been stopped (cancel, a view error, STOPREPORT) nothing more prints: the
    // page is not closed with footers and summaries that would claim it is complete.
    if (!band || Terminated())
        return;
    if (FRecording != 0) {
        RecordBandAction(band, TksRecordedAction::ShowBand);
        return;
    }
    band->PrintBand();
}

void TksPageRuntime::ShowBandByName(const std::string &name)
{
    for (auto &chain : FBandChains) {
        for (TksBand *band = chain.get(); band; band = band->NextBand.get()) {
            if (band->BandView && SameText(band->ViewName(), name)) {
                const auto caller = FPass.BandNesting().ShowBandFrom(ksCurrentView);
                band->PrintBand();
                return;
            }
        }
    }
}

void TksPageRuntime::ShowPageStartBand(TksBand *band)
{
    const auto starting = FCursor.PageStartBands();
    ShowBand(band);
}

void TksPageRuntime::NoteBandPrinted(const TksBand &band)
{
    FCursor.NoteBandPrinted(band.BandKind);
}

void TksPageRuntime::AccumulateFooters(std::span<const TksBandType> kinds)
{
    for (TksBandType kind : kinds)
        for (TksBand *band = Band(kind); band; band = band->NextBand.get())
            if (band->HoldsViews())
                band->AccumulateAggregates();
}

void TksPageRuntime::AccumulateDataRow()
{
    static constexpr auto kRowFooters = AccumulatingKinds<false>();
    AccumulateFooters(kRowFooters);
}

void TksPageRuntime::AccumulateCrossColumn()
{
    static constexpr auto kColumnFooters = AccumulatingKinds<true>();
    AccumulateFooters(kColumnFooters);
}

void TksPageRuntime::LayOutPage()
{
    vexlin::ScopedValue<int> active(FActive, FActive + 1);
    const bool pageHeaderFirst = RootReport().Options().Contains(roPageHeaderBeforeReportTitle);
    if (FRecording == 0) {
        RefuseNoRoom();
        if (ksAppendPage && ksSavedCurY == ksSavedBottomY) {
            // The previous page template ended full: this one starts a page of its own.
            ksAppendPage = false;
            ksLastPageFooterPrinted = false;
            ksPageNumber = RootReport().EMFPages().Count();
        }
        FCursor.SetBottomLimit(ksAppendPage && ksLastPageFooterPrinted ? ksSavedBottomY
                                                                       : GetBottomEdge());
        FCursor.ToFirstColumn(GetLeftMargin());
        FCursor.ForgetColumnFooter();
        if (!ksAppendPage) {
            AddPreparedPage();
            FCursor.MoveTo(GetTopMargin());
            FCursor.SetFreshColumn(true);
            ShowPageStartBand(Band(btOverlay));
            ShowPageStartBand(Band(btNone));
        } else {
            FCursor.MoveTo(ksSavedCurY);
        }
        const int pageNumber = ksPageNumber;
        if (!pageHeaderFirst)
            ShowBand(Band(btReportTitle));
        if (ksPageNumber == pageNumber) {
            TksBand *header = Band(btPageHeader);
            if (BandExists(header) && (header->Flags & ksBandOnFirstPage))
                ShowPageStartBand(header);
            if (pageHeaderFirst)
                ShowBand(Band(btReportTitle));
            if (!IsRowLayout())
                ShowPageStartBand(Band(btColumnHeader));
        }
    }

    FDeepestLevel = 0;
    FDetailLevels = 0;
    for (int level = 1; level <= ksDataLevelCount; ++level) {
        if (BandExists(Band(DataKind(level)))) {
            FDeepestLevel = level;
            if (level > 1)
                ++FDetailLevels;
        }
    }
    FHasGroups = BandExists(Band(btGroupHeader));

    {
        // The datasets of the first data bands go back to where they were (with the option) and
        // get their bound controls back (without detail levels), also when forming stops with an
        // error.
        std::array<std::optional<TksDatasetWalk>, 3> positions;
        std::array<std::optional<TksDatasetWalk>, 3> controls;
        const bool keepBookmarks = RootReport().Options().Contains(roSaveAndRestoreBookmarks);
        if (keepBookmarks) {
            if (RootReport().OnFormPageBookmarks) {
                RootReport().OnFormPageBookmarks(&RootReport(), true);
            } else {
                for (int level = 1; level <= ksDataLevelCount; ++level) {
                    TksBand *band = Band(DataKind(level));
                    if (BandExists(band) && band->DataSet)
                        positions[level - 1].emplace(*band->DataSet, TksWalkKeeps::Position);
                }
            }
        }
        if (FDetailLevels == 0) {
            for (int level = 1; level <= ksDataLevelCount; ++level) {
                TksBand *band = Band(DataKind(level));
                if (BandExists(band) && band->DataSet)
                    controls[level - 1].emplace(*band->DataSet, TksWalkKeeps::Controls);
            }
        }
        RunDataLevel(1);
        FlushKept();
        if (keepBookmarks && RootReport().OnFormPageBookmarks)
            RootReport().OnFormPageBookmarks(&RootReport(), false);
    }

    if (FRecording != 0 || Terminated())
        return;
    if (!IsRowLayout())
        ShowColumnFooter();
    ShowBand(Band(btReportSummary));
    ksSavedCurY = FCursor.CurColumn() > 0 ? GetBottomEdge() : FCursor.CurY();
    ksSavedBottomY = FCursor.CurBottomY();
    FCursor.ToFirstColumn(GetLeftMargin());
    const int pageNumber = ksPageNumber;
    ksLastPageFooterPrinted = false;
    TksBand *footer = Band(btPageFooter);
    if (BandExists(footer) && (footer->Flags & ksBandOnLastPage)) {
        ksLastPageFooterPrinted = true;
        ShowPageFooters();
    }
    ksPageNumber = pageNumber + 1;
}

void TksPageRuntime::RefuseNoRoom() const
{
    // Without room between the margins (and above the page footer) no band ever fits: every
    // band would start a page of its own, or print outside the paper.
    if (GetBottomEdge() > GetTopMargin() && GetRightEdge() > GetLeftMargin())
        return;
    throw EVexlinException(
        vexlin::formatMessage("%s: %s", {FPage.Name(), vx_const::snoroomonpage}));
}

void TksPageRuntime::ShowColumnFooter()
{
    // Once per column: a report summary that breaks the column must not print the footer of the
    // column it leaves a second time.
    if (!FCursor.TakeColumnFooter())
        return;
    ShowBand(Band(btColumnFooter));
}

void TksPageRuntime::RunDataLevel(int level)
{
    for (TksBand *band = Band(DataKind(level)); band && band->DataSet && !Terminated();
         band = band->NextBand.get())
        WalkDataBand(*band, level);
}

void TksPageRuntime::WalkDataBand(TksBand &band, int level)
{
    TksDataset &dataSet = *band.DataSet;
    Step(TksLoopStep::ForgetValues, &band);
    dataSet.First();
    if (FRecording != 0)
        RecordBandAction(&band, TksRecordedAction::FirstRecord);
    else
        Step(TksLoopStep::FirstRecord, &band);
    // Group numbers count the groups of the whole page: only the master level restarts them.
    if (level == 1) {
        for (TksBand *group = Band(btGroupHeader); group; group = group->NextBand.get()) {
            group->LineNo = 0;
            group->LineThrough = 0;
        }
    }
    if (dataSet.Eof()) {
        if (band.PrintIfSubsetEmpty)
            PrintLevelEmpty(band);
        return;
    }
    // What this level queued is taken back by this level only.
    const int mark = FPending.Count();
    const bool grouped = level == 1 && FHasGroups;
    if (grouped)
        ShowGroupHeaders(Band(btGroupHeader));
    FPending.Add(band.LinkedHeader);
    if (band.LinkedFooter)
        Step(TksLoopStep::ResetTotals, band.LinkedFooter);
    while (!Terminated() && !dataSet.Eof()) {
        ProcessMessages();
        if (Terminated())
            break;
        FPending.Add(&band);
        bool printed = true;
        // A level with no visible row of its own below it is the deepest one that prints.
        if (level < FDeepestLevel) {
            RunDataLevel(level + 1);
            if (!FPending.IsEmpty()) {
                if (band.PrintIfSubsetEmpty) {
                    FlushPending();
                } else {
                    FPending.DropLast(&band);
                    printed = false;
                }
            }
        } else {
            FlushPending();
        }
        const bool moveRecorded = grouped ? GroupCheck(band) : false;
        if (!grouped) {
            dataSet.Next();
            NoteNextRecord(band);
        }
        if (FRecording != 0) {
            if (!moveRecorded)
                RecordBandAction(&band, TksRecordedAction::NextRecord);
        } else if (printed) {
            Step(TksLoopStep::CountRow, &band);
            if (!dataSet.Eof() && band.ForceNewPage) {
                Step(TksLoopStep::NewPage, nullptr);
                Step(TksLoopStep::ForgetValues, &band);
            }
        }
    }
    if (FPending.IsEmpty()) {
        // On a page with groups the last group change has printed the footer already, before
        // the group footers.
        if (!grouped)
            ShowLoopBand(band.LinkedFooter);
    } else {
        FPending.TruncateTo(mark);
    }
    if (level == 1)
        FlushKept();
}

void TksPageRuntime::PrintLevelEmpty(TksBand &band)
{
    // The rows waiting above print first, so the empty level's header and footer come out
    // below the row they belong to.
    FlushPending();
    ShowLoopBand(band.LinkedHeader);
    if (band.LinkedFooter) {
        Step(TksLoopStep::ResetTotals, band.LinkedFooter);
        ShowLoopBand(band.LinkedFooter);
    }
}

void TksPageRuntime::FlushPending()
{
    FPending.Flush([this](TksBand *band) {
        if (BandExists(band))
            ShowLoopBand(band);
    });
}

void TksPageRuntime::ShowGroupHeaders(TksBand *first)
{
    for (TksBand *group = first; group; group = group->NextBand.get()) {
        Step(TksLoopStep::GroupStart, group);
        ShowLoopBand(group);
        // A recorded header prints only at the replay, where it takes its group value; the
        // group check of the recording needs the value now.
        if (FRecording != 0 || FKept.Recording())
            group->GroupValue = group->EvaluateGroupCondition();
    }
}

bool TksPageRuntime::GroupCheck(TksBand &band)
{
    TksDataset &dataSet = *band.DataSet;
    const TksDatasetWalk walk(dataSet, TksWalkKeeps::Bookmark);
    const TksBookmark &bookmark = walk.Start();
    dataSet.Next();
    TksBand *changed = nullptr;
    for (TksBand *group = Band(btGroupHeader); group; group = group->NextBand.get()) {
        if (dataSet.Eof()) {
            changed = group;
            break;
        }
        if (group->EvaluateGroupCondition() != group->GroupValue) {
            changed = group;
            break;
        }
    }
    if (!changed) {
        NoteNextRecord(band);
        return false;
    }
    // The footers see the last record of the group that ends.
    const bool haveBookmark = !bookmark.isNull();
    if (haveBookmark)
        dataSet.GotoBookMark(bookmark);
    else
        NoteNextRecord(band);
    ShowLoopBand(band.LinkedFooter);
    for (TksBand *group = Band(btGroupHeader)->ChainLast; group && group != changed;
         group = group->PrevBand) {
        ShowLoopBand(group->LinkedFooter);
        Step(TksLoopStep::ResetLine, group);
        NoteGroupEnd(group);
    }
    ShowLoopBand(changed->LinkedFooter);
    NoteGroupEnd(changed);
    if (haveBookmark) {
        dataSet.Next();
        NoteNextRecord(band);
    }
    // In recording mode the move to the new group's first record is recorded here, so that the
    // replay shows the new headers on that record.
    bool moveRecorded = false;
    if (FRecording != 0) {
        RecordBandAction(&band, TksRecordedAction::NextRecord);
        moveRecorded = true;
    }
    if (!dataSet.Eof()) {
        if (changed->ForceNewPage && FRecording == 0)
            Step(TksLoopStep::NewPage, nullptr);
        ShowGroupHeaders(changed);
        ShowLoopBand(band.LinkedHeader);
        Step(TksLoopStep::ResetLine, &band);
    }
    Step(TksLoopStep::ForgetValues, &band);
    return moveRecorded;
}
