/*
 * Turns the names given to -o into typed outputs and writes the selected pages of a prepared
 * report to each. renderOutputFor sorts a name by its extension into a registered export filter, a
 * JSON dump, a prepared-report file or standard output; writeRenderOutputs takes the resulting
 * list, resolves one page selection for all of it and runs the writers. Filter exports and JSON
 * dumps go in list order, while the other two kinds wait until the loop is done. Each export
 * borrows the report's setup and progress handlers and puts the old ones back afterwards.
 */
#include "cli/RenderOutputs.h"

#include "cli/CliCommand.h"
#include "cli/InterruptGuard.h"
#include "cli/ReportArguments.h"
#include "cli/ReportInput.h"
#include "cli/TerminalProgress.h"
#include "engine/TksReport.h"
#include "export/TksCsvExportFilter.h"
#include "export/TksPdfExportFilter.h"
#include "export/TksPngExportFilter.h"
#include "export/TksXlsxExportFilter.h"
#include "output/TExportFilters.h"
#include "output/TksEMFPages.h"
#include "output/TksFileDevice.h"
#include "output/TksPageDump.h"
#include "output/TksStagedFiles.h"
#include "pdf/PdfPagePipeline.h"
#include "platform/Exception.h"
#include "resources/vx_const_output.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace vexlin::cli {
namespace {

// The registered filter whose file mask has this extension ("*.csv" for "csv"), or nullptr.
const TksExportFilterClass *filterFor(const QString &suffix)
{
    const TExportFilters &filters = ksExportFilterRegistry();
    for (int i = 0; i < filters.Count(); ++i) {
        const TksExportFilterEntry &entry = filters.Items(i);
        const QString mask = QString::fromStdString(entry.FileMask);
        // For "*.csv" the dot is at 1 and the text from 2 on is "csv"; a mask without a dot gives
        // -1 and matches nothing. The first matching entry wins, so registry order decides between
        // filters with the same mask.
        const qsizetype dot = mask.indexOf(QLatin1Char('.'));
        if (dot >= 0 && mask.mid(dot + 1).compare(suffix, Qt::CaseInsensitive) == 0)
            return entry.FilterClass;
    }
    return nullptr;
}

void writeDumpFile(TksEMFPages &pages, const std::vector<int> &indices, const QString &fileName)
{
    // Commit is reached only when Write has returned, so an exception out of Write leaves the
    // staged file uncommitted.
    TksOutputFiles::TksStagedFiles files;
    TksPageDump::Write(pages, indices, files.Stage(fileName), fileName);
    files.Commit();
}

void writeDumpToStandardOutput(TksEMFPages &pages, const std::vector<int> &indices)
{
    // Straight to the descriptor, past stdio's buffer: a failed write (a full disk, a closed
    // pipe) is seen here with its reason, and the run fails.
    std::fflush(stdout);
    TksOutputFiles::TksFileDevice out;
    out.OpenStandardOutput();
    const QString name = QStringLiteral("standard output");
    TksPageDump::Write(pages, indices, out, name);
    if (!out.Finish())
        TksOutputFiles::ThrowCannotWrite(name, out.Reason());
}

// A prepared-report file of the selected pages only: the others are dropped from the store,
// which is why it is written after every other output.
void writePreparedFile(TksReport &report, const std::vector<int> &indices, const QString &fileName)
{
    TksEMFPages &pages = report.EMFPages();
    // Counting down keeps the indices still to be visited valid after a Delete: with five pages
    // and a selection of 1 and 3, pages 4, 2 and 0 go in that order. The binary search needs
    // indices in ascending order.
    for (int i = pages.Count() - 1; i >= 0; --i) {
        if (!std::binary_search(indices.begin(), indices.end(), i))
            pages.Delete(i);
    }
    report.WritePreparedFile(fileName.toStdString());
}

// The pages given, through a filter of the class: the page selection, the resolution and the
// creation time reach the filter through its setup, and each exported page reaches the progress
// line.
void exportThrough(TksReport &report, const RenderOutput &output, const QString &fileName,
                   const std::vector<int> &indices, const RenderOutputSettings &settings,
                   const std::function<void(int)> &written)
{
    // selectedPages lets an empty selection through when the report has no pages at all; that case
    // is refused here, before the handlers are touched.
    if (indices.empty())
        throw Exception(vx_const::sOutputNoPages);

    // Copies both handlers before they are replaced and puts them back on return and on an
    // exception alike. The setup handler assigned below refers to the caller's page list and
    // settings, so it must not stay on the report after this call.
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
        filter->FCreationTime = settings.creationTime;
        if (auto *png = dynamic_cast<TksPngExportFilter *>(filter))
            png->FResolutionDpi = settings.dpi;
        if (auto *pdf = dynamic_cast<TksPdfExportFilter *>(filter))
            pdf->FThreads = settings.pdfThreads;
        // FDataOnly sits in a shared base class, but the test names the two classes, so another
        // filter derived from that base keeps its own value.
        if (dynamic_cast<TksXlsxExportFilter *>(filter)
            || dynamic_cast<TksCsvExportFilter *>(filter))
            static_cast<TksLinesExportFilter *>(filter)->FDataOnly = settings.dataOnly;
    };
    report.OnProgress = written;
    report.ExportPrepared(output.filterClass, fileName.toStdString());
}

} // namespace

