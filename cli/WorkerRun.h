#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vexlin::cli {

// One worker process of a run: the arguments of `vexlin` for it, and how a failure names it
// ("worker 2 of 4 (documents 101-200, records 5001-10000)").
struct WorkerTask
{
    QStringList arguments;
    QString description;
};

// Runs a worker process of this program per task, all at once, and waits for them. One that
// fails, dies or is killed fails the run: the others are stopped and the error names the task
// and how it ended. Ctrl-C (any requested stop) stops every worker and raises what stopped the
// run. No worker outlives the call.
void runWorkers(const std::vector<WorkerTask> &tasks);

} // namespace vexlin::cli
