/*
 * Works out which records and captions fall on each page and hands them out one text at a time;
 * PageCount and ForEachText rest on the same two row capacities, so each page can be produced on
 * its own.
 */
#include "bench/report/FloorLayout.h"

#include "bench/report/BenchReport.h"

namespace FloorLayout {

namespace {

using namespace BenchReport;

constexpr int kFooterTop = kPageHeightPx - kMarginPx - kFooterHeight;
// Rows fill each page between its header and its footer; the first page starts lower, below
// the report title.
constexpr int kRowsFirst = (kFooterTop - kMarginPx - kTitleHeight - kHeaderHeight) / kRowHeight;
constexpr int kRowsOther = (kFooterTop - kMarginPx - kHeaderHeight) / kRowHeight;

} // namespace

int PageCount(int n)
{
    // The division rounds up: with capacities of 40 and 45, n = 86 gives 1 + (46 + 44) / 45 = 3
    // pages. An empty list gets one page, with captions and footer but no rows.
    return n <= kRowsFirst ? 1 : 1 + (n - kRowsFirst + kRowsOther - 1) / kRowsOther;
}

void ForEachText(int page, int n, const std::function<void(const Text &)> &each)
{
    const int pages = PageCount(n);
    int y = kMarginPx;
    int record = 1;
    if (page == 1) {
        each({kNumberLeft, y + kTextInset, 400, Font::Title, kTitle});
        y += kTitleHeight;
    } else {
        // Page 2 starts right after the kRowsFirst records of page 1, and later pages follow in
        // steps of kRowsOther.
        record = 1 + kRowsFirst + (page - 2) * kRowsOther;
    }
    each({kNumberLeft, y + kTextInset, kNumberWidth, Font::Text, kNumberCaption});
    each({kNameLeft, y + kTextInset, kNameWidth, Font::Text, kNameCaption});
    y += kHeaderHeight;
    for (; record <= n && y + kRowHeight <= kFooterTop; ++record, y += kRowHeight) {
        each({kNumberLeft, y + kTextInset, kNumberWidth, Font::Text, std::to_string(record)});
        each({kNameLeft, y + kTextInset, kNameWidth, Font::Text, NameOf(record)});
    }
    each({kNumberLeft, kFooterTop + kTextInset, kNameWidth, Font::Text,
          "Page " + std::to_string(page) + " of " + std::to_string(pages)});
}

} // namespace FloorLayout
