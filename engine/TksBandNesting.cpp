#include "engine/TksBandNesting.h"

#include "engine/TksBand.h"
#include "model/EVexlinException.h"
#include "model/views/TksView.h"
#include "platform/MessageText.h"
#include "resources/vx_const_engine.h"

#include <utility>

namespace {

// Enough of a long path to see where it starts and what repeats at its end.
constexpr std::size_t kPathEnds = 4;

} // namespace

TksBandNesting::Level TksBandNesting::Enter(const TksBand &band)
{
    FLevels.push_back({&band, std::exchange(FShowBandCaller, nullptr)});
    if (int(FLevels.size()) > kMaxDepth) {
        const std::string message = TooDeepMessage();
        FLevels.pop_back();
        throw EVexlinException(message);
    }
    return Level(TksLeave {this});
}

vexlin::ScopedValue<const TksView *> TksBandNesting::ShowBandFrom(const TksView *caller)
{
    return vexlin::ScopedValue<const TksView *>(FShowBandCaller, caller);
}

bool TksBandNesting::IsTemplateBand(std::size_t index) const
{
    return FLevels[index].Band->BandView != nullptr;
}

std::string TksBandNesting::BandName(std::size_t index) const
{
    return FLevels[index].Band->ViewName();
}

std::string TksBandNesting::EntryCause(std::size_t index) const
{
    const TksLevel &level = FLevels[index];
    if (level.ShowBandCaller)
        return vexlin::formatMessage(vx_const::sbandentryshowband, {level.ShowBandCaller->Name()});
    const TksBand &outer = *FLevels[index - 1].Band;
    const std::string outerName = BandName(index - 1);
    const char *pattern = vx_const::sbandentrybreak;
    if (outer.FNewPageRequested)
        pattern = vx_const::sbandentrynewpage;
    else if (outer.FNewColumnRequested)
        pattern = vx_const::sbandentrynewcolumn;
    else if (outer.LinkedChild == level.Band)
        pattern = vx_const::sbandentrychild;
    else if (outer.ForceNewPage)
        pattern = vx_const::sbandentryforced;
    return vexlin::formatMessage(pattern, {outerName});
}

std::string TksBandNesting::Path(std::size_t first) const
{
    std::vector<std::string> names;
    for (std::size_t i = first; i < FLevels.size(); ++i)
        if (IsTemplateBand(i))
            names.push_back(BandName(i));
    std::string path;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool middle =
            names.size() > 2 * kPathEnds && i >= kPathEnds && i + kPathEnds < names.size();
        if (!middle)
            path += (path.empty() ? "" : " > ") + names[i];
        else if (i == kPathEnds)
            path += " > ...";
    }
    return path;
}

std::string TksBandNesting::TooDeepMessage() const
{
    // An endless nesting repeats: the innermost band of the template is printing further out
    // already, and what printed it the last time is what re-enters it. (The empty bands the
    // engine adds for kinds a page lacks print nothing and are no part of the story.)
    std::size_t last = FLevels.size() - 1;
    while (last > 0 && !IsTemplateBand(last))
        --last;
    for (std::size_t i = last; i-- > 0;) {
        if (FLevels[i].Band == FLevels[last].Band)
            return vexlin::formatMessage(vx_const::sbandreentered,
                                         {BandName(last), EntryCause(last), Path(i)});
    }
    return vexlin::formatMessage(vx_const::sbandnestedtoodeep,
                                 {BandName(last), std::to_string(kMaxDepth), Path(0)});
}
