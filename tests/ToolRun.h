#pragma once

#include <QCoreApplication>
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
