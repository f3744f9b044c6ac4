#include "engine/TksReport.h"

#include "engine/EVexlinException.h"
#include "engine/TksBand.h"
#include "engine/TksDBDataSet.h"
#include "engine/TksGlobals.h"
#include "engine/TksPreviewPanel.h"
#include "files/TksTemplateFile.h"
#include "model/TksMemoView.h"
#include "model/TksPage.h"
#include "model/TksPages.h"
#include "model/TksValues.h"
#include "model/TksView.h"
#include "model/TvxDetailReports.h"
#include "output/TksEMFPages.h"
#include "output/TksPrinter.h"
#include "platform/DataSet.h"
#include "platform/UiServices.h"
#include "platform/Variant.h"
#include "resources/vx_const.h"
#include "script/TksFunctionLibrary.h"
#include "script/TksNameResolver.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>

namespace {

constexpr const char kLineBreak[] = "\r\n";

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

// Without leading and trailing characters below 33 (blanks and control characters).
std::string TrimControls(const std::string &text)
{
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) < 33; };
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

TksReport::TksReport(vexlin::Component *owner)
    : vexlin::Component(owner)
    , FDetailReports(std::make_unique<TvxDetailReports>())
    , FPages(std::make_unique<TksPages>(this))
    , FEMFPages(std::make_unique<TksEMFPages>(this))
    , FValues(std::make_unique<TksValues>())
    , FStoredReport(std::make_unique<TksStoredReport>())
{
    // The defaults of the published properties are the member initialisers; the rest:
    FFileName = vx_const::suntitled;
    // The function descriptions come from the message table when a report component is made.
    if (ksFunctionLibraries)
        ksFunctionLibraries->LoadDescriptions();
}

TksReport::~TksReport()
{
    // The engine's globals must never point at a report that is gone: a later run would set
    // the terminate flag or read names through it.
    if (ksCurrentReport == this)
        ksCurrentReport = nullptr;
    if (ksRootReport == this)
        ksRootReport = nullptr;
}

void TksReport::SetDataset(TksDataset *value)
{
    if (FDataset == value)
        return;
    if (FDataset)
        removeFreeNotification(FDataset);
    FDataset = value;
    if (FDataset)
        freeNotification(FDataset);
}

void TksReport::SetPreview(TksPreviewPanel *value)
{
    if (FPreview == value)
        return;
    if (FPreview)
        removeFreeNotification(FPreview);
    FPreview = value;
    if (FPreview)
        freeNotification(FPreview);
}

void TksReport::notification(vexlin::Component *component, vexlin::Operation operation)
{
    vexlin::Component::notification(component, operation);
    if (operation != vexlin::Operation::Remove)
        return;
    if (component == FDataset)
        FDataset = nullptr;
    if (component == FPreview)
        FPreview = nullptr;
}

void TksReport::LoadTemplateFile(const std::string &fileName)
{
    // The extension chooses the XML or the binary reader.
    ::LoadTemplateFile(*this, fileName);
}

void TksReport::Loaded()
{
    LoadStoredReport(*this, *FStoredReport);
}

bool TksReport::Prepare()
{
    ksAggregateBand = nullptr;
    ksDocumentMode = 1;
    ksReportDate = TodayAsDays();
    ksReportTime = TimeOfDayAsDays();
    ksCurrentReport = this;
    ksRootReport = this;
    FValues->Sort();
    // The report is the source of names and functions while it prepares; the resolver puts the
    // previous source back when it goes, so a detail report prepared inside nests.
    TksNameResolver resolver(*this);
    resolver.Install();
    DoBeginDoc();
    const bool result = RunPasses();
    FFinalPass = false;
    DoEndDoc();
    return result;
}

// Seam: the pass driver with its progress window and double pass arrives with the page engine.
// Until then one pass runs directly over an emptied store.
bool TksReport::RunPasses()
{
    FTerminated = false;
    ksFirstPass = false;
    FFinalPass = true;
    ksPageNumber = 0;
    FEMFPages->Clear();
    if (ksNameResolver)
        ksNameResolver->BeginPass();
    BuildReportPass();
    FTerminated = false;
    return true;
}

void TksReport::BuildReportPass()
{
    FPagesBuilt = true;
    ksDocumentMode = 1;
    ksCurrentReport = this;
    ksErrorOccurred = false;
    // Seam: the report script, dialog pages and the page engine run here.
}

void TksReport::PrepareAndShow()
{
    Prepare();
    if (!ksErrorOccurred) {
        ShowPrepared();
        return;
    }
    vexlin::uiServices().messageBox(std::string(), ksErrorText, vexlin::MessageIcon::Critical,
                                    vexlin::MessageButton::Ok);
    FEMFPages->Clear();
}

void TksReport::PrintPrepared(const std::string &pageNumbers, int copies)
{
    ksCurrentReport = this;
    ksRootReport = this;
    FTerminated = false;
    FPageNumbers = pageNumbers;
    FCopies = copies;
    // Seam: with ShowProgress and no OnProgress the job runs inside the progress window.
    PrintJob(FPageNumbers, FCopies);
    FTerminated = false;
}

// Seam: the print job sends the requested pages to the printer.
void TksReport::PrintJob(const std::string &pageNumbers, int copies) { }

