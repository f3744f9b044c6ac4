#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vexlin {

// Fills a message pattern: each "%s" or "%d" takes the next argument, in order (numbers come as
// text); holes beyond the arguments stay as written, so a missing argument shows. The one text
// filler of the system: every folder's message helpers come here.
template <class Iterator>
std::string formatMessageFrom(std::string_view pattern, Iterator next, Iterator end)
{
    std::string result;
    result.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool hole = pattern[i] == '%' && i + 1 < pattern.size()
            && (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
        if (!hole || next == end) {
            result += pattern[i];
            continue;
        }
        const std::string_view argument(*next);
        result.append(argument.data(), argument.size());
        ++next;
        ++i;
    }
    return result;
}

inline std::string formatMessage(std::string_view pattern,
                                 std::initializer_list<std::string_view> arguments)
{
    return formatMessageFrom(pattern, arguments.begin(), arguments.end());
}

} // namespace vexlin
