/*
 * Derives the outline tree in one pass over the levels, keeping a stack of entries that can still
 * take children. Levels 0, 1, 1, 3, 0 give the parents -1, 0, 0, 2, -1.
 */
#include "pdf/PdfOutline.h"

namespace vexlin {

std::vector<int> PdfOutlineParents(const std::vector<PdfOutlineEntry> &entries)
{
    std::vector<int> levels;
    levels.reserve(entries.size());
    for (const PdfOutlineEntry &entry : entries)
        levels.push_back(entry.level);
    return PdfOutlineParents(levels);
}

std::vector<int> PdfOutlineParents(const std::vector<int> &levels)
{
    std::vector<int> parents(levels.size(), -1);
    std::vector<int> open; // the entries an entry may nest under, shallowest first
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = levels[i];
        // Dropping entries as deep or deeper leaves the nearest shallower one on top.
        while (!open.empty() && levels[std::size_t(open.back())] >= level)
            open.pop_back();
        parents[i] = open.empty() ? -1 : open.back();
        open.push_back(int(i));
    }
    return parents;
}

} // namespace vexlin
