/*
 * Turns report objects and whole pages into small XML documents and back. Object state is saved
 * and loaded with ksVersion held at ksXMLFormatVersion, so both directions use one format.
 * Restoring writes into an existing object, while the creating functions build a view from its
 * stored type and class, load it and hand it to the page. Name checks are off while stored state
 * is read, and links are resolved only after loading, in the functions that do so.
 */
#include "designer/TksObjectSnapshot.h"

#include "designer/TksDesignerHook.h"
#include "files/TVxXMLConfig.h"
#include "files/TksCodecs.h"
#include "files/TksXMLTemplate.h"
#include "model/EVexlinException.h"
#include "model/TksClassRegistry.h"
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksSubReportView.h"
#include "model/views/TksView.h"
#include "platform/MessageText.h"
#include "platform/ScopeGuard.h"
#include "resources/vx_const_files.h"
#include "resources/vx_const_model.h"

namespace {

constexpr char kObjectPath[] = "Object/";
constexpr char kPagePath[] = "Page/";

// Snapshots are read and written in the writer's own format version.
using TksVersionScope = vexlin::ScopedValue<int>;

// Callers must already hold the version scope and the unchecked-names scope. The view joins the
// page only after it has loaded, so an error before that destroys it and leaves the page as it
// was.
TksView &CreateOnPage(TksPage &page, TVxXMLConfig &config, const std::string &path)
{
    const int code = ObjectTypeCode(config.GetValue(path + "Typ/Value", "0"));
    const std::string className = config.GetValue(path + "ClassName/Value", "");
    std::unique_ptr<TksView> view = CreateObjectOfType(code, className, &page);
    if (!view)
        throw EVexlinException(vexlin::formatMessage(
            "%s: %s",
            {vx_const::sErrorLoadingReport,
             vexlin::formatMessage(vx_const::sInvalidObjectType, {std::to_string(code)})}));
    {
        const TksUpdateScope update(*view);
        LoadObjectFromConfig(*view, config, path);
    }
    // Taken before the move, which empties the pointer but leaves the object where it is.
    TksView &made = *view;
    page.AddObject(std::move(view));
    return made;
}

// A sub-report prints the page its index names, when the report has it; restored from a state
// where it printed none, it prints none. (Reading a template fails on an index out of range;
// the designer's own states may hold -1.)
void ResolveLinks(TksView &view)
{
    auto *subReport = dynamic_cast<TksSubReportView *>(&view);
    if (!subReport) {
        view.FinishLoading();
        return;
    }
    // Without a current report the count is 0, so no index passes and the sub-report is left with
    // no page.
    const int count = ksCurrentReport ? ksCurrentReport->Pages().Count() : 0;
    if (subReport->SubPage >= 0 && subReport->SubPage < count)
        subReport->FinishLoading();
    else
        subReport->FSubPageObject = nullptr;
}

} // namespace

QByteArray SnapshotOf(TksObject &object)
{
    const TksVersionScope version(ksVersion, ksXMLFormatVersion);
    TVxXMLConfig config;
    SaveObjectToConfig(object, config, kObjectPath);
    return config.SaveToBytes();
}

void RestoreSnapshot(TksObject &object, const QByteArray &snapshot)
{
    const TksVersionScope version(ksVersion, ksXMLFormatVersion);
    TVxXMLConfig config;
    config.LoadFromBytes(snapshot);
    const TksNamesUnchecked unchecked;
    {
        const TksUpdateScope update(object);
        LoadObjectFromConfig(object, config, kObjectPath);
    }
    // Only a sub-report has a link that must follow the index just read; for other objects
    // FinishLoading is not run here.
    if (auto *view = dynamic_cast<TksView *>(&object);
        view && dynamic_cast<TksSubReportView *>(view))
        ResolveLinks(*view);
}

TksView &CreateFromSnapshot(TksPage &page, const QByteArray &snapshot)
{
    const TksVersionScope version(ksVersion, ksXMLFormatVersion);
    TVxXMLConfig config;
    config.LoadFromBytes(snapshot);
    const TksNamesUnchecked unchecked;
    TksView &view = CreateOnPage(page, config, kObjectPath);
    try {
        ResolveLinks(view);
    } catch (...) {
        // The view is already on the page by now, so it has to come off before the error goes on;
        // otherwise the caller would get an error and an extra view.
        page.TakeObject(view);
        throw;
    }
    return view;
}

TksView &CreateFromConfig(TksPage &page, TVxXMLConfig &config, const std::string &path)
{
    const TksVersionScope version(ksVersion, ksXMLFormatVersion);
    const TksNamesUnchecked unchecked;
    return CreateOnPage(page, config, path);
}

std::string SnapshotClassName(const QByteArray &snapshot)
{
    TVxXMLConfig config;
    config.LoadFromBytes(snapshot);
    return config.GetValue(std::string(kObjectPath) + "ClassName/Value", "");
}

std::string SnapshotObjectName(const QByteArray &snapshot)
{
    TVxXMLConfig config;
    config.LoadFromBytes(snapshot);
    return config.GetValue(std::string(kObjectPath) + "Name/Value", "");
}

QByteArray PageSnapshotOf(TksPage &page)
{
    const TksVersionScope version(ksVersion, ksXMLFormatVersion);
    TVxXMLConfig config;
    SaveObjectToConfig(page, config, kPagePath);
    int written = 0;
    for (int i = 0; i < page.ObjectCount(); ++i) {
        TksObject &object = page.Object(i);
        // Skipped objects leave no hole in the numbering: of three objects with the middle one not
        // owned, the others become Object1 and Object2 and the count is 2. The reader depends on
        // this, as it walks from 1 to the count.
        if (object.IsNotOwned())
            continue;
        ++written;
        SaveObjectToConfig(object, config,
                           std::string(kPagePath) + "Object" + std::to_string(written) + "/");
    }
    config.SetIntValue(std::string(kPagePath) + "ObjectCount/Value", written);
    return config.SaveToBytes();
}

std::unique_ptr<TksPage> CreatePageFromSnapshot(const QByteArray &snapshot)
{
    const TksVersionScope version(ksVersion, ksXMLFormatVersion);
    TVxXMLConfig config;
    config.LoadFromBytes(snapshot);
    const std::string className = config.GetValue(std::string(kPagePath) + "ClassName/Value", "");
    const TksClassRegistry::PageFactory *factory =
        ksClassRegistry ? ksClassRegistry->FindPageClass(className) : nullptr;
    // Reached both when there is no registry and when it does not know the class.
    if (!factory)
        throw EVexlinException(vexlin::formatMessage(vx_const::sclassnotfound, {className}));
    std::unique_ptr<TksPage> page = (*factory)();
    // Defaults come first, so that the stored values are read over them.
    page->CreateDefault();
    const TksNamesUnchecked unchecked;
    {
        const TksUpdateScope update(*page);
        LoadObjectFromConfig(*page, config, kPagePath);
    }
    const int count = config.GetIntValue(std::string(kPagePath) + "ObjectCount/Value", 0);
    // An error in any object discards the whole page, which is still owned here. Sub-report links
    // are not resolved at this point.
    for (int m = 1; m <= count; ++m)
        CreateOnPage(*page, config, std::string(kPagePath) + "Object" + std::to_string(m) + "/");
    return page;
}
