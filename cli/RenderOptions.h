#pragma once

#include "batch/ShardSpec.h"
#include "cli/InterruptGuard.h"
#include "cli/RenderOutputs.h"
#include "cli/ReportArguments.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vexlin::cli {

// Everything `vexlin render` reads from its command line, checked before any work starts, so a
// wrong command line costs nothing.
struct RenderOptions
{
    ReportArguments report;
    RunLimits limits;
    std::vector<RenderOutput> outputs;
    RenderOutputSettings settings;

    // Bursts: one document per run of records with the same value of splitBy.
    QString splitBy;
    QString manifest; // the manifest's name (.csv or .json; both are written); empty: none
    int jobs = 1; // worker processes; the number of cores unless --jobs says otherwise
    std::optional<batch::ShardSpec> shard; // only this share of the documents
    int joinShards = 0; // the final job of a batch: join the parts of this many shards

    // One document: given --jobs, a large one is cut into ranges of at least this many records
    // at group boundaries, rendered side by side and joined.
    int rangeRecords = 0; // 0: the default
    bool jobsGiven = false;
    // The shards of one document on many machines: the first job of each shard counts the
    // pages of its ranges (--count-pages), the second renders them, the final job joins them.
    bool countPages = false;

    bool quiet = false; // no progress line (--no-progress: shards share a log)

    // The arguments as given, for the batch scheduler's jobs.
    QStringList arguments;

    bool isBurst() const { return !splitBy.isEmpty(); }
};

RenderOptions parseRenderOptions(const QStringList &arguments);

// The arguments without the options a batch run sets for its shards and workers itself (--jobs,
// --shard, --join-shards and the workers' own), so that each of them can be given anew.
QStringList argumentsForShards(const QStringList &arguments);

// The usage line of `vexlin render`.
extern const char kRenderUsage[];

} // namespace vexlin::cli
