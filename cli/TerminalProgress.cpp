/*
 * Draws a single status line on standard error that overwrites itself, first for the preparation
 * and then for each output. follow hooks the report's events, which update m_count and redraw;
 * pageWritten draws a bar. Both end in show, which limits the redraws and sets m_lineShown, the
 * flag that tells finish whether there is a line to clear.
 */
#include "cli/TerminalProgress.h"

#include "cli/InterruptGuard.h"
#include "engine/TksBand.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "output/TksEMFPages.h"

#include <cstdio>
#include <unistd.h>

namespace vexlin::cli {
namespace {

// Redrawing the line more often than this only slows a run down.
constexpr qint64 kRedrawIntervalMs = 100;
constexpr int kBarWidth = 30;

} // namespace

TerminalProgress::TerminalProgress(bool visible)
    : m_visible(visible)
{
    m_sinceShown.start();
}

TerminalProgress::~TerminalProgress()
{
    finish();
}

bool TerminalProgress::standardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

void TerminalProgress::follow(TksReport &report)
{
    // The old handler is copied because the assignment below replaces it. The new one holds this,
    // so the object must outlive the report's use of its handlers.
    auto previousEndBand = report.OnEndBand;
    report.OnEndBand = [this, previousEndBand](TksBand *band) {
        if (previousEndBand)
            previousEndBand(band);
        if (band && band->IsDataBand())
            m_count.record(ksFirstPass);
        preparationStep();
    };
    auto previousEndPage = report.OnEndPage;
    report.OnEndPage = [this, &report, previousEndPage](int pageNumber) {
        if (previousEndPage)
            previousEndPage(pageNumber);
        m_count.pages(ksFirstPass, report.EMFPages().Count());
        preparationStep();
    };
    auto previousBeginDoc = report.OnBeginDoc;
    report.OnBeginDoc = [this, previousBeginDoc] {
        if (previousBeginDoc)
            previousBeginDoc();
        m_count.begin();
    };
}

void TerminalProgress::preparationStep()
{
    if (!m_visible)
        return;
    show(m_count.line());
}

void TerminalProgress::pageWritten(const QString &output, int written, int total)
{
    // Comes before the visibility test, so an interrupt also stops a run that shows no progress.
    InterruptGuard::check();
    if (!m_visible)
        return;
    // Page 5 of 12 fills 5 * 30 / 12 = 12 cells. The product is taken in 64 bits so that it cannot
    // overflow an int.
    const int filled = total > 0 ? int(qint64(written) * kBarWidth / total) : kBarWidth;
    const QString bar =
        QString(filled, QLatin1Char('#')) + QString(kBarWidth - filled, QLatin1Char(' '));
    show(QStringLiteral("Writing %1 [%2] %3/%4 pages").arg(output, bar).arg(written).arg(total),
         written == total);
}

void TerminalProgress::show(const QString &line, bool force)
{
    // The first line is drawn at once, and so is a forced one: pageWritten forces the last page,
    // so the bar does not stop short of full.
    if (!force && m_lineShown && m_sinceShown.elapsed() < kRedrawIntervalMs)
        return;
    m_sinceShown.restart();
    m_lineShown = true;
    // Back to the start of the line and clear it, so a shorter line leaves nothing behind.
    std::fputs("\r\033[K", stderr);
    std::fputs(line.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

void TerminalProgress::finish()
{
    if (!m_lineShown)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_lineShown = false;
}

} // namespace vexlin::cli
