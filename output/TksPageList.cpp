/*
 * Turns a typed page selection into closed ranges and answers which pages they cover. Parse walks
 * the text once and hands each finished piece to Add, which drops reversed ranges; SelectedIndices
 * then asks Contains about each page of the report, so huge ranges cost nothing extra.
 */
#include "output/TksPageList.h"

#include "platform/MessageText.h"
#include "platform/Variant.h"
#include "resources/vx_const_script.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

namespace {

// The platform's 32-bit integer conversion, with its error for anything else.
int32_t PieceToInt(const std::string &piece)
{
    int64_t value = 0;
    if (!vexlin::TryTextToInt64(piece, value) || value < std::numeric_limits<int32_t>::min()
        || value > std::numeric_limits<int32_t>::max())
        throw vexlin::VariantConversionError(
            vexlin::formatMessage(vx_const::sinvalidinteger, {piece}));
    return static_cast<int32_t>(value);
}

} // namespace

TksPageList TksPageList::Parse(std::string_view text)
{
    std::string compact;
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return c != ' '; });
    TksPageList list;
    if (compact.empty())
        return list;
    list.FAllPages = false;
    // The added comma ends the last piece like the others, so nothing is left to handle after the
    // loop.
    compact += ',';
    std::string piece;
    bool range = false;
    int32_t from = 0;
    for (char c : compact) {
        if (c == '-') {
            range = true;
            // In "5-12" the dash stores 5 as the start, and the next comma reads 12 and adds the
            // range 5 to 12.
            from = PieceToInt(piece);
            piece.clear();
        } else if (c == ',') {
            const int32_t n = PieceToInt(piece);
            piece.clear();
            list.Add(range ? from : n, n);
            range = false;
        } else {
            piece += c;
        }
    }
    return list;
}

bool TksPageList::Contains(int pageNumber) const
{
    return std::any_of(FRanges.begin(), FRanges.end(), [pageNumber](const TRange &range) {
        return range.From <= pageNumber && pageNumber <= range.To;
    });
}

std::vector<int> TksPageList::SelectedIndices(int pageCount) const
{
    std::vector<int> indices;
    for (int i = 0; i < pageCount; ++i) {
        // Ranges count from 1 and indices from 0: "2-3" gives indices 1 and 2.
        if (IsEmpty() || Contains(i + 1))
            indices.push_back(i);
    }
    return indices;
}

void TksPageList::Add(int32_t from, int32_t to)
{
    if (to >= from)
        FRanges.push_back({from, to});
}
