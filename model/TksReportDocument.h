#pragma once

#include "model/TksReportEvents.h"
#include "model/TksReportTypes.h"
#include "platform/Component.h"
#include "platform/StringList.h"

#include <cstdint>
#include <memory>
#include <string>

class TksBand;
class TksDataset;
class TksEMFPages;
class TksPages;
class TksTemplateState;
class TksValues;
class TksView;
struct TvxDetailReport;
class TvxDetailReports;

namespace vexlin {
class Variant;
} // namespace vexlin

// The report as a document: the template pages, report variables, detail reports, report script,
// published properties, events, run state and template metadata that views, pages, the report
// language, the template files and the output read and change. The engine's TksReport derives
// from it and adds the operations (preparing, showing, printing, exporting); each report document
// of a program is a TksReport, so code below the engine works with this class alone. The
// application's events are raised only through the virtual Do... dispatchers, so a subclass can
// take part in preparation by overriding them.
class TksReportDocument : public vexlin::Component
{
public:
    ~TksReportDocument() override;
    TksReportDocument(const TksReportDocument &) = delete;
    TksReportDocument &operator=(const TksReportDocument &) = delete;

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

    // Selects the printer of that name (the first one when it is missing) unless the template
    // keeps the current printer.
    void SelectPrinterByName(const std::string &printerName);

    // Called by views while they are output.
    void EnterRect(vexlin::StringList &memo, TksView *view);
    bool ObjectClick(TksView *view);
    // Prepares and shows the detail report a clicked memo names; the engine does the work.
    virtual void OpenDetailReport(const TvxDetailReport &detail) = 0;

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

    // Owned collections. The prepared pages belong to the engine's report, which knows their type.
    TksPages &Pages() { return *FPages; }

    const TksPages &Pages() const { return *FPages; }

    virtual TksEMFPages &EMFPages() = 0;
    virtual const TksEMFPages &EMFPages() const = 0;

    TksValues &Values() { return *FValues; }

    const TksValues &Values() const { return *FValues; }

    TvxDetailReports &DetailReports() { return *FDetailReports; }

    vexlin::StringList &Script() { return FScript; }

    vexlin::StringList &VariableList() { return FVariableList; }

    // Exchanges everything a template file sets with the state given: pages, variables, detail
    // reports, script, metadata and the template's options. A reader loads into a fresh state
    // this way and keeps the previous template until the whole file has been read.
    void SwapTemplate(TksTemplateState &state) noexcept;

    // Run state.
    bool FTerminated = false; // set by cancel, by a preparation error and by a cancelled dialog
    bool FFinalPass = false; // true while the last (or only) pass runs
    std::int16_t DoublePass = 0; // 0 = off, -1 = on; read from the template
    // When the report is prepared as one range of a larger document (the parts of a document
    // rendered side by side): the pages before the range's first, and the whole document's page
    // count, which PAGE# and TOTALPAGES read instead of the range's own. 0: a whole report.
    int FPageNumberBase = 0;
    int FGivenTotalPages = 0;
    std::int16_t PrintToDefault = 0; // 0 = off, -1 = on: keep the current printer
    bool FPagesBuilt = false; // set by every pass, cleared by ReadPreparedFile
    std::string FFileName; // template file last loaded
    std::string FPageNumbers; // the current print request
    int FCopies = 1;
    bool FCollate = false; // remembered between print requests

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
    explicit TksReportDocument(vexlin::Component *owner);

    void notification(vexlin::Component *component, vexlin::Operation operation) override;

private:
    TksDataset *FDataset = nullptr; // not owned; cleared when it is removed
    int FDefaultCopies = 1;
    bool FGrayedButtons = false;
    TksPreviewZoom FInitialZoom = pzDefault;
    bool FModalPreview = true;
    bool FModifyPrepared = true;
    TksReportOptions FOptions;
    TksPreviewButtons FPreviewButtons = kAllPreviewButtons;
    bool FRebuildPrinter = false;
    TksReportType FReportType = rtSimple;
    bool FShowProgress = true;
    bool FStoreInForm = false;
    TksDataType FDataType = dtDataSet;
    std::string FTitle;

    std::unique_ptr<TvxDetailReports> FDetailReports;
    std::unique_ptr<TksPages> FPages;
    std::unique_ptr<TksValues> FValues;
    vexlin::StringList FScript; // report-level script, run at the start of a pass
    vexlin::StringList FVariableList; // the variable names shown to report authors
};
