#include "cli/DocumentRanges.h"

#include "batch/RangePlan.h"
#include "batch/RangeTemplate.h"
#include "batch/SplitValues.h"
#include "batch/WorkerProcess.h"
#include "cli/CliCommand.h"
#include "cli/ConsoleUiServices.h"
#include "cli/InterruptGuard.h"
#include "cli/PartJoin.h"
#include "cli/PhaseTimes.h"
#include "cli/RenderOptions.h"
#include "cli/ReportInput.h"
#include "cli/TerminalProgress.h"
#include "cli/WorkerRun.h"
#include "engine/TksReport.h"
#include "output/TksEMFPages.h"
#include "output/TksStagedFiles.h"
#include "platform/DataSet.h"
#include "platform/Exception.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>
#include <memory>
#include <numeric>

namespace vexlin::cli {
namespace {

using batch::ItemRange;

// The template and its data, cut into ranges the same way in the process that plans and in
// every worker.
class RangedDocument
{
public:
    explicit RangedDocument(const RenderOptions &options)
        : m_options(options)
        , m_input(options.report.sources)
    {
        m_input.load(options.report.input);
        phaseReached(QStringLiteral("loaded"));
    }

    // False, with the reason, when the document stays in one piece.
    bool plan(QString &whyNot)
    {
        if (m_input.isPrepared()) {
            whyNot = QStringLiteral("a prepared report has no records to cut into ranges");
            return false;
        }
        whyNot = batch::whyNotInRanges(m_input.report());
        if (!whyNot.isEmpty())
            return false;
        try {
            m_master = &batch::masterDataSet(m_input.report());
        } catch (const std::exception &error) {
            whyNot = QString::fromUtf8(error.what());
            return false;
        }
        const QString condition = batch::outermostGroupCondition(m_input.report());
        const std::vector<QString> values = condition.isEmpty()
            ? std::vector<QString>(static_cast<size_t>(m_master->recordCount()))
            : batch::splitValues(m_input.report(), *m_master, condition);
        m_ranges = batch::planRanges(values,
                                     m_options.rangeRecords > 0
                                         ? m_options.rangeRecords
                                         : batch::defaultRangeRecords(m_master->recordCount()));
        phaseReached(QStringLiteral("planned %1 ranges").arg(m_ranges.size()));
        return m_ranges.size() > 1;
    }

    const std::vector<ItemRange> &ranges() const { return m_ranges; }

    // In a worker: the threads its PDF parts may use.
    void setPdfThreads(int threads) { m_pdfThreads = threads; }

    // Prepares range index as a part of the whole, numbered from pageBase + 1 of totalPages
    // (0, 0 while counting); answers its page count.
    int prepare(int index, int pageBase, int totalPages)
    {
        const ItemRange range = m_ranges.at(index);
        m_master->setRecordWindow(range.begin, range.size());
        batch::RangeTemplate part(m_input.report(), index == 0,
                                  index + 1 == static_cast<int>(m_ranges.size()));
        TksReport &report = m_input.report();
        // One pass each time: the count phase is what a first pass would do, and the render
        // phase knows the total a first pass would count, so a two-pass template's second pass
        // over each range is all the work there is.
        const std::int16_t doublePass = report.DoublePass;
        report.DoublePass = 0;
        report.FPageNumberBase = pageBase;
        report.FGivenTotalPages = totalPages;

        struct Restore
        {
            TksReport &report;
            std::int16_t doublePass;

            ~Restore()
            {
                report.DoublePass = doublePass;
                report.FPageNumberBase = 0;
                report.FGivenTotalPages = 0;
            }
        } restore {report, doublePass};

        m_input.prepare(m_options.report.parameters);
        phaseReached(QStringLiteral("range %1 prepared").arg(index));
        return m_input.pages().Count();
    }

