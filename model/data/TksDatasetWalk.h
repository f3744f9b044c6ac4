#pragma once

#include "model/data/TksDataset.h"

#include <cstdint>

// What a walk over a report dataset gives back when it ends.
enum class TksWalkKeeps : std::uint8_t {
    Position, // takes a bookmark; goes back to it and frees it at the end
    Controls, // disables the bound controls; enables them again at the end
    PositionAndControls,
    // Takes a bookmark and only frees it at the end: the walk goes back to Start() itself where
    // it must.
    Bookmark,
};

// A walk over a report dataset that gives back what it took (its position, its bound controls)
// whatever ends the walk: the end of the data, a break deep inside, an error on its way out.
class TksDatasetWalk
{
public:
    TksDatasetWalk(TksDataset &dataSet, TksWalkKeeps keeps);
    // Never throws: a dataset that cannot go back must not hide the error that ended the walk.
    ~TksDatasetWalk();
    TksDatasetWalk(const TksDatasetWalk &) = delete;
    TksDatasetWalk &operator=(const TksDatasetWalk &) = delete;

    // The position the walk started from (null with TksWalkKeeps::Controls).
    const TksBookmark &Start() const { return FStart; }

private:
    bool KeepsPosition() const;
    bool KeepsControls() const;

    TksDataset &FDataSet; // not owned; outlives the walk
    TksWalkKeeps FKeeps;
    TksBookmark FStart;
};
