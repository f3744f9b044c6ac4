// vexlin preview TEMPLATE [-d NAME=SOURCE]... [--param NAME.PROPERTY=VALUE]...: prepares a
// template (or takes the pages of a prepared-report file) as render does and shows the pages in
// the preview window, so a report author can look at a template over real data without writing
// a program. It needs a display: a dialog page that no --param answers is shown to the user.

#include "cli/CliCommand.h"
#include "cli/DisplayCheck.h"
#include "cli/ReportArguments.h"
#include "cli/ReportInput.h"
#include "engine/TksReport.h"
#include "output/TksEMFPages.h"
#include "preview/TksPreviewInstaller.h"
#include "resources/vx_const.h"

namespace vexlin::cli {
namespace {

constexpr char kUsage[] = "preview TEMPLATE|FILE.ksp [-d NAME=SOURCE]... "
                          "[--param NAME.PROPERTY=VALUE]...   (needs a display)";

ReportArguments parseArguments(const QStringList &arguments)
{
    ReportArguments options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (!options.take(arguments, i))
            throw UsageError(QStringLiteral("unknown option %1").arg(arguments.at(i)));
    }
    options.requireInput();
    return options;
}

int runPreview(const QStringList &arguments)
{
    const ReportArguments options = parseArguments(arguments);
    if (!requireDisplay(vx_const::sPreviewNeedsDisplay, vx_const::sPreviewPlatformDrawsNowhere))
        return ExitFailure;
    ReportInput input(options.sources);
    input.load(options.input);
    input.prepare(options.parameters, DialogPagesNotNamed::Shown);
    TksReport &report = input.report();
    if (report.EMFPages().Count() == 0) {
        printError(QString::fromUtf8(vx_const::sPreviewNoPages));
        return ExitOk;
    }
    // The window is modal: the command ends when the user closes it.
    report.SetModalPreview(true);
    TksPreviewInstaller previews;
    report.ShowPrepared();
    return ExitOk;
}

const CommandRegistrar kPreviewCommand("preview", kUsage, runPreview);

} // namespace
} // namespace vexlin::cli
