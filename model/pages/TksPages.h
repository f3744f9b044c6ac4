#pragma once

#include <memory>
#include <string_view>
#include <vector>

class TksObject;
class TksPage;
class TksReportDocument;

// The report's page collection, in report order; creates pages by class name.
class TksPages
{
public:
    explicit TksPages(TksReportDocument *report)
        : FReport(report)
    {
    }

    ~TksPages();
    TksPages(const TksPages &) = delete;
    TksPages &operator=(const TksPages &) = delete;

    int Count() const { return int(FPages.size()); }

    TksPage &Pages(int index) const;
    int IndexOf(const TksPage &page) const; // -1 when absent

    // Creates a page of the registered class (names compare without regard to case) with its
    // default settings and a unique name, and appends it. An unknown class shows the message box
    // "Class %s not found" and gives nullptr.
    TksPage *Add(std::string_view className);
    void AddPage(std::unique_ptr<TksPage> page); // appends as is
    std::unique_ptr<TksPage> TakePage(int index);
    void Clear();
    void Move(int fromIndex, int toIndex);
    TksPage *FindPageByName(std::string_view name) const;
    // The report-wide lookup: the first page answering to the name or holding such an object.
    TksObject *FindObjectByName(std::string_view name) const;
    void FinishLoading();

    TksReportDocument *Report() const { return FReport; }

    // Exchanges the pages with another collection of the same report.
    void Swap(TksPages &other) noexcept { FPages.swap(other.FPages); }

private:
    std::vector<std::unique_ptr<TksPage>> FPages;
    TksReportDocument *FReport; // not owned: the owning report
};
