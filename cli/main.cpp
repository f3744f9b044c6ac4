#include "cli/CliCommand.h"
#include "engine/TksReportCore.h"
#include "export/TksStandardExportFilters.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace vexlin::cli {

namespace {

// Headless runs (servers, containers, CI) often have no session runtime folder; Qt would make a
// private one itself but warn about it on standard error, where only the tool's own messages
// belong. Make the same folder quietly instead.
void ensureRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString folder =
        QDir::tempPath() + QStringLiteral("/vexlin-runtime-") + QString::number(::getuid());
    if (!QDir().mkpath(folder))
        return;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

int printUsage()
{
    printError(QStringLiteral("usage: vexlin COMMAND [ARGUMENTS]"));
    for (const auto &[name, info] : commandTable())
        printError(QStringLiteral("  ") + QString::fromUtf8(info.usage));
    return ExitUsage;
}

} // namespace
} // namespace vexlin::cli

int main(int argc, char **argv)
{
    using namespace vexlin::cli;
    // The tool never needs a window: without a display it draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ensureRuntimeFolder();
    QApplication app(argc, argv);
    TksReportCore core;
    RegisterStandardExportFilters();

    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return printUsage();
    const std::string name = arguments.takeFirst().toStdString();
    const auto command = commandTable().find(name);
    if (command == commandTable().end())
        return printUsage();
    try {
        return command->second.run(arguments);
    } catch (const UsageError &error) {
        printError(QString::fromUtf8(error.what()));
        printError(QStringLiteral("usage: vexlin ") + QString::fromUtf8(command->second.usage));
        return ExitUsage;
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return ExitFailure;
    }
}
