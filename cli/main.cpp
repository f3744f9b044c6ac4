#include "barcode/TksBarcodeViews.h"
#include "cli/CliCommand.h"
#include "cli/HelpText.h"
#include "cli/PhaseTimes.h"
#include "cli/QtPlatform.h"
#include "cli/RuntimeFolder.h"
#include "controls/TksDialogControls.h"
#include "engine/TksReportCore.h"
#include "export/TksStandardExportFilters.h"
#include "model/TksGlobals.h"

#include <QApplication>
#include <QHashFunctions>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>

namespace vexlin::cli {
namespace {

bool isOneOf(const QString &argument, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (argument == QLatin1String(name))
            return true;
    }
    return false;
}

// --help, -h, help [COMMAND] and --version; nullopt for a command to run.
std::optional<int> answerToolOption(const QStringList &arguments)
{
    const QString &first = arguments.first();
    if (isOneOf(first, {"--version", "-V"})) {
        printOutput(versionText() + QLatin1Char('\n'));
        return ExitOk;
    }
    if (!isOneOf(first, {"--help", "-h", "help"}))
        return std::nullopt;
    if (arguments.size() > 1) {
        const auto command = commandTable().find(arguments.at(1).toStdString());
        if (command != commandTable().end()) {
            printOutput(commandHelp(command->first, command->second));
            return ExitOk;
        }
    }
    printOutput(toolHelp());
    return ExitOk;
}

int runCommandOnce(QStringList arguments)
{
    if (arguments.isEmpty()) {
        printError(toolHelp());
        return ExitUsage;
    }
    if (const std::optional<int> answered = answerToolOption(arguments))
        return *answered;
    const std::string name = arguments.takeFirst().toStdString();
    const auto command = commandTable().find(name);
    if (command == commandTable().end()) {
        printError(
            QStringLiteral("vexlin: unknown command \"%1\"\n").arg(QString::fromStdString(name))
            + toolHelp());
        return ExitUsage;
    }
    if (asksForHelp(arguments)) {
        printOutput(commandHelp(command->first, command->second));
        return ExitOk;
    }
    try {
        return command->second.run(arguments);
    } catch (const UsageError &error) {
        printError(QString::fromUtf8(error.what()));
        printError(QStringLiteral("usage: vexlin ") + QString::fromUtf8(command->second.usage)
                   + QStringLiteral("\n(vexlin ") + QString::fromStdString(name)
                   + QStringLiteral(" --help explains every option)"));
        return ExitUsage;
    } catch (const std::exception &error) {
        printFailure(error);
        return ExitFailure;
    }
}

// What a command printed and the system could not take (a full disk, a closed pipe) is a failure,
// whatever the command returned.
int runCommand(const QStringList &arguments)
{
    const int code = runCommandOnce(arguments);
    errno = 0;
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (!failed)
        return code;
    const int error = errno != 0 ? errno : EIO;
    printError(QStringLiteral("Cannot write \"standard output\": %1")
                   .arg(QString::fromLocal8Bit(std::strerror(error))));
    return code == ExitOk ? ExitFailure : code;
}

} // namespace
} // namespace vexlin::cli

int main(int argc, char **argv)
{
    using namespace vexlin::cli;
    // Hash tables iterate in one order in every run, so the files written from them (the PDF
    // painter orders a document's objects by one) come out the same bytes every time.
    QHashSeed::setDeterministicGlobalSeed();
    chooseQtPlatform(argc > 1 ? argv[1] : "");
    // Outlives the application, which uses it.
    const std::unique_ptr<QTemporaryDir> runtimeFolder = makePrivateRuntimeFolder();
    std::optional<PlatformWarningsMuted> muted(std::in_place);
    QApplication app(argc, argv);
    muted.reset();
    TksReportCore core;
    RegisterStandardExportFilters();
    RegisterDialogControls(*ksClassRegistry);
    RegisterBarcodeViews(*ksClassRegistry);
    phaseReached(QStringLiteral("started"));
    return runCommand(QApplication::arguments().mid(1));
}
