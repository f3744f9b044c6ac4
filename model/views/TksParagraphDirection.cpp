/*
 * Converts between a paragraph direction and its two flag bits, and works out direction and word
 * order from the text itself. Characters are classed by their Unicode direction, and a word takes
 * its class from its first strong character. The word ordering uses these classes to cut a line
 * into runs, then lists the runs backwards while keeping the order inside each.
 */
#include "model/views/TksParagraphDirection.h"

#include <QChar>
#include <QString>

#include <algorithm>

namespace {

// Numbers are kept apart from neutral text because they can join a left-to-right group directly,
// which neutral words cannot.
enum class Strength : std::uint8_t { RightToLeft, LeftToRight, Number, Neutral };

Strength StrengthOf(char32_t c)
{
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
        return Strength::RightToLeft;
    case QChar::DirL:
        return Strength::LeftToRight;
    case QChar::DirEN:
    case QChar::DirAN:
        return Strength::Number;
    default:
        return Strength::Neutral;
    }
}

// The first strong character settles the word, whatever precedes it: "12abc" is left-to-right,
// "12" is a number and "--" is neutral, as is an empty word.
Strength WordStrength(std::u32string_view word)
{
    bool number = false;
    for (char32_t c : word) {
        const Strength strength = StrengthOf(c);
        if (strength == Strength::RightToLeft || strength == Strength::LeftToRight)
            return strength;
        number = number || strength == Strength::Number;
    }
    return number ? Strength::Number : Strength::Neutral;
}

} // namespace

TksParagraphDirection ParagraphDirectionOf(std::uint16_t flags)
{
    // The automatic bit is tested first, so it wins if both bits are set.
    if (flags & ksFlagAutoDirection)
        return pdAuto;
    return (flags & ksFlagRightToLeft) ? pdRightToLeft : pdLeftToRight;
}

std::uint16_t WithParagraphDirection(std::uint16_t flags, TksParagraphDirection direction)
{
    // Both bits are cleared before one is set, so the result never holds the two together: 512
    // with pdAuto gives 1024. The other flags pass through unchanged.
    flags &= std::uint16_t(~(ksFlagRightToLeft | ksFlagAutoDirection));
    switch (direction) {
    case pdLeftToRight:
        return flags;
    case pdRightToLeft:
        return std::uint16_t(flags | ksFlagRightToLeft);
    case pdAuto:
        return std::uint16_t(flags | ksFlagAutoDirection);
    }
    return flags;
}

std::optional<bool> FirstStrongIsRightToLeft(std::string_view text)
{
    // Decoded to whole code points, because a character outside the basic plane would otherwise be
    // seen as two surrogate halves with no usable direction.
    const QString chars = QString::fromUtf8(text.data(), qsizetype(text.size()));
    for (char32_t c : chars.toStdU32String()) {
        const Strength strength = StrengthOf(c);
        if (strength == Strength::RightToLeft)
            return true;
        if (strength == Strength::LeftToRight)
            return false;
    }
    return std::nullopt;
}

// Example with H for a right-to-left word: H1 abc 12 de H2 gives the runs {0}, {1,2,3} and {4},
// and so the order 4, 1, 2, 3, 0. Each index appears exactly once.
std::vector<std::size_t> RightToLeftWordOrder(const std::vector<std::u32string_view> &words)
{
    // Runs in logical order: a right-to-left word (or a number or neutral word between such
    // words) is a run of its own; a left-to-right word starts a group that takes the numbers
    // and neutral words after it while another left-to-right word follows.
    std::vector<std::vector<std::size_t>> runs;
    std::size_t i = 0;
    while (i < words.size()) {
        if (WordStrength(words[i]) != Strength::LeftToRight) {
            runs.push_back({i++});
            continue;
        }
        std::vector<std::size_t> group {i++};
        std::size_t end = i;
        // The group reaches to its last left-to-right word, or to the numbers right after it.
        for (std::size_t j = i; j < words.size(); ++j) {
            const Strength strength = WordStrength(words[j]);
            if (strength == Strength::RightToLeft)
                break;
            // A number extends the group only when it directly follows it, so "abc - 12" leaves
            // the dash and 12 outside. In "abc - de" the later left-to-right word moves end past
            // the dash and takes it in.
            if (strength == Strength::LeftToRight || (strength == Strength::Number && j == end))
                end = j + 1;
        }
        for (; i < end; ++i)
            group.push_back(i);
        runs.push_back(std::move(group));
    }
    std::vector<std::size_t> order;
    order.reserve(words.size());
    // Only the runs are reversed; the indices inside a group stay in reading order, which keeps
    // Latin phrases legible.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        order.insert(order.end(), run->begin(), run->end());
    return order;
}
