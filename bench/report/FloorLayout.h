#pragma once

#include <functional>
#include <string>

// The pages of the benchmark report as the floors draw them, without an engine: the same texts
// at the same places (report pixels) as the report prepares. Shared by every floor writer, so
// they differ only in how they write.
namespace FloorLayout {

// A4 as the virtual printer lays it out, in report pixels: bands go between its 5 mm margins.
constexpr int kPageHeightPx = 1071;
constexpr int kMarginPx = 18;

enum class Font { Text, Title };

struct Text
{
    int left = 0;
    int top = 0; // the top of the memo's box
    int width = 0;
    Font font = Font::Text;
    std::string text;
};

int PageCount(int n);
// Calls each with every text of page (1-based) of the list of n records, in drawing order.
void ForEachText(int page, int n, const std::function<void(const Text &)> &each);

} // namespace FloorLayout