    // Writes the prepared range into folder: NAME.pdf for a PDF output, the prepared pages for
    // the others.
    void writePart(int index, const QString &folder, TerminalProgress &progress)
    {
        const QDir part(QDir(folder).filePath(QStringLiteral("range-%1").arg(index)));
        QDir().mkpath(part.path());
        std::vector<RenderOutput> outputs;
        for (const RenderOutput &output : m_options.outputs) {
            if (isPdfOutput(output))
                outputs.push_back(output);
        }
        if (outputs.size() != m_options.outputs.size())
            outputs.push_back(RenderOutput {RenderOutput::Kind::Ksp, "pages.ksp"});
        RenderOutputSettings settings = m_options.settings;
        settings.creationTime = batchCreationTime(m_options.report.input);
        settings.pdfThreads = m_pdfThreads;
        writeRenderOutputs(m_input, outputs, settings, progress, [&](const RenderOutput &output) {
            return part.filePath(QFileInfo(output.fileName).fileName());
        });
        phaseReached(QStringLiteral("range %1 written").arg(index));
    }

private:
    const RenderOptions &m_options;
    ReportInput m_input;
    vexlin::DataSet *m_master = nullptr; // not owned: a dataset of m_input
    std::vector<ItemRange> m_ranges;
    int m_pdfThreads = 0;
};

// Staged and renamed into place: a job that looks for the file finds it whole or not at all.
void writeCounts(const QString &fileName, const std::vector<int> &counts)
{
    QStringList texts;
    for (const int count : counts)
        texts << QString::number(count);
    TksOutputFiles::TksStagedFiles files;
    QIODevice &device = files.Stage(fileName);
    if (device.write(texts.join(QLatin1Char(',')).toLatin1()) < 0)
        TksOutputFiles::ThrowCannotWrite(fileName, device.errorString());
    files.Commit();
}

// The page counts a worker or shard left; expected -1 takes any number of them.
std::vector<int> readCounts(const QString &fileName, int expected)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("%1: a worker left no page counts").arg(fileName).toStdString());
    std::vector<int> counts;
    const QByteArray text = file.readAll();
    for (const QByteArray &item : text.split(',')) {
        bool ok = false;
        const int count = item.toInt(&ok);
        if (text.isEmpty())
            break;
        if (!ok || count < 0)
            throw Exception(QStringLiteral("%1: not page counts").arg(fileName).toStdString());
        counts.push_back(count);
    }
    if (expected >= 0 && static_cast<int>(counts.size()) != expected)
        throw Exception(
            QStringLiteral("%1: page counts of another plan").arg(fileName).toStdString());
    return counts;
}

QByteArray joinedNumbers(const std::vector<int> &numbers)
{
    QByteArrayList texts;
    for (const int number : numbers)
        texts << QByteArray::number(number);
    return texts.join(',');
}

std::vector<int> numbersOf(const QByteArray &text)
{
    std::vector<int> numbers;
    for (const QByteArray &item : text.split(',')) {
        bool ok = false;
        numbers.push_back(item.toInt(&ok));
        if (!ok || numbers.back() < 0)
            throw Exception("a worker sent what are not page counts");
    }
    return numbers;
}

// Counts the pages of every range, then renders each into folder knowing its first page number
// and the total, in this process.
void renderHere(RangedDocument &document, const QString &folder, PartJoin &join,
                TerminalProgress &progress)
{
    const int ranges = static_cast<int>(document.ranges().size());
    std::vector<int> pages;
    for (int k = 0; k < ranges; ++k)
        pages.push_back(document.prepare(k, 0, 0));
    phaseReached(QStringLiteral("pages counted"));
    const int total = std::accumulate(pages.begin(), pages.end(), 0);
    int base = 0;
    for (int k = 0; k < ranges; ++k) {
        if (document.prepare(k, base, total) != pages[k])
            throw Exception("a range of the report came out with another page count than counted");
        document.writePart(k, folder, progress);
        join.written(k);
        base += pages[k];
    }
}

// The ranges worker j of count takes: every count-th from range j, so that the workers write the
// ranges at the front of the document first, and the join, which reads the parts in order, keeps
// up with them.
std::vector<int> workerRanges(int j, int count, int ranges)
{
    std::vector<int> taken;
    for (int k = j; k < ranges; k += count)
        taken.push_back(k);
    return taken;
}

// "worker 2 of 8 (ranges 2, 10, 18, ..., 58 of 64)", the ranges counted from 1.
QString describeWorker(int j, int count, const std::vector<int> &taken, int ranges)
{
    QStringList numbers;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        if (i == 3 && taken.size() > 4) {
            numbers << QStringLiteral("...") << QString::number(taken.back() + 1);
            break;
        }
        numbers << QString::number(taken[i] + 1);
    }
    return QStringLiteral("worker %1 of %2 (%3 %4 of %5)")
        .arg(j + 1)
        .arg(count)
        .arg(taken.size() == 1 ? QStringLiteral("range") : QStringLiteral("ranges"),
             numbers.join(QStringLiteral(", ")))
        .arg(ranges);
}

