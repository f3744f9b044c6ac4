#include "engine/TksPassDriver.h"

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "output/TksEMFPages.h"
#include "output/TksProgressForm.h"
#include "platform/ScopeGuard.h"
#include "resources/vx_const.h"

namespace {

// The caption of the progress window: "Preparing report", and " - " + title when there is one.
std::string ProgressCaption(const std::string &title)
{
    std::string caption = vx_const::sreportpreparing;
    if (!title.empty())
        caption += " - " + title;
    return caption;
}

} // namespace

std::vector<TksPassPlan> PlanPasses(bool doublePass, bool progressWindow)
{
    if (!doublePass)
        return {{TksPassKind::Single, true}};
    return {{TksPassKind::First, true}, {TksPassKind::Final, !progressWindow}};
}

TksPassDriver::TksPassDriver(TksReport &report)
    : FReport(report)
{
}

bool TksPassDriver::UsesProgressWindow() const
{
    return !FReport.OnProgress && FReport.ShowProgress() && ksProgressForm;
}

void TksPassDriver::Run()
{
    FWindow = UsesProgressWindow();
    FPasses = PlanPasses(FReport.DoublePass != 0, FWindow);
    const vexlin::ScopedValue<bool> firstPass(ksFirstPass);
    StartPass(FPasses.front());
    if (FWindow && !ksProgressForm->IsRunning()) {
        // Every pass runs inside this one modal loop, and the last closes the window.
        ksProgressForm->FTask = [this] { RunPasses(); };
        ksProgressForm->RunModal(FReport.FTerminated);
    } else {
        RunPasses();
    }
    // A stopped run leaves no flag behind for the next one.
    FReport.FTerminated = false;
}

void TksPassDriver::StartPass(const TksPassPlan &pass)
{
    FReport.FTerminated = false;
    ksAppendPage = false;
    ksFirstPass = pass.Kind == TksPassKind::First;
    FReport.FFinalPass = pass.Kind != TksPassKind::First;
    FReport.FRunScriptAndDialogs = pass.RunsScriptAndDialogs;
    ksPageNumber = 0;
    FReport.EMFPages().Clear();
    // A single pass never shows the page total of an earlier run; a final pass shows the first
    // pass's.
    if (pass.Kind == TksPassKind::Single)
        ksTotalPages = 0;
    if (!FWindow)
        return;
    const char *label =
        pass.Kind == TksPassKind::First ? vx_const::sfirstpass : vx_const::spagepreparing;
    ksProgressForm->SetCaption(ProgressCaption(FReport.Title()));
    ksProgressForm->FFirstCaption = label;
    ksProgressForm->SetLabel(std::string(label) + "  1");
}

void TksPassDriver::RunPasses()
{
    for (std::size_t i = 0; i < FPasses.size(); ++i) {
        if (i > 0)
            StartPass(FPasses[i]);
        FReport.BuildReportPass();
        // A first pass that a cancelled dialog ended counts nothing: it ends the run as a last
        // pass.
        if (FPasses[i].Kind == TksPassKind::First && !FReport.FFinalPass)
            ksTotalPages = FReport.EMFPages().Count();
        if (FReport.FTerminated)
            break;
    }
    FReport.FRunTerminated = FReport.FTerminated;
    // Also without the window shown: a window that is not shown is not affected visibly.
    if (ksProgressForm)
        ksProgressForm->CloseWithResult(FReport.FTerminated ? TksProgressForm::mrCancel
                                                            : TksProgressForm::mrOk);
}
