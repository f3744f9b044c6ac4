/*
 * Runs a CUPS scheduler out of a temporary folder and keeps each printed job as a PDF file that
 * tests can read. The global test environment starts it before the first test and adds the default
 * queue; Start prepares folders, backend and configuration, launches cupsd and points CUPS_SERVER
 * at its socket, which the client programs then follow. A queue hands its document to the shell
 * backend, which puts it into that queue's folder, and Jobs and WaitForJobs only look into that
 * folder. The functions for PDFs read the files with poppler's tools. Functions that return an
 * error as a string return an empty one on success.
 */
#include "tests/printing/PrivateCupsScheduler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// CUPS picks a backend by the scheme of the device URI, so the backend's file name, the URI given
// to lpadmin and the prefix the script strips must all be this same word.
constexpr char kBackendName[] = "vexlin-capture";
constexpr char kSystemServerBin[] = "/usr/lib/cups";

// Called with no arguments, a backend names the devices it serves; otherwise it gets the job id
// first and the job's file sixth (or the job on standard input). The copy is renamed into place,
// so a file that is there is complete. The mode is 0700: the scheduler runs such a backend as
// root, which may write into the test's folder.
constexpr char kBackendScript[] = R"(#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'direct vexlin-capture "Unknown" "Vexlin job capture"'
    exit 0
fi
dir="${DEVICE_URI#vexlin-capture:}"
tmp="$dir/.job-$1.part"
if [ -n "$6" ]; then cp "$6" "$tmp" || exit 1; else cat > "$tmp" || exit 1; fi
mv "$tmp" "$dir/job-$(printf %06d "$1").pdf"
exit 0
)";

// Searches these folders and not PATH, because an ordinary user's PATH often lacks the sbin
// folders where cupsd lives. The result is empty when the program is not found.
QString FindProgram(const QString &name)
{
    const QStringList folders {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                               QStringLiteral("/sbin"), QStringLiteral("/bin")};
    return QStandardPaths::findExecutable(name, folders);
}

