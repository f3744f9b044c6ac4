#pragma once

#include "platform/MessageText.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace vexlin::internal {

// The system's text filler (formatMessage) for arguments held as strings.
inline std::string fillText(std::string_view pattern, std::initializer_list<std::string> args)
{
    return formatMessageFrom(pattern, args.begin(), args.end());
}

} // namespace vexlin::internal
