#pragma once

#include <cstdint>
#include <vector>

class TksReport;

// The passes of one preparation. A single pass prepares the report; a double-pass report (its
// DoublePass) first runs a pass that only counts the pages, so that the final pass knows
// TOTALPAGES.
enum class TksPassKind : std::uint8_t { Single, First, Final };

struct TksPassPlan
{
    TksPassKind Kind;
    // The report script and the dialog pages run in this pass. With the progress window the
    // final pass runs inside the first pass's window, after the script and the dialogs; without
    // it each pass runs them.
    bool RunsScriptAndDialogs;

    bool operator==(const TksPassPlan &) const = default;
};

// The passes a preparation runs, in order.
std::vector<TksPassPlan> PlanPasses(bool doublePass, bool progressWindow);

// Runs the passes of one preparation over a report: the state every pass starts from, the
// progress window (one modal loop for all the passes), the page total the first pass counts,
// and the end of the run when a pass is stopped (Cancel, a view error, a cancelled dialog or
// STOPREPORT end the run there: no further pass starts).
class TksPassDriver
{
public:
    explicit TksPassDriver(TksReport &report);
    TksPassDriver(const TksPassDriver &) = delete;
    TksPassDriver &operator=(const TksPassDriver &) = delete;

    void Run();

private:
    bool UsesProgressWindow() const;
    // The state a pass starts from, and the progress window's texts for it.
    void StartPass(const TksPassPlan &pass);
    // The passes from the first on; the progress window's task when it is shown.
    void RunPasses();

    TksReport &FReport;
    std::vector<TksPassPlan> FPasses;
    bool FWindow = false;
};
