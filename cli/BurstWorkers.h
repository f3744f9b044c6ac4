#pragma once

#include "batch/DocumentPlan.h"
#include "batch/Manifest.h"
#include "batch/ShardSpec.h"

#include <QString>

#include <functional>
#include <vector>

namespace vexlin::cli {

// The worker processes of `vexlin render --jobs N`: each, a fork of the process that planned,
// renders a contiguous range of the documents and leaves its part of the manifest in a private
// folder, joined here in document order. A worker that fails, dies or is killed fails the run,
// naming the worker and the record range it held; the others are stopped, and the staging
// folders of all of them are removed, so only whole files remain. Ctrl-C stops every worker.
class BurstWorkers
{
public:
    // Renders the documents of a range, staged under a tag; called in a worker.
    using Render = std::function<std::vector<batch::ManifestDocument>(batch::ItemRange documents,
                                                                      const QString &tag)>;

    BurstWorkers(const std::vector<batch::PlannedDocument> &plan, const QString &stagingRoot,
                 Render render);

    // Raises what ended the run: the failed worker, or PreparationError "Cancelled".
    std::vector<batch::ManifestDocument> run(batch::ItemRange share, int workerCount) const;

private:
    QString describe(batch::ItemRange range, int worker, int workerCount) const;

    const std::vector<batch::PlannedDocument> &m_plan; // not owned
    QString m_stagingRoot;
    Render m_render;
};

} // namespace vexlin::cli
