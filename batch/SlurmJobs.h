#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vexlin::batch {

// A render command line made into Slurm jobs: an array job whose task I renders shard I of N,
// and a final job, started once every task has succeeded, that joins the shards' parts. Every
// task runs in the folder the batch was made in, which must be shared by every node, as must the
// outputs, the manifest and the data files.
struct SlurmBatch
{
    QString program; // the vexlin tool, as an absolute name
    QString workingFolder; // absolute
    QStringList renderArguments; // after "render", without --shard, --jobs or --join-shards
    int shards = 1;
    int cpusPerTask = 1; // each task runs this many worker processes (--jobs)
    std::vector<int> onlyShards; // the array's tasks when not all (a re-run); empty: all
    // Handed to sbatch as they are, for both jobs, and written as #SBATCH lines; one line each.
    QStringList sbatchOptions;
};

// The text of a word that the shell takes literally whatever it holds: in single quotes, each
// single quote as '\''.
QString shellQuote(const QString &word);

// The job scripts (POSIX sh). No value of the command line can change what they run: every word
// is quoted; only the task's own number comes from Slurm's environment.
QString shardJobScript(const SlurmBatch &batch);
QString finalJobScript(const SlurmBatch &batch);
// One document in shards takes a job more before the shards render: each counts the pages of its
// ranges (render --count-pages), so every shard knows where its pages begin.
QString countJobScript(const SlurmBatch &batch);

// "0-3", or "1,3" for a re-run of some shards.
QString arraySpec(const SlurmBatch &batch);

// The arguments of sbatch for each job (the script's name last); a job after another depends on
// it with afterok, so it starts only when every task of it succeeded.
QStringList shardSubmitArguments(const SlurmBatch &batch, const QString &script,
                                 const QString &afterJobId = {});
QStringList finalSubmitArguments(const SlurmBatch &batch, const QString &arrayJobId,
                                 const QString &script);

// The job id in sbatch --parsable's answer ("12" or "12;cluster"); empty when there is none.
QString parsableJobId(const QString &answer);

} // namespace vexlin::batch
