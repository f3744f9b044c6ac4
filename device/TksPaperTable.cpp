/*
 * Looks up rows of the paper table by linear search and returns pointers into that static table,
 * which callers must not free.
 */
#include "device/TksPaperTable.h"

#include <algorithm>

const TksPaperInfo *FindPaperByCode(int32_t code)
{
    const auto row = std::find_if(ksPaperTable.begin(), ksPaperTable.end(),
                                  [code](const TksPaperInfo &paper) { return paper.Code == code; });
    return row == ksPaperTable.end() ? nullptr : &*row;
}

const TksPaperInfo *FindPaperByTableSize(int32_t width, int32_t height)
{
    // Several papers can share a size: 2159 x 2794 fits codes 1, 2 and 18 and gives 1.
    const auto row = std::find_if(
        ksPaperTable.begin(), ksPaperTable.end(), [width, height](const TksPaperInfo &paper) {
            return paper.Code != kCustomPaperCode && paper.Width == width && paper.Height == height;
        });
    return row == ksPaperTable.end() ? nullptr : &*row;
}
