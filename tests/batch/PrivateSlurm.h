#pragma once

#include "batch/WorkerProcess.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>

// A Slurm cluster of the tests' own: munged with a key of its own, slurmctld and one slurmd
// (node1, four CPUs) from a generated slurm.conf, with state, logs and sockets under a temporary
// folder, started by the test and stopped by process id when the object goes (a watchdog stops
// them too should the test program die first). It runs as root (SlurmUser=root) and must be
// started inside a network namespace of the test's own: slurmctld listens on every address.
// SLURM_CONF is set for the commands the test runs (sbatch, squeue, scancel).
class PrivateSlurm
{
public:
    PrivateSlurm() = default;
    ~PrivateSlurm();
    PrivateSlurm(const PrivateSlurm &) = delete;
    PrivateSlurm &operator=(const PrivateSlurm &) = delete;

    // Brings the namespace's loopback up, starts the daemons and waits until the node is idle;
    // false with Error() set when it cannot.
    bool Start();

    const std::string &Error() const { return FError; }

    QString FilePath(const QString &name) const { return FRoot.filePath(name); }

    // Runs a Slurm command; its standard output, or nullopt with Error() set when it failed.
    std::optional<QString> Run(const QString &program, const QStringList &arguments);

    // Waits until the job (or every job when id is empty) has left the queue.
    bool WaitUntilGone(const QString &id, int timeoutMs);

    // The tasks of the array job that are running, as "ID_TASK".
    QStringList RunningTasks(const QString &arrayJobId);

    // The text of the daemons' logs, for a failure's message.
    std::string Logs() const;

private:
    bool StartDaemon(const QString &program, const QStringList &arguments);
    void WriteConfiguration();
    void StartWatchdog();

    QTemporaryDir FRoot;
    std::vector<std::unique_ptr<vexlin::batch::WorkerProcess>> FDaemons; // started in order
    std::string FError;
};
