/*
 * Runs a throwaway PostgreSQL server for tests inside a temporary folder. Start creates the
 * database cluster, launches the server on a socket in that folder and leaves a detached shell
 * watchdog behind; RunSql then connects as the administrator through the same folder. Stop, also
 * called by the destructor, shuts the server down. The server programs go through
 * RunServerProgram, which switches to the postgres user when the tests run as root, and failures
 * leave their text in FError.
 */
#include "tests/PrivatePostgres.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace {

// Applies to each program run separately, not to the whole start.
constexpr int kProgramTimeoutMs = 60000;

// The newest PostgreSQL installed the Debian way, else whatever initdb the PATH has.
QString FindBinFolder()
{
    // Sorted as numbers, because as text "9" would come after "14". A name that is not a whole
    // number, such as "9.6", converts to 0 and sorts first. The search runs from the highest down
    // and skips versions without initdb; an empty result means the PATH is used.
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList names = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        const QString bin = versions.filePath(*name + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return QString();
}

bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

} // namespace

// PostgreSQL's client library takes defaults from PG variables such as PGHOST or PGPORT, which
// could point the programs at another server. The C locale keeps their messages untranslated.
QProcessEnvironment CleanClientEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &key : environment.keys()) {
        if (key.startsWith(QLatin1String("PG")))
            environment.remove(key);
    }
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return environment;
}

// The body runs before the members are destroyed, so the server is stopped while FRoot still
// exists.
PrivatePostgres::~PrivatePostgres()
{
    Stop();
}

bool PrivatePostgres::RunServerProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(CleanClientEnvironment());
    // The folder belongs to the postgres user when running as root, whereas the caller's current
    // directory may be closed to that user.
    process.setWorkingDirectory(FRoot.path());
    const QString path = FBinFolder.isEmpty() ? program : FBinFolder + QLatin1Char('/') + program;
    // initdb and pg_ctl refuse to run as root, so they are started as the postgres user.
    if (RunningAsRoot())
        process.start(QStringLiteral("runuser"),
                      QStringList {QStringLiteral("-u"), QStringLiteral("postgres"),
                                   QStringLiteral("--"), path}
                          + arguments);
    else
        process.start(path, arguments);
    // False also when the program could not be started. A crash counts as a failure as well, since
    // only a normal exit with code 0 is accepted.
    const bool finished = process.waitForFinished(kProgramTimeoutMs);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    FError = program.toStdString() + " failed: " + process.errorString().toStdString() + "\n"
        + process.readAllStandardOutput().toStdString()
        + process.readAllStandardError().toStdString();
    return false;
}

bool PrivatePostgres::Start()
{
    if (!FRoot.isValid()) {
        FError = "no temporary folder";
        return false;
    }
    FBinFolder = FindBinFolder();
    const QString passwordFile = FRoot.filePath(QStringLiteral("admin-password"));
    {
        // The inner block closes the file, so the password is written out before initdb reads it.
        QFile file(passwordFile);
        if (!file.open(QIODevice::WriteOnly)) {
            FError = "cannot write the administrator's password file";
            return false;
        }
        file.write(kAdminPassword);
    }
    if (RunningAsRoot()) {
        const passwd *postgres = ::getpwnam("postgres");
        if (!postgres) {
            FError = "there is no postgres system user: install the postgresql package";
            return false;
        }
        // Both need the new owner: the folder so that the data directory can be created in it, the
        // file so that initdb can read the password.
        for (const QString &path : {FRoot.path(), passwordFile}) {
            if (::chown(QFile::encodeName(path).constData(), postgres->pw_uid, postgres->pw_gid)
                != 0) {
                FError = "cannot hand the server's folder to the postgres user";
                return false;
            }
        }
    }
    const QString data = FRoot.filePath(QStringLiteral("data"));
    // Each connection must give the password, local ones included. Leaving out the sync here, and
    // fsync in the server options, gives up durability after a system crash, which a throwaway
    // cluster can do without.
    if (!RunServerProgram(QStringLiteral("initdb"),
                          {QStringLiteral("-D"), data, QStringLiteral("-U"),
                           QString::fromLatin1(kAdmin), QStringLiteral("--pwfile"), passwordFile,
                           QStringLiteral("-A"), QStringLiteral("scram-sha-256"),
                           QStringLiteral("-E"), QStringLiteral("UTF8"),
                           QStringLiteral("--locale=C"), QStringLiteral("--no-sync")}))
        return false;
    // Only the socket in our folder: no TCP port, so nothing else on the machine is reached.
    const QString serverOptions = QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off "
                                                 "-c TimeZone=UTC -c max_connections=40")
                                      .arg(FRoot.path());
    // With -w the call returns once the server accepts connections or the 60 seconds are over, so
    // RunSql can be used as soon as Start has returned true.
    if (!RunServerProgram(QStringLiteral("pg_ctl"),
                          {QStringLiteral("-D"), data, QStringLiteral("-l"),
                           FRoot.filePath(QStringLiteral("server.log")), QStringLiteral("-o"),
                           serverOptions, QStringLiteral("-w"), QStringLiteral("-t"),
                           QStringLiteral("60"), QStringLiteral("start")}))
        return false;
    FRunning = true;
    StartWatchdog();
    return true;
}

