// vexlin-bench N OUT.pdf MODE [ARGS]: the time of one list report over N generated records.
//   render  prepares the report only;
//   pdf [--threads T]  prepares it and writes OUT.pdf the way `vexlin render -o OUT.pdf` does,
//           through the PDF export filter, its pages deflated on T threads (default: every
//           core, as export does);
//   csv, xlsx  prepares it and exports it to OUT through the CSV or the XLSX filter (OUT keeps
//           the name given, whatever its extension);
//   ksp     prepares it and writes OUT as a prepared-report file, compressed when the setting
//           VEXLIN_COMPRESS_KSP is on;
//   floor-text   the same texts at the same places drawn straight onto a QPdfWriter with
//           drawText (no engine): how a Qt user would write them; no bound, the engine is faster;
//   floor-glyph  the same pages on QPdfWriter, one glyph run per font per page from QRawFont:
//           the bound for any writer that goes through Qt's PDF engine;
//   floor-raw T  the same pages as a minimal PDF written directly (one text operator per text,
//           the font embedded, each page deflated), pages formatted on T threads: the bound for
//           a writer of its own;
//   pgsql   prepares it as render does, over the N records read from a PostgreSQL server of the
//           benchmark's own (started and loaded before the clock; the query runs inside it);
//   pgsql-forward  the same, reading the records forward-only;
//   model   prepares it as render does, over the N records held in a QStandardItemModel (made
//           before the clock) and read in place, as an application feeds its own table.
// Prints one JSON line: {"engine":"vexlin","mode":MODE,"n":N,"pages":P,"seconds":S,
// "peak_rss_mb":M}; the time covers the report work only (not start-up or making the records),
// to a tenth of a millisecond (10,000 records prepare in a few tens of milliseconds, and the
// linearity of 10,000 against 100,000 is read from these); the memory is the process's peak
// resident size.

#include "bench/report/BenchReport.h"
#include "bench/report/FloorGlyphWriter.h"
#include "bench/report/FloorRawWriter.h"
#include "bench/report/FloorTextWriter.h"
#include "bench/report/ModelRecords.h"
#include "bench/report/PostgresRecords.h"
#include "engine/TksReport.h"
#include "engine/TksReportCore.h"
#include "export/TksCsvExportFilter.h"
#include "export/TksPdfExportFilter.h"
#include "export/TksXlsxExportFilter.h"
#include "output/TExportFilters.h"
#include "output/TksEMFPages.h"
#include "platform/Component.h"
#include "platform/HeadlessUiServices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Mode {
    Render,
    Pdf,
    Csv,
    Xlsx,
    Ksp,
    FloorText,
    FloorGlyph,
    FloorRaw,
    Postgres,
    PostgresForward,
    Model
};

struct ModeName
{
    const char *name;
    Mode mode;
};

constexpr ModeName kModes[] = {
    {"render", Mode::Render},
    {"pdf", Mode::Pdf},
    {"csv", Mode::Csv},
    {"xlsx", Mode::Xlsx},
    {"ksp", Mode::Ksp},
    {"floor-text", Mode::FloorText},
    {"floor-glyph", Mode::FloorGlyph},
    {"floor-raw", Mode::FloorRaw},
    {"pgsql", Mode::Postgres},
    {"pgsql-forward", Mode::PostgresForward},
    {"model", Mode::Model},
};

struct Options
{
    long n = 0;
    QString fileName;
    std::string modeName;
    Mode mode = Mode::Render;
    int threads = 0; // 0: every core
};

struct Run
{
    int pages = 0;
    double seconds = 0;
};

double PeakResidentMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

Run RunEngine(int n, const QString &fileName, Mode mode, int threads)
{
    vexlin::Component owner;
    // The records are made here, before the clock starts; records from the server are only
    // loaded into it, and read by the report.
    std::unique_ptr<PostgresRecords> server;
    if (mode == Mode::Postgres || mode == Mode::PostgresForward)
        server = std::make_unique<PostgresRecords>(n);
    std::unique_ptr<ModelRecords> model;
    if (mode == Mode::Model)
        model = std::make_unique<ModelRecords>(n);
    TksReport &report = server
        ? BenchReport::Build(owner, server->DataSet(owner, mode == Mode::PostgresForward))
        : model ? BenchReport::Build(owner, model->DataSet(owner))
                : BenchReport::Build(owner, n);
    report.OnExportFilterSetup = [threads](TksExportFilter *filter) {
        if (auto *pdf = dynamic_cast<TksPdfExportFilter *>(filter))
            pdf->FThreads = threads;
    };
    QElapsedTimer timer;
    timer.start();
    report.Prepare();
    Run run;
    run.pages = report.EMFPages().Count();
    const std::string target = fileName.toStdString();
    switch (mode) {
    case Mode::Pdf:
        report.ExportPrepared(&ExportFilterClassOf<TksPdfExportFilter>(), target);
        break;
    case Mode::Csv:
        report.ExportPrepared(&ExportFilterClassOf<TksCsvExportFilter>(), target);
        break;
    case Mode::Xlsx:
        report.ExportPrepared(&ExportFilterClassOf<TksXlsxExportFilter>(), target);
        break;
    case Mode::Ksp:
        report.WritePreparedFile(target);
        break;
    case Mode::Render:
    case Mode::FloorText:
    case Mode::FloorGlyph:
    case Mode::FloorRaw:
    case Mode::Postgres:
    case Mode::PostgresForward:
    case Mode::Model:
        break;
    }
    run.seconds = timer.nsecsElapsed() / 1e9;
    return run;
}

