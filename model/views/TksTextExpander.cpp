/*
 * Keeps one slot of compiled text per line of a view, and supplies the default line expansion,
 * which evaluates each bracketed expression anew and leaves its slot unused.
 */
#include "model/views/TksTextExpander.h"

#include "model/TksUtils.h"
#include "model/views/TksWrappedLine.h"

#include <algorithm>

TksCompiledLines::~TksCompiledLines() = default;

TksCompiledLines &TksCompiledLines::operator=(const TksCompiledLines &other)
{
    // Drops the target's own compiled lines and takes none from the source; self-assignment keeps
    // them.
    if (this != &other)
        FLines.clear();
    return *this;
}

std::unique_ptr<TksCompiledText> &TksCompiledLines::Line(std::size_t index)
{
    // Growing may move the slots, so a reference from an earlier call must not be kept.
    if (index >= FLines.size())
        FLines.resize(index + 1);
    return FLines[index];
}

std::string TksTextExpander::ExpandLine(const std::string &line, TksView &view,
                                        std::unique_ptr<TksCompiledText> &, bool dropParagraphMarks)
{
    return ExpandBracketedText(line, [&](const std::string &expression) {
        std::string value = BracketValueText(expression, view);
        if (dropParagraphMarks)
            std::erase(value, static_cast<char>(ksParagraphMark));
        return value;
    });
}
