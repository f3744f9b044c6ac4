#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class TksObject;
class TksPage;
class TksReportDocument;

// The names of a report's pages and objects, indexed once so that name resolution never scans
// the report per evaluation. Names are keyed upper-cased (ASCII), first occurrence winning, so a
// lookup answers what a page-by-page search would. The index checks its shape (page count and
// object counts) on every lookup and rebuilds itself when the report changed, so it never hands
// out an object that is gone. Run-time copies of a page are indexed per page as they appear.
class TksReportNameIndex
{
public:
    explicit TksReportNameIndex(TksReportDocument &report);

    // Forgets everything; the next lookup indexes again.
    void Invalidate();

    // A page of the report by name.
    TksPage *FindPage(std::string_view name);
    // The report-wide lookup: pages in order, each answering to its own name, then its template
    // objects.
    TksObject *FindObject(std::string_view name);
    // The page itself when its name matches, else a template object of the page.
    TksObject *FindObjectOnPage(TksPage &page, std::string_view name);
    // A run-time copy on the page (the page answering to its own name too).
    TksObject *FindRuntimeObject(TksPage &page, std::string_view name);
    // FindRuntimeObject on page (when there is one), else FindObject: the object of an
    // "Object.Property" name.
    TksObject *FindRuntimeOrReportObject(TksPage *page, std::string_view name);

    // Changes whenever the report's pages or objects did since the last call (the index is
    // rebuilt then): what was resolved by name stays right while it is the same.
    int Generation()
    {
        EnsureCurrent();
        return FBuildCount;
    }

    // How many times the index was built (for tests that check it is not rebuilt per lookup).
    int BuildCount() const { return FBuildCount; }

private:
    struct PageNames
    {
        std::unordered_map<std::string, TksObject *> objects;
        std::unordered_map<std::string, TksObject *> runtime;
        size_t runtimeCount = size_t(-1); // run-time copies when `runtime` was built
        const TksObject *runtimeFirst = nullptr; // the first and last copy then
        const TksObject *runtimeLast = nullptr;
        int objectCount = -1;
    };

    void EnsureCurrent();
    bool IsCurrent() const;
    void Build();
    PageNames *NamesOf(TksPage &page);
    // The run-time copies of a page whose names are indexed, indexed again when they changed.
    void RefreshRuntime(TksPage &page, PageNames &names);

    TksReportDocument &FReport;
    bool FBuilt = false;
    int FPageCount = -1;
    int FBuildCount = 0;
    std::unordered_map<std::string, TksPage *> FPages;
    std::unordered_map<std::string, TksObject *> FObjects;
    std::unordered_map<TksPage *, PageNames> FPageNames;
};