// True when something accepts connections on the Unix socket at path.
bool SocketAnswers(const QString &path)
{
    const QByteArray name = path.toLocal8Bit();
    sockaddr_un address {};
    // Equal length is refused too, to leave room for the closing zero that the zeroed address
    // provides. On Linux the array has 108 bytes, so a path of 107 still fits.
    if (name.size() >= int(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // A socket file alone is not enough: connect succeeds only when a process is listening on it.
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

// The file is closed when it goes out of scope, so it is closed before the caller changes its mode
// or starts a program that reads it.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

struct ProgramRun
{
    bool ok = false;
    std::string out;
    std::string error; // what went wrong, when not ok
};

// Runs a program to its end and collects its output; error stays empty exactly when ok is true.
ProgramRun RunProgram(const QString &program, const QStringList &arguments)
{
    ProgramRun run;
    QProcess process;
    process.start(program, arguments);
    // The wait also fails for a program that could not be started, so that case gives the same
    // message. After 30 seconds the process is given up, and the QProcess kills it on leaving the
    // function.
    if (!process.waitForFinished(30000)) {
        run.error = program.toStdString() + " did not finish";
        return run;
    }
    run.out = process.readAllStandardOutput().toStdString();
    // Both tests are needed, since a crashed program has no meaningful exit code.
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!run.ok)
        run.error =
            program.toStdString() + " failed: " + process.readAllStandardError().toStdString();
    return run;
}

} // namespace

// Only the folder is made here; nothing runs before Start. The name is kept short because the
// socket lies below it: with /tmp as temporary folder the socket path has 33 characters.
PrivateCupsScheduler::PrivateCupsScheduler()
    : FRoot(QDir::tempPath() + QStringLiteral("/vexlin-cups-XXXXXX"))
{
}

// Stopping here, before the members are destroyed, ends cupsd while its folder still exists.
PrivateCupsScheduler::~PrivateCupsScheduler()
{
    Stop();
}

QString PrivateCupsScheduler::Path(const QString &relative) const
{
    return FRoot.path() + QLatin1Char('/') + relative;
}

QString PrivateCupsScheduler::SocketPath() const
{
    return Path(QStringLiteral("cups.sock"));
}

// Used for the queue's device URI as well as for reading the jobs, so the backend writes where
// Jobs looks.
QString PrivateCupsScheduler::CaptureFolder(const QString &queue) const
{
    return Path(QStringLiteral("jobs/") + queue);
}

// Returns an empty string once the scheduler accepts connections, otherwise the reason why not. It
// must succeed before any queue is added.
std::string PrivateCupsScheduler::Start()
{
    const QString cupsd = FindProgram(QStringLiteral("cupsd"));
    // Start itself does not use lpadmin, but no queue can be added without it, so its absence is
    // reported here.
    if (cupsd.isEmpty() || FindProgram(QStringLiteral("lpadmin")).isEmpty())
        return "cupsd or lpadmin is missing: install the packages cups and cups-client "
               "(scripts/setup.sh does)";
    if (!FRoot.isValid())
        return "cannot make a temporary folder";
    // The scheduler's helpers run as another user and must reach the spool below the root.
    QFile::setPermissions(FRoot.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QDir root(FRoot.path());
    for (const char *folder :
         {"spool", "tmp", "cache", "state", "log", "jobs", "serverbin/backend"})
        root.mkpath(QString::fromLatin1(folder));
    // The system's programs, except the backends: ours is the only one.
    for (const char *folder : {"cgi-bin", "daemon", "driver", "filter", "monitor", "notifier"}) {
        const QString target = QString::fromLatin1(kSystemServerBin) + QLatin1Char('/') + folder;
        // Links are enough, as the programs are only run. A folder the system lacks is left out.
        if (QFileInfo::exists(target))
            QFile::link(target, Path(QStringLiteral("serverbin/") + folder));
    }
    const QString backend = Path(QStringLiteral("serverbin/backend/") + kBackendName);
    if (!WriteFile(backend, kBackendScript)
        || !QFile::setPermissions(
            backend, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return "cannot write the backend";

    // The single arg call fills in every %1, so all the scheduler's writable folders end up below
    // the temporary root.
    const QString files = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                         "CacheDir %1/cache\nStateDir %1/state\n"
                                         "ServerBin %1/serverbin\nDataDir /usr/share/cups\n"
                                         "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                         "PageLog %1/log/page_log\nSystemGroup root\n")
                              .arg(FRoot.path());
    // Listening on nothing but a Unix socket keeps this scheduler from competing with the system's
    // own for a port. The /admin block admits the requests that manage queues.
    const QString conf = QStringLiteral("Listen %1\nBrowsing No\nWebInterface No\nLogLevel warn\n"
                                        "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                        "<Location /admin>\nOrder allow,deny\nAllow all\n"
                                        "</Location>\n")
                             .arg(SocketPath());
    if (!WriteFile(Path(QStringLiteral("cups-files.conf")), files.toUtf8())
        || !WriteFile(Path(QStringLiteral("cupsd.conf")), conf.toUtf8()))
        return "cannot write the scheduler's configuration";

    FScheduler = std::make_unique<QProcess>();
    FScheduler->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Should the test program die, its scheduler goes with it.
    FScheduler->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The -f option keeps cupsd in the foreground, so the child process is the scheduler itself
    // and the signals sent to it reach the right process.
    FScheduler->start(cupsd,
                      {QStringLiteral("-f"), QStringLiteral("-c"),
                       Path(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                       Path(QStringLiteral("cups-files.conf"))});
    if (!FScheduler->waitForStarted(10000))
        return "cupsd did not start: " + FScheduler->errorString().toStdString();
    // Changes this program's own environment: Qt's CUPS support reads it here, and the client
    // programs started later inherit it.
    qputenv("CUPS_SERVER", SocketPath().toLocal8Bit());

    // A started process does not listen yet, so the socket is tried every 50 ms for up to 15
    // seconds.
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (FScheduler->state() != QProcess::Running)
            return "cupsd stopped at once; see "
                + Path(QStringLiteral("log/error_log")).toStdString();
        if (SocketAnswers(SocketPath()))
            return {};
        QThread::msleep(50);
    }
    return "cupsd did not answer on its socket";
}

// The program finds the private scheduler through the inherited CUPS_SERVER, so Start must have
// set that first.
std::string PrivateCupsScheduler::RunClient(const QString &program,
                                            const QStringList &arguments) const
{
    return RunProgram(FindProgram(program), arguments).error;
}

// Makes a queue whose device URI carries its capture folder, as in
// vexlin-capture:/tmp/x/jobs/Name, from which the script takes /tmp/x/jobs/Name. The -E after -p
// enables the queue and lets it accept jobs.
std::string PrivateCupsScheduler::AddCaptureQueue(const QString &name)
{
    // The backend does not create the folder, so it must exist before the first job arrives.
    QDir().mkpath(CaptureFolder(name));
    // Raw queues make the scheduler warn that they are deprecated; they still pass the job on
    // untouched, which is what the test must see.
    std::string error =
        RunClient(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                   QString::fromLatin1(kBackendName) + QLatin1Char(':') + CaptureFolder(name),
                   QStringLiteral("-m"), QStringLiteral("raw")});
    // Only the first queue added without an error goes on to become the default; later ones leave
    // the default as it is.
    if (!error.empty() || FHasDefault)
        return error;
    FHasDefault = true;
    return RunClient(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

// The queue stays listed and only new jobs are refused, until AcceptJobs is called for it.
std::string PrivateCupsScheduler::RejectJobs(const QString &name)
{
    return RunClient(QStringLiteral("cupsreject"), {name});
}

std::string PrivateCupsScheduler::AcceptJobs(const QString &name)
{
    return RunClient(QStringLiteral("cupsaccept"), {name});
}

// Takes the queue from the scheduler only; files already captured stay in its folder.
std::string PrivateCupsScheduler::RemoveQueue(const QString &name)
{
    return RunClient(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

// Job numbers are padded to six digits, so sorting by name is sorting by number: job-000009 comes
// before job-000010. The backend's unfinished .job-N.part files do not match the pattern.
QStringList PrivateCupsScheduler::Jobs(const QString &queue) const
{
    QDir folder(CaptureFolder(queue));
    QStringList jobs;
    for (const QString &name :
         folder.entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name))
        jobs.push_back(folder.filePath(name));
    return jobs;
}

// Succeeds as soon as at least count files are there, so a caller that wants an exact number must
// check it itself. The folder is looked at before the clock, so jobs already present count even
// with a timeout of 0.
bool PrivateCupsScheduler::WaitForJobs(const QString &queue, int count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (Jobs(queue).size() < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// Deletes captured files only; a job the scheduler is still handling is not cancelled.
void PrivateCupsScheduler::ClearJobs(const QString &queue) const
{
    for (const QString &job : Jobs(queue))
        QFile::remove(job);
}

// Does nothing when the scheduler was never started or has already ended, so it may be called
// repeatedly.
void PrivateCupsScheduler::Stop()
{
    if (!FScheduler || FScheduler->state() == QProcess::NotRunning)
        return;
    // SIGTERM to the scheduler's own process id, then SIGKILL if it lingers.
    FScheduler->terminate();
    if (!FScheduler->waitForFinished(10000)) {
        FScheduler->kill();
        FScheduler->waitForFinished(5000);
    }
}

// Reads the number after "Pages:" in pdfinfo's output; atoi skips the blanks, so "Pages:   3"
// gives 3. Without such a line the result is -1.
int PdfPageCount(const QString &pdf)
{
    const std::string info = RunProgram(QStringLiteral("pdfinfo"), {pdf}).out;
    const std::string key = "Pages:";
    const auto at = info.find(key);
    if (at == std::string::npos)
        return -1;
    return std::atoi(info.c_str() + at + key.size());
}

// Giving the same number as first and last page limits the output to that page, and the final "-"
// sends it to standard output.
std::string PdfPageText(const QString &pdf, int page)
{
    const QString number = QString::number(page);
    return RunProgram(QStringLiteral("pdftotext"),
                      {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                       QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .out;
}

// A label is "Page " and one digit, six characters, so test reports must stay below ten pages:
// "Page 12" would read as "Page 1". A page without a label contributes its whole text, which then
// shows in the failed comparison. A count of -1 gives an empty list.
std::vector<std::string> PdfPageLabels(const QString &pdf)
{
    std::vector<std::string> labels;
    const int count = PdfPageCount(pdf);
    for (int page = 1; page <= count; ++page) {
        const std::string text = PdfPageText(pdf, page);
        const auto at = text.find("Page ");
        labels.push_back(at == std::string::npos ? text : text.substr(at, 6));
    }
    return labels;
}

// An error is stored and not raised here, so that the fixtures needing the scheduler fail on it
// while other tests still run.
void CupsEnvironment::SetUp()
{
    Scheduler = std::make_unique<PrivateCupsScheduler>();
    StartError = Scheduler->Start();
    if (StartError.empty())
        StartError = Scheduler->AddCaptureQueue(kQueue);
}

// Destroying the scheduler object stops cupsd.
void CupsEnvironment::TearDown()
{
    Scheduler.reset();
}

namespace {

// Registered during static initialization, and so before the tests run. GoogleTest takes ownership
// of the environment and deletes it.
[[maybe_unused]] testing::Environment *const kCupsEnvironment =
    testing::AddGlobalTestEnvironment(new CupsEnvironment);

} // namespace
