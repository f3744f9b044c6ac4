/*
 * Builds the text of the job scripts and the sbatch arguments that submit them; it runs nothing
 * and writes no file itself. The shard options come from one helper for both script and
 * submission, so the two agree. The order is the optional count job, the shard array, then the
 * final job, with the id read from each sbatch answer passed into the next submission as its
 * dependency.
 */
#include "batch/SlurmJobs.h"

#include <QRegularExpression>

namespace vexlin::batch {
namespace {

QString quotedWords(const QStringList &words)
{
    QStringList quoted;
    for (const QString &word : words)
        quoted << shellQuote(word);
    return quoted.join(QLatin1Char(' '));
}

// The job's options as #SBATCH lines too, so that the script alone submits as it should (sbatch
// reads them before the script runs; options on sbatch's command line win).
QString scriptHead(const SlurmBatch &batch, const QStringList &options, const QString &what)
{
    // The #SBATCH lines must stay above the cd, since sbatch stops looking for them at the first
    // command. A failed cd ends the job, because relative names among the arguments would
    // otherwise be looked up in the wrong folder.
    QString head = QStringLiteral("#!/bin/sh\n");
    for (const QString &option : options + batch.sbatchOptions)
        head += QStringLiteral("#SBATCH ") + option + QLatin1Char('\n');
    return head + QStringLiteral("# %1, written by vexlin batch.\n").arg(what)
        + QStringLiteral("cd %1 || exit 1\n").arg(shellQuote(batch.workingFolder));
}

QStringList shardOptions(const SlurmBatch &batch)
{
    return {QStringLiteral("--job-name=vexlin-shards"),
            QStringLiteral("--array=") + arraySpec(batch),
            QStringLiteral("--cpus-per-task=%1").arg(batch.cpusPerTask)};
}

// Ends without a newline so that callers can append their own options to the same command. With
// exec the tool replaces the shell, and its exit status becomes the task's, which afterok depends
// on.
QString renderCommand(const SlurmBatch &batch)
{
    return QStringLiteral("exec %1 render %2")
        .arg(shellQuote(batch.program), quotedWords(batch.renderArguments));
}

} // namespace

QString shellQuote(const QString &word)
{
    // A single quote cannot be escaped inside single quotes, so the word is closed, given an
    // escaped quote and reopened: it's becomes 'it'\''s'.
    QString quoted = word;
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString arraySpec(const SlurmBatch &batch)
{
    // Tasks are numbered from 0, so 4 shards give 0-3; shards must be at least 1.
    if (batch.onlyShards.empty())
        return QStringLiteral("0-%1").arg(batch.shards - 1);
    QStringList tasks;
    for (const int shard : batch.onlyShards)
        tasks << QString::number(shard);
    return tasks.join(QLatin1Char(','));
}

QString countJobScript(const SlurmBatch &batch)
{
    // Works on a copy, so the caller's batch still renders in full when its shard script is made
    // afterwards.
    SlurmBatch counting = batch;
    counting.renderArguments << QStringLiteral("--count-pages");
    return shardJobScript(counting);
}

// The case statement stops the script with status 2 when the task number is empty or not all
// digits, as when it is run outside an array.
QString shardJobScript(const SlurmBatch &batch)
{
    // The shard count is written in, not read from SLURM_ARRAY_TASK_COUNT: an array that re-runs
    // some shards has fewer tasks than the batch has shards.
    return scriptHead(
               batch, shardOptions(batch),
               QStringLiteral("Shard SLURM_ARRAY_TASK_ID of %1 of a batch").arg(batch.shards))
        + QStringLiteral("case \"$SLURM_ARRAY_TASK_ID\" in\n''|*[!0-9]*) echo \"vexlin batch: "
                         "run this script as a task of an array job\" >&2; exit 2 ;;\nesac\n")
        + renderCommand(batch)
        + QStringLiteral(" --shard \"$SLURM_ARRAY_TASK_ID\"/%1 --jobs %2\n")
              .arg(batch.shards)
              .arg(batch.cpusPerTask);
}

QString finalJobScript(const SlurmBatch &batch)
{
    return scriptHead(batch, {QStringLiteral("--job-name=vexlin-join")},
                      QStringLiteral("The final job of a batch of %1 shards: joins their parts")
                          .arg(batch.shards))
        + renderCommand(batch) + QStringLiteral(" --join-shards %1\n").arg(batch.shards);
}

QStringList shardSubmitArguments(const SlurmBatch &batch, const QString &script,
                                 const QString &afterJobId)
{
    // The script goes last because sbatch hands anything after it to the script as arguments.
    QStringList arguments = QStringList {QStringLiteral("--parsable")} + shardOptions(batch);
    if (!afterJobId.isEmpty())
        arguments << QStringLiteral("--dependency=afterok:") + afterJobId;
    return arguments + batch.sbatchOptions + QStringList {script};
}

// Unlike afterJobId above, arrayJobId is not tested for being empty: the caller must have a job id
// before asking for these arguments.
QStringList finalSubmitArguments(const SlurmBatch &batch, const QString &arrayJobId,
                                 const QString &script)
{
    return QStringList {QStringLiteral("--parsable"), QStringLiteral("--job-name=vexlin-join"),
                        QStringLiteral("--dependency=afterok:") + arrayJobId}
    + batch.sbatchOptions + QStringList {script};
}

QString parsableJobId(const QString &answer)
{
    // The whole answer must match, apart from surrounding white space: "12;cluster" gives 12,
    // while a sentence with a number in it gives an empty string.
    static const QRegularExpression id(QStringLiteral("^\\s*(\\d+)(;\\S*)?\\s*$"));
    const QRegularExpressionMatch match = id.match(answer);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace vexlin::batch
