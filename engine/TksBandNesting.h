#pragma once

#include "platform/ScopeGuard.h"

#include <cstddef>
#include <string>
#include <vector>

class TksBand;
class TksView;

// Band printing nests: a band prints its child band, the page break it causes prints the page
// footer and the next page's headers, ShowBand in a script or a memo's text prints another band,
// a sub-report replays its page's bands. A template can make that endless (a band showing itself,
// two bands showing each other, NewPage in a page header's script) and would exhaust the stack.
// The pass counts how deeply bands print inside each other and ends a template that goes deeper
// than any report needs with an error naming the band and what printed it again.
class TksBandNesting
{
public:
    // Far deeper than a report nests (a child band's child band, a break inside a sub-report's
    // band), far shallower than the stack allows for a band's script and views.
    static constexpr int kMaxDepth = 64;

private:
    struct TksLeave
    {
        TksBandNesting *Nesting; // not owned

        void operator()() const noexcept { Nesting->FLevels.pop_back(); }
    };

public:
    // The band printing for the guard's lifetime, one level inside the bands printing already.
    using Level = vexlin::ScopeGuard<TksLeave>;

    TksBandNesting() = default;
    TksBandNesting(const TksBandNesting &) = delete;
    TksBandNesting &operator=(const TksBandNesting &) = delete;

    // Enters the band's printing; past kMaxDepth throws EVexlinException naming the band and
    // what printed it again (or, without a repetition, the bands nested).
    [[nodiscard]] Level Enter(const TksBand &band);

    // ShowBand is about to print a band on behalf of the view whose script or text called it:
    // the next band entered records it (for the message), and no band printed deeper does.
    [[nodiscard]] vexlin::ScopedValue<const TksView *> ShowBandFrom(const TksView *caller);

    int Depth() const { return int(FLevels.size()); }

private:
    struct TksLevel
    {
        const TksBand *Band; // not owned
        const TksView *ShowBandCaller; // not owned; null unless ShowBand printed the band
    };

    bool IsTemplateBand(std::size_t index) const;
    std::string BandName(std::size_t index) const;
    // What printed FLevels[index] inside FLevels[index - 1].
    std::string EntryCause(std::size_t index) const;
    // The names of the bands from FLevels[first] inward, the middle of a long path left out.
    std::string Path(std::size_t first) const;
    std::string TooDeepMessage() const;

    std::vector<TksLevel> FLevels;
    const TksView *FShowBandCaller = nullptr; // not owned
};
