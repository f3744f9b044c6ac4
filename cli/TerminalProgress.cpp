#include "cli/TerminalProgress.h"

#include "cli/PreparationError.h"
#include "engine/TksBand.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "output/TksEMFPages.h"

#include <cstdio>
#include <unistd.h>

namespace vexlin::cli {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void onInterrupt(int)
{
    g_interrupted = 1;
}

// Redrawing the line more often than this only slows a run down.
constexpr qint64 kRedrawIntervalMs = 100;
constexpr int kBarWidth = 30;

} // namespace

InterruptGuard::InterruptGuard()
{
    g_interrupted = 0;

    struct sigaction action
    {
    };

    action.sa_handler = onInterrupt;
    // The next signal ends the process: a user who presses Ctrl-C twice means it.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &m_savedInt);
    sigaction(SIGTERM, &action, &m_savedTerm);
}

InterruptGuard::~InterruptGuard()
{
    sigaction(SIGINT, &m_savedInt, nullptr);
    sigaction(SIGTERM, &m_savedTerm, nullptr);
}

bool InterruptGuard::interrupted()
{
    return g_interrupted != 0;
}

void InterruptGuard::check()
{
    if (interrupted())
        throw PreparationError(PreparationError::kCancelled);
}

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
    auto previousEndBand = report.OnEndBand;
    report.OnEndBand = [this, &report, previousEndBand](TksBand *band) {
        if (previousEndBand)
            previousEndBand(band);
        if (band && band->IsDataBand())
            m_count.record(ksFirstPass);
        preparationStep(report);
    };
    auto previousEndPage = report.OnEndPage;
    report.OnEndPage = [this, &report, previousEndPage](int pageNumber) {
        if (previousEndPage)
            previousEndPage(pageNumber);
        m_count.pages(ksFirstPass, report.EMFPages().Count());
        preparationStep(report);
    };
    auto previousBeginDoc = report.OnBeginDoc;
    report.OnBeginDoc = [this, previousBeginDoc] {
        if (previousBeginDoc)
            previousBeginDoc();
        m_count.begin();
    };
}

void TerminalProgress::preparationStep(TksReport &report)
{
    if (InterruptGuard::interrupted()) {
        TksReportDocument *root = ksRootReport ? ksRootReport : &report;
        root->FTerminated = true;
        return;
    }
    if (!m_visible)
        return;
    show(m_count.line());
}

void TerminalProgress::pageWritten(const QString &output, int written, int total)
{
    InterruptGuard::check();
    if (!m_visible)
        return;
    const int filled = total > 0 ? int(qint64(written) * kBarWidth / total) : kBarWidth;
    const QString bar =
        QString(filled, QLatin1Char('#')) + QString(kBarWidth - filled, QLatin1Char(' '));
    show(QStringLiteral("Writing %1 [%2] %3/%4 pages").arg(output, bar).arg(written).arg(total),
         written == total);
}

void TerminalProgress::show(const QString &line, bool force)
{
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
