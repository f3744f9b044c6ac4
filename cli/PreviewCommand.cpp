// vexlin preview TEMPLATE [-d NAME=SOURCE]...: prepares a template (or takes the pages of a
// prepared-report file) as render does and shows the pages in the preview window, so a report
// author can look at a template over real data without writing a program. It needs a display.

#include "cli/CliCommand.h"
#include "cli/DataSourceOptions.h"
#include "cli/ReportInput.h"
#include "engine/TksReport.h"
#include "output/TksEMFPages.h"
#include "preview/TksPreviewInstaller.h"
#include "resources/vx_const.h"

#include <QGuiApplication>

namespace vexlin::cli {
namespace {

constexpr char kUsage[] = "preview TEMPLATE|FILE.ksp [-d NAME=SOURCE]...   (needs a display)";

struct PreviewOptions
{
    QString input;
    DataSourceOptions sources;
};

PreviewOptions parseArguments(const QStringList &arguments)
{
    PreviewOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (options.sources.take(arguments, i))
            continue;
        if (argument.startsWith(QLatin1Char('-')))
            throw UsageError(QStringLiteral("unknown option %1").arg(argument));
        if (!options.input.isEmpty())
            throw UsageError(QStringLiteral("one template at a time: %1").arg(argument));
        options.input = argument;
    }
    if (options.input.isEmpty())
        throw UsageError(QStringLiteral("a template or a .ksp file is needed"));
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
    const PreviewOptions options = parseArguments(arguments);
    if (!hasDisplay()) {
        printError(QString::fromUtf8(vx_const::sPreviewNeedsDisplay));
        return ExitFailure;
    }
    ReportInput input(options.sources);
    input.load(options.input);
    input.prepare();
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
