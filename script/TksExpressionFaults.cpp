/*
 * Finds the first bracket fault in one pass over the text, with a stack of the open brackets and
 * their positions. A wrong closing bracket is reported at once; an open quote or bracket only
 * shows at the end.
 */
#include "script/TksExpressionFaults.h"

#include "platform/MessageText.h"
#include "resources/vx_const_script.h"

#include <vector>

namespace {

struct Opening
{
    char symbol;
    int position; // in characters, from 1
};

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string Describe(const char *pattern, char symbol, int position)
{
    return vexlin::formatMessage(pattern, {std::string(1, symbol), std::to_string(position)});
}

} // namespace

std::optional<std::string> DescribeBracketFault(const std::string &text)
{
    std::vector<Opening> open;
    int position = 0;
    int quoteAt = 0; // the open quote inside an expression, or 0
    for (const char c : text) {
        // Skipping UTF-8 continuation bytes makes position count characters: a two-byte letter
        // counts once.
        if (IsContinuationByte(c))
            continue;
        ++position;
        if (quoteAt) {
            if (c == '\'')
                quoteAt = 0;
            continue;
        }
        // An apostrophe or ")" in plain text is therefore no fault, as in "Don't [X]".
        if (open.empty() && c != '[')
            continue; // plain text between expressions
        switch (c) {
        case '\'':
            quoteAt = position;
            break;
        case '[':
        case '(':
            open.push_back({c, position});
            break;
        case ']':
        case ')': {
            const char expected = c == ']' ? '[' : '(';
            if (open.empty() || open.back().symbol != expected) {
                // "[(a]" blames the "(" at 2, which should have closed first; "[a)" blames the ")"
                // at 3.
                if (!open.empty() && open.back().symbol == '(')
                    return Describe(vx_const::sExpressionNotClosed, '(', open.back().position);
                return Describe(vx_const::sExpressionClosesNothing, c, position);
            }
            open.pop_back();
            break;
        }
        default:
            break;
        }
    }
    // Tested before the brackets, because an open quote hides the closing ones after it: "['a]"
    // reports the quote at 2.
    if (quoteAt)
        return vexlin::formatMessage(vx_const::sExpressionQuoteNotClosed,
                                     {std::to_string(quoteAt)});
    if (!open.empty())
        return Describe(vx_const::sExpressionNotClosed, open.back().symbol, open.back().position);
    return std::nullopt;
}