void TksReport::ReadPreparedFile(const std::string &fileName)
{
    FEMFPages->LoadFromFile(fileName);
    FPagesBuilt = false;
}

void TksReport::WritePreparedFile(const std::string &fileName)
{
    // Pages read from a file may hold older object streams; rewrite them at the current version.
    if (!FPagesBuilt && !FOptions.Contains(roDontUpgradePreparedReport))
        FEMFPages->RestreamAll();
    FEMFPages->SaveToFile(fileName);
}

bool TksReport::ExportPrepared(const std::string &filterClassName, const std::string &fileName)
{
    const std::string className = filterClassName.empty() ? FLastFilterClassName : filterClassName;
    const std::string targetName = fileName.empty() ? FLastExportFileName : fileName;
    if (className.empty())
        throw EVexlinException(vx_const::snovalidfilterclass);
    if (TrimControls(targetName).empty())
        throw EVexlinException(vx_const::snovalidexportfilename);
    // Seam: the export filter registry creates the filter and the pages are handed to it.
    return false;
}

void TksReport::ReportProgress(int n)
{
    if (OnProgress) {
        OnProgress(n);
        return;
    }
    // Seam: with ShowProgress the progress window shows the page number.
}

void TksReport::SelectPrinterByName(const std::string &printerName)
{
    if (PrintToDefault != 0 || !ksPrinter)
        return;
    const std::vector<std::string> &names = ksPrinter->PrinterNames();
    const auto found = std::find(names.begin(), names.end(), printerName);
    if (found != names.end())
        ksPrinter->SelectPrinter(static_cast<int>(found - names.begin()));
    else if (!names.empty())
        ksPrinter->SelectPrinter(0);
}

void TksReport::EnterRect(vexlin::StringList &memo, TksView *view)
{
    if (view && view->FDataSet) {
        const vexlin::DataField *field = view->FDataSet->findField(view->FDataField);
        if (IsBlobField(field)) {
            if (field->isNull())
                view->LoadFromBlob(std::nullopt);
            else
                view->LoadFromBlob(field->blobData());
        }
    }
    DoEnterRect(memo, view);
}

bool TksReport::ObjectClick(TksView *view)
{
    if (auto *memo = dynamic_cast<TksCustomMemoView *>(view))
        memo->Click();
    if (!OnObjectClick)
        return false;
    OnObjectClick(view);
    return true;
}

void TksReport::ReportCalculationError(TksBand *band, const std::string &message)
{
    ksErrorOccurred = true;
    std::string text = vx_const::serroroccured;
    // The view that failed made itself current when its output began.
    const TksView *view = ksCurrentView;
    if (view) {
        for (const std::string &line : view->Memo)
            text += kLineBreak + line;
    }
    text += kLineBreak;
    text += std::string(vx_const::sdoc) + " " + (ksCurrentReport ? ksCurrentReport->name() : "");
    if (view) {
        text += kLineBreak;
        text += std::string(vx_const::scurmemo) + " " + view->Name();
        if (view->FParentBand) {
            text += kLineBreak;
            text += std::string(vx_const::sband) + " " + view->FParentBand->ViewName();
        }
    }
    if (!message.empty())
        text += kLineBreak + message;
    ksErrorText = text;
    // Every engine loop tests the top-level report's flag.
    TksReport *root = ksRootReport ? ksRootReport : this;
    root->FTerminated = true;
}

void TksReport::DoBeginBand(TksBand *band)
{
    if (OnBeginBand)
        OnBeginBand(band);
}

void TksReport::DoBeginColumn(TksBand *band)
{
    if (OnBeginColumn)
        OnBeginColumn(band);
}

void TksReport::DoBeginDoc()
{
    if (OnBeginDoc)
        OnBeginDoc();
}

void TksReport::DoBeginPage(int pageNumber)
{
    if (OnBeginPage)
        OnBeginPage(pageNumber);
}

void TksReport::DoEndBand(TksBand *band)
{
    if (OnEndBand)
        OnEndBand(band);
}

void TksReport::DoEndDoc()
{
    if (OnEndDoc)
        OnEndDoc();
}

void TksReport::DoEndPage(int pageNumber)
{
    if (OnEndPage)
        OnEndPage(pageNumber);
}

void TksReport::DoEnterRect(vexlin::StringList &memo, TksView *view)
{
    if (OnEnterRect)
        OnEnterRect(memo, view);
}

void TksReport::DoGetValue(const std::string &name, vexlin::Variant &value)
{
    if (OnGetValue)
        OnGetValue(name, value);
}

void TksReport::DoPrintColumn(int columnNumber, int &width)
{
    if (OnPrintColumn)
        OnPrintColumn(columnNumber, width);
}

void TksReport::DoUserFunction(const std::string &name, const vexlin::Variant &p1,
                               const vexlin::Variant &p2, const vexlin::Variant &p3,
                               vexlin::Variant &result)
{
    if (!OnUserFunction)
        return;
    // The handler gets copies, so nothing it does reaches the caller's arguments.
    const vexlin::Variant copy1 = p1;
    const vexlin::Variant copy2 = p2;
    const vexlin::Variant copy3 = p3;
    OnUserFunction(name, copy1, copy2, copy3, result);
}
