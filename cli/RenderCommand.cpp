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
#include "cli/DocumentRanges.h"
#include "cli/InterruptGuard.h"
#include "cli/OutputStaging.h"
#include "cli/RenderOptions.h"
#include "cli/RenderOutputs.h"
#include "cli/ReportInput.h"
#include "cli/TerminalProgress.h"
#include "platform/Exception.h"
#include "platform/UiServices.h"

#include <map>

namespace vexlin::cli {
namespace {

int renderOneDocument(const RenderOptions &options)
{
    // Before anything is loaded or prepared: an output that cannot be written fails at once.
    OutputStaging staging(options.settings.replaceReadOnly
                              ? TksOutputFiles::TksReplaceReadOnly::Force
                              : TksOutputFiles::TksReplaceReadOnly::Refuse);
    std::map<QString, QString> stagedNames;
    for (const RenderOutput &output : options.outputs) {
        if (!output.fileName.isEmpty())
            stagedNames[output.fileName] = staging.stage(output.fileName);
    }
    ConsoleUiServices console;
    ScopedUiServices quiet(console);
    InterruptGuard interrupts(options.limits);
    TerminalProgress progress(!options.quiet && TerminalProgress::standardErrorIsTerminal());
    ReportInput input(options.report.sources);
    input.load(options.report.input);
    progress.follow(input.report());
    interrupts.watch(input.report());
    input.prepare(options.report.parameters);
    try {
        writeRenderOutputs(
            input, options.outputs, options.settings, progress,
            [&](const RenderOutput &output) { return stagedNames[output.fileName]; });
        staging.commit();
    } catch (const Exception &error) {
        // The writers name the files they write, which are staged: the user knows the outputs.
        const std::string named = staging.inFinalNames(error.message());
        if (named == error.message())
            throw;
        throw Exception(named);
    }
    progress.finish();
    return ExitOk;
}

int runRender(const QStringList &arguments)
{
    const RenderOptions options = parseRenderOptions(arguments);
    if (options.joinShards > 0)
        return options.isBurst() ? runJoin(options) : runDocumentJoin(options);
    if (options.isBurst())
        return runBurst(options);
    if (options.shard)
        return runDocumentShard(options);
    if (const std::optional<int> result = renderInRanges(options))
        return *result;
    return renderOneDocument(options);
}

constexpr char kHelp[] =
    "Prepares a template (.vxf, or the binary form) over its data, or takes the pages of a\n"
    "prepared-report file (.ksp), and writes the pages. All outputs come from one preparation;\n"
    "every output's folder is checked before the report is prepared, and each file is written\n"
    "beside its name and renamed into place when complete.\n"
    "\n"
    "Options:\n"
    "  -o OUT         an output, by its extension (any number; without -o the dump goes to\n"
    "                 standard output):\n"
    "                   .pdf   the pages at paper size, fonts embedded, text selectable\n"
    "                   .png   one file per page: OUT-1.png, OUT-2.png, ...\n"
    "                   .xlsx  one worksheet, a row per printed band, a cell per text\n"
    "                   .csv   the same rows and cells as RFC 4180 text, UTF-8\n"
    "                   .txt   the pages on a fixed-width grid, ten columns to the inch\n"
    "                   .html  one self-contained file that looks like the printed pages\n"
    "                   .ksp   a prepared-report file (open it again with render, print,\n"
    "                          preview)\n"
    "                   .json  the dump: every view of every page with its place and text\n"
    "                   -      the dump on standard output\n"
    "  --pages LIST   only these pages, in every output (see Page lists)\n"
    "  --dpi N        the resolution of .png outputs, 1 to 2400 (default 96)\n"
    "  --force        replace outputs that are write-protected too (refused otherwise)\n"
    "  --data-only    .xlsx and .csv outputs hold the report's rows only: page headers and\n"
    "                 column headers at their first print, no page footers (\"Page N of M\")\n"
    "  --jobs N       a large document is cut into ranges of whole groups, rendered by N\n"
    "                 worker processes and joined; each range starts on a new page, and the\n"
    "                 files are the same bytes for any N (a report summary, an outline,\n"
    "                 rows counted through the report or totals in a page band keep it in\n"
    "                 one piece)\n"
    "  --range-records R  the least records of a range (default: a 64th of the records,\n"
    "                 from 10000 to 50000)\n"
    "  --shard I/N    one document across machines (vexlin batch): shard I counts the pages\n"
    "                 of its ranges with --count-pages, then renders them; --join-shards N\n"
    "                 joins the parts into the outputs\n"
    "\n"
    "One document per value (a burst):\n"
    "  --split-by EXPR    a document of its own for each run of records of the master\n"
    "                     dataset with the same value of EXPR (its own pages, page numbers,\n"
    "                     totals); the data must be sorted by it. Every -o holds {}, which\n"
    "                     becomes the value made safe as a file name: -o 'out/{}.pdf'\n"
    "  --manifest FILE    writes FILE.csv and FILE.json last: value, files, pages, records,\n"
    "                     bytes and SHA-256 of every document\n"
    "  --jobs N           worker processes, each taking a contiguous range of the documents\n"
    "                     (default: the number of cores); the files are the same bytes for any N\n"
    "  --shard I/N        only shard I (from 0) of N: its documents and its part of the\n"
    "                     manifest (with --manifest); vexlin batch runs the shards as a Slurm\n"
    "                     array job\n"
    "  --join-shards N    the final job: joins the parts of the N shards into the manifest;\n"
    "                     an incomplete set is refused, naming the shards missing\n";

const CommandRegistrar
    kRenderCommand("render", "write the pages as PDF, PNG, XLSX, CSV, text, HTML, .ksp or JSON",
                   kRenderUsage, kHelp, HelpDataSources | HelpParameters | HelpPages | HelpLimits,
                   runRender);

} // namespace
} // namespace vexlin::cli
