#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vexlin {

// Fills a message pattern: each "%s" or "%d" takes the next argument, in order; missing
// arguments leave the placeholder empty.
inline std::string formatMessage(std::string_view pattern,
                                 std::initializer_list<std::string_view> arguments)
{
    std::string result;
    result.reserve(pattern.size() + 16);
    auto next = arguments.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size()
            && (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
        if (!placeholder) {
            result += pattern[i];
            continue;
        }
        if (next != arguments.end())
            result.append(next->data(), next->size()), ++next;
        ++i;
    }
    return result;
}

} // namespace vexlin
