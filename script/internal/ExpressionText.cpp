/*
 * Cuts expression text into identifiers, quoted strings and call arguments by scanning bytes from
 * left to right. The readers take pos by reference and advance it over what they consumed, so a
 * caller can chain them. Quote flags and a parenthesis depth keep separators inside quotes or
 * nested calls from splitting a piece.
 */
#include "script/internal/ExpressionText.h"

#include "resources/vx_const_script.h"
#include "script/EParserError.h"

#include <algorithm>
#include <vector>

namespace vexlin::expression {

bool IsDelimiter(char c)
{
    switch (c) {
    case '\r':
    case ' ':
    case '(':
    case ')':
    case '*':
    case '+':
    case '-':
    case '/':
    case '<':
    case '=':
    case '>':
    case '[':
    case ']':
        return true;
    default:
        return false;
    }
}

std::string ReadIdentifier(const std::string &text, size_t &pos, bool stopAtSemicolon,
                           bool *unclosed)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    const size_t start = pos;
    bool insideQuotes = false;
    while (pos < text.size()) {
        const char c = text[pos];
        // The double quotes only switch the state; they stay in the returned text.
        if (c == '"')
            insideQuotes = !insideQuotes;
        else if (!insideQuotes && (IsDelimiter(c) || (stopAtSemicolon && c == ';')))
            break;
        ++pos;
    }
    if (unclosed)
        *unclosed = insideQuotes;
    return text.substr(start, pos - start);
}

std::string ReadQuotedString(const std::string &text, size_t &pos, bool *closed)
{
    const size_t start = pos;
    size_t p = pos + 1;
    bool found = false;
    while (p < text.size()) {
        if (text[p] == '\'') {
            // A doubled quote is stepped over as a pair, so 'it''s' is read as one string and both
            // inner quotes are kept.
            if (p + 1 < text.size() && text[p + 1] == '\'') {
                p += 2;
                continue;
            }
            ++p;
            found = true;
            break;
        }
        ++p;
    }
    if (closed)
        *closed = found;
    pos = p;
    return text.substr(start, p - start);
}

void ReadArguments(const std::string &text, size_t &pos, std::string &a1, std::string &a2,
                   std::string &a3)
{
    a1.clear();
    a2.clear();
    a3.clear();
    // The parenthesis at pos is already counted, so depth reaches 0 at its own partner.
    int depth = 1;
    int count = 0;
    bool quoted = false;
    size_t p = pos + 1;
    size_t argumentStart = p;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        if (c == '\'') {
            // A doubled quote switches twice and leaves the state as it was, so it needs no case
            // of its own.
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0)
                break;
        } else if (c == ',' && depth == 1) {
            (count == 0 ? a1 : a2) = text.substr(argumentStart, p - argumentStart);
            // A third comma overwrites a2, but count is then 3 and the check after the loop
            // throws.
            ++count;
            argumentStart = p + 1;
        }
    }
    // An unclosed quote ends here too, because it hides the closing parenthesis.
    if (depth != 0)
        throw EParserError(std::string());
    // Only three argument slots exist; dropping a fourth silently would give wrong results.
    if (count >= 3)
        throw EParserError(vx_const::serrtoomanyarguments);
    // For "(a,b)" count is 1, so "b" goes to a2. For "()" a1 receives an empty text.
    std::string &last = count == 0 ? a1 : (count == 1 ? a2 : a3);
    last = text.substr(argumentStart, p - argumentStart);
    pos = p + 1;
}

int CallNestingDepth(const std::string &text)
{
    std::vector<bool> opensCall; // for each open parenthesis: whether it opened a call
    int depth = 0;
    int deepest = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == '(') {
            // At the start of the text a space stands in for the missing character, so the
            // parenthesis only groups.
            const char before = i > 0 ? text[i - 1] : ' ';
            const bool call =
                !IsDelimiter(before) && before != ',' && before != ';' && before != '\'';
            opensCall.push_back(call);
            // In "F(G(1)+(2))" F and G bring the depth to 2, while the parenthesis after "+"
            // leaves it alone.
            if (call)
                deepest = std::max(deepest, ++depth);
        } else if (c == ')' && !opensCall.empty()) {
            // Only a parenthesis that opened a call lowers the depth; a closing one without a
            // partner is passed over.
            if (opensCall.back())
                --depth;
            opensCall.pop_back();
        }
    }
    return deepest;
}

std::string UpperCase(const std::string &text)
{
    std::string result = text;
    for (char &c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

} // namespace vexlin::expression
