#pragma once

#include "platform/MessageText.h"

#include <initializer_list>
#include <string>

namespace vexlin::files {

// The system's text filler (formatMessage) for arguments held as strings.
inline std::string FormatText(const char *pattern, std::initializer_list<std::string> arguments)
{
    return vexlin::formatMessageFrom(pattern, arguments.begin(), arguments.end());
}

// The load errors are composed as "%s: %s".
inline std::string Compose(const std::string &what, const std::string &why)
{
    return what + ": " + why;
}

} // namespace vexlin::files
