#pragma once

#include "batch/DocumentPlan.h"
#include "batch/Manifest.h"
#include "batch/ShardSpec.h"

#include <QString>

#include <vector>

namespace vexlin::cli {

struct RenderOptions;

// The worker processes of `vexlin render --jobs N`: each renders a contiguous range of the
// documents (the same command line with --worker-documents) and leaves its part of the manifest
// in a private folder, joined here in document order. A worker that fails, dies or is killed
// fails the run, naming the worker and the record range it held; the others are stopped, and
// the staging folders of all of them are removed, so only whole files remain. Ctrl-C stops
// every worker.
class BurstWorkers
{
public:
    BurstWorkers(const RenderOptions &options, const std::vector<batch::PlannedDocument> &plan,
                 const QString &planDigest, const QString &stagingRoot);

    // Raises what ended the run: the failed worker, or PreparationError "Cancelled".
    std::vector<batch::ManifestDocument> run(batch::ItemRange share, int workerCount) const;

private:
    QString describe(batch::ItemRange range, int worker, int workerCount) const;

    const RenderOptions &m_options;
    const std::vector<batch::PlannedDocument> &m_plan; // not owned
    QString m_planDigest;
    QString m_stagingRoot;
};

} // namespace vexlin::cli
