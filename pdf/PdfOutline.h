#pragma once

#include <QString>

#include <vector>

namespace vexlin {

// One entry of a document's outline (its bookmarks): a title that takes the reader to a place.
// Entries are given in reading order; an entry of a deeper level than the one before it is
// that entry's child (level 0 is the top), so a report's groups nest as they print.
struct PdfOutlineEntry
{
    int level = 0;
    QString title;
    int page = 0; // 0-based page index
    double topPt = 0; // the position shown at the top of the window, from the page's top
};

// The outline entries as a tree: for every entry the index of its parent (-1 for the top).
// A level deeper by more than one below the entry before it still nests one level under it.
std::vector<int> PdfOutlineParents(const std::vector<PdfOutlineEntry> &entries);
// The same tree from the entries' levels alone, for anyone who shows the outline a PDF gets.
std::vector<int> PdfOutlineParents(const std::vector<int> &levels);

} // namespace vexlin
