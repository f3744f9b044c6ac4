/*
 * Runs batch workers as child processes of two kinds: a forked copy of this process that runs a
 * given function, or a separately spawned program. A forked worker and its parent exchange
 * newline-terminated lines over a socket pair, the child through WorkerChannel with blocking
 * reads, the parent through send() and receive(). A spawned program has no socket, so it is
 * steered by signals alone. For both kinds, poll() reaps the child and record() keeps how it
 * ended, which the later calls rely on.
 */
#include "batch/WorkerProcess.h"

#include "platform/Exception.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace vexlin::batch {
namespace {

// The time the destructor leaves a worker to finish after SIGTERM before SIGKILL follows.
constexpr int kStopGraceMs = 5000;
constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr qsizetype kReadChunk = 4096;

// Linux lists one directory per thread of the process under /proc/self/task, so the number of
// entries is the number of threads.
int threadCount()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

// send() may take only part of the bytes, so the loop goes on from done until all are handed over.
// MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE.
bool writeAll(int socket, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::send(socket, bytes.constData() + done,
                                       static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

void WorkerChannel::writeLine(const QByteArray &line)
{
    if (!writeAll(m_socket, line + '\n'))
        throw Exception("the run that started this worker has gone");
}

// Returns one line per call and keeps what was read beyond it in m_pending: after "a\nb" arrives,
// the call returns "a" and "b" waits for its newline. The buffer is searched before reading, since
// a line already held must not wait for more input.
QByteArray WorkerChannel::readLine()
{
    for (;;) {
        const qsizetype end = m_pending.indexOf('\n');
        if (end >= 0) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            return line;
        }
        char buffer[kReadChunk];
        const ssize_t got = ::read(m_socket, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the other end is closed. An unfinished line still in m_pending is not
        // returned.
        if (got <= 0)
            throw Exception("the run that started this worker has gone");
        m_pending.append(buffer, got);
    }
}

WorkerProcess::WorkerProcess(const QByteArray &name,
                             const std::function<int(WorkerChannel &)> &body)
{
    // fork() copies only the calling thread: a lock another thread held (in the allocator, in a
    // library) would stay held in the child for good.
    if (threadCount() > 1)
        throw Exception("a worker cannot be forked while the run has other threads");
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw Exception(QStringLiteral("a worker process cannot be started: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(errno)))
                            .toStdString());
    // Taken before the fork, so that the child can compare it with its own parent.
    const pid_t parent = ::getpid();
    std::fflush(nullptr); // what this process buffered is written once, by itself
    m_pid = ::fork();
    if (m_pid < 0) {
        // Saved first, because the close() calls may overwrite errno.
        const int error = errno;
        ::close(sockets[0]);
        ::close(sockets[1]);
        throw Exception(QStringLiteral("a worker process cannot be started: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(error)))
                            .toStdString());
    }
    if (m_pid == 0) {
        ::close(sockets[0]);
        ::prctl(PR_SET_NAME, name.left(15).constData());
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may end before the child has asked for its death signal, which would then not
        // come. In that case getppid() no longer gives the old parent, so the body is skipped and
        // the child ends with status 1.
        int code = 1;
        if (::getppid() == parent) {
            WorkerChannel channel(sockets[1]);
            code = body(channel);
        }
        // _exit() does not flush the stdio buffers, so whatever body printed is flushed here.
        std::fflush(nullptr);
        ::_exit(code);
    }
    ::close(sockets[1]);
    // Only the parent's end becomes non-blocking, which lets receive() drain it without waiting.
    // The child's end is a separate socket and goes on blocking in readLine().
    m_socket = sockets[0];
    ::fcntl(m_socket, F_SETFL, ::fcntl(m_socket, F_GETFL) | O_NONBLOCK);
}

bool WorkerProcess::send(const QByteArray &line)
{
    if (m_socket < 0)
        return false;
    // A worker reads its line at once, so a short line never fills the socket; a worker that
    // has gone answers EPIPE instead of the signal that would end this process.
    ::fcntl(m_socket, F_SETFL, ::fcntl(m_socket, F_GETFL) & ~O_NONBLOCK);
    const bool sent = writeAll(m_socket, line + '\n');
    ::fcntl(m_socket, F_SETFL, ::fcntl(m_socket, F_GETFL) | O_NONBLOCK);
    return sent;
}

// Reads until the socket is empty or closed, then cuts the complete lines out of m_received.
bool WorkerProcess::receive(std::vector<QByteArray> &lines)
{
    if (m_socket < 0)
        return false;
    bool open = true;
    for (;;) {
        char buffer[kReadChunk];
        const ssize_t got = ::read(m_socket, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // The loop is left without returning, so lines that arrived before the close are still
        // handed over together with the false.
        if (got <= 0) {
            open = false;
            break;
        }
        m_received.append(buffer, got);
    }
    // A trailing piece without a newline stays for the next call: "a\nb\nc" gives "a" and "b" and
    // keeps "c".
    for (qsizetype end = m_received.indexOf('\n'); end >= 0; end = m_received.indexOf('\n')) {
        lines.push_back(m_received.left(end));
        m_received.remove(0, end + 1);
    }
    return open;
}

WorkerProcess::WorkerProcess(const QString &program, const QStringList &arguments)
{
    // Owns the bytes that argv points into, so it must outlive the posix_spawn() call.
    std::vector<QByteArray> storage;
    storage.push_back(QFile::encodeName(program));
    for (const QString &argument : arguments)
        storage.push_back(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &bytes : storage)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);
    // The worker starts with the default signal dispositions: Ctrl-C reaches it as it reaches
    // this process, and it stops cleanly on its own.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // posix_spawn() returns the error number itself, and takes argv[0] as a path without searching
    // PATH.
    const int error = posix_spawn(&m_pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        throw Exception(QStringLiteral("%1: a worker process cannot be started: %2")
                            .arg(program, QString::fromLocal8Bit(std::strerror(error)))
                            .toStdString());
}

WorkerProcess::~WorkerProcess()
{
    if (!m_ended)
        stop(kStopGraceMs);
    if (m_socket >= 0)
        ::close(m_socket);
}

// Splits the wait status into exit code or signal, with the other left at 0: exit status 3 gives
// m_exitCode 3 and m_signal 0, a SIGKILL gives m_exited false and m_signal 9.
void WorkerProcess::record(int status)
{
    m_ended = true;
    m_exited = WIFEXITED(status);
    m_exitCode = m_exited ? WEXITSTATUS(status) : 0;
    m_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// WNOHANG makes waitpid() return 0 while the child runs. Once it is reaped, its pid may be given
// to another process, so m_ended prevents a further wait.
bool WorkerProcess::poll()
{
    if (m_ended)
        return true;
    int status = 0;
    const pid_t result = ::waitpid(m_pid, &status, WNOHANG);
    if (result == m_pid)
        record(status);
    else if (result < 0 && errno == ECHILD)
        m_ended = true; // reaped elsewhere: nothing more to learn
    return m_ended;
}

// The check keeps the signal from reaching an unrelated process that has taken over a reaped pid.
void WorkerProcess::terminate()
{
    if (!m_ended)
        ::kill(m_pid, SIGTERM);
}

void WorkerProcess::stop(int graceMs)
{
    terminate();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    // Each failed check sleeps 20 ms, so a stop may overrun the deadline by about that much.
    // SIGKILL cannot be caught, which is why the wait after it may block.
    while (!poll()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            if (::waitpid(m_pid, &status, 0) == m_pid)
                record(status);
            m_ended = true;
            return;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

QString WorkerProcess::endDescription() const
{
    if (m_signal != 0)
        return QStringLiteral("was killed by signal %1 (%2)")
            .arg(m_signal)
            .arg(QString::fromLocal8Bit(strsignal(m_signal)));
    return QStringLiteral("exited with status %1").arg(m_exitCode);
}

} // namespace vexlin::batch
