// vexlin render TEMPLATE [-d NAME=SOURCE]... [--param NAME.PROPERTY=VALUE]... [-o OUT]...
// [--pages LIST] [--dpi N]: prepares a template (or takes the pages of a prepared-report file)
// and writes the pages by the extension of each OUT: through the registered export filter of
// that extension (.pdf, .png one file per page, .xlsx, .csv, .txt, .html), or .ksp, .json (the
// dump), "-" for the dump on standard output, which is also what the command writes without any
// -o. A dialog page of the template takes its answers from --param.

#include "cli/CliCommand.h"
#include "cli/ConsoleUiServices.h"
#include "cli/InterruptGuard.h"
#include "cli/OutputStaging.h"
#include "cli/ReportArguments.h"
#include "cli/ReportInput.h"
#include "cli/TerminalProgress.h"
#include "engine/TksReport.h"
#include "export/TksPngExportFilter.h"
#include "output/TExportFilters.h"
#include "output/TksEMFPages.h"
#include "output/TksPageDump.h"
#include "output/TksPngPageWriter.h"
#include "output/TksStagedFiles.h"
#include "platform/Exception.h"
#include "platform/UiServices.h"
#include "resources/vx_const_output.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vexlin::cli {
namespace {

constexpr char kUsage[] =
    "render TEMPLATE|FILE.ksp [-d NAME=SOURCE]... [--param NAME.PROPERTY=VALUE]... "
    "[-o OUT.pdf|.png|.xlsx|.csv|.txt|.html|.ksp|.json|-]... [--pages LIST] [--dpi N] "
    "[--time-limit SECONDS] [--max-pages N]";

struct Output
{
    enum class Kind : unsigned char { Filter, Ksp, Json, StandardOutput };

    Kind kind;
    QString fileName; // empty for StandardOutput
    const TksExportFilterClass *filterClass = nullptr; // the filter of a Filter output
    QString stagedName; // where it is written until every output is complete
};

struct RenderOptions
{
    ReportArguments report;
    RunLimits limits;
    std::vector<Output> outputs;
    QString pages; // checked; empty for every page
    int dpi = TksPngPageWriter::kDefaultResolutionDpi;
};

// The registered filter whose file mask has this extension ("*.csv" for "csv"), or nullptr.
const TksExportFilterClass *filterFor(const QString &suffix)
{
    const TExportFilters &filters = ksExportFilterRegistry();
    for (int i = 0; i < filters.Count(); ++i) {
        const TksExportFilterEntry &entry = filters.Items(i);
        const QString mask = QString::fromStdString(entry.FileMask);
        const qsizetype dot = mask.indexOf(QLatin1Char('.'));
        if (dot >= 0 && mask.mid(dot + 1).compare(suffix, Qt::CaseInsensitive) == 0)
            return entry.FilterClass;
    }
    return nullptr;
}

Output outputFor(const QString &name)
{
    if (name == QLatin1String("-"))
        return Output {Output::Kind::StandardOutput, {}};
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("ksp"))
        return Output {Output::Kind::Ksp, name};
    if (suffix == QLatin1String("json"))
        return Output {Output::Kind::Json, name};
    if (const TksExportFilterClass *filterClass = filterFor(suffix);
        filterClass && !suffix.isEmpty())
        return Output {Output::Kind::Filter, name, filterClass};
    throw UsageError(QStringLiteral("-o %1: unknown output type (use .pdf, .png, .xlsx, .csv, "
                                    ".txt, .html, .ksp, .json, or - for the dump on standard "
                                    "output)")
                         .arg(name));
}

int dpiFrom(const QString &text)
{
    bool ok = false;
    const int dpi = text.toInt(&ok);
    if (!ok || dpi < 1 || dpi > TksPngPageWriter::kMaxResolutionDpi)
        throw UsageError(QStringLiteral("--dpi %1: expected a whole number from 1 to %2")
                             .arg(text)
                             .arg(TksPngPageWriter::kMaxResolutionDpi));
    return dpi;
}

// Everything is checked before any work starts, so a wrong command line costs nothing.
RenderOptions parseArguments(const QStringList &arguments)
{
    RenderOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (options.report.take(arguments, i) || options.limits.take(arguments, i))
            continue;
        if (argument == QLatin1String("-o")) {
            options.outputs.push_back(outputFor(optionValue(arguments, i)));
        } else if (argument == QLatin1String("--pages")) {
            options.pages = optionValue(arguments, i);
            pageListFrom(options.pages);
        } else if (argument == QLatin1String("--dpi")) {
            options.dpi = dpiFrom(optionValue(arguments, i));
        } else {
            throw UsageError(QStringLiteral("unknown option %1").arg(argument));
        }
    }
    options.report.requireInput();
    if (options.outputs.empty())
        options.outputs.push_back(Output {Output::Kind::StandardOutput, {}});
    return options;
}

