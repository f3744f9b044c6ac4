#pragma once

#include "model/pages/TksBandType.h"
#include "model/views/TksObject.h"
#include "platform/StringList.h"
#include "platform/Variant.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TksBandView;
class TksDataset;
class TksPage;
class TksView;

// The state of a run-time band that views, pages and the report language read and set: its kind,
// band view, counters, aggregate store, datasets and the page and column requests of NEWPAGE and
// NEWCOLUMN. The engine's TksBand derives from it and adds the chain of bands and the printing;
// every TksBandState of a run is a TksBand, so code below the engine reaches bands through this
// class and never needs the engine's headers.
class TksBandState : public TksObject
{
public:
    // Master, detail and sub-detail data.
    bool IsDataBand() const { return IsDataKind(BandKind); }

    // The name of the band view the band was built from; empty without one.
    std::string ViewName() const;

    // The band before this one in the chain of bands of its kind; nullptr for the first. The
    // engine's band keeps the chain.
    virtual const TksBandState *PreviousBand() const { return nullptr; }

    TksPage *Parent = nullptr; // not owned: the page that owns the band
    TksBandView *BandView = nullptr; // not owned; nullptr for a kind without a band view
    std::uint16_t Flags = 0; // the band view's Flags
    std::int32_t FFirstSubReport = 0;
    std::int32_t FSubReportMaxY = 0;
    std::array<bool, 256> FSubReportDone {};
    std::int32_t LineNo = 1; // LINE#
    std::int32_t LineThrough = 1; // LINETHROUGH#
    vexlin::Variant GroupValue;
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
    TksDataset *DataSet = nullptr; // not owned; the band's own counted dataset when IsVirtualDS
    bool IsVirtualDS = false;
    TksDataset *CrossDataSet = nullptr; // not owned; the band's own when IsVirtualCrossDS
    bool IsVirtualCrossDS = false;
    std::string GroupCondition;
    bool FNewPageRequested = false; // set by NEWPAGE on the current band
    bool FNewColumnRequested = false; // set by NEWCOLUMN on the current band

protected:
    // Only the engine's band makes one, so every band state is a TksBand (AsBand).
    TksBandState(TksBandType kind, TksPage *parent);
};
