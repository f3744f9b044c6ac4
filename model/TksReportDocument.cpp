/*
 * Holds a report's template, its link to a dataset and the points where application events are
 * raised. Views call EnterRect and ObjectClick while they are output, and these do the built-in
 * work before the application's handler runs. The Do... methods do nothing when their event is
 * unassigned, so callers need no test of their own. SwapTemplate exchanges the whole template with
 * a separate state in one step that cannot throw.
 */
#include "model/TksReportDocument.h"

#include "device/TksPrinter.h"
#include "model/TksGlobals.h"
#include "model/TksTemplateState.h"
#include "model/TvxDetailReports.h"
#include "model/data/TksDBDataSet.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksView.h"
#include "platform/DataSet.h"
#include "platform/Variant.h"
#include "resources/vx_const.h"

#include <algorithm>

TksReportDocument::TksReportDocument(vexlin::Component *owner)
    : vexlin::Component(owner)
    , FDetailReports(std::make_unique<TvxDetailReports>())
    , FPages(std::make_unique<TksPages>(this))
    , FValues(std::make_unique<TksValues>())
{
    // The defaults of the published properties are the member initialisers; the rest:
    FFileName = vx_const::suntitled;
}

// Defaulted here rather than in the header because the unique_ptr members need the complete
// collection types to delete them, and the header only declares those types.
TksReportDocument::~TksReportDocument() = default;

void TksReportDocument::SetDataset(TksDataset *value)
{
    if (FDataset == value)
        return;
    // The old dataset is unsubscribed before the pointer changes; afterwards its address would be
    // lost. Null is accepted and simply leaves the report without a dataset.
    if (FDataset)
        removeFreeNotification(FDataset);
    FDataset = value;
    if (FDataset)
        freeNotification(FDataset);
}

void TksReportDocument::notification(vexlin::Component *component, vexlin::Operation operation)
{
    vexlin::Component::notification(component, operation);
    if (operation != vexlin::Operation::Remove)
        return;
    // The dataset is not owned, so only the pointer is dropped. Without this, Dataset() would
    // return a dangling pointer once the dataset is gone.
    if (component == FDataset)
        FDataset = nullptr;
}

void TksReportDocument::SelectPrinterByName(const std::string &printerName)
{
    if (PrintToDefault != 0 || !ksPrinter)
        return;
    const std::vector<std::string> &names = ksPrinter->PrinterNames();
    const auto found = std::find(names.begin(), names.end(), printerName);
    // The printer is chosen by its position in the list: with names A, B, C, asking for C selects
    // index 2, and an unknown name selects index 0. An empty list leaves the selection alone.
    if (found != names.end())
        ksPrinter->SelectPrinter(static_cast<int>(found - names.begin()));
    else if (!names.empty())
        ksPrinter->SelectPrinter(0);
}

void TksReportDocument::SwapTemplate(TksTemplateState &state) noexcept
{
    using std::swap;
    // The collections exchange their contents, not the owning pointers, so references obtained
    // from Pages(), Values() or DetailReports() still refer to this report's objects. A second
    // call with the same state puts the previous template back. A field added to the template must
    // be swapped here too, or it would survive from the old template.
    FPages->Swap(state.Pages);
    FValues->Swap(state.Values);
    FDetailReports->Swap(state.DetailReports);
    swap(FScript, state.Script);
    swap(FVariableList, state.VariableList);
    swap(FTitle, state.Title);
    swap(DoublePass, state.DoublePass);
    swap(PrintToDefault, state.PrintToDefault);
    swap(FComments, state.Comments);
    swap(FKeyWords, state.KeyWords);
    swap(FSubject, state.Subject);
    swap(FReportCreateDate, state.ReportCreateDate);
    swap(FReportLastChange, state.ReportLastChange);
    swap(FReportVersionBuild, state.ReportVersionBuild);
    swap(FReportVersionMajor, state.ReportVersionMajor);
    swap(FReportVersionMinor, state.ReportVersionMinor);
    swap(FReportVersionRelease, state.ReportVersionRelease);
    swap(FReportAutor, state.ReportAutor);
}

void TksReportDocument::EnterRect(vexlin::StringList &memo, TksView *view)
{
    // Blob data is loaded before the event is raised, so the handler meets the view with the
    // current record's content. A null field is passed as nullopt, which keeps it distinct from a
    // blob of zero length.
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

bool TksReportDocument::ObjectClick(TksView *view)
{
    // A memo's own Click runs first and whether or not a handler is assigned. The result tells
    // only if OnObjectClick was raised, so a memo can react to the click and the method still
    // return false.
    if (auto *memo = dynamic_cast<TksCustomMemoView *>(view))
        memo->Click();
    if (!OnObjectClick)
        return false;
    OnObjectClick(view);
    return true;
}

void TksReportDocument::DoBeginBand(TksBand *band)
{
    if (OnBeginBand)
        OnBeginBand(band);
}

void TksReportDocument::DoBeginColumn(TksBand *band)
{
    if (OnBeginColumn)
        OnBeginColumn(band);
}

void TksReportDocument::DoBeginDoc()
{
    if (OnBeginDoc)
        OnBeginDoc();
}

void TksReportDocument::DoBeginPage(int pageNumber)
{
    if (OnBeginPage)
        OnBeginPage(pageNumber);
}

void TksReportDocument::DoEndBand(TksBand *band)
{
    if (OnEndBand)
        OnEndBand(band);
}

void TksReportDocument::DoEndDoc()
{
    if (OnEndDoc)
        OnEndDoc();
}

void TksReportDocument::DoEndPage(int pageNumber)
{
    if (OnEndPage)
        OnEndPage(pageNumber);
}

void TksReportDocument::DoEnterRect(vexlin::StringList &memo, TksView *view)
{
    if (OnEnterRect)
        OnEnterRect(memo, view);
}

void TksReportDocument::DoGetValue(const std::string &name, vexlin::Variant &value)
{
    // With no handler, value stays exactly as the caller passed it in.
    if (OnGetValue)
        OnGetValue(name, value);
}

void TksReportDocument::DoPrintColumn(int columnNumber, int &width)
{
    if (OnPrintColumn)
        OnPrintColumn(columnNumber, width);
}

void TksReportDocument::DoUserFunction(const std::string &name, const vexlin::Variant &p1,
                                       const vexlin::Variant &p2, const vexlin::Variant &p3,
                                       vexlin::Variant &result)
{
    // Tested before the copies so that they are made only for an assigned handler. The result is
    // left untouched in that case.
    if (!OnUserFunction)
        return;
    // The handler gets copies, so nothing it does reaches the caller's arguments.
    const vexlin::Variant copy1 = p1;
    const vexlin::Variant copy2 = p2;
    const vexlin::Variant copy3 = p3;
    OnUserFunction(name, copy1, copy2, copy3, result);
}
