#include "platform/StopRequest.h"

#include "resources/vx_const_platform.h"

#include <atomic>

namespace vexlin {
namespace {

// A signal handler writes it, so it must be lock-free.
std::atomic<int> g_stopReason {0};
static_assert(std::atomic<int>::is_always_lock_free);

// The cancellers registered, in a few fixed slots a signal handler can walk. A canceller is
// called only while its slot holds it and the slot's count says a call is under way, so that
// disable() can wait for a call that began before it.
constexpr int kCancellerSlots = 16;
std::atomic<StopCanceller *> g_cancellers[kCancellerSlots];
std::atomic<int> g_callsUnderWay {0};
static_assert(std::atomic<StopCanceller *>::is_always_lock_free);

} // namespace

StopCanceller::StopCanceller() = default;

StopCanceller::~StopCanceller()
{
    disable();
}

void StopCanceller::enable() noexcept
{
    for (int slot = 0; slot < kCancellerSlots && m_slot < 0; ++slot) {
        StopCanceller *empty = nullptr;
        if (g_cancellers[slot].compare_exchange_strong(empty, this))
            m_slot = slot;
    }
}

void StopCanceller::disable() noexcept
{
    if (m_slot < 0)
        return;
    g_cancellers[m_slot].store(nullptr);
    m_slot = -1;
    // A call may have taken this canceller before the store; it ends soon (the handler does not
    // wait), and a handler on this very thread has ended before this line runs again.
    while (g_callsUnderWay.load() != 0) { }
}

void StopRequest::request(StopReason reason) noexcept
{
    int none = 0;
    if (!g_stopReason.compare_exchange_strong(none, static_cast<int>(reason)))
        return; // the first request has cancelled what there was to cancel
    g_callsUnderWay.fetch_add(1);
    for (std::atomic<StopCanceller *> &slot : g_cancellers) {
        if (StopCanceller *canceller = slot.load())
            canceller->cancel();
    }
    g_callsUnderWay.fetch_sub(1);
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
