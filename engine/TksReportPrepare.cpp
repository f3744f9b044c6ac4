// Preparing a report: Prepare sets up the run and has the pass driver run its passes; each pass
// (BuildReportPass) runs the report script and the dialog pages, builds every page's run-time
// bands and forms the pages; progress is reported as pages are made.

#include "engine/TksPageRuntime.h"
#include "engine/TksPassDriver.h"
#include "engine/TksPreparation.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/TksUtils.h"
#include "model/data/TksDatasetWalk.h"
#include "model/data/TksUserDataset.h"
#include "model/data/TksValues.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "output/TksEMFPages.h"
#include "output/TksProgressForm.h"
#include "platform/ScopeGuard.h"
#include "resources/vx_const.h"
#include "script/TksNameResolver.h"
#include "script/TksRunStateSaver.h"
#include "script/TksScriptInterpreter.h"

#include <QDate>
#include <QTime>

#include <optional>

namespace {

// Local date and time of day as the report language's date-time numbers.
double TodayAsDays()
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

double TimeOfDayAsDays()
{
    constexpr double kMillisecondsPerDay = 24.0 * 60 * 60 * 1000;
    return QTime::currentTime().msecsSinceStartOfDay() / kMillisecondsPerDay;
}

} // namespace

bool TksReport::Prepare()
{
    // The run-time bands and copies go with the pass: nothing of them may stay current.
    const TksRunStateSaver workingState(TksSavedState::Working);
    ksAggregateBand = nullptr;
    ksDocumentMode = 1;
    ksReportDate = TodayAsDays();
    ksReportTime = TimeOfDayAsDays();
    ksCurrentReport = this;
    ksRootReport = this;
    Values().Sort();
    // The report is the source of names and functions while it prepares; the resolver puts the
    // previous source back when it goes, so a detail report prepared inside nests.
    TksNameResolver resolver(*this);
    resolver.Install();
    FRunTerminated = false;
    FLayoutWarnings.clear();
    DoBeginDoc();
    try {
        TksPassDriver(*this).Run();
    } catch (...) {
        FFinalPass = false;
        DoEndDoc();
        throw;
    }
    FFinalPass = false;
    DoEndDoc();
    // A run stopped by Cancel, a view error, a cancelled dialog or STOPREPORT has not prepared
    // the report, in every mode: the pages made up to the stop are not a report to print.
    return !FRunTerminated && !ksErrorOccurred;
}

void TksReport::RunReportScript()
{
    vexlin::ScopedValue<TksView *> view(ksCurrentView, nullptr);
    vexlin::ScopedValue<TksPage *> page(ksCurrentPage, nullptr);
    if (!ksScriptInterpreter)
        return;
    vexlin::StringList code;
    vexlin::StringList errors;
    ksScriptInterpreter->Compile(Script(), code, errors);
    ksScriptInterpreter->Execute(code);
}

bool TksReport::StartDialogPages()
{
    for (int i = 0; i < Pages().Count(); ++i) {
        auto *dialog = dynamic_cast<TksPageDialog *>(&Pages().Pages(i));
        if (!dialog)
            continue;
        dialog->StartPreparation();
        if (FTerminated)
            return false;
    }
    return true;
}

void TksReport::BindVariableDatasets()
{
    for (int i = 0; i < Values().Count(); ++i) {
        TksValue &value = Values().Objects(i);
        if (value.Typ != vkDataSetField)
            continue;
        value.FDataSetObject = ksNameResolver ? ksNameResolver->FindDataSet(value.DataSet)
                                              : FindDataSetByName(value.DataSet);
    }
}

void TksReport::BuildReportPass()
{
    ksHookViews.clear();
    FPagesBuilt = true;
    ksDocumentMode = 1;
    ksCurrentReport = this;
    Values().Sort();
    if (ksNameResolver)
        ksNameResolver->BeginPass();
    ksErrorOccurred = false;
    const bool composite = Dataset() && ReportType() == rtMultiple;
    // A composite report walks the report's dataset once per copy of the template: its
    // position and bound controls are given back, and it is told to Exit, whatever ends the pass.
    std::optional<TksDatasetWalk> walk;
    if (composite) {
        walk.emplace(*Dataset(), TksWalkKeeps::PositionAndControls);
        Dataset()->Init();
        Dataset()->First();
    }
    const vexlin::ScopeGuard exitDataset([this, composite] {
        try {
            if (composite)
                Dataset()->Exit();
        } catch (...) {
            // The error that ended the pass is the one to report.
        }
    });
    if (FRunScriptAndDialogs) {
        RunReportScript();
        if (!StartDialogPages()) {
            FFinalPass = true; // a cancelled dialog starts no further pass
        }
    }
    if (FTerminated)
        return;
    TksPreparation pass(*this);
    // Every page ends its preparation, dialog pages included, whatever ends the pass.
    const vexlin::ScopeGuard endPreparation([this, &pass] { EndPagePreparation(pass); });
    pass.StartPages();
    BindVariableDatasets();
    pass.BindViewFields();
    pass.FormPages(composite);
    pass.FinishPreparation();
}

void TksReport::EndPagePreparation(TksPreparation &pass)
{
    for (int i = 0; i < Pages().Count(); ++i) {
        try {
            TksPage &page = Pages().Pages(i);
            if (TksPageRuntime *runtime = pass.RuntimeFor(page))
                runtime->EndPreparation();
            else
                page.EndPreparation();
        } catch (...) {
            // Ending frees what the pass built; the error that ended the pass is the one to
            // report.
        }
    }
}

void TksReport::ReportProgress(int n)
{
    if (OnProgress) {
        OnProgress(n);
        return;
    }
    if (!ShowProgress() || !ksProgressForm)
        return;
    const TksReportDocument *root = ksRootReport ? ksRootReport : this;
    // The total is known only in the final pass of a two-pass preparation and while exporting;
    // printing a two-pass report afterwards counts its pages like any other.
    const bool finalOfTwoPasses = root->DoublePass != 0 && root->FFinalPass && !ksFirstPass;
    if (finalOfTwoPasses || FCurrentFilter)
        ksProgressForm->ShowPage(n, ksTotalPages);
    else
        ksProgressForm->ShowPage(n);
}
