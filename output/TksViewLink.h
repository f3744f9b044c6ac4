#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where a view's link (its URLInfo) goes: "@N" to page N of the report, "http://...",
// "https://..." and "mailto:..." to that address. Anything else links nowhere: a prepared page
// comes from outside, and a link must not run a script or open a local file.
struct TksViewLink
{
    std::string Uri; // empty for a link to a page
    int PageNumber = 0; // 1-based; 0 for an address

    bool IsPage() const { return Uri.empty(); }
};

std::optional<TksViewLink> ViewLinkOf(std::string_view urlInfo);