// The same by workerCount forked workers: a worker counts its ranges' pages and says them, is
// told the total and the first page number of each of its ranges, and renders them. The data is
// read once, by this process, before the workers start.
void renderByWorkers(std::unique_ptr<RangedDocument> &owned, const QString &folder, int workerCount,
                     PartJoin &join, TerminalProgress &progress)
{
    RangedDocument &document = *owned;
    const int ranges = static_cast<int>(document.ranges().size());
    std::vector<WorkerTask> tasks;
    for (int j = 0; j < workerCount; ++j) {
        const std::vector<int> taken = workerRanges(j, workerCount, ranges);
        const auto work = [&document, &folder, &progress, taken,
                           workerCount](batch::WorkerChannel &channel) {
            progress.hide(); // the run's line is drawn by the parent alone
            document.setPdfThreads(threadsPerWorker(workerCount));
            std::vector<int> pages;
            for (const int k : taken) {
                pages.push_back(document.prepare(k, 0, 0));
                InterruptGuard::check();
            }
            channel.writeLine(joinedNumbers(pages));
            // The total, then where each of the ranges starts.
            const std::vector<int> numbering = numbersOf(channel.readLine());
            if (numbering.size() != taken.size() + 1)
                throw Exception("a worker was not told its page numbers");
            for (std::size_t i = 0; i < taken.size(); ++i) {
                if (document.prepare(taken[i], numbering[i + 1], numbering[0]) != pages[i])
                    throw Exception(
                        "a range of the report came out with another page count than counted");
                document.writePart(taken[i], folder, progress);
                channel.writeLine(QByteArray::number(taken[i]));
                InterruptGuard::check();
            }
        };
        tasks.push_back(WorkerTask {work, describeWorker(j, workerCount, taken, ranges)});
    }
    WorkerRun run(tasks);
    // Each worker has the records now; this process needs them no more. Their pages go back to
    // the system (the allocator keeps freed pages otherwise), so the reading of the join does
    // not come on top of them: this process stays smaller than a worker.
    owned.reset();
    ::malloc_trim(0);
    std::vector<int> pages(static_cast<std::size_t>(ranges));
    const std::vector<QByteArray> counted = run.gather();
    for (int j = 0; j < workerCount; ++j) {
        const std::vector<int> taken = workerRanges(j, workerCount, ranges);
        const std::vector<int> counts = numbersOf(counted[static_cast<std::size_t>(j)]);
        if (counts.size() != taken.size())
            throw Exception("the workers counted the pages of another plan of ranges");
        for (std::size_t i = 0; i < taken.size(); ++i)
            pages[static_cast<std::size_t>(taken[i])] = counts[i];
    }
    phaseReached(QStringLiteral("pages counted"));
    std::vector<int> bases(static_cast<std::size_t>(ranges));
    std::exclusive_scan(pages.begin(), pages.end(), bases.begin(), 0);
    const int total = std::accumulate(pages.begin(), pages.end(), 0);
    for (int j = 0; j < workerCount; ++j) {
        std::vector<int> numbering {total};
        for (const int k : workerRanges(j, workerCount, ranges))
            numbering.push_back(bases[static_cast<std::size_t>(k)]);
        run.send(j, joinedNumbers(numbering));
    }
    // Each range's parts are read into the join as soon as they and those before are written.
    run.finish([&](int, const QByteArray &line) {
        bool ok = false;
        const int range = line.toInt(&ok);
        if (!ok || range < 0 || range >= ranges)
            throw Exception("a worker named a range that is not one");
        join.written(range);
    });
}

// Where the shards of one document leave their counts and parts: a hidden folder beside the
// first output, which every machine of the batch sees.
QString shardPartsFolder(const RenderOptions &options)
{
    for (const RenderOutput &output : options.outputs) {
        if (!output.fileName.isEmpty()) {
            const QFileInfo first(output.fileName);
            return first.absoluteDir().filePath(QStringLiteral(".vexlin-parts-")
                                                + first.fileName());
        }
    }
    throw UsageError(QStringLiteral("the shards of a document need an -o file"));
}

QString shardFile(const QString &folder, const char *what, batch::ShardSpec shard)
{
    return QDir(folder).filePath(QStringLiteral("%1-shard-%2-of-%3")
                                     .arg(QLatin1String(what))
                                     .arg(shard.index)
                                     .arg(shard.count));
}

