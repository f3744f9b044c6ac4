/*
 * Converts between a list of lines and one text, scanning once and cutting at each break.
 */
#include "platform/StringList.h"

namespace vexlin {

std::string joinLines(const StringList &lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

StringList splitLines(std::string_view text)
{
    StringList lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        // "\r\n" is one break, so "a\r\n\nb" gives "a", "" and "b".
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    // Only text after the last break is still missing here.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace vexlin
