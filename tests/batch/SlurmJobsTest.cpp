/*
 * Checks the shell scripts and sbatch arguments generated for a batch split into shards, without
 * needing a cluster. Shard scripts are run by a real shell with their program swapped for printf,
 * which shows the words left after quoting and expansion; other scripts, argument lists and parsed
 * job ids are compared as text. The tests start from one shared batch whose values hold quotes,
 * spaces and a command substitution.
 */
#include "batch/SlurmJobs.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using namespace vexlin::batch;

// Returns a fresh batch on each call, so a test can alter its own without touching another's.
SlurmBatch Batch()
{
    SlurmBatch batch;
    batch.program = "/opt/vexlin/bin/vexlin";
    batch.workingFolder = "/shared/it's here";
    batch.renderArguments = {"T.vxf",
                             "--split-by",
                             "[A.B]",
                             "-o",
                             "out/{}.pdf",
                             "-d",
                             "S=sqlite:x.db?query=SELECT * FROM t WHERE a='$(touch pwned)';"};
    batch.shards = 4;
    batch.cpusPerTask = 2;
    return batch;
}

// The script run by sh with SLURM_ARRAY_TASK_ID set and the program replaced by printf, so the
// words it would run come back one a line.
QString WordsRun(QString script, const char *taskId)
{
    // printf repeats its format for each argument, hence one word a line. The replaced text has to
    // match the generated script exactly: replace() changes nothing when it finds no match, and sh
    // would then try the real path.
    script.replace("exec '/opt/vexlin/bin/vexlin'", "exec printf '%s\\n'");
    // The shared folder need not exist here, and a failed cd would exit before exec is reached.
    script.replace("cd '/shared/it'\\''s here' || exit 1", ": cd");
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SLURM_ARRAY_TASK_ID", taskId);
    shell.setProcessEnvironment(environment);
    shell.start("/bin/sh", {"-c", script});
    shell.waitForFinished();
    return QString::fromUtf8(shell.readAllStandardOutput());
}

TEST(SlurmJobsTest, QuotesEveryWordSoNoValueChangesWhatRuns)
{
    EXPECT_EQ(shellQuote("it's"), "'it'\\''s'");
    const SlurmBatch batch = Batch();
    EXPECT_EQ(WordsRun(shardJobScript(batch), "3"),
              "render\nT.vxf\n--split-by\n[A.B]\n-o\nout/{}.pdf\n-d\n"
              "S=sqlite:x.db?query=SELECT * FROM t WHERE a='$(touch pwned)';\n"
              "--shard\n3/4\n--jobs\n2\n");
    EXPECT_THAT(finalJobScript(batch).toStdString(), HasSubstr("--join-shards 4\n"));
    EXPECT_THAT(finalJobScript(batch).toStdString(),
                HasSubstr("cd '/shared/it'\\''s here' || exit 1"));
}

TEST(SlurmJobsTest, TheShardScriptRefusesToRunOutsideAnArrayTask)
{
    EXPECT_EQ(WordsRun(shardJobScript(Batch()), ""), "");
    EXPECT_EQ(WordsRun(shardJobScript(Batch()), "1;id"), "");
}

TEST(SlurmJobsTest, SubmitsTheArrayAndAFinalJobAfterIt)
{
    SlurmBatch batch = Batch();
    batch.sbatchOptions = {"--partition=big"};
    // Four shards become the indexes 0 to 3. sbatch takes words after the script name as the
    // script's own arguments, so the extra options have to precede it.
    EXPECT_EQ(shardSubmitArguments(batch, "s.sh"),
              (QStringList {"--parsable", "--job-name=vexlin-shards", "--array=0-3",
                            "--cpus-per-task=2", "--partition=big", "s.sh"}));
    EXPECT_EQ(finalSubmitArguments(batch, "41", "f.sh"),
              (QStringList {"--parsable", "--job-name=vexlin-join", "--dependency=afterok:41",
                            "--partition=big", "f.sh"}));
    // One document's render array waits for its count array.
    EXPECT_TRUE(shardSubmitArguments(batch, "s.sh", "40").contains("--dependency=afterok:40"));
    EXPECT_THAT(countJobScript(batch).toStdString(),
                HasSubstr("'--count-pages' --shard \"$SLURM_ARRAY_TASK_ID\"/4"));
    batch.onlyShards = {1, 3};
    EXPECT_EQ(arraySpec(batch), "1,3");
    // A re-run of some shards still names the batch's shard count.
    EXPECT_THAT(shardJobScript(batch).toStdString(), HasSubstr("\"$SLURM_ARRAY_TASK_ID\"/4"));
}

TEST(SlurmJobsTest, ReadsTheJobIdOfParsableAnswers)
{
    EXPECT_EQ(parsableJobId("12\n"), "12");
    EXPECT_EQ(parsableJobId("12;cluster\n"), "12");
    EXPECT_EQ(parsableJobId("Submitted batch job 12"), "");
    EXPECT_EQ(parsableJobId(""), "");
}

} // namespace
