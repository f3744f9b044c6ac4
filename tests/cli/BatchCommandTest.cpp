// vexlin batch as a user runs it, against an sbatch of the test's own that takes the first job
// and refuses the next, as a cluster does when a limit or an account is wrong.

#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

constexpr char kRefusingSbatch[] = "#!/bin/sh\n"
                                   "count=\"$0.calls\"\n"
                                   "echo x >> \"$count\"\n"
                                   "if [ \"$(wc -l < \"$count\")\" -gt 1 ]; then\n"
                                   "  echo 'sbatch: error: invalid account' >&2; exit 1\n"
                                   "fi\n"
                                   "echo 4711\n";

TEST(BatchCommandTest, ARefusedSubmissionStillNamesTheJobsAlreadySubmitted)
{
    if (!QFileInfo(ToolPath()).isExecutable())
        GTEST_SKIP() << "the vexlin tool is not built";
    QTemporaryDir bin;
    QFile sbatch(bin.filePath("sbatch"));
    ASSERT_TRUE(sbatch.open(QIODevice::WriteOnly));
    sbatch.write(kRefusingSbatch);
    sbatch.close();
    sbatch.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", bin.path() + ":" + environment.value("PATH"));

    const ToolRun run = RunTool({"batch", "--shards", "2", "render",
                                 SourcePath("examples/grouped.vxf"), "--split-by", "Sales.Region",
                                 "-o", bin.filePath("{}.pdf"), "--manifest", bin.filePath("m.csv")},
                                environment);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("invalid account"));
    // The array job is queued and runs without its final job: whoever submitted it must learn
    // its id to cancel it or to join it later.
    EXPECT_THAT(run.out, HasSubstr("shards: job 4711"));
}

} // namespace