// The file of what every shard leaves; raises naming the shards that left none.
std::vector<QString> everyShardFile(const QString &folder, const char *what, int shards,
                                    const QString &missingSays)
{
    std::vector<QString> files;
    QStringList missing;
    for (int index = 0; index < shards; ++index) {
        files.push_back(shardFile(folder, what, batch::ShardSpec {index, shards}));
        if (!QFileInfo::exists(files.back()))
            missing << QString::number(index);
    }
    if (!missing.isEmpty())
        throw Exception(
            QStringLiteral("the document is incomplete: %1 %2 of %3 %4 %5")
                .arg(missing.size() == 1 ? QStringLiteral("shard") : QStringLiteral("shards"),
                     missing.join(QStringLiteral(", ")))
                .arg(shards)
                .arg(missing.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"),
                     missingSays)
                .toStdString());
    return files;
}

} // namespace

int runDocumentShard(const RenderOptions &options)
{
    ConsoleUiServices console;
    ScopedUiServices quiet(console);
    InterruptGuard interrupts(options.limits);
    TerminalProgress progress(false);
    RangedDocument document(options);
    QString whyNot;
    if (!document.plan(whyNot) && !whyNot.isEmpty())
        throw Exception(("the report cannot be rendered in shards: " + whyNot).toStdString());
    const batch::ShardSpec shard = *options.shard;
    const int ranges = static_cast<int>(document.ranges().size());
    const ItemRange share = shard.share(ranges);
    const QString folder = shardPartsFolder(options);
    QDir().mkpath(folder);
    // What this shard left in an earlier run no longer holds: a shard counting again has not
    // rendered, and one rendering again has not finished, until this job says so at its end.
    QFile::remove(shardFile(folder, "done", shard));
    if (options.countPages)
        QFile::remove(shardFile(folder, "counts", shard));
    std::vector<int> rangePages;
    if (!options.countPages) {
        for (const QString &file : everyShardFile(folder, "counts", shard.count,
                                                  QStringLiteral("not counted their pages: run "
                                                                 "them with --count-pages first")))
            for (const int count : readCounts(file, -1))
                rangePages.push_back(count);
        if (static_cast<int>(rangePages.size()) != ranges)
            throw Exception("the shards counted the pages of another plan of ranges");
    }
    const int total = std::accumulate(rangePages.begin(), rangePages.end(), 0);
    int base = options.countPages
        ? 0
        : std::accumulate(rangePages.begin(), rangePages.begin() + share.begin, 0);
    std::vector<int> counts;
    for (int k = share.begin; k < share.end; ++k) {
        counts.push_back(
            document.prepare(k, options.countPages ? 0 : base, options.countPages ? 0 : total));
        if (!options.countPages) {
            if (counts.back() != rangePages[k])
                throw Exception(
                    "a range of the report came out with another page count than counted");
            document.writePart(k, folder, progress);
            base += rangePages[k];
        }
        InterruptGuard::check();
    }
    // Last, and whole: what the next job looks for.
    writeCounts(shardFile(folder, options.countPages ? "counts" : "done", shard), counts);
    return ExitOk;
}

int runDocumentJoin(const RenderOptions &options)
{
    ConsoleUiServices console;
    ScopedUiServices quiet(console);
    TerminalProgress progress(false);
    const QString folder = shardPartsFolder(options);
    int ranges = 0;
    for (const QString &file : everyShardFile(folder, "done", options.joinShards,
                                              QStringLiteral("not finished: run them again")))
        ranges += static_cast<int>(readCounts(file, -1).size());
    PartJoin(options, folder).finish(ranges, progress);
    // The parts are a whole copy of the document, and a batch run again starts from its counts.
    QDir(folder).removeRecursively();
    return ExitOk;
}

std::optional<int> renderInRanges(const RenderOptions &options)
{
    if (!options.jobsGiven || !options.settings.pages.isEmpty())
        return std::nullopt;
    ConsoleUiServices console;
    ScopedUiServices quiet(console);
    InterruptGuard interrupts(options.limits);
    TerminalProgress progress(!options.quiet && TerminalProgress::standardErrorIsTerminal());
    auto document = std::make_unique<RangedDocument>(options);
    QString whyNot;
    if (!document->plan(whyNot)) {
        if (!whyNot.isEmpty())
            printError(QStringLiteral("note: the report is rendered in one piece: %1").arg(whyNot));
        return std::nullopt;
    }
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Exception(folder.errorString().toStdString());
    const int ranges = static_cast<int>(document->ranges().size());
    const int workers = std::min(options.jobs, ranges);
    PartJoin join(options, folder.path());
    if (workers > 1)
        renderByWorkers(document, folder.path(), workers, join, progress);
    else
        renderHere(*document, folder.path(), join, progress);
    phaseReached(QStringLiteral("ranges rendered"));
    join.finish(ranges, progress);
    phaseReached(QStringLiteral("parts joined"));
    progress.finish();
    return ExitOk;
}

} // namespace vexlin::cli
