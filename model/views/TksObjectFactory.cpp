/*
 * Creates views from type codes and gives objects names that are free in the current report.
 * CreateObjectOnPage builds on CreateObjectOfType and then hands ownership to the page. Created
 * views draw their ids from one shared counter, and naming relies on the report-wide lookup, so
 * both depend on global state.
 */
#include "model/views/TksObjectFactory.h"

#include "model/TksClassRegistry.h"
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/internal/ModelText.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksPictureView.h"
#include "model/views/TksSubReportView.h"
#include "resources/vx_const_model.h"

std::unique_ptr<TksView> CreateObjectOfType(int typeCode, std::string_view className, TksPage *page)
{
    std::unique_ptr<TksView> view;
    switch (typeCode) {
    case gtMemo:
        view = std::make_unique<TksMemoView>(page);
        break;
    case gtPicture:
        view = std::make_unique<TksPictureView>(page);
        break;
    case gtBand:
        view = std::make_unique<TksBandView>(page);
        break;
    case gtSubReport:
        view = std::make_unique<TksSubReportView>(page);
        break;
    case gtLine:
        view = std::make_unique<TksLineView>(page);
        break;
    case gtAddIn: {
        // A missing registry, an unknown class and an entry without a Create function all end in
        // the same exception, before an id is used up.
        const TksAddInObjectInfo *info =
            ksClassRegistry ? ksClassRegistry->FindAddIn(className) : nullptr;
        if (!info || !info->Create)
            throw EClassNotFound(
                model_internal::FillText(vx_const::sclassobjectnotfound, {std::string(className)}));
        view = info->Create(page);
        view->Typ = gtAddIn;
        break;
    }
    default:
        return nullptr;
    }
    // The id is assigned before ObjectCreated, so an override of that hook can already rely on it.
    // Codes that create nothing have returned by now and consume no number.
    view->FID = ksNextObjectId++;
    view->ObjectCreated();
    return view;
}

TksView *CreateObjectOnPage(int typeCode, std::string_view className, TksPage &page)
{
    std::unique_ptr<TksView> view = CreateObjectOfType(typeCode, className, &page);
    if (!view)
        return nullptr;
    // The pointer is taken before the move, which leaves view empty. The caller gets a non-owning
    // pointer.
    TksView *result = view.get();
    page.AddObject(std::move(view));
    return result;
}

TksObject *FindObjectInReport(std::string_view name)
{
    if (!ksCurrentReport)
        return nullptr;
    return ksCurrentReport->Pages().FindObjectByName(name);
}

void MakeUniqueName(TksObject &object)
{
    // Clearing the name first keeps the object from blocking itself: an object called Outline1 may
    // receive Outline1 again.
    object.SetName(std::string());
    if (!ksCurrentReport) {
        object.SetName(object.BaseName() + "1");
        return;
    }
    // Counting starts at 1 each time, so gaps are filled: with Outline1 and Outline3 taken, the
    // result is Outline2.
    for (int n = 1;; ++n) {
        std::string candidate = object.BaseName() + std::to_string(n);
        if (!FindObjectInReport(candidate)) {
            object.SetName(candidate);
            return;
        }
    }
}
