#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vexlin::batch {
class WorkerChannel;
class WorkerProcess;
} // namespace vexlin::batch

namespace vexlin::cli {

// One worker process of a run: what it does, in a fork of this process (so it starts with the
// template and data already read, and the plan made), and how a failure names it ("worker 2 of 4
// (documents 101-200, records 5001-10000)"). An exception out of work fails the worker with its
// text on standard error, as a failed command prints it.
struct WorkerTask
{
    std::function<void(batch::WorkerChannel &)> work;
    QString description;
};

// The workers of one run, all forked at construction. One that fails, dies or is killed fails
// the run: the others are stopped and the error names the task and how it ended. Ctrl-C (any
// requested stop) stops every worker and raises what stopped the run. No worker outlives the
// object.
class WorkerRun
{
public:
    explicit WorkerRun(const std::vector<WorkerTask> &tasks);
    ~WorkerRun();
    WorkerRun(const WorkerRun &) = delete;
    WorkerRun &operator=(const WorkerRun &) = delete;

    // Waits for the next line of every worker; answers them in the order of the tasks.
    std::vector<QByteArray> gather();
    // Sends worker index (of the tasks) a line.
    void send(int index, const QByteArray &line);
    // Waits until every worker has ended, handing each line a worker sends meanwhile to onLine
    // (with the worker's index) as it comes; an exception out of onLine ends the run.
    void finish(const std::function<void(int worker, const QByteArray &line)> &onLine = {});

private:
    // Waits a moment for lines or ends; raises as the class says.
    void step();
    void fail(std::size_t index, const QString &how);

    std::vector<WorkerTask> m_tasks;
    std::vector<std::unique_ptr<batch::WorkerProcess>> m_workers;
    std::vector<std::vector<QByteArray>> m_lines; // received, not yet gathered
    std::vector<bool> m_open; // the worker may still send lines
};

// Runs the tasks' workers and waits until each has ended.
void runWorkers(const std::vector<WorkerTask> &tasks);

} // namespace vexlin::cli
