#pragma once

#include <initializer_list>
#include <string>

namespace vexlin::files {

// Fills the "%s" and "%d" holes of a message text, left to right, with the given texts (numbers
// are passed already as text). Holes beyond the arguments stay as written.
inline std::string FormatText(const char *pattern, std::initializer_list<std::string> arguments)
{
    std::string result;
    auto next = arguments.begin();
    for (const char *p = pattern; *p; ++p) {
        if (p[0] == '%' && (p[1] == 's' || p[1] == 'd') && next != arguments.end()) {
            result += *next++;
            ++p;
        } else {
            result += *p;
        }
    }
    return result;
}

// The load errors are composed as "%s: %s".
inline std::string Compose(const std::string &what, const std::string &why)
{
    return what + ": " + why;
}

} // namespace vexlin::files
