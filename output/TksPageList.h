#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The pages a print request names, such as "1,3,5-12": closed ranges of 1-based page numbers in
// the order written. A page is selected by membership, so a number written twice still prints
// once per copy. Ranges stay ranges: "1-2000000000" costs one entry, not two billion.
class TksPageList
{
public:
    struct TRange
    {
        int32_t From;
        int32_t To; // From <= To
        friend bool operator==(const TRange &, const TRange &) = default;
    };

    // True when the text was empty: every page is printed. A text whose ranges select nothing
    // ("4-2") prints nothing.
    bool AllPages() const { return FAllPages; }

    bool Contains(int pageNumber) const;

    const std::vector<TRange> &Ranges() const { return FRanges; }

    void Add(int32_t from, int32_t to); // nothing when to < from; the list no longer means all

private:
    std::vector<TRange> FRanges;
    bool FAllPages = true;
};

// Blanks are removed first; an empty text gives the empty list. Pieces are separated by ","; a
// "-" makes the piece before it the start of a range ending at the next number. A piece that is
// not a 32-bit integer (junk, two commas in a row, a range without its upper end) raises the
// platform's integer-conversion error; a reversed range (4-2) selects nothing.
TksPageList ParsePageList(std::string_view text);
