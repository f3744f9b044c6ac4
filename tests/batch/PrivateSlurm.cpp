/*
 * Builds and runs a throwaway Slurm cluster for a test. Start() prepares the loopback, the munge
 * key and slurm.conf, then starts munged, slurmctld and slurmd in that order, since each needs the
 * one before it, and polls sinfo until the node is idle. Everything the daemons write goes below
 * FRoot, and FDaemons keeps them in starting order for the destructor and the watchdog. Methods
 * that fail leave their reason in FError.
 */
#include "tests/batch/PrivateSlurm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {

// Limits one command, not a whole wait made of several.
constexpr int kCommandTimeoutMs = 30000;
constexpr int kStartTimeoutMs = 30000;
constexpr int kStopGraceMs = 5000;

QString Program(const QString &name)
{
    // Only the listed folders are searched, because the daemons often sit in an sbin folder that
    // PATH leaves out. When nothing is found the bare name is returned, and QProcess looks it up
    // in PATH.
    const QString found =
        QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
    return found.isEmpty() ? name : found;
}

} // namespace

// Also right after a Start() that failed halfway, as FDaemons holds just what was started. The
// daemons stop before the members are destroyed, so FRoot's folder is still there while they shut
// down.
PrivateSlurm::~PrivateSlurm()
{
    // slurmd, then slurmctld, then munged: each by its process id.
    for (auto daemon = FDaemons.rbegin(); daemon != FDaemons.rend(); ++daemon)
        (*daemon)->stop(kStopGraceMs);
}

