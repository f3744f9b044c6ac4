#pragma once

#include "platform/Exception.h"

// The report dataset adaptor's error: raised when a report dataset has no dataset to walk.
class EDSError : public vexlin::Exception
{
public:
    using vexlin::Exception::Exception;
};
