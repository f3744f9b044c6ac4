#include "pdf/PdfOutline.h"

namespace vexlin {

std::vector<int> PdfOutlineParents(const std::vector<PdfOutlineEntry> &entries)
{
    std::vector<int> parents(entries.size(), -1);
    std::vector<int> open; // the entries an entry may nest under, shallowest first
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int level = entries[i].level;
        while (!open.empty() && entries[std::size_t(open.back())].level >= level)
            open.pop_back();
        parents[i] = open.empty() ? -1 : open.back();
        open.push_back(int(i));
    }
    return parents;
}

} // namespace vexlin