void writeDumpFile(TksEMFPages &pages, const std::vector<int> &indices, const QString &fileName)
{
    TksOutputFiles::TksStagedFiles files;
    TksPageDump::Write(pages, indices, files.Stage(fileName));
    files.Commit();
}

void writeDumpToStandardOutput(TksEMFPages &pages, const std::vector<int> &indices)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        throw Exception(out.errorString().toStdString());
    TksPageDump::Write(pages, indices, out);
    out.flush();
}

// A prepared-report file of the selected pages only: the others are dropped from the store,
// which is why it is written after every other output.
void writePreparedFile(TksReport &report, const std::vector<int> &indices, const QString &fileName)
{
    TksEMFPages &pages = report.EMFPages();
    for (int i = pages.Count() - 1; i >= 0; --i) {
        if (!std::binary_search(indices.begin(), indices.end(), i))
            pages.Delete(i);
    }
    report.WritePreparedFile(fileName.toStdString());
}

// The pages given, through a filter of the class: the page selection and the resolution reach
// the filter through its setup, and each exported page reaches the progress line.
void exportThrough(TksReport &report, const Output &output, const std::vector<int> &indices,
                   int dpi, const std::function<void(int)> &written)
{
    if (indices.empty())
        throw Exception(vx_const::sOutputNoPages);

    struct Restore
    {
        TksReport &report;
        TExportFilterSetup setup = report.OnExportFilterSetup;
        TksProgressEvent progress = report.OnProgress;

        ~Restore()
        {
            report.OnExportFilterSetup = setup;
            report.OnProgress = progress;
        }
    } restore {report};

    report.OnExportFilterSetup = [&](TksExportFilter *filter) {
        filter->FPageIndices = indices;
        if (auto *png = dynamic_cast<TksPngExportFilter *>(filter))
            png->FResolutionDpi = dpi;
    };
    report.OnProgress = written;
    report.ExportPrepared(output.filterClass, output.stagedName.toStdString());
}

// Every file output is written into the staging, and only moved into place once all are
// complete. The dump on standard output, which cannot be taken back, comes after the exports,
// and the prepared-report file last, as it drops the pages not selected from the store.
void writeOutputs(ReportInput &input, const RenderOptions &options, OutputStaging &staging,
                  TerminalProgress &progress)
{
    TksEMFPages &pages = input.pages();
    const std::vector<int> indices = selectedPages(options.pages, pages.Count(), "written");
    const int total = static_cast<int>(indices.size());
    std::optional<QString> preparedFile;
    bool toStandardOutput = false;
    for (const Output &output : options.outputs) {
        const auto written = [&](int count) {
            progress.pageWritten(output.fileName, count, total);
        };
        switch (output.kind) {
        case Output::Kind::Filter:
            exportThrough(input.report(), output, indices, options.dpi, written);
            break;
        case Output::Kind::Json:
            writeDumpFile(pages, indices, output.stagedName);
            break;
        case Output::Kind::StandardOutput:
            toStandardOutput = true;
            break;
        case Output::Kind::Ksp:
            preparedFile = output.stagedName;
            break;
        }
        InterruptGuard::check();
    }
    if (toStandardOutput)
        writeDumpToStandardOutput(pages, indices);
    if (preparedFile)
        writePreparedFile(input.report(), indices, *preparedFile);
    InterruptGuard::check();
    staging.commit();
}

int runRender(const QStringList &arguments)
{
    RenderOptions options = parseArguments(arguments);
    // Before anything is loaded or prepared: an output that cannot be written fails at once.
    OutputStaging staging;
    for (Output &output : options.outputs) {
        if (!output.fileName.isEmpty())
            output.stagedName = staging.stage(output.fileName);
    }
    ConsoleUiServices console;
    ScopedUiServices quiet(console);
    InterruptGuard interrupts(options.limits);
    TerminalProgress progress(TerminalProgress::standardErrorIsTerminal());
    ReportInput input(options.report.sources);
    input.load(options.report.input);
    progress.follow(input.report());
    interrupts.watch(input.report());
    input.prepare(options.report.parameters);
    writeOutputs(input, options, staging, progress);
    progress.finish();
    return ExitOk;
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
    "  --dpi N        the resolution of .png outputs, 1 to 2400 (default 96)\n";

const CommandRegistrar kRenderCommand("render", kUsage, kHelp,
                                      HelpDataSources | HelpParameters | HelpPages | HelpLimits,
                                      runRender);

} // namespace
} // namespace vexlin::cli
