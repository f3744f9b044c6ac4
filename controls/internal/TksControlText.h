#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace controls_internal {

// Fills the "%s" holes of a message text left to right; holes without an argument stay.
inline std::string FillText(std::string_view pattern, std::initializer_list<std::string> args)
{
    std::string result;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's'
            && next != args.end()) {
            result += *next++;
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

} // namespace controls_internal
