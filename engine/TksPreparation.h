#pragma once

#include "engine/TksBandNesting.h"
#include "model/pages/TksPageEngine.h"
#include "script/TksPageEngineState.h"

#include <QElapsedTimer>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TksPage;
class TksPageRuntime;
class TksReport;
class TksView;

// The page engine for one preparation pass over the report pages. While it lives it is the
// installed page engine (ksPageEngine) and the report language's view of the engine's counters;
// it owns the run-time side of every report page for the pass, so the run-time bands go whatever
// ends the pass, and it lets pending events through at a bounded rate.
class TksPreparation : public TksPageEngine, public TksPageEngineState
{
public:
    // Installs itself; the previous page engine and counters come back when it goes.
    explicit TksPreparation(TksReport &report);
    // Frees every page's bands and copies; never throws.
    ~TksPreparation() override;
    TksPreparation(const TksPreparation &) = delete;
    TksPreparation &operator=(const TksPreparation &) = delete;

    TksReport &Report() const { return FReport; }

    // Builds every report page's run-time bands, in page order.
    void StartPages();
    // Binds the views of every report page to their fields.
    void BindViewFields();
    // Forms the report pages: each visible report page that is no sub-report page once, or
    // once per record of the report's dataset in a composite report; the OnManualBuild handler
    // instead when the report has one.
    void FormPages(bool composite);
    // Exits the datasets of every band on the normal path, where their errors propagate.
    void FinishPreparation();

    // How deeply the pass's bands print inside each other, bounded.
    TksBandNesting &BandNesting() { return FBandNesting; }

    // The run-time side of a report page; nullptr for a page without one (dialog pages).
    TksPageRuntime *RuntimeFor(const TksPage &page) const;

    // Every hook view hears of a memo written into a prepared page.
    void NotifyHookViews(TksView &printedView);

    // TksPageEngine: an OnManualBuild handler asks for a page to be formed.
    void LayOutPage(TksPageReport &page) override;

    // Processes pending events when some time has passed since the last time: once per data
    // record would cost more than the records themselves.
    void ProcessMessages();

    // TksPageEngineState.
    int ColumnNo(const TksPage &page) const override;
    int CurrentNo(const TksPage &page) const override;
    int CurY(const TksPage &page) const override;
    int CurBottomY(const TksPage &page) const override;
    void ShowBandByName(TksPage &page, const std::string &name) override;

private:
    void MarkSubReportPages();

    TksReport &FReport;
    TksPageEngine *FSavedPageEngine = nullptr; // not owned: installed before this pass
    TksPageEngineState *FSavedState = nullptr; // not owned
    std::vector<std::unique_ptr<TksPageRuntime>> FRuntimes; // in page order
    std::unordered_map<const TksPage *, TksPageRuntime *> FRuntimeOfPage; // not owned
    QElapsedTimer FSinceMessages;
    int FRecordsSinceClock = 0; // ProcessMessages calls since the clock was last read
    TksBandNesting FBandNesting;
};
