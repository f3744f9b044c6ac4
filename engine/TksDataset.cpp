/*
 * Walks records by a counter alone, leaving actual data movement and the final say on the end to
 * optional event handlers.
 */
#include "engine/TksDataset.h"

TksDataset::TksDataset(vexlin::Component *owner)
    : vexlin::Component(owner)
{
    FRangeBegin = rbFirst;
    FRangeEnd = reLast;
}

void TksDataset::DoCheckEOF(bool &eof)
{
    if (OnCheckEOF)
        OnCheckEOF(this, eof);
}

void TksDataset::DoFirst()
{
    if (OnFirst)
        OnFirst(this);
}

void TksDataset::DoNext()
{
    if (OnNext)
        OnNext(this);
}

void TksDataset::First()
{
    RecNo = 0;
    DoFirst();
}

void TksDataset::Next()
{
    // Counted before the handler runs, so OnNext already sees the new position.
    ++RecNo;
    DoNext();
}

bool TksDataset::Eof()
{
    // With reCount and FRangeEndCount 3, RecNo 0 to 2 are rows and 3 ends the walk; a count of 0
    // is empty at once.
    bool result = FRangeEnd == reCount && RecNo >= FRangeEndCount;
    DoCheckEOF(result);
    return result;
}
