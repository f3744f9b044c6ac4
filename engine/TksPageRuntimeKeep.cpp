// Keeping together: the data loop's bands and steps, printed now or recorded while a kept group
// or a header kept with its next band is not complete, and the replay of what was recorded.

#include "engine/TksBand.h"
#include "engine/TksPageRuntime.h"
#include "engine/TksPixels.h"
#include "engine/TksReport.h"

namespace {

// The datasets the data loop moves, master level first: a replay puts them all back.
std::vector<TksDataset *> LoopDataSets(const TksPageRuntime &page)
{
    std::vector<TksDataset *> dataSets;
    for (int level = 1; level <= ksDataLevelCount; ++level)
        for (TksBand *band = page.Band(LevelKinds(level).Data); band; band = band->NextBand.get())
            if (band->DataSet)
                dataSets.push_back(band->DataSet);
    return dataSets;
}

// The bands whose counters the data loop moves: the group headers and the data bands.
std::vector<TksBand *> CountedBands(const TksPageRuntime &page)
{
    std::vector<TksBand *> bands;
    for (TksBand *band = page.Band(btGroupHeader); band; band = band->NextBand.get())
        bands.push_back(band);
    for (int level = 1; level <= ksDataLevelCount; ++level)
        for (TksBand *band = page.Band(LevelKinds(level).Data); band; band = band->NextBand.get())
            bands.push_back(band);
    return bands;
}

} // namespace

void TksPageRuntime::ShowLoopBand(TksBand *band)
{
    if (!band || Terminated())
        return;
    if (FRecording != 0) {
        RecordBandAction(band, TksRecordedAction::ShowBand);
        return;
    }
    if (!FKept.Recording()) {
        // A sub-report page prints inside another band and breaks nothing itself; in row layout
        // the rows fill the columns side by side.
        const bool keeps = TksKeptBands::KeepsGroup(*band) || TksKeptBands::KeepsWithNext(*band);
        if (!keeps || IsSubReportPage() || IsRowLayout()
            || !FKept.Begin(LoopDataSets(*this), CountedBands(*this), FCurrentNo)) {
            band->PrintBand();
            return;
        }
    }
    FKept.Record(band, TksLoopStep::Show, band->HeightWithChildren());
    if (FKept.Complete())
        ReplayKept();
}

void TksPageRuntime::Step(TksLoopStep kind, TksBand *band)
{
    const bool recording = FKept.Recording();
    if (recording)
        FKept.Record(band, kind, 0);
    if (!recording || TksKeptBands::Counts(kind))
        PerformStep(kind, band, false);
}

void TksPageRuntime::NoteGroupEnd(TksBand *group)
{
    if (!FKept.Recording())
        return;
    FKept.Record(group, TksLoopStep::GroupEnd, 0);
    if (FKept.Complete())
        ReplayKept();
}

void TksPageRuntime::NoteNextRecord(TksBand &band)
{
    if (FKept.Recording())
        FKept.Record(&band, TksLoopStep::NextRecord, 0);
}

void TksPageRuntime::PerformStep(TksLoopStep kind, TksBand *band, bool replaying)
{
    switch (kind) {
    case TksLoopStep::Show:
        ShowBand(band);
        break;
    case TksLoopStep::FirstRecord:
        if (replaying && band->DataSet)
            band->DataSet->First();
        band->LineNo = 1;
        break;
    case TksLoopStep::NextRecord:
        if (replaying && band->DataSet)
            band->DataSet->Next();
        break;
    case TksLoopStep::CountRow:
        ++FCurrentNo;
        ++band->LineThrough;
        ++band->LineNo;
        break;
    case TksLoopStep::GroupStart:
        ++band->LineNo;
        ++band->LineThrough;
        break;
    case TksLoopStep::GroupEnd:
        break;
    case TksLoopStep::ResetLine:
        band->LineNo = 0;
        break;
    case TksLoopStep::ForgetValues:
        band->ForgetViewValues();
        break;
    case TksLoopStep::ResetTotals:
        band->ResetAggregates();
        break;
    case TksLoopStep::NewPage:
        NewPage();
        break;
    }
}

void TksPageRuntime::ReplayKept()
{
    const std::vector<TksKeptBands::TksStep> steps = FKept.TakeSteps();
    for (std::size_t i = 0; i < steps.size() && !Terminated(); ++i) {
        const TksKeptBands::TksStep &step = steps[i];
        if (step.Kind == TksLoopStep::Show
            && (TksKeptBands::KeepsGroup(*step.Band) || TksKeptBands::KeepsWithNext(*step.Band))
            && !FCursor.FreshColumn()) {
            // What is kept together and does not fit starts in the next column (or on the next
            // page). Taller than an empty column, it starts on a fresh page and breaks there as
            // any band does.
            const int height = TksKeptBands::KeptHeight(steps, i);
            if (!FCursor.Fits(height)) {
                if (height > TksPixels::Sub(FCursor.CurBottomY(), FCursor.ColumnTopY()))
                    FCursor.ToLastColumn(ColCount());
                NewColumn(step.Band);
            }
        }
        PerformStep(step.Kind, step.Band, true);
    }
    FKept.Finish();
}

void TksPageRuntime::FlushKept()
{
    if (FKept.Recording())
        ReplayKept();
}
