#include "platform/StopRequest.h"

#include "resources/vx_const_platform.h"

#include <atomic>

namespace vexlin {
namespace {

// A signal handler writes it, so it must be lock-free; nothing else is shared with a handler.
std::atomic<int> g_stopReason {0};
static_assert(std::atomic<int>::is_always_lock_free);

} // namespace

void StopRequest::request(StopReason reason) noexcept
{
    int none = 0;
    g_stopReason.compare_exchange_strong(none, static_cast<int>(reason));
}

StopReason StopRequest::reason() noexcept
{
    return static_cast<StopReason>(g_stopReason.load(std::memory_order_relaxed));
}

void StopRequest::clear() noexcept
{
    g_stopReason.store(0);
}

void StopRequest::throwIfRequested()
{
    const StopReason current = reason();
    if (current != StopReason::None)
        throw StoppedError(current);
}

StoppedError::StoppedError(StopReason reason)
    : Exception(stopReasonText(reason))
    , m_reason(reason)
{
}

const char *stopReasonText(StopReason reason)
{
    switch (reason) {
    case StopReason::None:
        return "";
    case StopReason::Interrupt:
        return vx_const::SStopInterrupt;
    case StopReason::TimeLimit:
        return vx_const::SStopTimeLimit;
    case StopReason::PageLimit:
        return vx_const::SStopPageLimit;
    }
    return "";
}

} // namespace vexlin
