#pragma once

#include "model/internal/ModelText.h"
#include "platform/MemoryStream.h"
#include "resources/vx_const_model.h"

#include <cstdint>
#include <string>

namespace model_internal {

// A stored ordinal that no value of its kind has marks a damaged record: the read stops with
// "List index out of bounds (value)" rather than carrying a value nothing can draw or store.
[[noreturn]] inline void ThrowIndexOutOfBounds(std::int64_t value)
{
    throw vexlin::StreamError(FillText(vx_const::slistindexerror, {std::to_string(value)}));
}

inline std::int64_t CheckedOrdinal(std::int64_t value, std::int64_t low, std::int64_t high)
{
    if (value < low || value > high)
        ThrowIndexOutOfBounds(value);
    return value;
}

} // namespace model_internal
