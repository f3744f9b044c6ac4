#include "output/TksPageList.h"

#include "platform/Variant.h"

#include <algorithm>

TksPageList TksPageList::Parse(const std::string &text)
{
    std::string pieces;
    std::copy_if(text.begin(), text.end(), std::back_inserter(pieces),
                 [](char c) { return c != ' '; });
    TksPageList list;
    if (pieces.empty())
        return list;
    pieces += ',';
    std::size_t start = 0;
    long long from = 0;
    bool range = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i] == '-') {
            from = vexlin::TextToInt64(std::string_view(pieces).substr(start, i - start));
            range = true;
            start = i + 1;
        } else if (pieces[i] == ',') {
            const long long last =
                vexlin::TextToInt64(std::string_view(pieces).substr(start, i - start));
            list.FRanges.push_back(Range {range ? from : last, last});
            range = false;
            start = i + 1;
        }
    }
    return list;
}

bool TksPageList::Contains(int pageNumber) const
{
    return std::any_of(FRanges.begin(), FRanges.end(), [pageNumber](const Range &range) {
        return range.First <= pageNumber && pageNumber <= range.Last;
    });
}

std::vector<int> TksPageList::SelectedIndices(int pageCount) const
{
    std::vector<int> indices;
    for (int i = 0; i < pageCount; ++i) {
        if (IsEmpty() || Contains(i + 1))
            indices.push_back(i);
    }
    return indices;
}
