/*
 * Renders one document per group of records of a report and keeps the manifest in step with the
 * files written. runBurst builds a Burst, whose constructor loads the report and plans the
 * documents, then renders this run's share, either directly or through BurstWorkers, and last
 * writes the manifest or a shard's part of it. The documents share one loaded report: a record
 * window on its master dataset moves from one document to the next, and the report is prepared
 * again each time. runJoin renders nothing; it joins the parts, checks the files they list and
 * writes the manifest.
 */
#include "cli/BurstRender.h"

#include "batch/DocumentPlan.h"
#include "batch/Manifest.h"
#include "batch/ManifestParts.h"
#include "batch/ShardStaging.h"
#include "batch/SplitValues.h"
#include "cli/BurstWorkers.h"
#include "cli/CliCommand.h"
#include "cli/ConsoleUiServices.h"
#include "cli/InterruptGuard.h"
#include "cli/PhaseTimes.h"
#include "cli/PreparationError.h"
#include "cli/RenderOptions.h"
#include "cli/ReportInput.h"
#include "cli/TerminalProgress.h"
#include "platform/DataSet.h"
#include "platform/Exception.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vexlin::cli {
namespace {

using batch::ItemRange;
using batch::ManifestDocument;
using batch::PlannedDocument;

// Where the staging folders go: beside the manifest, or in the first output's fixed folder (the
// part of its name before "{}"), so the renames into place stay on one file system.
QString stagingRootFor(const RenderOptions &options)
{
    if (!options.manifest.isEmpty())
        return QFileInfo(options.manifest).absolutePath();
    const QString &pattern = options.outputs.front().fileName;
    // Without "{}" indexOf gives -1 and left returns the whole name. "out/{}.pdf" gives "out/" and
    // so the folder out; "out/bill-{}.pdf" gives "out/bill-", whose last piece belongs to a file
    // name, so its parent out is used.
    const QString fixed = pattern.left(pattern.indexOf(QLatin1String("{}")));
    if (fixed.isEmpty() || fixed.endsWith(QLatin1Char('/')))
        return QDir(fixed.isEmpty() ? QStringLiteral(".") : fixed).absolutePath();
    return QFileInfo(fixed).absolutePath();
}

// Holds the loaded report, the plan and the output settings of a run. It keeps references to the
// options and the progress, so both must outlive it.
class Burst
{
public:
    Burst(const RenderOptions &options, TerminalProgress &progress)
        : m_options(options)
        , m_progress(progress)
        , m_input(options.report.sources)
        , m_stagingRoot(stagingRootFor(options))
    {
        m_settings = options.settings;
        m_settings.creationTime = batchCreationTime(options.report.input);
        m_input.load(options.report.input);
        if (m_input.isPrepared())
            throw Exception(QStringLiteral("%1: a burst splits the records of a template; a "
                                           "prepared report has none")
                                .arg(options.report.input)
                                .toStdString());
        m_progress.follow(m_input.report());
        phaseReached(QStringLiteral("loaded"));
        plan();
        phaseReached(QStringLiteral("planned %1 documents").arg(m_documents.size()));
    }

    const std::vector<PlannedDocument> &documents() const { return m_documents; }

    const QString &digest() const { return m_digest; }

    const QString &stagingRoot() const { return m_stagingRoot; }

    TksReport &report() { return m_input.report(); }

    // In a worker: the threads its PDF outputs may use.
    void setPdfThreads(int threads) { m_settings.pdfThreads = threads; }

    // Renders the documents of the range, staged under tag, in order.
    std::vector<ManifestDocument> render(ItemRange range, const QString &tag)
    {
        batch::ShardStaging staging(m_stagingRoot, tag);
        std::vector<ManifestDocument> entries;
        for (int index = range.begin; index < range.end; ++index) {
            entries.push_back(renderDocument(index, staging));
            // Gives a requested stop the chance to end the run between two documents, when the
            // last one has been committed.
            InterruptGuard::check();
        }
        m_master->clearRecordWindow();
        return entries;
    }

private:
    void plan()
    {
        const QString prefix = QStringLiteral("--split-by %1: ").arg(m_options.splitBy);
        try {
            m_master = &batch::masterDataSet(m_input.report());
            const std::vector<QString> values =
                batch::splitValues(m_input.report(), *m_master, m_options.splitBy);
            m_documents = batch::planDocuments(values);
        } catch (const PreparationError &) {
            // Passed on unchanged, so its type survives; other errors become an Exception whose
            // text starts with the split expression.
            throw;
        } catch (const std::exception &error) {
            throw Exception(prefix.toStdString() + error.what());
        }
        m_digest = batch::planDigest(m_documents);
    }

    // Takes one planned document from its records to its finished files. The window is set before
    // preparing, since pages and totals must come from these records alone, and commit comes after
    // all outputs are written, so a failure while rendering leaves the staged files uncommitted.
    ManifestDocument renderDocument(int index, const batch::ShardStaging &staging)
    {
        const PlannedDocument &document = m_documents[index];
        m_master->setRecordWindow(document.firstRecord, document.recordCount);
        m_input.prepare(m_options.report.parameters);
        batch::DocumentFiles files(staging, index);
        const int pages = writeRenderOutputs(
            m_input, m_options.outputs, m_settings, m_progress, [&](const RenderOutput &output) {
                // A copy, because replace edits the string in place and the pattern in the options
                // is needed again for the next document. With the file stem "north", "out/{}.pdf"
                // becomes "out/north.pdf".
                QString name = output.fileName;
                return files.stage(name.replace(QLatin1String("{}"), document.fileStem));
            });
        ManifestDocument entry {document.value, pages, document.recordCount, {}};
        for (const QString &file : files.commit()) {
            const QString name = m_options.manifest.isEmpty()
                ? file
                : batch::nameInManifest(file, m_options.manifest);
            entry.files.push_back(batch::describeFile(file, name));
        }
        return entry;
    }