// Should the test program die without stopping the server, a small shell loop notices that its
// process is gone, stops the server and removes the folder.
void PrivatePostgres::StartWatchdog()
{
    const QString pgCtl =
        FBinFolder.isEmpty() ? QStringLiteral("pg_ctl") : FBinFolder + QStringLiteral("/pg_ctl");
    const QString asServer =
        RunningAsRoot() ? QStringLiteral("runuser -u postgres -- ") : QString();
    // "kill -0" sends no signal and only tests whether the process exists, once a second. After a
    // normal end the data folder may be gone already; then the stop is skipped and rm has nothing
    // to do. The arguments are filled in by one call, so a percent sign in the path is not taken
    // for a placeholder.
    const QString script =
        QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 1; done; "
                       "[ -d '%2/data' ] && %3'%4' -D '%2/data' -m immediate stop; rm -rf '%2'")
            .arg(QString::number(QCoreApplication::applicationPid()), FRoot.path(), asServer,
                 pgCtl);
    QProcess watchdog;
    watchdog.setProgram(QStringLiteral("sh"));
    watchdog.setArguments({QStringLiteral("-c"), script});
    // Without this the detached shell would keep the test program's output open, and whoever reads
    // that output to its end would wait for the shell.
    watchdog.setStandardOutputFile(QProcess::nullDevice());
    watchdog.setStandardErrorFile(QProcess::nullDevice());
    watchdog.startDetached();
}

void PrivatePostgres::Stop()
{
    if (!FRunning)
        return;
    // Cleared first, so a later call, such as the destructor's after an explicit Stop, does
    // nothing. The fast mode disconnects open clients instead of waiting for them, and -w waits
    // until the server is down.
    FRunning = false;
    RunServerProgram(QStringLiteral("pg_ctl"),
                     {QStringLiteral("-D"), FRoot.filePath(QStringLiteral("data")),
                      QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                      QStringLiteral("stop")});
}

// Runs the statements in order and stops at the first failure. No transaction is opened around
// them, so CREATE DATABASE is possible and earlier statements stay in effect. The connection name
// is fixed, so calls must not overlap.
bool PrivatePostgres::RunSql(const QString &database, const QStringList &statements)
{
    const QString connection = QStringLiteral("private-postgres-admin");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        // A host that starts with a slash is taken as the folder of the server's socket.
        db.setHostName(FRoot.path());
        db.setDatabaseName(database);
        db.setUserName(QString::fromLatin1(kAdmin));
        db.setPassword(QString::fromLatin1(kAdminPassword));
        if (!db.open()) {
            FError = db.lastError().text().toStdString();
            ok = false;
        }
        for (const QString &statement : statements) {
            if (!ok)
                break;
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                FError = statement.toStdString() + ": " + query.lastError().text().toStdString();
                ok = false;
            }
        }
        db.close();
    }
    // Must come after the block: removeDatabase expects that no QSqlDatabase or QSqlQuery object
    // still uses the connection.
    QSqlDatabase::removeDatabase(connection);
    return ok;
}
