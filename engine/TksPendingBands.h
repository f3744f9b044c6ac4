#pragma once

#include <QtGlobal>

#include <array>

class TksBand;

// The data loop's queue of bands waiting for the first record below them: a data level queues
// its header and its row, and they print only together with a row of the deepest level (or are
// dropped when the level below prints nothing). Each level takes back exactly what it queued, so
// the queue holds at most a header and a row per level.
class TksPendingBands
{
public:
    static constexpr int kCapacity = 6; // a header and a row for each of the three levels

    int Count() const { return FCount; }

    bool IsEmpty() const { return FCount == 0; }

    TksBand *At(int index) const { return FBands[std::size_t(index)]; }

    // Appends a band; a null reference is ignored.
    void Add(TksBand *band)
    {
        if (!band)
            return;
        Q_ASSERT_X(FCount < kCapacity, "TksPendingBands::Add", "a level queued twice");
        if (FCount < kCapacity)
            FBands[std::size_t(FCount++)] = band;
    }

    // Takes back the last band, which must be the one the caller queued.
    void DropLast(TksBand *band)
    {
        if (FCount > 0 && FBands[std::size_t(FCount - 1)] == band)
            --FCount;
    }

    // Takes back everything queued after Count() was `mark`.
    void TruncateTo(int mark)
    {
        if (mark >= 0 && mark < FCount)
            FCount = mark;
    }

    // Empties the queue and hands its bands, in order, to show. The queue is empty before the
    // first band shows, so a band that breaks the page meets an empty queue.
    template <class Show> void Flush(Show show)
    {
        const std::array<TksBand *, kCapacity> bands = FBands;
        const int count = FCount;
        FCount = 0;
        for (int i = 0; i < count; ++i)
            show(bands[std::size_t(i)]);
    }

private:
    std::array<TksBand *, kCapacity> FBands {};
    int FCount = 0;
};
