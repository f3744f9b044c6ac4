#pragma once

#include "cli/PreparationCount.h"

#include <QElapsedTimer>
#include <QString>

#include <csignal>

class TksReport;

namespace vexlin::cli {

// Ctrl-C (SIGINT) and SIGTERM, caught for as long as the guard lives: the first one only sets a
// flag, which the run checks at every record and page so that it stops cleanly and leaves no
// half-written file; a second one ends the process as usual.
class InterruptGuard
{
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard &) = delete;
    InterruptGuard &operator=(const InterruptGuard &) = delete;

    static bool interrupted();
    // Raises PreparationError "Cancelled" when interrupted.
    static void check();

private:
    struct sigaction m_savedInt
    {
    };

    struct sigaction m_savedTerm
    {
    };
};

// The progress of one run on standard error, when that is a terminal: records and pages done
// while the report is prepared, then pages written per output. Also where the run notices an
// interrupt: during preparation it sets the top-level report's terminate flag, which every
// engine loop tests.
class TerminalProgress
{
public:
    explicit TerminalProgress(bool visible);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress &) = delete;
    TerminalProgress &operator=(const TerminalProgress &) = delete;

    // Follows the report's preparation through its band and page events (chaining handlers
    // already assigned).
    void follow(TksReport &report);
    // After each page written to the output; raises PreparationError "Cancelled" on interrupt.
    void pageWritten(const QString &output, int written, int total);
    // Clears the progress line.
    void finish();

    // What the preparation line counts.
    const PreparationCount &count() const { return m_count; }

    // True when standard error is a terminal.
    static bool standardErrorIsTerminal();

private:
    void show(const QString &line, bool force = false);
    void preparationStep(TksReport &report);

    bool m_visible;
    bool m_lineShown = false;
    PreparationCount m_count;
    QElapsedTimer m_sinceShown;
};

} // namespace vexlin::cli
