#pragma once

#include "model/TksBandState.h"

#include <memory>

class TksDataset;
class TksPage;

// A run-time band: built by the page engine from a band view for one preparation pass. Its state
// as views and the report language share it is TksBandState; the chain of bands of one kind and
// the printing belong to the page and band engines.
class TksBand : public TksBandState
{
public:
    TksBand(TksBandType kind, TksPage *parent);
    // Frees the rest of the chain; tells the datasets to Exit and frees the counted ones.
    ~TksBand() override;

    const TksBandState *PreviousBand() const override { return PrevBand; }

    std::unique_ptr<TksBand> NextBand; // the chain of bands of one kind owns its next band
    TksBand *PrevBand = nullptr; // not owned
    TksBand *LinkedHeader = nullptr; // not owned
    TksBand *LinkedFooter = nullptr; // not owned
    TksBand *ChainLast = nullptr; // not owned
    TksBand *LinkedChild = nullptr; // not owned
    std::unique_ptr<TksDataset> FOwnedDataSet; // the counted dataset the band made itself
    std::unique_ptr<TksDataset> FOwnedCrossDataSet;
};

// The bands that pages, views and the report language hold as TksBandState are all TksBand.
inline TksBand *AsBand(TksBandState *band)
{
    return static_cast<TksBand *>(band);
}

inline const TksBand *AsBand(const TksBandState *band)
{
    return static_cast<const TksBand *>(band);
}
