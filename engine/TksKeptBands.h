#pragma once

#include "model/data/TksDataset.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TksBand;

// What the data loop does besides moving its datasets, as steps that can be done now or recorded
// and done later in the same order.
enum class TksLoopStep : std::uint8_t {
    Show, // prints the band (with its child bands)
    FirstRecord, // the band's dataset went to its first record: LINE# 1
    NextRecord, // the band's dataset went to its next record (nothing counted)
    CountRow, // a row of the band printed: CURRENT#, LINETHROUGH# and LINE# count it
    GroupStart, // a group header's group begins: its LINE# and LINETHROUGH# count it
    GroupEnd, // a group ends (its footer has been shown)
    ResetLine, // LINE# of the band back to 0
    ForgetValues, // the band forgets the values its views printed last (duplicates)
    ResetTotals, // a footer forgets its totals
    NewPage, // a forced new page
};

// Bands kept together ("keep group together", "keep with next") are not printed as the data loop
// reaches them: the loop goes on, and what it would do is recorded with the height each shown band
// (and its child bands) measures, until the kept bands are complete: the group has ended, the
// header's next band has been shown. Then the positions of the datasets go back to where the
// recording began and the steps are done in order: before a kept group or header, the measured
// heights up to its end say whether it fits what is left of the column; if not, the column (or
// the page) breaks first. Each record is measured once and printed once.
class TksKeptBands
{
public:
    struct TksStep
    {
        TksBand *Band; // not owned: a band of the page being formed
        TksLoopStep Kind;
        std::int32_t Height; // Show: the height measured while recording
    };

    bool Recording() const { return FRecording; }

    // Starts a recording from the datasets' present positions and the counters' present values
    // (CURRENT# and the bands' LINE# and LINETHROUGH#); false (and no recording) when a dataset
    // cannot go back to its position: one driven by the application's events alone.
    bool Begin(const std::vector<TksDataset *> &dataSets, const std::vector<TksBand *> &counted,
               std::int32_t &currentNo);
    // Counting steps are done at once too (the group conditions read the counters while the
    // loop records) and again in the replay, from the counters' values at the start.
    static bool Counts(TksLoopStep kind);
    // Records a step; a Show of a kept group header or a header kept with the next band opens
    // what the recording must complete.
    void Record(TksBand *band, TksLoopStep kind, int height);

    // Nothing opened is still waiting for its end.
    bool Complete() const { return FOpenGroup == nullptr && !FAwaitingNext; }

    // Ends the recording: the steps to do, the datasets back at the recording's start. Finish
    // after the steps have been done puts back what the data loop counted meanwhile.
    std::vector<TksStep> TakeSteps();
    void Finish();
    // Drops a recording (an error, the end of the preparation).
    void Clear();

    // The band opens a kept group or is a header kept with its next band.
    static bool KeepsGroup(const TksBand &band);
    static bool KeepsWithNext(const TksBand &band);
    // The height from the step at `index` that must fit together: to the end of the group its
    // kept group header begins, or through the first band after its chain of headers kept with
    // the next one. A forced new page ends it.
    static int KeptHeight(const std::vector<TksStep> &steps, std::size_t index);

private:
    struct TksStart
    {
        TksDataset *DataSet; // not owned
        TksBookmark Position;
        int RecNo = 0;
        int EndRecNo = 0;
    };

    struct TksCounters
    {
        TksBand *Band; // not owned
        std::int32_t LineNo;
        std::int32_t LineThrough;
    };

    bool FRecording = false;
    std::vector<TksCounters> FCounters;
    std::int32_t *FCurrentNo = nullptr; // not owned: the page's CURRENT#
    std::int32_t FStartCurrentNo = 0;
    std::vector<TksStep> FSteps;
    std::vector<TksStart> FStarts;
    const TksBand *FOpenGroup = nullptr; // not owned: the kept group the recording waits for
    bool FAwaitingNext = false;
};
