// vexlin-bench N OUT.pdf MODE: the time of one list report over N generated records.
//   render  prepares the report only;
//   pdf     prepares it and writes OUT.pdf the way `vexlin render -o OUT.pdf` does, through the
//           PDF export filter;
//   csv, xlsx  prepares it and exports it to OUT through the CSV or the XLSX filter (OUT keeps
//           the name given, whatever its extension);
//   ksp     prepares it and writes OUT as a prepared-report file, compressed when the setting
//           VEXLIN_COMPRESS_KSP is on;
//   floor   draws the same texts at the same places straight onto a QPdfWriter (no engine);
//   pgsql   prepares it as render does, over the N records read from a PostgreSQL server of the
//           benchmark's own (started and loaded before the clock; the query runs inside it);
//   pgsql-forward  the same, reading the records forward-only.
// Prints one JSON line: {"engine":"vexlin","mode":MODE,"n":N,"pages":P,"seconds":S,
// "peak_rss_mb":M}; the time covers the report work only (not start-up or making the records),
// to a tenth of a millisecond (10,000 records prepare in a few tens of milliseconds, and the
// linearity of 10,000 against 100,000 is read from these); the memory is the process's peak
// resident size.

#include "bench/report/BenchReport.h"
#include "bench/report/FloorWriter.h"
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

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <numeric>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Mode { Render, Pdf, Csv, Xlsx, Ksp, Floor, Postgres, PostgresForward };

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

Run RunEngine(int n, const QString &fileName, Mode mode)
{
    vexlin::Component owner;
    // The records are made here, before the clock starts; records from the server are only
    // loaded into it, and read by the report.
    std::unique_ptr<PostgresRecords> server;
    if (mode == Mode::Postgres || mode == Mode::PostgresForward)
        server = std::make_unique<PostgresRecords>(n);
    TksReport &report = server
        ? BenchReport::Build(owner, server->DataSet(owner, mode == Mode::PostgresForward))
        : BenchReport::Build(owner, n);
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
    case Mode::Floor:
    case Mode::Postgres:
    case Mode::PostgresForward:
        break;
    }
    run.seconds = timer.nsecsElapsed() / 1e9;
    return run;
}

Run RunFloor(int n, const QString &fileName)
{
    QElapsedTimer timer;
    timer.start();
    Run run;
    run.pages = FloorWriter::Write(fileName, n);
    run.seconds = timer.nsecsElapsed() / 1e9;
    return run;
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
    std::fputs("usage: vexlin-bench N OUT render|pdf|csv|xlsx|ksp|floor|pgsql|pgsql-forward\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 4)
        return Usage();
    char *end = nullptr;
    const long n = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || n < 0 || n > 100'000'000)
        return Usage();
    const std::string modeName = argv[3];
    Mode mode;
    if (modeName == "render")
        mode = Mode::Render;
    else if (modeName == "pdf")
        mode = Mode::Pdf;
    else if (modeName == "csv")
        mode = Mode::Csv;
    else if (modeName == "xlsx")
        mode = Mode::Xlsx;
    else if (modeName == "ksp")
        mode = Mode::Ksp;
    else if (modeName == "floor")
        mode = Mode::Floor;
    else if (modeName == "pgsql")
        mode = Mode::Postgres;
    else if (modeName == "pgsql-forward")
        mode = Mode::PostgresForward;
    else
        return Usage();

    const RuntimeFolder runtimeFolder;
    QApplication app(argc, argv);
    // Page geometry must not depend on the printers this machine has.
    TksReportCore core(TksReportCore::Printers::VirtualOnly);
    vexlin::HeadlessUiServices headless;
    vexlin::ScopedUiServices quiet(headless);
    const QString fileName = QString::fromLocal8Bit(argv[2]);
    try {
        const Run run =
            mode == Mode::Floor ? RunFloor(int(n), fileName) : RunEngine(int(n), fileName, mode);
        std::printf(
            "{\"engine\":\"vexlin\",\"mode\":\"%s\",\"n\":%ld,\"pages\":%d,\"seconds\":%.4f,"
            "\"peak_rss_mb\":%.1f}\n",
            modeName.c_str(), n, run.pages, run.seconds, PeakResidentMb());
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