qint64 batchCreationTime(const QString &input)
{
    bool ok = false;
    // ok is false for an unset, empty or non-numeric variable, so these fall through to the file's
    // time, as does a negative number. "0" is accepted and means the start of 1970.
    const qint64 given = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok && given >= 0)
        return given;
    return QFileInfo(input).lastModified().toSecsSinceEpoch();
}

RenderOutput renderOutputFor(const QString &name)
{
    // Tested first, as "-" has no extension and would otherwise end in the error below.
    if (name == QLatin1String("-"))
        return RenderOutput {RenderOutput::Kind::StandardOutput, {}};
    // Only what follows the last dot counts: "out/Report.v2.PDF" gives "pdf".
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("ksp"))
        return RenderOutput {RenderOutput::Kind::Ksp, name};
    if (suffix == QLatin1String("json"))
        return RenderOutput {RenderOutput::Kind::Json, name};
    // The isEmpty test keeps a name without an extension from matching a mask that ends in its
    // dot.
    if (const TksExportFilterClass *filterClass = filterFor(suffix);
        filterClass && !suffix.isEmpty())
        return RenderOutput {RenderOutput::Kind::Filter, name, filterClass};
    throw UsageError(QStringLiteral("-o %1: unknown output type (use .pdf, .png, .xlsx, .csv, "
                                    ".txt, .html, .ksp, .json, or - for the dump on standard "
                                    "output)")
                         .arg(name));
}

int threadsPerWorker(int workerCount)
{
    // With 8 default threads, 3 workers get 2 each, and 16 workers get 1 each because 8 / 16 is 0
    // and is raised. The inner max keeps a workerCount of 0 from dividing by zero.
    return std::max(1, vexlin::PdfPagePipeline::defaultThreads() / std::max(1, workerCount));
}

bool isPdfOutput(const RenderOutput &output)
{
    return output.kind == RenderOutput::Kind::Filter
        && QFileInfo(output.fileName).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive)
        == 0;
}

int writeRenderOutputs(ReportInput &input, const std::vector<RenderOutput> &outputs,
                       const RenderOutputSettings &settings, TerminalProgress &progress,
                       const std::function<QString(const RenderOutput &)> &fileNameOf)
{
    TksEMFPages &pages = input.pages();
    // Resolved once, before anything is written, so a malformed page list fails the run with no
    // output begun and every writer gets the same pages.
    const std::vector<int> indices = selectedPages(settings.pages, pages.Count(), "written");
    const int total = static_cast<int>(indices.size());
    std::optional<QString> preparedFile;
    bool toStandardOutput = false;
    for (const RenderOutput &output : outputs) {
        const auto written = [&](int count) {
            progress.pageWritten(output.fileName, count, total);
        };
        switch (output.kind) {
        case RenderOutput::Kind::Filter:
            exportThrough(input.report(), output, fileNameOf(output), indices, settings, written);
            break;
        case RenderOutput::Kind::Json:
            writeDumpFile(pages, indices, fileNameOf(output));
            break;
        case RenderOutput::Kind::StandardOutput:
            toStandardOutput = true;
            break;
        case RenderOutput::Kind::Ksp:
            preparedFile = fileNameOf(output);
            break;
        }
        // A JSON dump reports no progress, so an interrupt during it is noticed here, before the
        // next output is begun.
        InterruptGuard::check();
    }
    // The dump on standard output cannot be taken back: it comes after the exports.
    if (toStandardOutput)
        writeDumpToStandardOutput(pages, indices);
    if (preparedFile)
        writePreparedFile(input.report(), indices, *preparedFile);
    // The two late writers report no progress either; without this check an interrupt during them
    // would go unnoticed and the page count would be returned as usual.
    InterruptGuard::check();
    return total;
}

} // namespace vexlin::cli
