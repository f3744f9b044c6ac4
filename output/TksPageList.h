#pragma once

#include <string>
#include <vector>

// The pages a print or output request selects, written as a list of page numbers and ranges
// ("1,3-5, 8"). Blanks are ignored; an empty list selects every page. A page is selected when any
// piece names it, so order and duplicates in the text do not matter; ranges are kept as ranges,
// so "1-2000000000" costs no memory.
class TksPageList
{
public:
    TksPageList() = default;

    // Reads the text; a piece that is not an integer (an empty piece too: two commas in a row, a
    // range without its upper end) raises the platform's integer-conversion error.
    static TksPageList Parse(const std::string &text);

    bool IsEmpty() const { return FRanges.empty(); }

    // pageNumber counts from 1.
    bool Contains(int pageNumber) const;
    // The 0-based indices of the selected pages among pageCount pages, in page order.
    std::vector<int> SelectedIndices(int pageCount) const;

private:
    struct Range
    {
        long long First;
        long long Last; // a range whose end is below its start selects nothing
    };

    std::vector<Range> FRanges;
};
