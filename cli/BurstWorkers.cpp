/*
 * Spreads a range of planned documents over worker processes and gathers their manifest entries.
 * run cuts the share into contiguous sub-ranges, one per worker; each task renders its own and
 * writes a part file, and the parent reads the files back once the workers are done. The files are
 * needed because what a forked process holds in memory does not reach its parent.
 */
#include "cli/BurstWorkers.h"

#include "batch/ManifestParts.h"
#include "batch/ShardStaging.h"
#include "cli/InterruptGuard.h"
#include "cli/WorkerRun.h"
#include "platform/Exception.h"

#include <QDir>
#include <QTemporaryDir>

namespace vexlin::cli {
namespace {

using batch::ItemRange;

struct Worker
{
    ItemRange documents;
    QString part; // where it leaves its part of the manifest
};

QString tagOf(ItemRange documents)
{
    return QStringLiteral("documents-%1-%2").arg(documents.begin).arg(documents.end);
}

} // namespace

BurstWorkers::BurstWorkers(const std::vector<batch::PlannedDocument> &plan,
                           const QString &stagingRoot, Render render)
    : m_plan(plan)
    , m_stagingRoot(stagingRoot)
    , m_render(std::move(render))
{
}

// Turns zero-based, half-open ranges into the numbers people count with; the range must hold at
// least one document. Documents 4 to 7 become 5-7, and if the first starts at record 120 and the
// last at 150 with 10 records, the records are 121-160.
QString BurstWorkers::describe(ItemRange range, int worker, int workerCount) const
{
    const batch::PlannedDocument &first = m_plan[range.begin];
    const batch::PlannedDocument &last = m_plan[range.end - 1];
    return QStringLiteral("worker %1 of %2 (documents %3-%4, records %5-%6)")
        .arg(worker + 1)
        .arg(workerCount)
        .arg(range.begin + 1)
        .arg(range.end)
        .arg(first.firstRecord + 1)
        .arg(last.firstRecord + last.recordCount);
}

std::vector<batch::ManifestDocument> BurstWorkers::run(ItemRange share, int workerCount) const
{
    QTemporaryDir parts;
    if (!parts.isValid())
        throw Exception(parts.errorString().toStdString());
    std::vector<Worker> workers;
    std::vector<WorkerTask> tasks;
    for (int j = 0; j < workerCount; ++j) {
        // These bounds count from the start of the share, which is therefore added below: in
        // documents 10 to 20, a sub-range 5 to 10 becomes 15 to 20.
        const ItemRange sub = batch::ShardSpec {j, workerCount}.share(share.size());
        const Worker worker {{share.begin + sub.begin, share.begin + sub.end},
                             parts.filePath(QStringLiteral("part-%1.json").arg(j))};
        const int documentCount = static_cast<int>(m_plan.size());
        // worker is captured by value because the loop's variable is gone when runWorkers calls
        // the task. Shard and digest stay empty, as run reads back only the entries.
        tasks.push_back(WorkerTask {[this, worker, documentCount](batch::WorkerChannel &) {
                                        const batch::ManifestPart part {
                                            {},
                                            {},
                                            documentCount,
                                            worker.documents,
                                            m_render(worker.documents, tagOf(worker.documents))};
                                        batch::writeManifestPart(worker.part, part);
                                    },
                                    describe(worker.documents, j, workerCount)});
        workers.push_back(worker);
    }

    // Whatever ends the run, no staging folder of a worker stays behind.
    struct Cleanup
    {
        // Both references stay valid in the destructor: cleanup is declared after workers and so
        // is destroyed first.
        const QString &root;
        const std::vector<Worker> &workers;

        ~Cleanup()
        {
            for (const Worker &worker : workers)
                batch::ShardStaging::removeLeftovers(root, tagOf(worker.documents));
        }
    } cleanup {m_stagingRoot, workers};

    runWorkers(tasks);
    std::vector<batch::ManifestDocument> entries;
    for (const Worker &worker : workers) {
        const batch::ManifestPart part = batch::readManifestPart(worker.part);
        entries.insert(entries.end(), part.entries.begin(), part.entries.end());
    }
    return entries;
}

} // namespace vexlin::cli
