#pragma once

#include "model/TksBandType.h"
#include "model/TksObject.h"
#include "platform/StringList.h"
#include "platform/Variant.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TksBandView;
class TksDataset;
class TksPage;
class TksView;

// A run-time band: built by the page engine from a band view for one preparation pass. This is
// the band's state as the page engine, the band engine and the report language share it; the
// printing itself belongs to the band engine.
class TksBand : public TksObject
{
public:
    TksBand(TksBandType kind, TksPage *parent);
    // Frees the rest of the chain; tells the datasets to Exit and frees the counted ones.
    ~TksBand() override;

    // Master, detail and sub-detail data.
    bool IsDataBand() const
    {
        return BandKind == btMasterData || BandKind == btDetailData || BandKind == btSubDetailData;
    }

    // The name of the band view the band was built from; empty without one.
    std::string ViewName() const;

    TksPage *Parent = nullptr; // not owned: the page that owns the band
    TksBandView *BandView = nullptr; // not owned; nullptr for a kind without a band view
    std::uint16_t Flags = 0; // the band view's Flags
    std::unique_ptr<TksBand> NextBand; // the chain of bands of one kind owns its next band
    TksBand *PrevBand = nullptr; // not owned
    std::int32_t FFirstSubReport = 0;
    std::int32_t FSubReportMaxY = 0;
    std::array<bool, 256> FSubReportDone {};
    std::int32_t LineNo = 1; // LINE#
    std::int32_t LineThrough = 1; // LINETHROUGH#
    vexlin::Variant GroupValue;
    TksBand *LinkedHeader = nullptr; // not owned
    TksBand *LinkedFooter = nullptr; // not owned
    TksBand *ChainLast = nullptr; // not owned
    TksBand *LinkedChild = nullptr; // not owned
    // Footer bands: the aggregate store, lines "key=value" whose value starts with a marker
    // character ("1" once the current row has been accumulated).
    vexlin::StringList AggregateValues;
    std::int32_t AggregateCount = 0; // data rows accumulated since the last reset
    bool FRepeating = false;
    std::int32_t FMeasuredHeight = -1;
    bool FPrintComplete = false;
    std::int32_t FUsedHeight = 0;
    TksBandType BandKind = btNone;
    bool PrintIfSubsetEmpty = false;
    bool ForceNewPage = false;
    bool Stretched = false;
    bool Breaked = false;
    bool PrintChildIfNotVisible = false;
    std::vector<TksView *> Objects; // not owned: the views printed by the band
    TksDataset *DataSet = nullptr; // not owned; points into FOwnedDataSet when IsVirtualDS
    bool IsVirtualDS = false;
    TksDataset *CrossDataSet = nullptr; // not owned; into FOwnedCrossDataSet when virtual
    bool IsVirtualCrossDS = false;
    std::unique_ptr<TksDataset> FOwnedDataSet; // the counted dataset the band made itself
    std::unique_ptr<TksDataset> FOwnedCrossDataSet;
    std::string GroupCondition;
    bool FNewPageRequested = false; // set by NEWPAGE on the current band
    bool FNewColumnRequested = false; // set by NEWCOLUMN on the current band
};
