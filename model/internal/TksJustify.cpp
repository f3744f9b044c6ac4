#include "model/internal/TksJustify.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

struct TksRun
{
    size_t Start;
    size_t Length;
    bool Spaces;
};

bool IsSpace(char32_t c)
{
    return c == U' ';
}

} // namespace

std::optional<std::vector<TksJustifiedWord>> JustifyLine(std::u32string_view line, int left,
                                                         int right, const TksTextMeasure &measure)
{
    std::vector<TksRun> runs;
    for (size_t i = 0; i < line.size();) {
        const bool spaces = IsSpace(line[i]);
        size_t j = i;
        while (j < line.size() && IsSpace(line[j]) == spaces)
            ++j;
        runs.push_back({i, j - i, spaces});
        i = j;
    }
    // Trailing spaces take no share of the room.
    if (!runs.empty() && runs.back().Spaces)
        runs.pop_back();
    int gaps = 0;
    for (const TksRun &run : runs)
        gaps += run.Spaces ? 1 : 0;
    if (gaps == 0)
        return std::nullopt;
    // The line's width is taken as the sum of the pieces that are advanced by below, so the
    // last word ends exactly on the right edge whatever the rounding of each piece.
    const double spaceAdvance = measure.CharAdvance(U' ');
    double textWidth = 0;
    for (const TksRun &run : runs) {
        textWidth += run.Spaces ? double(run.Length) * spaceAdvance
                                : measure.TextWidth(line.substr(run.Start, run.Length));
    }
    // In 64 bits: the edges of a view far out may lie more than 2^31 pixels apart.
    const std::int64_t room = std::int64_t(right) - left - vexlin::RoundHalfEven(textWidth);
    if (room < 1)
        return std::nullopt;
    const int extra = int(std::min<std::int64_t>(room, std::numeric_limits<int>::max()));

    const int share = extra / gaps;
    int remainder = extra % gaps;
    std::vector<TksJustifiedWord> words;
    double x = left;
    for (const TksRun &run : runs) {
        if (!run.Spaces) {
            const int xPx = static_cast<int>(vexlin::RoundHalfEven(x));
            words.push_back({run.Start, run.Length, xPx});
            x += measure.TextWidth(line.substr(run.Start, run.Length));
            continue;
        }
        int gap = share;
        if (remainder > 0) {
            ++gap;
            --remainder;
        }
        x += static_cast<double>(run.Length) * spaceAdvance + gap;
    }
    return words;
}
