// vexlin batch --shards N [--cpus-per-task K] [--only LIST] [--sbatch OPTION]... [--script FOLDER]
// render ARGUMENTS...: turns a burst's render command line into Slurm jobs, an array job of N
// shards and a final job that joins the manifest once every shard has succeeded, and submits them
// (printing the job ids) or, with --script, writes the two job scripts for a site that submits
// its own way.

#include "batch/ShardSpec.h"
#include "batch/SlurmJobs.h"
#include "cli/CliCommand.h"
#include "cli/RenderOptions.h"
#include "platform/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace vexlin::cli {
namespace {

constexpr char kUsage[] = "batch --shards N [--cpus-per-task K] [--only LIST] [--sbatch OPTION]... "
                          "[--script FOLDER] render TEMPLATE [--split-by EXPR --manifest FILE.csv] "
                          "-o OUT...";

// Milliseconds submit waits for sbatch to end once it has started: two minutes.
constexpr int kSubmitTimeoutMs = 120000;

struct BatchOptions
{
    batch::SlurmBatch jobs;
    QString scriptFolder; // empty: submit
    bool burst = true; // else one document in shards, which count their pages first
};

// Reads the text as a decimal number and accepts 1 to limit, both included. Zero, a negative
// number, text such as "4x" and a number too large for an int all end in a UsageError that names
// the option.
int whole(const QString &option, const QString &text, int limit)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1 || value > limit)
        throw UsageError(QStringLiteral("%1 %2: expected a whole number from 1 to %3")
                             .arg(option, text)
                             .arg(limit));
    return value;
}

