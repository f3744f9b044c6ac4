#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>
#include <vector>

namespace vexlin::batch {

// What a forked worker holds of the connection to the process that forked it: lines of text
// each way.
class WorkerChannel
{
public:
    explicit WorkerChannel(int socket)
        : m_socket(socket)
    {
    }

    void writeLine(const QByteArray &line);
    // The next line from the parent, without its newline; raises vexlin::Exception when the
    // parent has gone.
    QByteArray readLine();

private:
    int m_socket;
    QByteArray m_pending;
};

// One worker process of a batch run: started at construction, and stopped (asked with SIGTERM,
// then killed) and reaped at destruction if it is still running, so no worker outlives the run
// that started it, whatever ends that run.
class WorkerProcess
{
public:
    // Starts program with the arguments, sharing this process's standard streams and
    // environment; raises vexlin::Exception when it cannot be started.
    WorkerProcess(const QString &program, const QStringList &arguments);
    // Forks this process; the child runs body and ends with the status it returns, without
    // running destructors or exit handlers (what the parent owns stays the parent's: its
    // temporary folders, its buffered output). body must not throw. The child is named name
    // (what ps and /proc/PID/comm show, at most 15 bytes) and is stopped (SIGTERM) when this
    // process ends. Raises vexlin::Exception when this process runs other threads, whose locks a
    // child could inherit held, or when it cannot fork.
    WorkerProcess(const QByteArray &name, const std::function<int(WorkerChannel &)> &body);
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess &) = delete;
    WorkerProcess &operator=(const WorkerProcess &) = delete;

    pid_t pid() const { return m_pid; }

    // Whether it has ended; never blocks.
    bool poll();
    // Of a forked worker: sends it a line; false when it has gone.
    bool send(const QByteArray &line);
    // Of a forked worker: the lines it has sent since the last call, without waiting. Lines
    // are appended to lines; answers false once the worker has closed its end.
    bool receive(std::vector<QByteArray> &lines);

    // Of a forked worker: the socket to wait on for its lines (-1 for a started program).
    int socket() const { return m_socket; }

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
    int m_socket = -1; // owned: this end of a forked worker's connection
    QByteArray m_received; // a line begun
    bool m_ended = false;
    bool m_exited = false;
    int m_exitCode = 0;
    int m_signal = 0;
};

} // namespace vexlin::batch
