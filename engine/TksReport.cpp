#include "engine/TksReport.h"

#include "device/TksPrinter.h"
#include "engine/TksBand.h"
#include "engine/TksPreviewPanel.h"
#include "files/TksTemplateFile.h"
#include "model/EVexlinException.h"
#include "model/TksGlobals.h"
#include "model/TvxDetailReports.h"
#include "model/data/TksDBDataSet.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksView.h"
#include "output/TksEMFPages.h"
#include "platform/DataSet.h"
#include "platform/UiServices.h"
#include "platform/Variant.h"
#include "resources/vx_const.h"
#include "script/TksExpressionFaults.h"
#include "script/TksFunctionLibrary.h"
#include "script/TksNameResolver.h"

#include <algorithm>

namespace {

constexpr const char kLineBreak[] = "\r\n";

} // namespace

TksReport::TksReport(vexlin::Component *owner)
    : TksReportDocument(owner)
    , FEMFPages(std::make_unique<TksEMFPages>(this))
    , FStoredReport(std::make_unique<TksStoredReport>())
{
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
    TksReportDocument::notification(component, operation);
    if (operation == vexlin::Operation::Remove && component == FPreview)
        FPreview = nullptr;
    if (operation == vexlin::Operation::Remove && component == FDetailReport)
        FDetailReport = nullptr;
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

void TksReport::ReadPreparedFile(const std::string &fileName)
{
    FEMFPages->LoadFromFile(fileName);
    FPagesBuilt = false;
}

void TksReport::WritePreparedFile(const std::string &fileName)
{
    // Pages read from a file may hold older object streams; rewrite them at the current version.
    if (!FPagesBuilt && !Options().Contains(roDontUpgradePreparedReport))
        FEMFPages->RestreamAll();
    FEMFPages->SaveToFile(fileName);
}

namespace {

// The parser fails an expression it cannot read without a message (scripts test for the empty
// text); a user is told what is wrong instead.
std::string UnreadableExpressionReason(const TksView *view)
{
    if (view) {
        for (const std::string &line : view->Memo) {
            if (const std::optional<std::string> fault = DescribeBracketFault(line))
                return *fault;
        }
    }
    return vx_const::sExpressionUnreadable;
}

} // namespace

void TksReport::WarnOnce(const std::string &text)
{
    if (std::find(FLayoutWarnings.begin(), FLayoutWarnings.end(), text) == FLayoutWarnings.end())
        FLayoutWarnings.push_back(text);
}

void TksReport::ReportCalculationError(TksBand *band, const std::string &message)
{
    // The first failure of a run is the one to show: views printed after it fail for its
    // reason, and their texts would hide it.
    TksReportDocument *root = ksRootReport ? ksRootReport : this;
    if (ksErrorOccurred && root->FTerminated)
        return;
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
    if (ksCurrentPage)
        text += kLineBreak + std::string(vx_const::spage) + " " + ksCurrentPage->Name();
    text += kLineBreak + (message.empty() ? UnreadableExpressionReason(view) : message);
    ksErrorText = text;
    // Every engine loop tests the top-level report's flag.
    root->FTerminated = true;
}
