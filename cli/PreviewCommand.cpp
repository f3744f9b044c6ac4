// vexlin preview TEMPLATE [-d NAME=SOURCE]... [--param NAME.PROPERTY=VALUE]...: prepares a
// template (or takes the pages of a prepared-report file) as render does and shows the pages in
// the preview window, so a report author can look at a template over real data without writing
// a program. It needs a display: a dialog page that no --param answers is shown to the user.

#include "cli/CliCommand.h"
#include "cli/QtPlatform.h"
#include "cli/ReportArguments.h"
#include "cli/ReportInput.h"
#include "engine/TksReport.h"
#include "output/TksEMFPages.h"
#include "platform/MessageText.h"
#include "preview/TksPreviewInstaller.h"
#include "resources/vx_const.h"

#include <QGuiApplication>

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

// The offscreen and minimal platforms draw where nobody looks.
bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

int runPreview(const QStringList &arguments)
{
    const ReportArguments options = parseArguments(arguments);
    if (displayCouldNotOpen()) {
        printError(QString::fromStdString(vexlin::formatMessage(vx_const::sPreviewCannotOpenDisplay,
                                                                {namedDisplay().toStdString()})));
        return ExitFailure;
    }
    if (!hasDisplay()) {
        // With a display there, the platform asked for by name is the reason.
        if (!qEnvironmentVariableIsEmpty("DISPLAY")
            || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            printError(QString::fromStdString(
                vexlin::formatMessage(vx_const::sPreviewPlatformDrawsNowhere,
                                      {QGuiApplication::platformName().toStdString()})));
        else
            printError(QString::fromUtf8(vx_const::sPreviewNeedsDisplay));
        return ExitFailure;
    }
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

constexpr char kHelp[] =
    "Prepares a template (or takes the pages of a .ksp file) as render does and shows the\n"
    "pages in the preview window: zoom, page through, search, print, save or open .ksp\n"
    "files. The command ends when the window is closed. A dialog page that no --param\n"
    "answers is shown. It needs a display (DISPLAY or WAYLAND_DISPLAY); without one, or\n"
    "when the display cannot be opened, it says so and exits 1 (xvfb-run -a gives it a\n"
    "virtual one).\n";

const CommandRegistrar kPreviewCommand("preview",
                                       "show the pages in the preview window (needs a display)",
                                       kUsage, kHelp, HelpDataSources | HelpParameters, runPreview);

} // namespace
} // namespace vexlin::cli