std::optional<QString> PrivateSlurm::Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(Program(program), arguments);
    // The exit code means something only after a normal exit, so a timeout, a crash and a non-zero
    // code all count as failure. Success does not clear FError: read it only after a failure.
    if (!process.waitForFinished(kCommandTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        FError = (program + ' ' + arguments.join(' ') + ": "
                  + QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString())
                     .toStdString();
        return std::nullopt;
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool PrivateSlurm::StartDaemon(const QString &program, const QStringList &arguments)
{
    try {
        // The constructor throws when the process cannot be had, and then nothing is added to the
        // list.
        FDaemons.push_back(
            std::make_unique<vexlin::batch::WorkerProcess>(Program(program), arguments));
    } catch (const std::exception &error) {
        FError = error.what();
        return false;
    }
    return true;
}

void PrivateSlurm::WriteConfiguration()
{
    const QString root = FRoot.path();
    char host[256] = {};
    // One byte is held back from the zeroed buffer, so a name cut to fit still ends in a zero.
    gethostname(host, sizeof host - 1);
    // Slurm matches hosts by their short name: host.lan becomes host.
    const QString hostName = QString::fromLocal8Bit(host).section('.', 0, 0);
    // Some values must agree with the command lines in Start(): munge.socket with munged's
    // --socket, and node1 with slurmd's -N. The linuxproc tracking needs no cgroups, and without
    // accounting storage no database daemon is needed. Four CPUs let four one-CPU tasks run at
    // once.
    const QStringList lines = {
        "ClusterName=vexlintest",
        "SlurmctldHost=" + hostName + "(127.0.0.1)",
        "SlurmUser=root",
        "SlurmdUser=root",
        "AuthType=auth/munge",
        "AuthInfo=socket=" + root + "/munge.socket",
        "CredType=cred/munge",
        "ProctrackType=proctrack/linuxproc",
        "TaskPlugin=task/none",
        "MpiDefault=none",
        // FIFO scheduling, run every second: a job waiting on another starts at once.
        "SchedulerType=sched/builtin",
        "SchedulerParameters=sched_interval=1",
        "SelectType=select/cons_tres",
        "SelectTypeParameters=CR_Core",
        "StateSaveLocation=" + root + "/state",
        "SlurmdSpoolDir=" + root + "/spool",
        "SlurmctldPidFile=" + root + "/slurmctld.pid",
        "SlurmdPidFile=" + root + "/slurmd.pid",
        "SlurmctldLogFile=" + root + "/slurmctld.log",
        "SlurmdLogFile=" + root + "/slurmd.log",
        "ReturnToService=2",
        "CommunicationParameters=NoInAddrAny",
        "JobCompType=jobcomp/none",
        "AccountingStorageType=accounting_storage/none",
        "MailProg=/bin/true",
        "NodeName=node1 NodeAddr=127.0.0.1 NodeHostname=" + hostName
            + " CPUs=4 RealMemory=2000 State=UNKNOWN",
        "PartitionName=debug Nodes=node1 Default=YES MaxTime=INFINITE State=UP",
    };
    QFile file(FRoot.filePath("slurm.conf"));
    file.open(QIODevice::WriteOnly);
    file.write((lines.join('\n') + '\n').toUtf8());
}

// Call it once all daemons are started, as it collects their process ids now. In sh -c the first
// argument after the script is $0, here this program's id, and the rest are "$@". With test 100
// and daemons 101 to 103, the loop probes 100 each second by kill -0, which sends no signal, and
// then ends 101 to 103.
void PrivateSlurm::StartWatchdog()
{
    QStringList pids;
    for (const auto &daemon : FDaemons)
        pids << QString::number(daemon->pid());
    // Detached: it outlives this program only to stop the daemons should the program die.
    const QStringList arguments =
        QStringList {"-c",
                     "while kill -0 \"$0\" 2>/dev/null; do sleep 1; done; "
                     "kill \"$@\" 2>/dev/null",
                     QString::number(getpid())}
        + pids;
    QProcess::startDetached("/bin/sh", arguments);
}

bool PrivateSlurm::Start()
{
    if (!FRoot.isValid()) {
        FError = "no temporary folder";
        return false;
    }
    // Name resolution asks for IPv4 only when an address other than 127.0.0.1 is configured: a
    // second loopback address lets the daemons resolve their own.
    if (!Run("ip", {"link", "set", "lo", "up"})
        || !Run("ip", {"addr", "add", "127.0.0.2/8", "dev", "lo"}))
        return false;
    const QString root = FRoot.path();
    for (const char *folder : {"state", "spool"})
        QDir(root).mkpath(folder);
    QFile key(FRoot.filePath("munge.key"));
    key.open(QIODevice::WriteOnly);
    // 256 words of 4 bytes give a key of 1024 random bytes.
    for (int i = 0; i < 256; ++i) {
        const quint32 word = QRandomGenerator::system()->generate();
        key.write(reinterpret_cast<const char *>(&word), sizeof word);
    }
    key.close();
    // munged expects a key that group and others cannot read.
    key.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    WriteConfiguration();
    // Set before any daemon or command starts, because a child takes its environment at its start.
    qputenv("SLURM_CONF", FRoot.filePath("slurm.conf").toLocal8Bit());
    const QString conf = FRoot.filePath("slurm.conf");
    // -F here, and -D for the Slurm daemons, keeps each in the foreground. A daemon that forked
    // away would have another process id than the one stop() and the watchdog use.
    if (!StartDaemon("munged",
                     {"-F", "-f", "--socket=" + root + "/munge.socket",
                      "--key-file=" + root + "/munge.key", "--log-file=" + root + "/munged.log",
                      "--pid-file=" + root + "/munged.pid",
                      "--seed-file=" + root + "/munged.seed"}))
        return false;
    // slurmctld authenticates through munge, so it must not start before the socket exists.
    for (QElapsedTimer waited; !QFile::exists(root + "/munge.socket"); QThread::msleep(20)) {
        if (waited.elapsed() > kStartTimeoutMs) {
            FError = "munged did not start";
            return false;
        }
    }
    // The state folder is new and empty; -i lets slurmctld start without saved state. -N gives
    // slurmd its node name, which is not the host's name.
    if (!StartDaemon("slurmctld", {"-D", "-i", "-f", conf})
        || !StartDaemon("slurmd", {"-D", "-N", "node1", "-f", conf}))
        return false;
    StartWatchdog();
    for (QElapsedTimer waited; waited.elapsed() < kStartTimeoutMs; QThread::msleep(100)) {
        // Run() is not used here, so the failures expected while slurmctld comes up do not end in
        // FError.
        QProcess sinfo;
        sinfo.start(Program("sinfo"), {"-h", "-o", "%T"});
        if (sinfo.waitForFinished(kCommandTimeoutMs)
            && sinfo.readAllStandardOutput().contains("idle"))
            return true;
    }
    FError = "the node did not become idle";
    return false;
}

bool PrivateSlurm::WaitUntilGone(const QString &id, int timeoutMs)
{
    for (QElapsedTimer waited; waited.elapsed() < timeoutMs; QThread::msleep(100)) {
        const std::optional<QString> queue =
            Run("squeue", id.isEmpty() ? QStringList {"-h"} : QStringList {"-h", "-j", id});
        // Without its header (-h) squeue prints nothing for an empty queue. A failed squeue is not
        // taken for an empty one.
        if (queue && queue->trimmed().isEmpty())
            return true;
    }
    return false;
}

QStringList PrivateSlurm::RunningTasks(const QString &arrayJobId)
{
    // -r puts each array task on a line of its own, such as 17_2, in place of a combined entry
    // like 17_[0-3].
    const std::optional<QString> queue =
        Run("squeue", {"-h", "-r", "-t", "RUNNING", "-j", arrayJobId, "-o", "%i"});
    // A failed squeue gives an empty list, the same as no running task.
    return queue ? queue->split('\n', Qt::SkipEmptyParts) : QStringList {};
}

std::string PrivateSlurm::Logs() const
{
    std::string logs;
    for (const char *name : {"slurmctld.log", "slurmd.log", "munged.log"}) {
        QFile file(FRoot.filePath(name));
        // Only the last 4000 bytes of each log are kept, and a log that cannot be opened is left
        // out.
        if (file.open(QIODevice::ReadOnly))
            logs += std::string("--- ") + name + "\n" + file.readAll().right(4000).toStdString();
    }
    return logs;
}
