/*
 * Turns the render command line into one checked RenderOptions, or throws UsageError at the first
 * thing wrong. An argument is offered to the report options, the run limits, the batch options and
 * then the plain output options, which share one index into the list. Checks that depend on
 * several options wait until the whole line is read, so options may come in any order. A second
 * entry point filters the same argument list for shard and worker runs, using tables of option
 * names that have to agree with the parser.
 */
#include "cli/RenderOptions.h"

#include "cli/CliCommand.h"
#include "output/TksPngPageWriter.h"

#include <QFileInfo>
#include <QThread>

namespace vexlin::cli {

const char kRenderUsage[] =
    "render TEMPLATE|FILE.ksp [-d NAME=SOURCE]... [--param NAME.PROPERTY=VALUE]... "
    "[-o OUT.pdf|.png|.xlsx|.csv|.txt|.html|.ksp|.json|-]... [--pages LIST] [--dpi N] "
    "[--data-only] [--force] "
    "[--time-limit SECONDS] [--max-pages N] [--split-by EXPR [--manifest FILE.csv] [--jobs N] "
    "[--shard I/N | --join-shards N]] [--jobs N [--range-records R]] "
    "[--shard I/N [--count-pages] | --join-shards N]";

namespace {

// Options that take a value and that a batch run gives its shards itself.
const char *const kShardOptions[] = {"--jobs", "--shard", "--join-shards"};
// These stand alone, so only the word itself is dropped; an option with a value listed here would
// leave that value behind as a stray argument.
const char *const kShardFlags[] = {"--no-progress", "--count-pages"};
// The other options with a value: their values are kept whatever they look like.
const char *const kValueOptions[] = {"-d",          "--param",        "-o",         "--pages",
                                     "--dpi",       "--split-by",     "--manifest", "--time-limit",
                                     "--max-pages", "--range-records"};

bool isOneOf(const QString &argument, const auto &names)
{
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char *name) { return argument == QLatin1String(name); });
}

int dpiFrom(const QString &text)
{
    bool ok = false;
    const int dpi = text.toInt(&ok);
    // toInt also clears ok for a number too large for an int, so overflow is refused here like any
    // other wrong text.
    if (!ok || dpi < 1 || dpi > TksPngPageWriter::kMaxResolutionDpi)
        throw UsageError(QStringLiteral("--dpi %1: expected a whole number from 1 to %2")
                             .arg(text)
                             .arg(TksPngPageWriter::kMaxResolutionDpi));
    return dpi;
}

// The option's name is needed only for the error text. The limit is inclusive.
int countFrom(const QString &option, const QString &text, int limit = batch::kMaxShards)
{
    bool ok = false;
    const int count = text.toInt(&ok);
    if (!ok || count < 1 || count > limit)
        throw UsageError(QStringLiteral("%1 %2: expected a whole number from 1 to %3")
                             .arg(option, text)
                             .arg(limit));
    return count;
}

batch::ShardSpec shardFrom(const QString &text)
{
    const std::optional<batch::ShardSpec> shard = batch::ShardSpec::parse(text);
    if (!shard)
        throw UsageError(
            QStringLiteral("--shard %1: expected I/N, shard I (from 0) of N shards").arg(text));
    return *shard;
}

// Returns false with i untouched when the argument is none of these, so the caller can go on to
// test its own options.
bool takeBatchOption(RenderOptions &options, const QStringList &arguments, qsizetype &i)
{
    // The reference stays on the option's name even when i moves on to the value, so countFrom can
    // still name the option in an error.
    const QString &argument = arguments.at(i);
    if (argument == QLatin1String("--split-by"))
        options.splitBy = optionValue(arguments, i);
    else if (argument == QLatin1String("--manifest"))
        options.manifest = optionValue(arguments, i);
    else if (argument == QLatin1String("--jobs")) {
        options.jobs = countFrom(argument, optionValue(arguments, i));
        // jobs starts with a default taken from the machine, so its value alone cannot show
        // whether the option was given.
        options.jobsGiven = true;
    } else if (argument == QLatin1String("--range-records"))
        options.rangeRecords = countFrom(argument, optionValue(arguments, i), 1 << 30);
    else if (argument == QLatin1String("--shard"))
        options.shard = shardFrom(optionValue(arguments, i));
    else if (argument == QLatin1String("--join-shards"))
        options.joinShards = countFrom(argument, optionValue(arguments, i));
    else if (argument == QLatin1String("--no-progress"))
        options.quiet = true;
    else if (argument == QLatin1String("--count-pages"))
        options.countPages = true;
    else
        return false;
    return true;
}

