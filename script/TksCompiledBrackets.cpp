/*
 * Splits a line of view text into literal stretches and bracketed names, each name parted from its
 * format suffix; Stamp and the kind of each bracket keep their defaults here.
 */
#include "script/TksCompiledBrackets.h"

#include "model/views/TksBracketText.h"
#include "script/TksDisplayFormat.h"

#include <algorithm>

TksCompiledLine::TksCompiledLine(const std::string &line)
    : Source(line)
{
    // The same walk as ExpandBracketedText, so that the parts join to what it gives.
    std::size_t done = 0;
    while (true) {
        std::size_t open = line.find('[', done);
        if (open == std::string::npos)
            break;
        std::size_t close = open;
        std::string inner = ReadBracketedAt(line, open, close);
        // When close has not moved, the loop ends and this bracket stays literal, as part of Tail.
        if (close == open)
            break;
        TksCompiledBracket bracket;
        bracket.before = line.substr(done, open - done);
        TksFormatSuffixSplit split = SplitFormatSuffix(inner);
        bracket.inner = std::move(inner);
        bracket.expression = std::move(split.expression);
        bracket.suffix = std::move(split.suffix);
        bracket.hasSuffix = split.hasSuffix;
        // Looks at the expression alone, so the dot in [Qty #2.2] does not count.
        bracket.dotted = bracket.expression.find('.') != std::string::npos;
        Brackets.push_back(std::move(bracket));
        done = std::min(line.size(), close + 1);
    }
    Tail = line.substr(std::min(done, line.size()));
}
