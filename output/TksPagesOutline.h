#pragma once

#include <string>
#include <vector>

class TksEMFPages;

// One entry of a prepared report's outline: what an outline mark on a page says and where the
// band that left it printed.
struct TksOutlineEntry
{
    int Level = 0; // 0 at the top
    std::string Title;
    int PageIndex = 0; // 0-based
    int TopPx = 0; // report pixels from the top of the page's printed area

    bool operator==(const TksOutlineEntry &) const = default;
};

// The outline marks of every page in reading order (page by page, each page's marks in stored
// order): the entries a PDF of all the pages gets. A page that cannot hold a mark is not read;
// a page that cannot be read whole gives the marks before its fault.
std::vector<TksOutlineEntry> CollectOutline(TksEMFPages &pages);
