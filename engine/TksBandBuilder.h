#pragma once

#include "model/pages/TksBandType.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TksBand;
class TksBandView;
class TksPage;
class TksPageRuntime;

// The run-time bands of a page for one pass: the first band of every kind's chain (an empty
// band for a kind without band views) owns the rest of its chain.
using TksBandChains = std::array<std::unique_ptr<TksBand>, ksBandKindCount>;

// Builds a report page's run-time bands at the start of a pass: the run-time copies of the
// page's objects (in the page's run-time object list), one chain of bands per kind sorted by
// top with the views that lie inside each band, headers and footers linked to their data bands,
// group headers to their footers, child bands to their parents, and the bands' datasets bound.
class TksBandBuilder
{
public:
    explicit TksBandBuilder(TksPageRuntime &runtime);
    TksBandBuilder(const TksBandBuilder &) = delete;
    TksBandBuilder &operator=(const TksBandBuilder &) = delete;

    // Errors of dataset binding propagate; the copies made so far stay in the page's list.
    TksBandChains Build();

private:
    TksBand *Band(TksBandType kind) const { return FBandChains[std::size_t(kind)].get(); }

    std::unique_ptr<TksBand> NewBand(TksBandType kind);
    void MakeRuntimeCopies();
    void BuildCrossBands(std::vector<bool> &placed);
    void BuildHorizontalBands(std::vector<bool> &placed);
    void AttachViews(TksBand &band, std::vector<bool> &placed);
    void AttachLeftovers(std::vector<bool> &placed);
    void TakeBandView(TksBand &band, TksBandView &view);
    void BindBandDataSet(TksBand &band, const std::string &text, bool cross);
    void LinkHeadersAndFooters();
    void LinkGroups();
    void BindCrossDataSets();
    void LinkChildBands();
    void SetColumnWidth();

    TksPageRuntime &FRuntime;
    TksPage &FPage;
    TksBandChains FBandChains;
};
