/*
 * Turns Ctrl-C, SIGTERM, an expired timer or too many pages into one stop request, which the run
 * notices when it calls check(). RunLimits is filled from the command line first; constructing the
 * guard then clears old requests, installs the handlers and starts the timer, and watch() adds the
 * page count to a report. The destructor undoes the signal set-up. Handlers, timer and
 * g_lastLimits belong to the whole process, so two guards alive at once would disturb each other.
 */
#include "cli/InterruptGuard.h"

#include "cli/CliCommand.h"
#include "cli/PreparationError.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "output/TksEMFPages.h"

#include <cmath>
#include <sys/time.h>

namespace vexlin::cli {
namespace {

// A year: longer than any report should take, and well inside the timer's range.
constexpr double kMaxTimeLimitSeconds = 86400.0 * 365;
constexpr int kMicrosecondsPerSecond = 1000000;

// The limits of the last guard, for the message of a run it stopped; written only outside
// signal handlers.
RunLimits g_lastLimits;

// Runs in signal context, where allocating, locking or throwing is not allowed, so it just records
// the reason and leaves the rest to check().
extern "C" void onStopSignal(int signalNumber)
{
    StopRequest::request(signalNumber == SIGALRM ? StopReason::TimeLimit : StopReason::Interrupt);
}

// Splits the seconds because tv_usec must stay below one million: 2.5 becomes 2 and 500000. The
// interval stays zero, so the timer fires once, and 0 seconds disarms it.
void armTimer(double seconds)
{
    itimerval timer {};
    const double whole = std::floor(seconds);
    timer.it_value.tv_sec = static_cast<time_t>(whole);
    timer.it_value.tv_usec = static_cast<suseconds_t>((seconds - whole) * kMicrosecondsPerSecond);
    ::setitimer(ITIMER_REAL, &timer, nullptr);
}

double positiveNumber(const QString &option, const QString &text, double largest)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Written as !(value > 0) so that NaN is refused too; infinity fails the upper bound.
    if (!ok || !(value > 0) || value > largest)
        throw UsageError(QStringLiteral("%1 %2: expected a number above 0, at most %3")
                             .arg(option, text, QString::number(largest, 'f', 0)));
    return value;
}

} // namespace

// Returns false with index untouched for a foreign option. Otherwise index ends on the value, so
// the caller's loop steps past both.
bool RunLimits::take(const QStringList &arguments, qsizetype &index)
{
    const QString &argument = arguments.at(index);
    if (argument != QLatin1String("--time-limit") && argument != QLatin1String("--max-pages"))
        return false;
    if (index + 1 >= arguments.size())
        throw UsageError(QStringLiteral("%1 needs a value").arg(argument));
    const QString &value = arguments.at(++index);
    if (argument == QLatin1String("--time-limit")) {
        timeLimitSeconds = positiveNumber(argument, value, kMaxTimeLimitSeconds);
        return true;
    }
    bool ok = false;
    maxPages = value.toInt(&ok);
    if (!ok || maxPages < 1)
        throw UsageError(
            QStringLiteral("--max-pages %1: expected a whole number above 0").arg(value));
    return true;
}

InterruptGuard::InterruptGuard(const RunLimits &limits)
    : m_limits(limits)
{
    StopRequest::clear();
    g_lastLimits = limits;

    struct sigaction action
    {
    };

    action.sa_handler = onStopSignal;
    // No SA_RESTART: a read or an open waiting on a FIFO returns, sees the request and stops.
    // The next signal ends the process: a user who presses Ctrl-C twice means it.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &m_savedInt);
    sigaction(SIGTERM, &action, &m_savedTerm);
    // The alarm handler stays installed after firing, unlike the two above. It is set before the
    // timer starts, since an unhandled SIGALRM ends the process.
    action.sa_flags = 0;
    sigaction(SIGALRM, &action, &m_savedAlarm);
    if (limits.timeLimitSeconds > 0)
        armTimer(limits.timeLimitSeconds);
}

InterruptGuard::~InterruptGuard()
{
    // Disarmed before the old handlers return, so that a late alarm cannot reach them.
    armTimer(0);
    sigaction(SIGINT, &m_savedInt, nullptr);
    sigaction(SIGTERM, &m_savedTerm, nullptr);
    sigaction(SIGALRM, &m_savedAlarm, nullptr);
}

void InterruptGuard::watch(TksReport &report)
{
    if (m_limits.maxPages <= 0)
        return;
    auto previous = report.OnBeginPage;
    const int maxPages = m_limits.maxPages;
    // The callback holds the report by reference and the limit by value, so it depends on the
    // report's lifetime but not the guard's. An earlier handler still runs first.
    report.OnBeginPage = [&report, previous, maxPages](int pageNumber) {
        if (previous)
            previous(pageNumber);
        // Pages are counted on the root document when one is set. With a limit of 10, the tenth
        // page passes and the eleventh requests the stop.
        const TksReportDocument *root = ksRootReport ? ksRootReport : &report;
        if (root->EMFPages().Count() > maxPages)
            StopRequest::request(StopReason::PageLimit);
    };
}

void InterruptGuard::check()
{
    // Throwing happens here, in ordinary code, so the stack unwinds normally.
    const StopReason reason = StopRequest::reason();
    if (reason != StopReason::None)
        throw PreparationError(stopMessage(reason).toStdString());
}

QString InterruptGuard::stopMessage(StopReason reason)
{
    switch (reason) {
    case StopReason::None:
        return {};
    case StopReason::Interrupt:
        return QString::fromUtf8(PreparationError::kCancelled);
    case StopReason::TimeLimit:
        return QStringLiteral("The run took longer than --time-limit %1 (seconds) and was stopped")
            .arg(g_lastLimits.timeLimitSeconds);
    case StopReason::PageLimit:
        return QStringLiteral("The report grew past --max-pages %1 and was stopped")
            .arg(g_lastLimits.maxPages);
    }
    return {};
}

} // namespace vexlin::cli
