#pragma once

#include "platform/Exception.h"

namespace vexlin {

// Why a run was asked to stop from outside the work itself.
enum class StopReason : int {
    None = 0,
    Interrupt = 1, // Ctrl-C or a terminate signal
    TimeLimit = 2, // the run took longer than it was allowed
    PageLimit = 3, // the report grew more pages than it was allowed
};

// The one request to stop a run that comes from outside the loops doing the work: a signal
// handler, a timer, a limit watched by the caller. Every loop that may run long asks for it at
// each step (script loops at each jump, data loops at each record, reading a data source at each
// block, the page engine at each band), so a request takes effect at once wherever the run is.
//
// request() is async-signal-safe (lock-free atomics and the cancellers'), so a signal handler
// may call it. The first reason given stays until clear().
//
// Work that waits outside the process (a database server running a query) registers a
// StopCanceller for the time it may wait: request() calls it, which ends the wait from the other
// side.
class StopCanceller
{
public:
    StopCanceller();
    virtual ~StopCanceller();
    StopCanceller(const StopCanceller &) = delete;
    StopCanceller &operator=(const StopCanceller &) = delete;

    // Called by request(), possibly inside a signal handler: only async-signal-safe work.
    virtual void cancel() noexcept = 0;

protected:
    // Registered from here on; a subclass registers when it is ready to be called.
    void enable() noexcept;
    // Not called any more once this returns; a subclass calls it before it goes.
    void disable() noexcept;

private:
    int m_slot = -1;
};

class StopRequest
{
public:
    static void request(StopReason reason) noexcept;
    static StopReason reason() noexcept;

    static bool isRequested() noexcept { return reason() != StopReason::None; }

    static void clear() noexcept;
    // Raises StoppedError when a stop was requested.
    static void throwIfRequested();
};

// A step that ended because a stop was requested; its message says why ("Cancelled" for an
// interrupt).
class StoppedError : public Exception
{
public:
    explicit StoppedError(StopReason reason);

    StopReason reason() const { return m_reason; }

private:
    StopReason m_reason;
};

// The system's text for a reason: "Cancelled" for an interrupt.
const char *stopReasonText(StopReason reason);

} // namespace vexlin
