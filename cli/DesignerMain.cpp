// vexlin-designer [TEMPLATE] [-d NAME=SOURCE]...: the report designer as a program of its own,
// the same as `vexlin design`.
#include "barcode/TksBarcodeViews.h"
#include "cli/CliCommand.h"
#include "cli/QtPlatform.h"
#include "cli/RuntimeFolder.h"
#include "controls/TksDialogControls.h"
#include "engine/TksReportCore.h"
#include "export/TksStandardExportFilters.h"
#include "model/TksGlobals.h"

#include <QApplication>

#include <memory>
#include <optional>

int main(int argc, char **argv)
{
    using namespace vexlin::cli;
    chooseQtPlatform("design");
    // Outlives the application, which uses it.
    const std::unique_ptr<QTemporaryDir> runtimeFolder = makePrivateRuntimeFolder();
    std::optional<PlatformWarningsMuted> muted(std::in_place);
    QApplication app(argc, argv);
    muted.reset();
    TksReportCore core;
    RegisterStandardExportFilters();
    RegisterDialogControls(*ksClassRegistry);
    RegisterBarcodeViews(*ksClassRegistry);
    const auto design = commandTable().find("design");
    try {
        return design->second.run(QApplication::arguments().mid(1));
    } catch (const UsageError &error) {
        printError(QString::fromUtf8(error.what()));
        // The usage line starts with the command's name, "design".
        printError(QStringLiteral("usage: vexlin-designer")
                   + QString::fromUtf8(design->second.usage).mid(6));
        return ExitUsage;
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return ExitFailure;
    }
}
