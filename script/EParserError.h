#pragma once

#include "platform/Exception.h"

// The report language's parser error: a malformed expression (an argument list that never
// closes, an operator without its operands) and, raised by name resolution, an undefined name.
class EParserError : public vexlin::Exception
{
public:
    using vexlin::Exception::Exception;
};
