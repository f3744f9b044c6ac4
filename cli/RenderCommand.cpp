// vexlin render TEMPLATE [-d NAME=SOURCE]... [--param NAME.PROPERTY=VALUE]... [-o OUT]...
// [--pages LIST] [--dpi N]: prepares a template (or takes the pages of a prepared-report file)
// and writes the pages by the extension of each OUT: through the registered export filter of
// that extension (.pdf, .png one file per page, .xlsx, .csv, .txt, .html), or .ksp, .json (the
// dump), "-" for the dump on standard output, which is also what the command writes without any
// -o. A dialog page of the template takes its answers from --param. With --split-by EXPR it
// bursts the report into one document per value (BurstRender.h).

#include "cli/BurstRender.h"
#include "cli/CliCommand.h"
#include "cli/ConsoleUiServices.h"
#include "cli/InterruptGuard.h"
#include "cli/RenderOptions.h"
#include "cli/RenderOutputs.h"
#include "cli/ReportInput.h"
#include "cli/TerminalProgress.h"
#include "platform/UiServices.h"

namespace vexlin::cli {
namespace {

int renderOneDocument(const RenderOptions &options)
{
    ConsoleUiServices console;
    ScopedUiServices quiet(console);
    InterruptGuard interrupts(options.limits);
    TerminalProgress progress(!options.quiet && TerminalProgress::standardErrorIsTerminal());
    ReportInput input(options.report.sources);
    input.load(options.report.input);
    progress.follow(input.report());
    interrupts.watch(input.report());
    input.prepare(options.report.parameters);
    writeRenderOutputs(input, options.outputs, options.settings, progress,
                       [](const RenderOutput &output) { return output.fileName; });
    progress.finish();
    return ExitOk;
}

int runRender(const QStringList &arguments)
{
    const RenderOptions options = parseRenderOptions(arguments);
    if (options.joinShards > 0)
        return runJoin(options);
    if (options.isBurst())
        return runBurst(options);
    return renderOneDocument(options);
}

const CommandRegistrar kRenderCommand("render", kRenderUsage, runRender);

} // namespace
} // namespace vexlin::cli
