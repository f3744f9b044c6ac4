#include "engine/TksBand.h"

#include "model/TksDataset.h"

TksBand::TksBand(TksBandType kind, TksPage *parent)
    : TksBandState(kind, parent)
{
}

TksBand::~TksBand()
{
    // A long chain is freed iteratively: recursion through NextBand could exhaust the stack.
    std::unique_ptr<TksBand> next = std::move(NextBand);
    while (next)
        next = std::move(next->NextBand);
    if (DataSet)
        DataSet->Exit();
    if (CrossDataSet)
        CrossDataSet->Exit();
}
