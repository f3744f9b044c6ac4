// The export driver: a filter of the chosen class receives the prepared pages view by view.

#include "engine/TksReport.h"
#include "model/EVexlinException.h"
#include "model/TksGlobals.h"
#include "model/views/TksView.h"
#include "output/TExportFilters.h"
#include "output/TksEMFPages.h"
#include "output/TksExportFilter.h"
#include "output/TksProgressForm.h"
#include "output/TksStagedFiles.h"
#include "platform/ScopeGuard.h"
#include "platform/WellFormedText.h"
#include "resources/vx_const.h"
#include "script/TksRunStateSaver.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Without leading and trailing characters below 33 (blanks and control characters).
std::string TrimControls(const std::string &text)
{
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) < 33; };
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

const TksExportFilterClass *RegisteredClass(const std::string &className)
{
    return className.empty() ? nullptr : ksExportFilterRegistry().FindClass(className);
}

// The pages a filter exports: those it chose, or all of them.
std::vector<int> PagesToExport(const TksExportFilter &filter, int pageCount)
{
    if (!filter.FPageIndices.empty())
        return filter.FPageIndices;
    std::vector<int> all(static_cast<size_t>(std::max(pageCount, 0)));
    for (int i = 0; i < pageCount; ++i)
        all[static_cast<size_t>(i)] = i;
    return all;
}

} // namespace

bool TksReport::ExportPrepared(const std::string &filterClassName, const std::string &fileName)
{
    // Only an empty name means "the filter of the last export": a name no filter is registered
    // under is no class, not a reason to use another one.
    if (filterClassName.empty())
        return ExportPrepared(nullptr, fileName);
    const TksExportFilterClass *filterClass = RegisteredClass(filterClassName);
    if (!filterClass)
        throw EVexlinException(vx_const::snovalidfilterclass);
    return ExportPrepared(filterClass, fileName);
}

bool TksReport::ExportPrepared(const TksExportFilterClass *filterClass, const std::string &fileName)
{
    // The views exported are re-created per page and freed with it.
    const TksRunStateSaver workingState(TksSavedState::Working);
    if (!filterClass)
        filterClass = RegisteredClass(FLastFilterClassName);
    const std::string targetName = fileName.empty() ? FLastExportFileName : fileName;
    if (!filterClass || !filterClass->Create)
        throw EVexlinException(vx_const::snovalidfilterclass);
    if (TrimControls(targetName).empty())
        throw EVexlinException(vx_const::snovalidexportfilename);

    // Declared before the filter, so that a filter freed on an error may still write to its
    // target (the staged file, which then goes).
    std::optional<TksOutputFiles::TksStagedFiles> files;
    std::unique_ptr<TksExportFilter> filter = filterClass->Create(nullptr);

    // However the export ends, no later call may reach the filter or the file it wrote to: the
    // filter goes with this call, and the views stop passing through this report when the saver
    // above gives ksExportTarget back.
    const vexlin::ScopeGuard active([this] { FCurrentFilter = nullptr; });

    FCurrentFilter = filter.get();
    ksCurrentReport = this;
    ksRootReport = this;
    ksDocumentMode = 1;
    filter->FSetupHandler = OnExportFilterSetup;
    filter->FFileName = targetName;
    filter->FPages = FEMFPages.get();
    // The setup comes before any file: cancelling it leaves a file of that name as it was.
    if (!filter->RunSetup())
        return false;

    files.emplace();
    filter->FFiles = &*files;
    if (!filter->FWritesOwnFiles)
        filter->FTarget = &files->Stage(QString::fromStdString(targetName));
    ksExportTarget = this;
    try {
        filter->StartExport();
        ksTotalPages = static_cast<int>(PagesToExport(*filter, FEMFPages->Count()).size());
        if (filter->FWantsProgress && !OnProgress && ShowProgress() && ksProgressForm) {
            TksProgressForm &form = *ksProgressForm;
            std::string caption = vx_const::sreportpreparing;
            if (!Title().empty())
                caption += " - " + Title();
            form.SetCaption(caption);
            form.FFirstCaption = vx_const::spagepreparing;
            form.SetLabel(std::string(vx_const::spagepreparing) + "  1");
            form.FTask = [this] { ExportPages(); };
            form.RunModal(*this);
        } else {
            ExportPages();
        }
    } catch (const vexlin::Exception &) {
        // A filter that could not write says so in its own words; the file's reason, with the
        // file's name, is what the user needs.
        const QString failure = files->WriteFailure();
        if (failure.isEmpty())
            throw;
        TksOutputFiles::ThrowCannotWrite(QString::fromStdString(targetName), failure);
    }
    FLastFilterClassName = filterClass->ClassName;
    FLastExportFileName = targetName;
    files->Commit();
    filter->FTarget = nullptr;
    filter->FFiles = nullptr;
    filter->ExportClosed();
    return true;
}

void TksReport::ExportPages()
{
    TksExportFilter &filter = *FCurrentFilter;
    QCoreApplication::processEvents();
    const std::vector<int> pages = PagesToExport(filter, FEMFPages->Count());
    // Cancel does not shorten an export: a file of some pages is no answer to a request for all.
    for (size_t position = 0; position < pages.size(); ++position) {
        filter.FPageIndex = pages[position];
        filter.StartExportPage();
        FEMFPages->ExportPage(pages[position]);
        ReportProgress(static_cast<int>(position) + 1);
        QCoreApplication::processEvents();
        filter.FinishExportPage();
    }
    filter.FPageIndex = -1;
    filter.FinishExport();
    if (ksProgressForm)
        ksProgressForm->SetModalResult(TksProgressForm::mrOk);
}

void TksReport::PassViewStart(TksView &view)
{
    if (FCurrentFilter)
        FCurrentFilter->ViewStarted(view.FPixelLeft, view.FPixelTop, view);
}

void TksReport::PassViewText(int x, int y, const std::string &text, TksView &view)
{
    if (FCurrentFilter)
        FCurrentFilter->ViewTextLine(x, y, vexlin::wellFormedText(text), view);
}

void TksReport::PassViewEnd(TksView &view)
{
    if (FCurrentFilter)
        FCurrentFilter->ViewFinished(view.FPixelLeft, view.FPixelTop, view);
}

bool TksReport::WantsTextLines() const
{
    return !FCurrentFilter || FCurrentFilter->FWantsTextLines;
}
