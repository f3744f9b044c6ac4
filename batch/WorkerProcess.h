#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace vexlin::batch {

// One worker process of a batch run: started at construction, and stopped (asked with SIGTERM,
// then killed) and reaped at destruction if it is still running, so no worker outlives the run
// that started it, whatever ends that run.
class WorkerProcess
{
public:
    // Starts program with the arguments, sharing this process's standard streams and
    // environment; raises vexlin::Exception when it cannot be started.
    WorkerProcess(const QString &program, const QStringList &arguments);
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess &) = delete;
    WorkerProcess &operator=(const WorkerProcess &) = delete;

    pid_t pid() const { return m_pid; }

    // Whether it has ended; never blocks.
    bool poll();
    // Asks it to stop (SIGTERM): it ends its current document cleanly.
    void terminate();
    // Waits until it has ended, killing it after graceMs.
    void stop(int graceMs);

    // Once ended: whether it exited by itself with status 0.
    bool succeeded() const { return m_ended && m_exited && m_exitCode == 0; }

    // Once ended: "exited with status 1", "was killed by signal 9 (Killed)".
    QString endDescription() const;

private:
    void record(int status);

    pid_t m_pid = -1;
    bool m_ended = false;
    bool m_exited = false;
    int m_exitCode = 0;
    int m_signal = 0;
};

} // namespace vexlin::batch
