#pragma once

#include "platform/Exception.h"

namespace vexlin {

// An index outside a list: "List index out of bounds (%d)".
class ListError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace vexlin
