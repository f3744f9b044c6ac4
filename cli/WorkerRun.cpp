/*
 * Runs tasks in worker processes and passes lines between them and this process. The constructor
 * starts the workers; gather and finish then call step until they have what they need. step
 * collects lines into m_lines, records in m_open which workers may still send, and turns a failed
 * worker or an interrupt into an exception once the whole group is stopped. m_workers, m_lines and
 * m_open are all indexed like m_tasks.
 */
#include "cli/WorkerRun.h"

#include "batch/WorkerProcess.h"
#include "cli/CliCommand.h"
#include "cli/InterruptGuard.h"
#include "cli/PhaseTimes.h"
#include "platform/Exception.h"

#include <poll.h>

namespace vexlin::cli {
namespace {

constexpr int kPollIntervalMs = 20;
constexpr int kStopGraceMs = 5000;

// The name ps shows for a worker: "vx worker 2/8" (the kernel keeps 15 bytes).
QByteArray processName(std::size_t index, std::size_t count)
{
    return QStringLiteral("vx worker %1/%2").arg(index + 1).arg(count).toLatin1();
}

} // namespace

WorkerRun::WorkerRun(const std::vector<WorkerTask> &tasks)
    : m_tasks(tasks)
    , m_lines(tasks.size())
    , m_open(tasks.size(), true)
{
    for (std::size_t j = 0; j < m_tasks.size(); ++j) {
        // Copied so that the closure owns its work and description and does not depend on m_tasks.
        const std::function<void(batch::WorkerChannel &)> work = m_tasks[j].work;
        const QString description = m_tasks[j].description;
        m_workers.push_back(std::make_unique<batch::WorkerProcess>(
            processName(j, m_tasks.size()), [work, description](batch::WorkerChannel &channel) {
                try {
                    phaseReached(description + QStringLiteral(" started"));
                    work(channel);
                    phaseReached(description + QStringLiteral(" finished"));
                    return static_cast<int>(ExitOk);
                } catch (const std::exception &error) {
                    printFailure(error);
                } catch (...) {
                    printError(QStringLiteral("a worker failed"));
                }
                return static_cast<int>(ExitFailure);
            }));
    }
}

WorkerRun::~WorkerRun()
{
    // All are told to end before any is waited for, so they wind down together and not one after
    // another.
    for (auto &worker : m_workers)
        worker->terminate();
    // Each worker's destructor waits for it to end, killing it after its grace.
}

void WorkerRun::fail(std::size_t index, const QString &how)
{
    for (auto &worker : m_workers)
        worker->terminate();
    for (auto &worker : m_workers)
        worker->stop(kStopGraceMs);
    throw Exception(QStringLiteral("%1 %2: the run failed, and what it had not finished is not "
                                   "written")
                        .arg(m_tasks[index].description, how)
                        .toStdString());
}

void WorkerRun::step()
{
    std::vector<pollfd> sockets;
    // A closed socket is left out because poll would report its hang-up at once every time and the
    // wait would become a busy loop. With none left, the call is a plain 20 ms pause between
    // checks for ended workers.
    for (std::size_t j = 0; j < m_workers.size(); ++j) {
        if (m_open[j])
            sockets.push_back(pollfd {m_workers[j]->socket(), POLLIN, 0});
    }
    ::poll(sockets.data(), sockets.size(), kPollIntervalMs);
    for (std::size_t j = 0; j < m_workers.size(); ++j) {
        if (m_open[j])
            m_open[j] = m_workers[j]->receive(m_lines[j]);
        // Tested after receive, so lines that came in before the failure are already in m_lines.
        if (m_workers[j]->poll() && !m_workers[j]->succeeded())
            fail(j, m_workers[j]->endDescription());
    }
    if (InterruptGuard::interrupted()) {
        for (auto &worker : m_workers)
            worker->terminate();
        for (auto &worker : m_workers)
            worker->stop(kStopGraceMs);
        InterruptGuard::check();
    }
}

std::vector<QByteArray> WorkerRun::gather()
{
    for (;;) {
        bool ready = true;
        for (std::size_t j = 0; j < m_workers.size(); ++j) {
            if (!m_lines[j].empty())
                continue;
            ready = false;
            // This worker has nothing queued, cannot send more and has ended, so waiting on would
            // never finish. Even a successful end is a failure here, as the caller expects a line
            // from every worker.
            if (!m_open[j] && m_workers[j]->poll())
                fail(j,
                     m_workers[j]->succeeded()
                         ? QStringLiteral("ended before it had said what it did")
                         : m_workers[j]->endDescription());
        }
        if (ready)
            break;
        step();
    }
    std::vector<QByteArray> lines;
    // Takes one line from each worker; further lines already received stay queued for the next
    // gather or for finish.
    for (std::vector<QByteArray> &received : m_lines) {
        lines.push_back(received.front());
        received.erase(received.begin());
    }
    return lines;
}

void WorkerRun::send(int index, const QByteArray &line)
{
    const std::size_t j = static_cast<std::size_t>(index);
    // at checks the range: a negative index becomes a huge unsigned value and raises
    // std::out_of_range.
    if (!m_workers.at(j)->send(line)) {
        m_workers[j]->stop(kStopGraceMs);
        fail(j, m_workers[j]->endDescription());
    }
}

void WorkerRun::finish(const std::function<void(int worker, const QByteArray &line)> &onLine)
{
    for (;;) {
        for (std::size_t j = 0; j < m_workers.size(); ++j) {
            std::vector<QByteArray> lines;
            // The swap empties the queue before onLine runs, so each line is handed over once.
            lines.swap(m_lines[j]);
            for (const QByteArray &line : lines) {
                if (onLine)
                    onLine(static_cast<int>(j), line);
            }
        }
        bool running = false;
        // A worker counts as running until it has ended and its channel is closed too, since its
        // last lines may still be unread. Lines received in the last step are delivered at the top
        // of the next round, before this test can end the loop.
        for (std::size_t j = 0; j < m_workers.size(); ++j)
            running = running || !m_workers[j]->poll() || m_open[j];
        if (!running)
            break;
        step();
    }
    // Covers a worker whose failed end was first seen by the test above, with no step after it to
    // raise the error.
    for (std::size_t j = 0; j < m_workers.size(); ++j) {
        if (!m_workers[j]->succeeded())
            fail(j, m_workers[j]->endDescription());
    }
}

void runWorkers(const std::vector<WorkerTask> &tasks)
{
    WorkerRun(tasks).finish();
}

} // namespace vexlin::cli
