#pragma once

#include "engine/TksReportEvents.h"
#include "engine/TksReportTypes.h"
#include "platform/Component.h"
#include "platform/StringList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TksDataset;
class TksEMFPages;
class TksExportFilter;
class TksPages;
class TksPreviewPanel;
struct TksStoredReport;
class TksValues;
class TvxDetailReports;

namespace vexlin {
class DataSet;
} // namespace vexlin

// The component an application places on a form or data module to own one report: the template
// pages, report variables, detail reports, report script and prepared pages. Every run-time
// operation starts here, and the application's events are raised only through the virtual Do...
// dispatchers, so a subclass can take part in preparation by overriding them.
class TksReport : public vexlin::Component
{
public:
    explicit TksReport(vexlin::Component *owner = nullptr);
    ~TksReport() override;

    // Published properties.
    TksDataset *Dataset() const { return FDataset; }

    void SetDataset(TksDataset *value);

    int DefaultCopies() const { return FDefaultCopies; }

    void SetDefaultCopies(int value) { FDefaultCopies = value; }

    bool GrayedButtons() const { return FGrayedButtons; }

    void SetGrayedButtons(bool value) { FGrayedButtons = value; }

    TksPreviewZoom InitialZoom() const { return FInitialZoom; }

    void SetInitialZoom(TksPreviewZoom value) { FInitialZoom = value; }

    bool ModalPreview() const { return FModalPreview; }

    void SetModalPreview(bool value) { FModalPreview = value; }

    bool ModifyPrepared() const { return FModifyPrepared; }

    void SetModifyPrepared(bool value) { FModifyPrepared = value; }

    TksReportOptions Options() const { return FOptions; }

    void SetOptions(TksReportOptions value) { FOptions = value; }

    // The panel that shows the prepared pages instead of a preview window; null: a window.
    TksPreviewPanel *Preview() const { return FPreview; }

    void SetPreview(TksPreviewPanel *value);

    TksPreviewButtons PreviewButtons() const { return FPreviewButtons; }

    void SetPreviewButtons(TksPreviewButtons value) { FPreviewButtons = value; }

    bool RebuildPrinter() const { return FRebuildPrinter; }

    void SetRebuildPrinter(bool value) { FRebuildPrinter = value; }

    TksReportType ReportType() const { return FReportType; }

    void SetReportType(TksReportType value) { FReportType = value; }

    bool ShowProgress() const { return FShowProgress; }

    void SetShowProgress(bool value) { FShowProgress = value; }

    bool StoreInForm() const { return FStoreInForm; }

    void SetStoreInForm(bool value) { FStoreInForm = value; }

    TksDataType DataType() const { return FDataType; }

    void SetDataType(TksDataType value) { FDataType = value; }

    const std::string &Title() const { return FTitle; }

    void SetTitle(const std::string &value) { FTitle = value; }

    // Published events. Raise them through the dispatchers below, never directly.
    TBeginDocEvent OnBeginDoc;
    TEndDocEvent OnEndDoc;
    TBeginPageEvent OnBeginPage;
    TEndPageEvent OnEndPage;
    TBeginBandEvent OnBeginBand;
    TEndBandEvent OnEndBand;
    TDetailEvent OnGetValue;
    TEnterRectEvent OnEnterRect;
    TFunctionEvent OnUserFunction;
    TksProgressEvent OnProgress;
    TBeginColumnEvent OnBeginColumn;
    TPrintColumnEvent OnPrintColumn;
    TManualBuildEvent OnManualBuild;
    TExportFilterSetup OnExportFilterSetup;
    TPrintReportEvent OnBeforePrint;
    TPrintReportEvent OnAfterPrint;
    TOnDBImageRead OnDBImageRead;
    TObjectClickEvent OnObjectClick;
    TMouseOverObjectEvent OnMouseOverObject;
    TFormPageBookmarksEvent OnFormPageBookmarks;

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
    bool ExportPrepared(const std::string &filterClassName, const std::string &fileName);
    void ReportProgress(int n);
    // The print job proper: the pages of the request go to the current printer.
    void PrintJob(const std::string &pageNumbers, int copies);
    void SelectPrinterByName(const std::string &printerName);

