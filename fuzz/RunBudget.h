#pragma once

// What one fuzz input may cost before its run is stopped, the way a user stops a run: through
// the one stop request every loop of the engine and the report language tests (a script loop at
// every line, a data loop at every record). A template may loop forever or grow a text without
// end, and both are fine: the fuzzer asks only that they stop when told, within the budget,
// without a crash or a runaway allocation.

#include "platform/StopRequest.h"

#include <csignal>
#include <cstddef>
#include <sanitizer/allocator_interface.h>
#include <sys/time.h>

namespace vexlin::fuzz {

// Processor time (not wall time: a loaded machine must not change what an input does).
inline constexpr int kRunBudgetMs = 50;
// One allocation larger than this (a text doubled in a loop) stops the run at its next step.
inline constexpr std::size_t kRunBudgetAllocationBytes = std::size_t(64) << 20;

extern "C" inline void OnRunBudgetSpent(int)
{
    StopRequest::request(StopReason::TimeLimit);
}

extern "C" inline void OnAllocation(const volatile void *, std::size_t size)
{
    if (size > kRunBudgetAllocationBytes)
        StopRequest::request(StopReason::PageLimit);
}

extern "C" inline void OnRelease(const volatile void *) { }

// Arms the budget for the life of the object: one input's run.
class RunBudget
{
public:
    explicit RunBudget(int milliseconds = kRunBudgetMs)
    {
        static const bool installed = [] {
            struct sigaction action
            {
            };

            action.sa_handler = OnRunBudgetSpent;
            sigemptyset(&action.sa_mask);
            // Not SIGALRM: libFuzzer times its own timeouts with it.
            sigaction(SIGVTALRM, &action, nullptr);
            __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnRelease);
            return true;
        }();
        (void)installed;
        StopRequest::clear();
        Arm(milliseconds);
    }

    ~RunBudget()
    {
        Arm(0);
        StopRequest::clear();
    }

    RunBudget(const RunBudget &) = delete;
    RunBudget &operator=(const RunBudget &) = delete;

private:
    static void Arm(int milliseconds)
    {
        itimerval timer {};
        timer.it_value.tv_sec = milliseconds / 1000;
        timer.it_value.tv_usec = (milliseconds % 1000) * 1000;
        setitimer(ITIMER_VIRTUAL, &timer, nullptr);
    }
};

} // namespace vexlin::fuzz
