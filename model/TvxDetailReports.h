#pragma once

#include <memory>
#include <string>
#include <vector>

// A complete report template kept inside a report, opened when a memo naming it is clicked in
// the preview.
struct TvxDetailReport
{
    std::string ReportBody; // the detail report's whole XML template text
    std::string ReportDescription;
    std::string ReportName; // the name memos refer to; compared exactly

    bool operator==(const TvxDetailReport &other) const = default;
};

// The detail reports of a report, in insertion order; owned.
class TvxDetailReports
{
public:
    TvxDetailReports();
    ~TvxDetailReports();
    TvxDetailReports(const TvxDetailReports &) = delete;
    TvxDetailReports &operator=(const TvxDetailReports &) = delete;

    int Count() const { return int(FItems.size()); }

    TvxDetailReport &Items(int index);
    const TvxDetailReport &Items(int index) const;

    // The first detail report whose name equals the given one exactly (case and blanks count);
    // nullptr when there is none or when the name is blank.
    TvxDetailReport *Find(const std::string &name);
    // The detail report of that name, appended when there is none; an empty or blank name
    // always appends a new one.
    TvxDetailReport &Add(const std::string &name);
    void Clear();

    bool operator==(const TvxDetailReports &other) const;

    void Swap(TvxDetailReports &other) noexcept { FItems.swap(other.FItems); }

private:
    std::vector<std::unique_ptr<TvxDetailReport>> FItems;
};
