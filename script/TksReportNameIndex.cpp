/*
 * Turns page and object names into pointers through hash maps filled by one walk over the report.
 * Lookups first go through EnsureCurrent, which compares the pages and their object counts with
 * those noted at the last build and builds again when they differ. Run-time copies are kept apart
 * for each page and indexed when a lookup first needs them. The pointers handed out are not owned.
 * A change that leaves pages and counts alike, such as a rename, is not noticed, so it needs a
 * call to Invalidate.
 */
#include "script/TksReportNameIndex.h"

#include "model/TksReportDocument.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "platform/NameCompare.h"

#include <cctype>

namespace {

// Building and looking up must use the same key, or names that differ in case would be missed.
std::string UpperKey(std::string_view name)
{
    return vexlin::nameKey(name);
}

TksObject *Lookup(const std::unordered_map<std::string, TksObject *> &map, std::string_view name)
{
    const auto found = map.find(UpperKey(name));
    return found == map.end() ? nullptr : found->second;
}

} // namespace

TksReportNameIndex::TksReportNameIndex(TksReportDocument &report)
    : FReport(report)
{
}

// FBuildCount is kept, so the next build gives Generation a new number and results remembered
// under the old one are seen to be stale.
void TksReportNameIndex::Invalidate()
{
    FBuilt = false;
    FPages.clear();
    FObjects.clear();
    FPageNames.clear();
}

// Costs one map lookup per page and does not visit the objects, which keeps it cheap enough to run
// on every name lookup.
bool TksReportNameIndex::IsCurrent() const
{
    if (!FBuilt)
        return false;
    const TksPages &pages = FReport.Pages();
    if (pages.Count() != FPageCount)
        return false;
    for (int i = 0; i < pages.Count(); ++i) {
        TksPage &page = pages.Pages(i);
        // Pages are checked by address as well as by number: replacing one of two pages leaves the
        // count at 2, but the new page is not in the map.
        const auto found = FPageNames.find(&page);
        if (found == FPageNames.end() || found->second.objectCount != page.ObjectCount())
            return false;
    }
    return true;
}

void TksReportNameIndex::EnsureCurrent()
{
    if (!IsCurrent())
        Build();
}

void TksReportNameIndex::Build()
{
    Invalidate();
    ++FBuildCount;
    const TksPages &pages = FReport.Pages();
    FPageCount = pages.Count();
    for (int i = 0; i < pages.Count(); ++i) {
        TksPage &page = pages.Pages(i);
        const std::string pageKey = UpperKey(page.Name());
        FPages.emplace(pageKey, &page);
        // emplace keeps the entry already there, so the order of insertion decides between
        // duplicates. A page goes in before its own objects and wins over them, while an object on
        // an earlier page wins over a later page of that name.
        FObjects.emplace(pageKey, &page);
        PageNames &names = FPageNames[&page];
        names.objectCount = page.ObjectCount();
        names.objects.emplace(pageKey, &page);
        for (int j = 0; j < page.ObjectCount(); ++j) {
            TksObject &object = page.Object(j);
            const std::string key = UpperKey(object.Name());
            names.objects.emplace(key, &object);
            FObjects.emplace(key, &object);
        }
    }
    FBuilt = true;
}

// The pointer holds until the next build, which clears FPageNames. Null means the page is not part
// of the report.
TksReportNameIndex::PageNames *TksReportNameIndex::NamesOf(TksPage &page)
{
    EnsureCurrent();
    const auto found = FPageNames.find(&page);
    return found == FPageNames.end() ? nullptr : &found->second;
}

TksPage *TksReportNameIndex::FindPage(std::string_view name)
{
    EnsureCurrent();
    const auto found = FPages.find(UpperKey(name));
    return found == FPages.end() ? nullptr : found->second;
}

TksObject *TksReportNameIndex::FindObject(std::string_view name)
{
    EnsureCurrent();
    return Lookup(FObjects, name);
}

TksObject *TksReportNameIndex::FindObjectOnPage(TksPage &page, std::string_view name)
{
    PageNames *names = NamesOf(page);
    if (!names)
        return page.FindObjectByName(name); // a page outside the report
    return Lookup(names->objects, name);
}

void TksReportNameIndex::RefreshRuntime(TksPage &page, PageNames &names)
{
    // The page engine adds and frees copies while it forms pages: the count and the copies at
    // both ends tell when to index them again, once per change rather than once per lookup.
    const auto &copies = page.RuntimeObjects();
    const TksObject *first = copies.empty() ? nullptr : copies.front().get();
    const TksObject *last = copies.empty() ? nullptr : copies.back().get();
    // A new PageNames starts with runtimeCount at size_t(-1), which no real count equals, so the
    // first call indexes even a page without copies.
    if (names.runtimeCount == copies.size() && names.runtimeFirst == first
        && names.runtimeLast == last)
        return;
    names.runtime.clear();
    // The page goes in first, so its own name finds the page even if a copy is called the same.
    names.runtime.emplace(UpperKey(page.Name()), &page);
    for (const auto &copy : copies) {
        if (copy)
            names.runtime.emplace(UpperKey(copy->Name()), copy.get());
    }
    names.runtimeCount = copies.size();
    names.runtimeFirst = first;
    names.runtimeLast = last;
}

TksObject *TksReportNameIndex::FindRuntimeObject(TksPage &page, std::string_view name)
{
    PageNames *names = NamesOf(page);
    if (!names)
        return page.FindRuntimeObjectByName(name);
    RefreshRuntime(page, *names);
    return Lookup(names->runtime, name);
}

TksObject *TksReportNameIndex::FindRuntimeOrReportObject(TksPage *page, std::string_view name)
{
    // The same answers as the two lookups one after the other, with the name's key made once.
    EnsureCurrent();
    PageNames *names = nullptr;
    if (page) {
        // EnsureCurrent has just run, so the map is searched directly. A page outside the report
        // has no entry and falls back on its own search.
        const auto found = FPageNames.find(page);
        if (found == FPageNames.end()) {
            if (TksObject *copy = page->FindRuntimeObjectByName(name))
                return copy;
            return FindObject(name);
        }
        names = &found->second;
    }
    // Nothing from here on rebuilds the index, so names stays valid to the end.
    const std::string key = UpperKey(name);
    if (names) {
        RefreshRuntime(*page, *names);
        const auto copy = names->runtime.find(key);
        if (copy != names->runtime.end())
            return copy->second;
    }
    const auto found = FObjects.find(key);
    return found == FObjects.end() ? nullptr : found->second;
}
