/*
 * A single forward scan pairs square brackets while tracking quotes; the 1-based form only checks
 * its range, converts positions and delegates to the 0-based scan.
 */
#include "model/views/TksBracketText.h"

std::string ReadBracketedAt(const std::string &text, std::size_t &start, std::size_t &finish)
{
    finish = start;
    if (start >= text.size() || text[start] != '[')
        return {};
    int depth = 0;
    bool inSingle = false;
    bool inDouble = false;
    std::size_t j = start;
    for (;;) {
        const char c = text[j];
        if (!inSingle && !inDouble) {
            if (c == '[')
                ++depth;
            else if (c == ']')
                --depth;
        }
        // Each quote kind toggles only outside the other, so an apostrophe in a double-quoted part
        // opens nothing.
        if (!inSingle && c == '"')
            inDouble = !inDouble;
        if (!inDouble && c == '\'')
            inSingle = !inSingle;
        // Testing before the increment keeps finish on a real character. For "[a[b]]" the depth
        // goes 1, 2, 1, 0 and the scan stops at index 5, returning "a[b]".
        if (depth == 0 || j + 1 >= text.size())
            break;
        ++j;
    }
    finish = j;
    if (depth == 0)
        return text.substr(start + 1, finish - start - 1);
    // Never closed: keep everything after the "[" rather than losing the last character.
    return text.substr(start + 1);
}

std::string ReadBracketed(const std::string &text, int &start, int &finish)
{
    if (start < 1 || static_cast<std::size_t>(start) > text.size()) {
        finish = start;
        return {};
    }
    std::size_t begin = static_cast<std::size_t>(start - 1);
    std::size_t end = begin;
    std::string inner = ReadBracketedAt(text, begin, end);
    start = static_cast<int>(begin) + 1;
    finish = static_cast<int>(end) + 1;
    return inner;
}
