/*
 * Records the steps of a data loop while bands are kept together, then rewinds so that the steps
 * can be replayed. Begin notes the dataset positions, line counters and current number, and Record
 * collects steps while tracking an open group or a band waiting for its next. TakeSteps hands the
 * steps over with everything put back to the start. Finish belongs after the replay: it restores
 * the loop's record numbers and frees the bookmarks.
 */
#include "engine/TksKeptBands.h"

#include "engine/TksBand.h"
#include "engine/TksPixels.h"

#include <algorithm>
#include <utility>

bool TksKeptBands::KeepsGroup(const TksBand &band)
{
    return band.BandKind == btGroupHeader && (band.Flags & ksBandKeepGroupTogether) != 0;
}

bool TksKeptBands::KeepsWithNext(const TksBand &band)
{
    return BandKind(band.BandKind).Role == TksBandRole::Header
        && (band.Flags & ksBandKeepWithNext) != 0;
}

bool TksKeptBands::Counts(TksLoopStep kind)
{
    return kind == TksLoopStep::FirstRecord || kind == TksLoopStep::CountRow
        || kind == TksLoopStep::GroupStart || kind == TksLoopStep::ResetLine;
}

bool TksKeptBands::Begin(const std::vector<TksDataset *> &dataSets,
                         const std::vector<TksBand *> &counted, std::int32_t &currentNo)
{
    Clear();
    for (TksBand *band : counted)
        FCounters.push_back({band, band->LineNo, band->LineThrough});
    FCurrentNo = &currentNo;
    FStartCurrentNo = currentNo;
    for (TksDataset *dataSet : dataSets) {
        // A dataset listed twice is saved once. A second entry would read its end number after the
        // first had rewound it: started at 3 and ended at 7, it would note 3, and Finish would
        // leave 3.
        if (std::any_of(FStarts.begin(), FStarts.end(),
                        [&](const TksStart &start) { return start.DataSet == dataSet; }))
            continue;
        TksStart start {dataSet, dataSet->GetBookMark(), dataSet->RecNo, 0};
        // Without a bookmark only a dataset whose position is its record number goes back.
        const bool driven = dataSet->OnFirst || dataSet->OnNext;
        if (start.Position.isNull() && driven) {
            Clear();
            return false;
        }
        FStarts.push_back(std::move(start));
    }
    FRecording = true;
    return true;
}

void TksKeptBands::Record(TksBand *band, TksLoopStep kind, int height)
{
    FSteps.push_back({band, kind, height});
    // Only the outermost kept group is remembered, so the end of a group nested in it leaves it
    // open.
    if (kind == TksLoopStep::GroupEnd && band == FOpenGroup)
        FOpenGroup = nullptr;
    if (kind != TksLoopStep::Show)
        return;
    if (!FOpenGroup && KeepsGroup(*band))
        FOpenGroup = band;
    FAwaitingNext = KeepsWithNext(*band);
}

std::vector<TksKeptBands::TksStep> TksKeptBands::TakeSteps()
{
    FRecording = false;
    FOpenGroup = nullptr;
    FAwaitingNext = false;
    // The steps move the datasets again from where the recording began: the data loop finds
    // them where it left them once they are done.
    for (TksStart &start : FStarts) {
        // The end number must be read before the rewind overwrites it; Finish needs it later,
        // which is why FStarts outlives this call.
        start.EndRecNo = start.DataSet->RecNo;
        start.DataSet->GotoBookMark(start.Position);
        start.DataSet->RecNo = start.RecNo;
    }
    for (const TksCounters &counters : FCounters) {
        counters.Band->LineNo = counters.LineNo;
        counters.Band->LineThrough = counters.LineThrough;
    }
    *FCurrentNo = FStartCurrentNo;
    FCounters.clear();
    return std::exchange(FSteps, {});
}

void TksKeptBands::Finish()
{
    // The group check moves its dataset back and forth: the loop's record numbers, not the
    // replay's, count on.
    for (TksStart &start : FStarts) {
        start.DataSet->RecNo = start.EndRecNo;
        start.DataSet->FreeBookMark(start.Position);
    }
    FStarts.clear();
}

// Drops a recording without moving any dataset back; only the bookmarks are released.
void TksKeptBands::Clear()
{
    for (TksStart &start : FStarts)
        start.DataSet->FreeBookMark(start.Position);
    FStarts.clear();
    FSteps.clear();
    FCounters.clear();
    FRecording = false;
    FOpenGroup = nullptr;
    FAwaitingNext = false;
}

// Adds up the shown bands that must fit together from index on. A kept group runs to its own
// GroupEnd: header 40, rows 20 and 20, footer 30 give 110. Otherwise the sum ends with the first
// band not kept with its next, so a kept header of 40 and a row of 20 give 60.
int TksKeptBands::KeptHeight(const std::vector<TksStep> &steps, std::size_t index)
{
    const TksBand *first = steps[index].Band;
    const bool group = KeepsGroup(*first);
    int height = 0;
    for (std::size_t i = index; i < steps.size(); ++i) {
        const TksStep &step = steps[i];
        if (step.Kind == TksLoopStep::NewPage)
            break;
        if (group && step.Kind == TksLoopStep::GroupEnd && step.Band == first)
            break;
        if (step.Kind != TksLoopStep::Show)
            continue;
        height = TksPixels::Add(height, step.Height);
        if (!group && !KeepsWithNext(*step.Band))
            break;
    }
    return height;
}