// Expects the finished options, with the default output already added. A shard job of one document
// without any -o therefore holds the standard-output entry and is refused just like an explicit
// "-o -".
void checkBurst(const RenderOptions &options)
{
    if (!options.isBurst()) {
        // Looks at the raw arguments, so the option is refused even when its value is empty and
        // the manifest field cannot show that it was given.
        if (options.arguments.contains(QLatin1String("--manifest")))
            throw UsageError(QStringLiteral("--manifest belongs to a burst: give --split-by EXPR"));
        // A joinShards of 0 means the option was not given, since countFrom accepts nothing below
        // 1.
        const bool shardJob = options.shard || options.joinShards > 0;
        if (options.countPages && !options.shard)
            throw UsageError(QStringLiteral("--count-pages is the first job of a shard: give "
                                            "--shard I/N"));
        if (shardJob && !options.settings.pages.isEmpty())
            throw UsageError(QStringLiteral("--pages selects from a whole document, not from "
                                            "its shards"));
        for (const RenderOutput &output : options.outputs) {
            if (shardJob && output.kind == RenderOutput::Kind::StandardOutput)
                throw UsageError(QStringLiteral("-o -: the shards of a document write files"));
        }
        return;
    }
    if (options.countPages)
        throw UsageError(QStringLiteral("--count-pages belongs to the shards of one document"));
    // isBurst only tests for a non-empty string, so an expression made of blanks gets this far.
    if (options.splitBy.trimmed().isEmpty())
        throw UsageError(QStringLiteral("--split-by needs an expression"));
    if (options.shard && options.joinShards > 0)
        throw UsageError(QStringLiteral("--shard and --join-shards are two jobs of a batch: "
                                        "give one of them"));
    for (const RenderOutput &output : options.outputs) {
        if (output.kind == RenderOutput::Kind::StandardOutput)
            throw UsageError(QStringLiteral("-o -: a burst writes one file per document, not "
                                            "standard output"));
        if (!output.fileName.contains(QLatin1String("{}")))
            throw UsageError(QStringLiteral("-o %1: a burst writes one file per document: put "
                                            "{} in the name where the value goes")
                                 .arg(output.fileName));
    }
}

} // namespace

RenderOptions parseRenderOptions(const QStringList &arguments)
{
    RenderOptions options;
    options.arguments = arguments;
    // Set before the loop so that --jobs can override it; the lower bound keeps at least one
    // worker whatever Qt reports.
    options.jobs = std::max(1, QThread::idealThreadCount());
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // The first taker wins and the later ones are not asked, so an argument is not consumed
        // twice.
        if (options.report.take(arguments, i) || options.limits.take(arguments, i)
            || takeBatchOption(options, arguments, i))
            continue;
        if (argument == QLatin1String("-o")) {
            options.outputs.push_back(renderOutputFor(optionValue(arguments, i)));
        } else if (argument == QLatin1String("--pages")) {
            options.settings.pages = optionValue(arguments, i);
            // Called only for its check: the result is dropped and the settings keep the text.
            pageListFrom(options.settings.pages);
        } else if (argument == QLatin1String("--dpi")) {
            options.settings.dpi = dpiFrom(optionValue(arguments, i));
        } else if (argument == QLatin1String("--force")) {
            options.settings.replaceReadOnly = true;
        } else if (argument == QLatin1String("--data-only")) {
            options.settings.dataOnly = true;
        } else {
            throw UsageError(QStringLiteral("unknown option %1").arg(argument));
        }
    }
    options.report.requireInput();
    if (options.outputs.empty() && !options.isBurst())
        options.outputs.push_back(RenderOutput {RenderOutput::Kind::StandardOutput, {}});
    // Only a burst can still be without outputs here, as other runs have just been given standard
    // output. A manifest alone is enough for it.
    if (options.outputs.empty() && options.manifest.isEmpty())
        throw UsageError(QStringLiteral("a burst needs an -o with {} or a --manifest"));
    checkBurst(options);
    // none_of is true for an empty list, so a burst with only a manifest is refused as well.
    // Standard output has an empty file name and does not count either. The suffix is what follows
    // the last dot, in lower case: out/{}.v2.XLSX gives xlsx.
    if (options.settings.dataOnly
        && std::none_of(options.outputs.begin(), options.outputs.end(), [](const RenderOutput &o) {
               const QString suffix = QFileInfo(o.fileName).suffix().toLower();
               return suffix == QLatin1String("xlsx") || suffix == QLatin1String("csv");
           }))
        throw UsageError(QStringLiteral("--data-only shapes .xlsx and .csv outputs, and no -o "
                                        "names one"));
    return options;
}

// Walks option by option instead of deleting matching words, so a value that looks like an option
// survives: "t.vxf -o --jobs --jobs 4 --count-pages" becomes "t.vxf -o --jobs", because the first
// --jobs is the value of -o.
QStringList argumentsForShards(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (isOneOf(argument, kShardOptions)) {
            ++i; // and its value
            continue;
        }
        if (isOneOf(argument, kShardFlags))
            continue;
        kept << argument;
        // Copies the value in the same step, without testing it against the tables. A value option
        // missing from kValueOptions would have its value examined as an argument of its own. The
        // bound covers a list that ends with the option's name.
        if (isOneOf(argument, kValueOptions) && i + 1 < arguments.size())
            kept << arguments.at(++i);
    }
    return kept;
}

} // namespace vexlin::cli
