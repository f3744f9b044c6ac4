#pragma once

#include "platform/Exception.h"

// The engine's own exception: template loading and the engine's checks raise it with texts
// composed from the message table.
class EVexlinException : public vexlin::Exception
{
public:
    using vexlin::Exception::Exception;
};
