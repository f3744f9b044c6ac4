// The preparation driver: Prepare runs one pass over the template, or two for a double-pass
// report (the first only counts the pages, so the final one knows TOTALPAGES), inside the
// progress window when one is shown, and reports progress as pages are made.

#include "engine/TksPageRuntime.h"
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

// The caption of the progress window: "Preparing report", and " - " + title when there is one.
std::string ProgressCaption(const std::string &title)
{
    std::string caption = vx_const::sreportpreparing;
    if (!title.empty())
        caption += " - " + title;
    return caption;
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
    DoBeginDoc();
    try {
        RunPasses();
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

bool TksReport::UsesProgressWindow() const
{
    return !OnProgress && ShowProgress() && ksProgressForm;
}

bool TksReport::RunPasses()
{
    bool result = true;
    FTerminated = false;
    ksAppendPage = false;
    ksFirstPass = false;
    FFinalPass = true;
    ksPageNumber = 0;
    FEMFPages->Clear();
    const bool window = UsesProgressWindow();
    if (window) {
        ksProgressForm->SetCaption(ProgressCaption(Title()));
        ksProgressForm->FTask = [this] { RunPreparationPass(); };
    }
    if (DoublePass == 0) {
        if (window) {
            ksProgressForm->FFirstCaption = vx_const::spagepreparing;
            ksProgressForm->SetLabel(std::string(vx_const::spagepreparing) + "  1");
            if (!ksProgressForm->IsRunning()) {
                ksTotalPages = 0;
                if (ksProgressForm->RunModal(FTerminated) == TksProgressForm::mrCancel)
                    result = false;
            } else {
                // The final pass, started from within the first pass's window: the report script
                // and the dialog pages ran in the first pass.
                DoublePass = -1;
                RunPreparationPass();
            }
        } else {
            // A single pass never shows the page total of an earlier run.
            if (!FInFinalPass)
                ksTotalPages = 0;
            RunPreparationPass();
        }
        FTerminated = false;
    } else {
        vexlin::ScopedValue<bool> firstPass(ksFirstPass, true);
        FFinalPass = false;
        if (window) {
            ksProgressForm->FFirstCaption = vx_const::sfirstpass;
            ksProgressForm->SetLabel(std::string(vx_const::sfirstpass) + "  1");
            // The final pass runs inside this same modal loop and closes the window.
            ksProgressForm->RunModal(FTerminated);
        } else {
            RunPreparationPass();
        }
        // A stopped first pass returns here without a final pass to clear the flag.
        FTerminated = false;
    }
    return result;
}

void TksReport::RunPreparationPass()
{
    BuildReportPass();
    if (!FFinalPass) {
        ksTotalPages = FEMFPages->Count();
        if (FTerminated) {
            // Cancel or a view error in the first pass: the final pass does not start.
            FRunTerminated = true;
            if (ksProgressForm)
                ksProgressForm->CloseWithResult(TksProgressForm::mrCancel);
            return;
        }
        vexlin::ScopedValue<std::int16_t> doublePass(DoublePass, 0);
        vexlin::ScopedValue<bool> finalPass(FInFinalPass, true);
        RunPasses();
        return;
    }
    FRunTerminated = FTerminated;
    if (ksProgressForm)
        ksProgressForm->CloseWithResult(FTerminated ? TksProgressForm::mrCancel
                                                    : TksProgressForm::mrOk);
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
    // The final pass of a double pass runs neither the script nor the dialogs again.
    if (DoublePass == 0 || !FFinalPass) {
        RunReportScript();
        if (!StartDialogPages()) {
            FFinalPass = true; // a cancelled dialog starts no further pass
        }
    }
    if (FTerminated)
        return;
    TksPreparation pass(*this);
    // Every page ends its preparation, dialog pages included, whatever ends the pass.
    vexlin::ScopeGuard endPreparation([this] {
        for (int i = 0; i < Pages().Count(); ++i) {
            try {
                Pages().Pages(i).EndPreparation();
            } catch (...) {
                // Ending frees what the pass built; the error that ended the pass is the one to
                // report.
            }
        }
    });
    for (int i = 0; i < Pages().Count(); ++i)
        if (auto *page = dynamic_cast<TksPageReport *>(&Pages().Pages(i)))
            page->StartPreparation();
    BindVariableDatasets();
    for (int i = 0; i < Pages().Count(); ++i)
        if (auto *page = dynamic_cast<TksPageReport *>(&Pages().Pages(i)))
            page->BindViewFields();
    FormPages(pass, composite);
    pass.FinishPreparation();
}

void TksReport::FormPages(TksPreparation &pass, bool composite)
{
    TksReport &root = ksRootReport ? *AsReport(ksRootReport) : *this;
    do {
        ReportProgress(ksPageNumber + 1);
        for (int i = 0; i < Pages().Count(); ++i) {
            auto *page = dynamic_cast<TksPageReport *>(&Pages().Pages(i));
            if (!page)
                continue;
            ksCurrentPage = page;
            TksPageRuntime *runtime = pass.RuntimeFor(*page);
            if (runtime && !runtime->IsSubReportPage() && page->Visible()) {
                runtime->LeaveRecording();
                if (OnManualBuild)
                    OnManualBuild(page);
                else
                    page->LayOutPage();
            }
            ksAppendPage = false;
            if (i + 1 < Pages().Count() && Pages().Pages(i + 1).PrintToPrevPage) {
                --ksPageNumber;
                ksAppendPage = true;
            } else {
                ksPageNumber = root.EMFPages().Count();
                ReportProgress(ksPageNumber);
            }
            if (root.FTerminated)
                break;
        }
        ReportProgress(ksPageNumber);
        if (composite)
            Dataset()->Next();
    } while (!root.FTerminated && composite && !Dataset()->Eof());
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