// Turns the --only text into ascending shard numbers without repeats: with 4 shards, "2,0,2"
// becomes 0, 2. An empty item, as in "0,,2", is not a number and is refused, as is 4, since shards
// count from zero.
std::vector<int> shardList(const QString &text, int shards)
{
    std::vector<int> list;
    for (const QString &item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int shard = item.toInt(&ok);
        if (!ok || shard < 0 || shard >= shards)
            throw UsageError(QStringLiteral("--only %1: expected shard numbers from 0 to %2")
                                 .arg(text)
                                 .arg(shards - 1));
        list.push_back(shard);
    }
    // unique removes equal neighbours only, so the list must be sorted first.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

// The render command line, checked as render checks it: a burst with a manifest, for which the
// batch sets the shard options itself.
QStringList renderArguments(const QStringList &arguments)
{
    // Parsing here raises a wrong render command line before a job is queued. The parsed options
    // serve the checks below; the jobs get the arguments as they were typed.
    const RenderOptions render = parseRenderOptions(arguments);
    if (render.isBurst() && render.manifest.isEmpty())
        throw UsageError(QStringLiteral("a burst in a batch needs --manifest FILE: the final job "
                                        "joins it"));
    // A list that argumentsForShards would alter holds options the batch sets for each job, so it
    // is refused rather than quietly changed.
    if (argumentsForShards(arguments) != arguments)
        throw UsageError(QStringLiteral("the batch sets --shard, --jobs and --join-shards of its "
                                        "jobs itself: leave them out"));
    return arguments;
}

// Splits the line at the word "render": what stands before it are the batch's own options, what
// follows goes to the jobs. Each check raises UsageError, so a BatchOptions that is returned has
// passed them all.
BatchOptions parseArguments(const QStringList &arguments)
{
    BatchOptions options;
    // Held as text until the loop ends, because its numbers are checked against --shards, which
    // may come later on the line.
    QString only;
    qsizetype i = 0;
    for (; i < arguments.size() && arguments.at(i) != QLatin1String("render"); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--shards"))
            options.jobs.shards = whole(argument, optionValue(arguments, i), batch::kMaxShards);
        else if (argument == QLatin1String("--cpus-per-task"))
            options.jobs.cpusPerTask = whole(argument, optionValue(arguments, i), 4096);
        else if (argument == QLatin1String("--only"))
            only = optionValue(arguments, i);
        else if (argument == QLatin1String("--script"))
            options.scriptFolder = optionValue(arguments, i);
        else if (argument == QLatin1String("--sbatch"))
            options.jobs.sbatchOptions << optionValue(arguments, i);
        else
            throw UsageError(QStringLiteral("unknown option %1").arg(argument));
    }
    if (i == arguments.size())
        throw UsageError(QStringLiteral("the render command line to run is missing"));
    if (!arguments.contains(QLatin1String("--shards")))
        throw UsageError(QStringLiteral("--shards N is needed"));
    for (const QString &option : options.jobs.sbatchOptions) {
        if (option.contains(QLatin1Char('\n')) || option.contains(QLatin1Char('\r')))
            throw UsageError(QStringLiteral("--sbatch: one option per line"));
    }
    if (!only.isEmpty())
        options.jobs.onlyShards = shardList(only, options.jobs.shards);
    // i stands on "render" itself, so the jobs' arguments begin one further on: for "--shards 4
    // render bill.tpl", i is 2 and the list starts at 3.
    options.jobs.renderArguments = renderArguments(arguments.mid(i + 1));
    options.burst = options.jobs.renderArguments.contains(QLatin1String("--split-by"));
    // Names this same executable by its full path, so the jobs need not find it through the PATH
    // of the node they land on.
    options.jobs.program = QCoreApplication::applicationFilePath();
    options.jobs.workingFolder = QDir::currentPath();
    return options;
}

void writeScript(const QString &fileName, const QString &text)
{
    QFile file(fileName);
    // Sizes are compared in UTF-8 bytes, as write counts them; the text's own length would be
    // smaller where it has letters outside ASCII.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(text.toUtf8()) != text.toUtf8().size())
        throw Exception(QStringLiteral("%1: cannot be written: %2")
                            .arg(fileName, file.errorString())
                            .toStdString());
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// Runs sbatch and answers the id of the job it submitted.
QString submit(const QStringList &arguments)
{
    // The arguments go to the program as a list, with no shell between, so names with spaces need
    // no quoting here, unlike in the commands writeScripts prints.
    QProcess sbatch;
    sbatch.start(QStringLiteral("sbatch"), arguments);
    if (!sbatch.waitForStarted())
        throw Exception(QStringLiteral("sbatch cannot be run (%1): is Slurm installed?")
                            .arg(sbatch.errorString())
                            .toStdString());
    sbatch.waitForFinished(kSubmitTimeoutMs);
    const QString answer = QString::fromLocal8Bit(sbatch.readAllStandardOutput());
    const QString id = batch::parsableJobId(answer);
    // The id is taken from standard output and the reason for a refusal from standard error. Exit
    // code 0 is not enough: without an id the next job could not name the one it waits for.
    if (sbatch.exitStatus() != QProcess::NormalExit || sbatch.exitCode() != 0 || id.isEmpty())
        throw Exception(QStringLiteral("sbatch refused the job: %1")
                            .arg(QString::fromLocal8Bit(sbatch.readAllStandardError()).trimmed())
                            .toStdString());
    return id;
}

// Leaves the scripts in the user's folder and prints their names, followed by the sbatch commands
// that chain them. Scripts of the same names from an earlier run are overwritten.
int writeScripts(const BatchOptions &options)
{
    const QDir folder(options.scriptFolder);
    if (!QDir().mkpath(folder.path()))
        throw Exception(QStringLiteral("%1: the folder cannot be made")
                            .arg(options.scriptFolder)
                            .toStdString());
    // Absolute names let the printed commands work from whatever folder they are typed in.
    const QString shards = folder.absoluteFilePath(QStringLiteral("vexlin-shards.sh"));
    const QString final = folder.absoluteFilePath(QStringLiteral("vexlin-join.sh"));
    writeScript(shards, batch::shardJobScript(options.jobs));
    writeScript(final, batch::finalJobScript(options.jobs));
    if (options.burst) {
        // Each name is printed twice, plain in the list and quoted inside the commands, where a
        // space would otherwise split it.
        printOutput(QStringLiteral("%1\n%2\nSubmit them with:\n  jobid=$(sbatch --parsable %3)\n"
                                   "  sbatch --dependency=afterok:$jobid %4\n")
                        .arg(shards, final, batch::shellQuote(shards), batch::shellQuote(final)));
        return ExitOk;
    }
    const QString count = folder.absoluteFilePath(QStringLiteral("vexlin-count.sh"));
    writeScript(count, batch::countJobScript(options.jobs));
    // The second command sets jobid anew, so the join waits for the shard job alone; that is
    // enough, as the shard job itself starts only once the count has succeeded.
    printOutput(QStringLiteral("%1\n%2\n%3\nSubmit them with:\n"
                               "  jobid=$(sbatch --parsable %4)\n"
                               "  jobid=$(sbatch --parsable --dependency=afterok:$jobid %5)\n"
                               "  sbatch --dependency=afterok:$jobid %6\n")
                    .arg(count, shards, final, batch::shellQuote(count), batch::shellQuote(shards),
                         batch::shellQuote(final)));
    return ExitOk;
}

// Queues the jobs in the order their dependencies demand: the count if there is one, the shards
// with its id, then the final job with the shards' id. All the scripts are written before the
// first submission, so a failure to write one leaves nothing queued.
int runBatch(const QStringList &arguments)
{
    const BatchOptions options = parseArguments(arguments);
    if (!options.scriptFolder.isEmpty())
        return writeScripts(options);
    // sbatch keeps its own copy of a script, so these may go once both are submitted.
    QTemporaryDir scripts;
    if (!scripts.isValid())
        throw Exception(scripts.errorString().toStdString());
    const QString shards = scripts.filePath(QStringLiteral("vexlin-shards.sh"));
    const QString final = scripts.filePath(QStringLiteral("vexlin-join.sh"));
    writeScript(shards, batch::shardJobScript(options.jobs));
    writeScript(final, batch::finalJobScript(options.jobs));
    // Stays empty for a burst, whose shards have no earlier job to wait for.
    QString countJob;
    if (!options.burst) {
        const QString count = scripts.filePath(QStringLiteral("vexlin-count.sh"));
        writeScript(count, batch::countJobScript(options.jobs));
        countJob = submit(batch::shardSubmitArguments(options.jobs, count));
        printOutput(QStringLiteral("count: job %1 (array %2)\n")
                        .arg(countJob, batch::arraySpec(options.jobs)));
    }
    // Each id as soon as its job is queued: when a later submission is refused, the jobs already
    // queued still run, and whoever submitted them needs their ids to cancel or complete them.
    const QString arrayJob = submit(batch::shardSubmitArguments(options.jobs, shards, countJob));
    printOutput(QStringLiteral("shards: job %1 (array %2)\n")
                    .arg(arrayJob, batch::arraySpec(options.jobs)));
    const QString finalJob = submit(batch::finalSubmitArguments(options.jobs, arrayJob, final));
    printOutput(
        QStringLiteral("final: job %1 (runs when every shard has succeeded)\n").arg(finalJob));
    return ExitOk;
}

constexpr char kHelp[] =
    "Runs a burst (render --split-by ... --manifest ...) on a Slurm cluster: an array job whose\n"
    "task I renders shard I of N (its documents and its part of the manifest), and a final job\n"
    "that starts when every task has succeeded and joins the manifest. Prints the job ids.\n"
    "One document (no --split-by) is cut into ranges of whole groups (--range-records): an\n"
    "array job first counts each shard's pages, a second renders them knowing where their\n"
    "pages begin, and the final job joins the parts into the outputs.\n"
    "Every node must see the current folder, the template, the data, the outputs and the\n"
    "manifest at the same names (a shared folder): each task runs in the current folder.\n"
    "\n"
    "Options (before render):\n"
    "  --shards N           the number of shards (array tasks)\n"
    "  --cpus-per-task K    each task's CPUs, and its worker processes (default 1)\n"
    "  --only LIST          only these shards (0,2): to run again the shards that failed; the\n"
    "                       new final job joins them with the parts the others left\n"
    "  --sbatch OPTION      an option for sbatch, for both jobs (--sbatch --partition=big)\n"
    "  --script FOLDER      writes vexlin-shards.sh and vexlin-join.sh (and, for one\n"
    "                       document, vexlin-count.sh) there instead of submitting, and\n"
    "                       says how to submit them\n";

// Constructing this static object enters the command in commandTable as the program starts. The 0
// means that no section of shared options is added to its help.
const CommandRegistrar
    kBatchCommand("batch", "render a burst or one document as Slurm jobs over many machines",
                  kUsage, kHelp, 0, runBatch);

} // namespace
} // namespace vexlin::cli
