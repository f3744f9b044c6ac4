#pragma once

#include "platform/MessageText.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace model_internal {

// The system's text filler (formatMessage) for arguments held as strings.
inline std::string FillText(std::string_view pattern, std::initializer_list<std::string> args)
{
    return vexlin::formatMessageFrom(pattern, args.begin(), args.end());
}

} // namespace model_internal