Run RunFloor(const Options &options)
{
    QElapsedTimer timer;
    timer.start();
    Run run;
    const int n = int(options.n);
    if (options.mode == Mode::FloorText)
        run.pages = FloorTextWriter::Write(options.fileName, n);
    else if (options.mode == Mode::FloorGlyph)
        run.pages = FloorGlyphWriter::Write(options.fileName, n);
    else
        run.pages = FloorRawWriter::Write(options.fileName, n, options.threads);
    run.seconds = timer.nsecsElapsed() / 1e9;
    return run;
}

bool IsFloor(Mode mode)
{
    return mode == Mode::FloorText || mode == Mode::FloorGlyph || mode == Mode::FloorRaw;
}

// Without a session runtime folder Qt warns on standard error, where only the benchmark's own
// messages belong; a private folder of this run serves instead and goes with it.
struct RuntimeFolder
{
    std::string path;

    RuntimeFolder()
    {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            return;
        std::string pattern = QDir::tempPath().toStdString() + "/vexlin-bench-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return;
        path = pattern;
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(path));
    }

    ~RuntimeFolder()
    {
        if (!path.empty())
            ::rmdir(path.c_str());
    }
};

int Usage()
{
    std::fputs("usage: vexlin-bench N OUT render|pdf [--threads T]|csv|xlsx|ksp|floor-text|"
               "floor-glyph|floor-raw T|pgsql|pgsql-forward|model\n",
               stderr);
    return 2;
}

bool ParseCount(const char *text, long limit, long &value)
{
    char *end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && value >= 0 && value <= limit;
}

// N OUT MODE, then T for floor-raw and an optional --threads T for pdf.
std::optional<Options> Parse(int argc, char **argv)
{
    if (argc < 4)
        return std::nullopt;
    Options options;
    if (!ParseCount(argv[1], 100'000'000, options.n))
        return std::nullopt;
    options.fileName = QString::fromLocal8Bit(argv[2]);
    options.modeName = argv[3];
    const auto found = std::find_if(std::begin(kModes), std::end(kModes),
                                    [&](const ModeName &m) { return options.modeName == m.name; });
    if (found == std::end(kModes))
        return std::nullopt;
    options.mode = found->mode;
    long threads = 0;
    if (options.mode == Mode::FloorRaw) {
        if (argc != 5 || !ParseCount(argv[4], 1024, threads) || threads < 1)
            return std::nullopt;
    } else if (options.mode == Mode::Pdf && argc == 6) {
        if (std::string(argv[4]) != "--threads" || !ParseCount(argv[5], 1024, threads)
            || threads < 1)
            return std::nullopt;
    } else if (argc != 4) {
        return std::nullopt;
    }
    options.threads = int(threads);
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::optional<Options> options = Parse(argc, argv);
    if (!options)
        return Usage();

    const RuntimeFolder runtimeFolder;
    QApplication app(argc, argv);
    // Page geometry must not depend on the printers this machine has.
    TksReportCore core(TksReportCore::Printers::VirtualOnly);
    vexlin::HeadlessUiServices headless;
    vexlin::ScopedUiServices quiet(headless);
    try {
        const Run run = IsFloor(options->mode)
            ? RunFloor(*options)
            : RunEngine(int(options->n), options->fileName, options->mode, options->threads);
        std::printf(
            "{\"engine\":\"vexlin\",\"mode\":\"%s\",\"n\":%ld,\"pages\":%d,\"seconds\":%.4f,"
            "\"peak_rss_mb\":%.1f}\n",
            options->modeName.c_str(), options->n, run.pages, run.seconds, PeakResidentMb());
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
