#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

// A PostgreSQL server of the tests' own, from the system's PostgreSQL programs: a cluster made
// with initdb in a temporary folder and a server listening only on a Unix socket in that folder
// (no TCP port), run as the postgres system user when the tests run as root (the server refuses
// root). The machine's own PostgreSQL service and its files are never used. Stopped with
// pg_ctl stop when the object goes; a watchdog stops it too should the test program die first.
class PrivatePostgres
{
public:
    PrivatePostgres() = default;
    ~PrivatePostgres();
    PrivatePostgres(const PrivatePostgres &) = delete;
    PrivatePostgres &operator=(const PrivatePostgres &) = delete;

    // Makes the cluster and starts the server; false with error() set when it cannot.
    bool Start();
    void Stop();

    const std::string &Error() const { return FError; }

    // The folder holding the server's socket: the host of a client connection.
    QString SocketFolder() const { return FRoot.path(); }

    QString FilePath(const QString &name) const { return FRoot.filePath(name); }

    // Runs SQL as the cluster's administrator; false with error() set on failure.
    bool RunSql(const QString &database, const QStringList &statements);

    static constexpr const char *kAdmin = "vexlin_admin";
    static constexpr const char *kAdminPassword = "admin-pw";

private:
    bool RunServerProgram(const QString &program, const QStringList &arguments);
    void StartWatchdog();

    QTemporaryDir FRoot;
    QString FBinFolder;
    bool FRunning = false;
    std::string FError;
};

// The environment for client programs of the private server: no PG* variable of the caller's,
// a C locale.
QProcessEnvironment CleanClientEnvironment();
