#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct TksExportFilterClass;

namespace vexlin::cli {

class ReportInput;
class TerminalProgress;

// One -o of `vexlin render`: its kind by the name's extension.
struct RenderOutput
{
    enum class Kind : unsigned char { Filter, Ksp, Json, StandardOutput };

    Kind kind;
    QString fileName; // empty for StandardOutput; in a burst a pattern with "{}"
    const TksExportFilterClass *filterClass = nullptr; // the filter of a Filter output
};

// The output the name asks for; raises UsageError for an extension no writer knows.
RenderOutput renderOutputFor(const QString &name);

// Whether the output is a PDF file (written through the PDF filter).
bool isPdfOutput(const RenderOutput &output);

// The creation time every document of a batch run carries, the same in every shard and worker
// and for any number of them: SOURCE_DATE_EPOCH when it is set (the usual way to ask for
// reproducible files), else the time the input file was last changed (the same on every node of
// a shared folder).
qint64 batchCreationTime(const QString &input);

// What every output of one run shares.
struct RenderOutputSettings
{
    QString pages; // checked; empty for every page
    int dpi = 96;
    // --data-only: the spreadsheet and CSV outputs leave out what every page repeats (page
    // headers and column headers after their first print, page footers).
    bool dataOnly = false;
    // Seconds since 1970 (UTC) written as the creation time of PDF and XLSX documents, so a
    // document's bytes do not depend on when it was written; unset: the time of writing.
    std::optional<qint64> creationTime;
    // --force: write-protected outputs are replaced too.
    bool replaceReadOnly = false;
    // The threads a PDF's pages are deflated on; 0 is every core. A batch run's worker takes its
    // share of the cores, so that N workers do not start N threads per core.
    int pdfThreads = 0;
};

// The threads each of workerCount workers sharing this process's cores may use: at least one.
int threadsPerWorker(int workerCount);

// Writes the prepared pages of input to every output, each under the name fileNameOf gives for
// it (where it is staged); the dump on standard output, which cannot be taken back, comes after
// the exports, and a prepared-report output last, as it drops the pages not selected. Returns
// the number of pages written to each output.
int writeRenderOutputs(ReportInput &input, const std::vector<RenderOutput> &outputs,
                       const RenderOutputSettings &settings, TerminalProgress &progress,
                       const std::function<QString(const RenderOutput &)> &fileNameOf);

} // namespace vexlin::cli
