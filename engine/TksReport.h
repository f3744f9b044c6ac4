#pragma once

#include "model/TksExportTarget.h"
#include "model/TksReportDocument.h"

#include <memory>
#include <string>
#include <vector>

class TksEMFPages;
class TksExportFilter;
struct TksExportFilterClass;
class TksPreparation;
class TksPreviewPanel;
struct TksStoredReport;

// The component an application places on a form or data module to own one report: the document
// (TksReportDocument) with its prepared pages, and every run-time operation on it: loading,
// preparing, showing, printing, saving and exporting. While it exports, it is the export target
// the views hand themselves to, and passes them on to its export filter.
class TksReport : public TksReportDocument, public TksExportTarget
{
public:
    explicit TksReport(vexlin::Component *owner = nullptr);
    ~TksReport() override;

    // The panel that shows the prepared pages instead of a preview window; null: a window.
    TksPreviewPanel *Preview() const { return FPreview; }

    void SetPreview(TksPreviewPanel *value);

    // Template files. Failures raise the engine's load errors.
    void LoadTemplateFile(const std::string &fileName);
    // After the owning form has been read: loads the template kept with the form, if any.
    void Loaded();

    // The template properties read with the owning form, kept until Loaded.
    TksStoredReport &StoredReport() { return *FStoredReport; }

    // Preparation and output.
    bool Prepare();
    void PrepareAndShow();
    void ShowPrepared();
    // The registered designer edits prepared page index; the page is stored back when the user
    // keeps the changes. Nothing happens without a designer.
    void EditPreparedPage(int index);
    void PrintPrepared(const std::string &pageNumbers, int copies);
    void ReadPreparedFile(const std::string &fileName);
    void WritePreparedFile(const std::string &fileName);
    // Exports the prepared pages to fileName through a new filter of filterClass (without one,
    // the registered class of the last export), or of the registered class of that name. The
    // filter's setup runs before any file is made; the file is written beside its name and
    // renamed into place only when the export succeeds. False when the setup cancelled.
    bool ExportPrepared(const TksExportFilterClass *filterClass, const std::string &fileName);
    bool ExportPrepared(const std::string &filterClassName, const std::string &fileName);
    void ReportProgress(int n);
    // The print job proper: the pages of the request go to the current printer.
    void PrintJob(const std::string &pageNumbers, int copies);
    // Selects printer newIndex of the printer wrapper and gives every template page its paper
    // again on it. When that fails, says "Selected printer is not valid", goes back to oldIndex
    // and answers False.
    bool SwitchPrinter(int oldIndex, int newIndex);

    // The export target: hand a view, or one output line of a memo, to FCurrentFilter.
    void PassViewStart(TksView &view) override;
    void PassViewText(int x, int y, const std::string &text, TksView &view) override;
    void PassViewEnd(TksView &view) override;
    bool WantsTextLines() const override;

    void OpenDetailReport(const TvxDetailReport &detail) override;
    // A view failed while it was written into a prepared page: records the error text that
    // describes ksCurrentView and stops the run at the next check.
    void ReportCalculationError(TksBand *band, const std::string &message);

    // What the last preparation could not do as the template asks (a band taller than a page
    // split across pages), each said once, in the order met.
    const std::vector<std::string> &LayoutWarnings() const { return FLayoutWarnings; }

    void WarnOnce(const std::string &text);

    // One pass over the template; the preparation driver's unit of work.
    virtual void BuildReportPass();

    TksEMFPages &EMFPages() override { return *FEMFPages; }

    const TksEMFPages &EMFPages() const override { return *FEMFPages; }

    TksExportFilter *FCurrentFilter = nullptr; // not owned; set only while an export runs
    std::string FLastFilterClassName;
    std::string FLastExportFileName;

protected:
    void notification(vexlin::Component *component, vexlin::Operation operation) override;

private:
    struct TPrintRun;

    friend class TksPassDriver; // runs the passes of Prepare: sets the pass's flags below

    // One pass (TksReportPrepare.cpp).
    void RunReportScript();
    void BindVariableDatasets();
    // Starts the dialog pages; false when one was cancelled.
    bool StartDialogPages();
    // Ends the preparation of every page, dialog pages included; never throws.
    void EndPagePreparation(TksPreparation &pass);
    // The export's page loop, run directly or as the progress window's task.
    void ExportPages();
    void ShowInPreviewWindow();
    void ApplyPaperToTemplatePages();
    void PrintPass(TPrintRun &run, int copiesPerPage);
    void PrintOnePage(TPrintRun &run, int index);

    TksPreviewPanel *FPreview = nullptr; // not owned; cleared when it is removed
    // The detail report the last click opened. It belongs to this report's owner, like every
    // report component, and is freed by the next click, so a long preview session keeps one.
    TksReport *FDetailReport = nullptr; // cleared when it goes
    bool FRunTerminated = false; // the last (or only) pass of the run ended stopped
    bool FRunScriptAndDialogs = true; // the pass running now runs the script and the dialogs

    std::unique_ptr<TksEMFPages> FEMFPages;
    std::unique_ptr<TksStoredReport> FStoredReport;
    std::vector<std::string> FLayoutWarnings;
};

// The report documents the engine's globals and the lower folders hold are all TksReport.
inline TksReport *AsReport(TksReportDocument *report)
{
    return static_cast<TksReport *>(report);
}