    const RenderOptions &m_options;
    TerminalProgress &m_progress;
    ReportInput m_input;
    RenderOutputSettings m_settings;
    QString m_stagingRoot;
    vexlin::DataSet *m_master = nullptr; // not owned: a dataset of m_input
    std::vector<PlannedDocument> m_documents;
    QString m_digest;
};

// Ranges are half-open: with no shard, 5 documents give 0 to 5, of which 5 itself is not included.
ItemRange shareOf(const RenderOptions &options, int documentCount)
{
    return options.shard ? options.shard->share(documentCount) : ItemRange {0, documentCount};
}

// The shard with index 2 of 8 stages under "shard-2-of-8", so shards running side by side on one
// staging root use different tags.
QString tagOf(const RenderOptions &options, ItemRange share)
{
    if (options.shard)
        return QStringLiteral("shard-%1-of-%2").arg(options.shard->index).arg(options.shard->count);
    return QStringLiteral("run");
}

// Once a run is sure to write documents (its plan is made), what an earlier run left says no
// more: the manifest tells the system downstream that every document is written, and a shard's
// part that the shard finished. A run that fails then leaves neither.
void forgetEarlierRun(const RenderOptions &options)
{
    if (options.manifest.isEmpty())
        return;
    // remove just returns false when there is nothing to delete, so a first run passes. A shard
    // also removes the joined manifest, but leaves the parts of the other shards alone.
    QFile::remove(batch::manifestCsvName(options.manifest));
    QFile::remove(batch::manifestJsonName(options.manifest));
    if (options.shard)
        QFile::remove(batch::manifestPartName(options.manifest, *options.shard));
}

// Confirms that each listed file exists with the size its entry records; the content is not
// compared. Relative names are resolved against the manifest's folder: for /data/m.csv,
// "out/a.pdf" means /data/out/a.pdf.
void checkManifestFiles(const std::vector<ManifestDocument> &documents, const QString &manifest)
{
    const QDir folder = QFileInfo(manifest).absoluteDir();
    for (const ManifestDocument &document : documents) {
        for (const batch::ManifestFile &file : document.files) {
            const QFileInfo info(QDir::isAbsolutePath(file.name) ? file.name
                                                                 : folder.filePath(file.name));
            if (!info.exists() || info.size() != file.bytes)
                throw Exception(QStringLiteral("%1: the file of \"%2\" is missing or not the one "
                                               "its shard wrote; run that shard again")
                                    .arg(info.filePath(), document.value)
                                    .toStdString());
        }
    }
}

} // namespace

int runBurst(const RenderOptions &options)
{
    if (options.shard && options.manifest.isEmpty())
        throw UsageError(QStringLiteral("--shard needs --manifest: the final job finds the "
                                        "shards' parts beside it"));
    ConsoleUiServices console;
    ScopedUiServices quiet(console);
    InterruptGuard interrupts(options.limits);
    TerminalProgress progress(!options.quiet && TerminalProgress::standardErrorIsTerminal());
    Burst burst(options, progress);
    // The guard exists before the Burst, so loading and planning already run under it; watch needs
    // the loaded report and so comes after.
    interrupts.watch(burst.report());
    const int documentCount = static_cast<int>(burst.documents().size());
    const ItemRange share = shareOf(options, documentCount);
    forgetEarlierRun(options);
    // With 8 jobs and 3 documents, 3 workers run. A share with no documents gives 0 and takes the
    // plain path, which renders nothing but still yields an empty part for the shard.
    const int workers = std::min(options.jobs, share.size());
    std::vector<ManifestDocument> entries;
    if (workers > 1) {
        const BurstWorkers pool(burst.documents(), burst.stagingRoot(),
                                [&](ItemRange documents, const QString &tag) {
                                    progress.hide(); // the run's line is drawn here alone
                                    // Runs in the forked worker, so it changes that process's own
                                    // copy of the settings.
                                    burst.setPdfThreads(threadsPerWorker(workers));
                                    return burst.render(documents, tag);
                                });
        entries = pool.run(share, workers);
    } else {
        entries = burst.render(share, tagOf(options, share));
    }
    phaseReached(QStringLiteral("documents written"));
    progress.finish();
    const batch::ManifestPart part {options.shard.value_or(batch::ShardSpec {}), burst.digest(),
                                    documentCount, share, entries};
    if (options.shard)
        batch::writeManifestPart(batch::manifestPartName(options.manifest, *options.shard), part);
    else if (!options.manifest.isEmpty())
        batch::writeManifest(options.manifest, entries);
    return ExitOk;
}

int runJoin(const RenderOptions &options)
{
    if (options.manifest.isEmpty())
        throw UsageError(QStringLiteral("--join-shards needs --manifest: the shards' parts lie "
                                        "beside it"));
    const std::vector<ManifestDocument> documents =
        batch::joinManifestParts(options.manifest, options.joinShards);
    // Comes before the manifest is written: a missing file raises, and no new manifest then claims
    // it.
    checkManifestFiles(documents, options.manifest);
    batch::writeManifest(options.manifest, documents);
    return ExitOk;
}

} // namespace vexlin::cli
