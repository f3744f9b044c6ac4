#pragma once

#include "platform/StopRequest.h"

#include <QString>
#include <QStringList>

#include <csignal>

class TksReport;

namespace vexlin::cli {

// What an unattended run may take at most: --time-limit SECONDS and --max-pages N of the
// report commands. Zero is no limit.
struct RunLimits
{
    double timeLimitSeconds = 0;
    int maxPages = 0;

    // Takes --time-limit or --max-pages with its value, leaving index on the value; false for
    // any other argument. Raises UsageError for a value that is not a positive number.
    bool take(const QStringList &arguments, qsizetype &index);
};

// Ctrl-C (SIGINT), SIGTERM and the time limit, caught for as long as the guard lives. Each only
// requests a stop (StopRequest), which every loop of the run tests at its next step, so that the
// run ends at once and cleanly and leaves no half-written file; a second Ctrl-C or SIGTERM ends
// the process as usual. The page limit requests the same stop from the report's page events.
class InterruptGuard
{
public:
    explicit InterruptGuard(const RunLimits &limits = {});
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard &) = delete;
    InterruptGuard &operator=(const InterruptGuard &) = delete;

    // Requests the stop when the report (with its detail reports) starts a page beyond the page
    // limit; chains a handler already assigned.
    void watch(TksReport &report);

    static bool interrupted() { return StopRequest::isRequested(); }

    // Raises PreparationError with stopMessage() when a stop was requested.
    static void check();
    // What the tool says of a stopped run: "Cancelled" for an interrupt, the limit that was
    // reached otherwise. Stays valid after the guard has gone.
    static QString stopMessage(StopReason reason);

private:
    RunLimits m_limits;

    struct sigaction m_savedInt
    {
    };

    struct sigaction m_savedTerm
    {
    };

    struct sigaction m_savedAlarm
    {
    };
};

} // namespace vexlin::cli
