#include "batch/WorkerProcess.h"

#include "platform/Exception.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace vexlin::batch {
namespace {

constexpr int kStopGraceMs = 5000;
constexpr auto kPollInterval = std::chrono::milliseconds(20);

} // namespace

WorkerProcess::WorkerProcess(const QString &program, const QStringList &arguments)
{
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
}

void WorkerProcess::record(int status)
{
    m_ended = true;
    m_exited = WIFEXITED(status);
    m_exitCode = m_exited ? WEXITSTATUS(status) : 0;
    m_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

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

void WorkerProcess::terminate()
{
    if (!m_ended)
        ::kill(m_pid, SIGTERM);
}

void WorkerProcess::stop(int graceMs)
{
    terminate();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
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
