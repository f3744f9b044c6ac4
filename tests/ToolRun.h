#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

// Runs the built `vexlin` tool as a user would, for the tests of its subcommands.
struct ToolRun
{
    int exitCode = -1; // stays -1 when the tool did not finish
    std::string out;
    std::string err;
};

// The tool is built beside the test programs.
inline QString ToolPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vexlin");
}

// The tool runs in `environment` (a server's address, a client library's settings).
inline ToolRun RunTool(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(ToolPath(), arguments);
    ToolRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

inline ToolRun RunTool(const QStringList &arguments)
{
    return RunTool(arguments, QProcessEnvironment::systemEnvironment());
}

// Whether the process catches the signal yet (its handler is installed), from /proc.
inline bool CatchesSignal(qint64 pid, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}

// Waits until a started process catches the signal; false when it ended or never did.
inline bool WaitUntilCatching(QProcess &process, int signalNumber)
{
    for (int i = 0; i < 1000 && process.state() == QProcess::Running; ++i) {
        if (CatchesSignal(process.processId(), signalNumber))
            return true;
        process.waitForFinished(10);
    }
    return false;
}
