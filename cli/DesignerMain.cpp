// vexlin-designer [TEMPLATE] [-d NAME=SOURCE]...: the report designer as a program of its own,
// the same as `vexlin design`.
#include "cli/CliCommand.h"
#include "cli/RuntimeFolder.h"
#include "controls/TksDialogControls.h"
#include "engine/TksReportCore.h"
#include "export/TksStandardExportFilters.h"
#include "model/TksGlobals.h"

#include <QApplication>

#include <memory>

int main(int argc, char **argv)
{
    using namespace vexlin::cli;
    // Outlives the application, which uses it.
    const std::unique_ptr<QTemporaryDir> runtimeFolder = makePrivateRuntimeFolder();
    QApplication app(argc, argv);
    TksReportCore core;
    RegisterStandardExportFilters();
    RegisterDialogControls(*ksClassRegistry);
    const auto design = commandTable().find("design");
    try {
        return design->second.run(QApplication::arguments().mid(1));
    } catch (const UsageError &error) {
        printError(QString::fromUtf8(error.what()));
        printError(QStringLiteral("usage: vexlin-designer ")
                   + QString::fromUtf8(design->second.usage).mid(int(sizeof("design"))));
        return ExitUsage;
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return ExitFailure;
    }
}
