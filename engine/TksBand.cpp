#include "engine/TksBand.h"

#include "engine/TksDataset.h"
#include "model/TksBandView.h"

TksBand::TksBand(TksBandType kind, TksPage *parent)
    : TksObject(nullptr)
    , Parent(parent)
    , BandKind(kind)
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

std::string TksBand::ViewName() const
{
    return BandView ? BandView->Name() : std::string();
}
