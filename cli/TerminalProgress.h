#pragma once

#include "cli/PreparationCount.h"

#include <QElapsedTimer>
#include <QString>

class TksReport;

namespace vexlin::cli {

// The progress of one run on standard error, when that is a terminal: records and pages done
// while the report is prepared, then pages written per output. Also where the run notices an
// interrupt while pages are written.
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

    // Shows nothing from now on (a worker's copy of its parent's progress).
    void hide() { m_visible = false; }

    // What the preparation line counts.
    const PreparationCount &count() const { return m_count; }

    // True when standard error is a terminal.
    static bool standardErrorIsTerminal();

private:
    void show(const QString &line, bool force = false);
    void preparationStep();

    bool m_visible;
    bool m_lineShown = false;
    PreparationCount m_count;
    QElapsedTimer m_sinceShown;
};

} // namespace vexlin::cli
