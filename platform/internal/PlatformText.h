#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vexlin::internal {

// Fills the "%s" and "%d" holes of a message text left to right (numbers come as text).
inline std::string fillText(std::string_view pattern, std::initializer_list<std::string> args)
{
    std::string result;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()
            && (pattern[i + 1] == 's' || pattern[i + 1] == 'd') && next != args.end()) {
            result += *next++;
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

} // namespace vexlin::internal
