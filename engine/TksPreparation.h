#pragma once

#include "script/TksPageEngineState.h"

#include <QElapsedTimer>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TksPage;
class TksPageEngine;
class TksReport;

// One preparation pass over the report pages: it owns the page engine of every report page for
// the pass (so the run-time bands go whatever ends the pass), tells the report language the
// engine's counters, and lets pending events through at a bounded rate.
class TksPreparation : public TksPageEngineState
{
public:
    explicit TksPreparation(TksReport &report);
    // Frees every page's bands and copies; never throws.
    ~TksPreparation() override;
    TksPreparation(const TksPreparation &) = delete;
    TksPreparation &operator=(const TksPreparation &) = delete;

    TksReport &Report() const { return FReport; }

    // Marks the pages printed inside sub-report views, then builds every report page's bands.
    void StartPreparation();
    void BindViewFields();
    // Exits the datasets of every band on the normal path, where their errors propagate.
    void FinishPreparation();

    // The engine of a report page; nullptr for a page without one (dialog pages).
    TksPageEngine *EngineFor(const TksPage &page) const;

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
    std::vector<std::unique_ptr<TksPageEngine>> FEngines; // in page order
    std::unordered_map<const TksPage *, TksPageEngine *> FEngineOfPage; // not owned
    QElapsedTimer FSinceMessages;
};
