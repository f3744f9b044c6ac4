#include "cli/WorkerRun.h"

#include "batch/WorkerProcess.h"
#include "cli/InterruptGuard.h"
#include "platform/Exception.h"

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <thread>

namespace vexlin::cli {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr int kStopGraceMs = 5000;

void stopAll(std::vector<std::unique_ptr<batch::WorkerProcess>> &workers)
{
    for (auto &worker : workers)
        worker->terminate();
    for (auto &worker : workers)
        worker->stop(kStopGraceMs);
}

} // namespace

void runWorkers(const std::vector<WorkerTask> &tasks)
{
    const QString program = QCoreApplication::applicationFilePath();
    std::vector<std::unique_ptr<batch::WorkerProcess>> workers;
    for (const WorkerTask &task : tasks)
        workers.push_back(std::make_unique<batch::WorkerProcess>(program, task.arguments));
    for (bool running = true; running;) {
        running = false;
        for (std::size_t j = 0; j < workers.size(); ++j) {
            if (!workers[j]->poll()) {
                running = true;
                continue;
            }
            if (!workers[j]->succeeded()) {
                stopAll(workers);
                throw Exception(QStringLiteral("%1 %2: the run failed, and what it had not "
                                               "finished is not written")
                                    .arg(tasks[j].description, workers[j]->endDescription())
                                    .toStdString());
            }
        }
        if (InterruptGuard::interrupted()) {
            stopAll(workers);
            InterruptGuard::check();
        }
        if (running)
            std::this_thread::sleep_for(kPollInterval);
    }
}

} // namespace vexlin::cli
