#include "cli/CliCommand.h"
#include "cli/InterruptGuard.h"
#include "cli/RuntimeFolder.h"
#include "controls/TksDialogControls.h"
#include "engine/TksReportCore.h"
#include "export/TksStandardExportFilters.h"
#include "model/TksGlobals.h"

#include <QApplication>
#include <QHashFunctions>

#include <cstdio>
#include <memory>

namespace vexlin::cli {

namespace {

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
    // Hash tables iterate in one order in every run, so the files written from them (the PDF
    // painter orders a document's objects by one) come out the same bytes every time.
    QHashSeed::setDeterministicGlobalSeed();
    // The tool never needs a window: without a display it draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Outlives the application, which uses it.
    const std::unique_ptr<QTemporaryDir> runtimeFolder = makePrivateRuntimeFolder();
    QApplication app(argc, argv);
    TksReportCore core;
    RegisterStandardExportFilters();
    RegisterDialogControls(*ksClassRegistry);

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
        // Whatever failed after a stop was requested failed because of it.
        const vexlin::StopReason stopped = vexlin::StopRequest::reason();
        printError(stopped != vexlin::StopReason::None ? InterruptGuard::stopMessage(stopped)
                                                       : QString::fromUtf8(error.what()));
        return ExitFailure;
    }
}
