#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The pages a print or output request selects, written as page numbers and ranges such as
// "1,3,5-12": closed ranges of 1-based page numbers in the order written. A page is selected by
// membership, so order and duplicates in the text do not matter and a page named twice still
// prints once per copy. Ranges stay ranges: "1-2000000000" costs one entry, not two billion.
class TksPageList
{
public:
    struct TRange
    {
        int32_t From;
        int32_t To; // From <= To
        friend bool operator==(const TRange &, const TRange &) = default;
    };

    // Blanks are removed first; an empty text selects every page. Pieces are separated by ",";
    // a "-" makes the piece before it the start of a range ending at the next number. A piece
    // that is not a 32-bit integer (junk, two commas in a row, a range without its upper end)
    // raises the platform's integer-conversion error; a reversed range (4-2) selects nothing.
    static TksPageList Parse(std::string_view text);

    // True when the text was empty: every page is selected. A text whose ranges select nothing
    // ("4-2") selects nothing.
    bool IsEmpty() const { return FAllPages; }

    // pageNumber counts from 1.
    bool Contains(int pageNumber) const;
    // The 0-based indices of the selected pages among pageCount pages, in page order.
    std::vector<int> SelectedIndices(int pageCount) const;

    // The ranges that select something, in the order written.
    const std::vector<TRange> &Ranges() const { return FRanges; }

private:
    void Add(int32_t from, int32_t to); // nothing when to < from

    std::vector<TRange> FRanges;
    bool FAllPages = true;
};

// The print job's name for TksPageList::Parse.
inline TksPageList ParsePageList(std::string_view text)
{
    return TksPageList::Parse(text);
}