    // Called by views while they are output.
    void EnterRect(vexlin::StringList &memo, TksView *view);
    bool ObjectClick(TksView *view);
    // A view failed while it was written into a prepared page: records the error text that
    // describes ksCurrentView and stops the run at the next check.
    void ReportCalculationError(TksBand *band, const std::string &message);

    // One pass over the template; the preparation driver's unit of work.
    virtual void BuildReportPass();

    // Event dispatchers: each raises its event when assigned, with its parameters unchanged.
    virtual void DoBeginBand(TksBand *band);
    virtual void DoBeginColumn(TksBand *band);
    virtual void DoBeginDoc();
    virtual void DoBeginPage(int pageNumber);
    virtual void DoEndBand(TksBand *band);
    virtual void DoEndDoc();
    virtual void DoEndPage(int pageNumber);
    virtual void DoEnterRect(vexlin::StringList &memo, TksView *view);
    virtual void DoGetValue(const std::string &name, vexlin::Variant &value);
    virtual void DoPrintColumn(int columnNumber, int &width);
    virtual void DoUserFunction(const std::string &name, const vexlin::Variant &p1,
                                const vexlin::Variant &p2, const vexlin::Variant &p3,
                                vexlin::Variant &result);

    // Owned collections.
    TksPages &Pages() { return *FPages; }

    const TksPages &Pages() const { return *FPages; }

    TksEMFPages &EMFPages() { return *FEMFPages; }

    const TksEMFPages &EMFPages() const { return *FEMFPages; }

    TksValues &Values() { return *FValues; }

    const TksValues &Values() const { return *FValues; }

    TvxDetailReports &DetailReports() { return *FDetailReports; }

    vexlin::StringList &Script() { return FScript; }

    vexlin::StringList &VariableList() { return FVariableList; }

    // Run state.
    bool FTerminated = false; // set by cancel, by a preparation error and by a cancelled dialog
    bool FFinalPass = false; // true while the last (or only) pass runs
    std::int16_t DoublePass = 0; // 0 = off, -1 = on; read from the template
    std::int16_t PrintToDefault = 0; // 0 = off, -1 = on: keep the current printer
    bool FPagesBuilt = false; // set by every pass, cleared by ReadPreparedFile
    std::string FFileName; // template file last loaded
    std::string FPageNumbers; // the current print request
    int FCopies = 1;
    bool FCollate = false; // remembered between print requests
    TksExportFilter *FCurrentFilter = nullptr; // not owned; set only while an export runs
    std::string FLastFilterClassName;
    std::string FLastExportFileName;

    // Template metadata, stored with the template.
    vexlin::StringList FComments;
    std::string FKeyWords;
    std::string FSubject;
    double FReportCreateDate = 0; // days since 1899-12-30
    double FReportLastChange = 0;
    std::string FReportVersionBuild;
    std::string FReportVersionMajor;
    std::string FReportVersionMinor;
    std::string FReportVersionRelease;
    std::string FReportAutor;

protected:
    void notification(vexlin::Component *component, vexlin::Operation operation) override;

private:
    bool RunPasses();
    void ShowInPreviewWindow();

    TksDataset *FDataset = nullptr; // not owned; cleared when it is removed
    int FDefaultCopies = 1;
    bool FGrayedButtons = false;
    TksPreviewZoom FInitialZoom = pzDefault;
    bool FModalPreview = true;
    bool FModifyPrepared = true;
    TksReportOptions FOptions;
    TksPreviewPanel *FPreview = nullptr; // not owned; cleared when it is removed
    TksPreviewButtons FPreviewButtons = kAllPreviewButtons;
    bool FRebuildPrinter = false;
    TksReportType FReportType = rtSimple;
    bool FShowProgress = true;
    bool FStoreInForm = false;
    TksDataType FDataType = dtDataSet;
    std::string FTitle;

    std::unique_ptr<TvxDetailReports> FDetailReports;
    std::unique_ptr<TksPages> FPages;
    std::unique_ptr<TksEMFPages> FEMFPages;
    std::unique_ptr<TksValues> FValues;
    std::unique_ptr<TksStoredReport> FStoredReport;
    vexlin::StringList FScript; // report-level script, run at the start of a pass
    vexlin::StringList FVariableList; // the variable names shown to report authors
};
