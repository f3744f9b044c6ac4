// vexlin batch on a Slurm cluster of the test's own, inside a network namespace of its own: a
// 4-task array job bursts 40,000 records into 400 documents and the final job writes the
// manifest; the result equals the one-process run byte for byte; an array task cancelled mid-run
// and run again still gives the complete, identical set; the final job run before every shard
// has finished refuses; one document in shards counts, renders and joins to the bytes of one
// machine.

#include "tests/TestSupport.h"
#include "tests/ToolRun.h"
#include "tests/batch/PrivateSlurm.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gmock/gmock.h>

#include <map>
#include <unistd.h>

namespace {

using testing::HasSubstr;

constexpr char kInsideVariable[] = "VEXLIN_TEST_PRIVATE_NETWORK";
constexpr int kJobsTimeoutMs = 90000;
constexpr int kRegions = 400;
constexpr int kRecordsPerRegion = 100;

void WriteSales(const QString &fileName)
{
    QByteArray csv = "Region,Customer,Amount\n";
    for (int region = 0; region < kRegions; ++region) {
        for (int record = 0; record < kRecordsPerRegion; ++record)
            csv += QStringLiteral("R%1,Customer %2,%3.25\n")
                       .arg(region, 4, 10, QLatin1Char('0'))
                       .arg(record)
                       .arg((region * 7 + record) % 1000)
                       .toUtf8();
    }
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(csv);
}

// The files below folder with their bytes, leaving out the shards' parts of the manifest.
std::map<QString, QByteArray> Outputs(const QString &name)
{
    const QString folder = QDir(name).absolutePath();
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        if (name.contains(".shard-"))
            continue;
        QFile file(name);
        file.open(QIODevice::ReadOnly);
        files[QDir(folder).relativeFilePath(name)] = file.readAll();
    }
    return files;
}

// The first few names whose files differ or are missing on one side, for a failure's message.
std::string Differences(const std::map<QString, QByteArray> &actual,
                        const std::map<QString, QByteArray> &expected)
{
    QStringList names;
    for (const auto &[name, bytes] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end())
            names << name + " (missing)";
        else if (found->second != bytes)
            names << name + " (differs)";
    }
    for (const auto &[name, bytes] : actual) {
        if (!expected.contains(name))
            names << name + " (not expected)";
    }
    return names.mid(0, 10).join(", ").toStdString();
}

QStringList Burst(const QString &folder)
{
    return {"render",     SourcePath("examples/grouped.vxf"),
            "-d",         "Sales=sales.csv",
            "--split-by", "Sales.Region",
            "-o",         folder + "/{}.pdf",
            "--manifest", folder + "/manifest.csv"};
}

class SlurmScenario
{
public:
    void Run()
    {
        ASSERT_TRUE(FSlurm.Start()) << FSlurm.Error() << "\n" << FSlurm.Logs();
        ASSERT_TRUE(FWork.isValid());
        ASSERT_TRUE(QDir::setCurrent(FWork.path()));
        WriteSales("sales.csv");
        const ToolRun one = RunTool(Burst("one") + QStringList {"--jobs", "1"});
        ASSERT_EQ(one.exitCode, 0) << one.err;
        FExpected = Outputs("one");
        ASSERT_EQ(FExpected.size(), std::size_t(kRegions + 2));
        WholeBatch();
        CancelledTaskRunAgain();
        DocumentInShards();
    }

private:
    // vexlin batch as a user runs it; the ids of the array job and the final job.
    std::pair<QString, QString> Submit(const QStringList &batchOptions, const QString &folder)
    {
        const ToolRun run = RunTool(QStringList {"batch", "--shards", "4", "--sbatch",
                                                 "--output=" + FWork.filePath("slurm-%A_%a.out")}
                                    + batchOptions + Burst(folder));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        static const QRegularExpression ids("shards: job (\\d+).*\\nfinal: job (\\d+)",
                                            QRegularExpression::DotMatchesEverythingOption);
        const auto match = ids.match(QString::fromStdString(run.out));
        EXPECT_TRUE(match.hasMatch()) << run.out;
        return {match.captured(1), match.captured(2)};
    }

    void WholeBatch()
    {
        Submit({}, "array");
        ASSERT_TRUE(FSlurm.WaitUntilGone({}, kJobsTimeoutMs)) << FSlurm.Logs();
        const auto outputs = Outputs("array");
        EXPECT_TRUE(outputs == FExpected) << Differences(outputs, FExpected);
    }

    void CancelledTaskRunAgain()
    {
        const auto [arrayJob, finalJob] = Submit({}, "again");
        // Shard 2 holds the regions from R0200: cancelled once its first document is written and
        // before it has finished.
        const QString task = arrayJob + "_2";
        bool cancelled = false;
        for (QElapsedTimer waited; waited.elapsed() < kJobsTimeoutMs; QThread::msleep(10)) {
            if (QFile::exists("again/R0200.pdf") && FSlurm.RunningTasks(arrayJob).contains(task)) {
                cancelled = FSlurm.Run("scancel", {task}).has_value();
                break;
            }
        }
        ASSERT_TRUE(cancelled) << FSlurm.Error() << FSlurm.Logs();
        ASSERT_TRUE(FSlurm.WaitUntilGone(arrayJob, kJobsTimeoutMs));
        // Its dependency can never be met now.
        FSlurm.Run("scancel", {finalJob});
        ASSERT_TRUE(FSlurm.WaitUntilGone({}, kJobsTimeoutMs));
        EXPECT_FALSE(QFile::exists("again/manifest.shard-2-of-4.json"));
        EXPECT_FALSE(QFile::exists("again/R0299.pdf")) << "shard 2 finished before its cancel";
        EXPECT_FALSE(QFile::exists("again/manifest.csv"));
        EXPECT_TRUE(QDir("again")
                        .entryList(QDir::Hidden | QDir::NoDotAndDotDot | QDir::AllEntries)
                        .filter(QRegularExpression("^\\."))
                        .isEmpty())
            << "the cancelled shard left its staging behind";

        // The final job, run on its own before shard 2 has finished, refuses to join.
        const ToolRun scripts =
            RunTool(QStringList {"batch", "--shards", "4", "--script", "scripts"} + Burst("again"));
        ASSERT_EQ(scripts.exitCode, 0) << scripts.err;
        const std::optional<QString> early =
            FSlurm.Run("sbatch",
                       {"--wait", "--output=" + FWork.filePath("early.out"),
                        FWork.filePath("scripts/vexlin-join.sh")});
        EXPECT_FALSE(early.has_value()) << "the final job joined an incomplete set";
        QFile earlyLog(FWork.filePath("early.out"));
        ASSERT_TRUE(earlyLog.open(QIODevice::ReadOnly));
        EXPECT_THAT(earlyLog.readAll().toStdString(),
                    HasSubstr("incomplete: shard 2 of 4 has not finished"));
        EXPECT_FALSE(QFile::exists("again/manifest.csv"));

        Submit({"--only", "2"}, "again");
        ASSERT_TRUE(FSlurm.WaitUntilGone({}, kJobsTimeoutMs)) << FSlurm.Logs();
        const auto outputs = Outputs("again");
        EXPECT_TRUE(outputs == FExpected) << Differences(outputs, FExpected);
    }

    // One document of 6,000 records in ranges of 1,000: an array counts each shard's pages, a
    // second renders them, the final job joins the parts; the same bytes as on one machine.
    void DocumentInShards()
    {
        QFile grouped(SourcePath("examples/grouped.vxf"));
        ASSERT_TRUE(grouped.open(QIODevice::ReadOnly));
        QByteArray xml = grouped.readAll();
        // Without its report summary, whose totals would keep the document in one piece.
        const qsizetype visible =
            xml.indexOf("<Visible Value=\"True\"/>", xml.indexOf("ReportSummary1"));
        xml.replace(visible, 23, "<Visible Value=\"False\"/>");
        QFile ranged("ranged.vxf");
        ASSERT_TRUE(ranged.open(QIODevice::WriteOnly));
        ranged.write(xml);
        ranged.close();
        const auto document = [](const QString &folder) {
            return QStringList {"render",
                                "ranged.vxf",
                                "-d",
                                "Sales=document.csv",
                                "-o",
                                folder + "/report.pdf",
                                "-o",
                                folder + "/report.csv",
                                "--range-records",
                                "1000"};
        };
        QFile data("document.csv");
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write("Region,Customer,Amount\n");
        for (int record = 0; record < 6000; ++record)
            data.write(QStringLiteral("G%1,Customer %2,%3.25\n")
                           .arg(record / 100, 3, 10, QLatin1Char('0'))
                           .arg(record)
                           .arg(record % 1000)
                           .toUtf8());
        data.close();
        QDir().mkpath("local");
        QDir().mkpath("cluster");
        ASSERT_EQ(RunTool(document("local") + QStringList {"--jobs", "1"}).exitCode, 0);
        const ToolRun run = RunTool(QStringList {"batch", "--shards", "3", "--sbatch",
                                                 "--output=" + FWork.filePath("doc-%A_%a.out")}
                                    + document("cluster"));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr("count: job"));
        ASSERT_TRUE(FSlurm.WaitUntilGone({}, kJobsTimeoutMs)) << FSlurm.Logs();
        for (const char *name : {"report.pdf", "report.csv"}) {
            SCOPED_TRACE(name);
            QFile local(QStringLiteral("local/") + name);
            QFile cluster(QStringLiteral("cluster/") + name);
            ASSERT_TRUE(local.open(QIODevice::ReadOnly));
            ASSERT_TRUE(cluster.open(QIODevice::ReadOnly)) << "the final job wrote no document";
            EXPECT_TRUE(cluster.readAll() == local.readAll());
        }
    }

    PrivateSlurm FSlurm;
    QTemporaryDir FWork;
    std::map<QString, QByteArray> FExpected;
};

// Why the cluster cannot run here, or empty when it can.
QString WhyNoPrivateNetwork(const QString &unshare)
{
    if (geteuid() != 0)
        return "the private cluster runs its daemons as root (SlurmUser=root): run as root";
    if (unshare.isEmpty())
        return "unshare is not installed: no network namespace of the test's own";
    QProcess probe;
    probe.start(unshare, {"-n", "true"});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        return "unshare -n cannot make a network namespace here: "
            + QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
    return {};
}

TEST(SlurmClusterTest, BurstsOnAPrivateClusterAndRunsACancelledShardAgain)
{
    if (qEnvironmentVariableIsSet(kInsideVariable)) {
        SlurmScenario().Run();
        return;
    }
    if (!QFileInfo(ToolPath()).isExecutable())
        GTEST_SKIP() << "the vexlin tool is not built";
    const QString unshare = QStandardPaths::findExecutable("unshare", {"/usr/bin", "/bin"});
    if (const QString why = WhyNoPrivateNetwork(unshare); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // The same test again, inside a network namespace of its own with only a loopback, so that
    // nothing the cluster listens on is reachable from outside it.
    QProcess inside;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kInsideVariable, "1");
    inside.setProcessEnvironment(environment);
    inside.setProcessChannelMode(QProcess::MergedChannels);
    inside.start(
        unshare,
        {"-n", "--", QCoreApplication::applicationFilePath(), "--gtest_filter=SlurmClusterTest.*"});
    ASSERT_TRUE(inside.waitForFinished(4 * kJobsTimeoutMs));
    const QByteArray output = inside.readAll();
    EXPECT_EQ(inside.exitCode(), 0) << output.right(20000).toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.right(20000).toStdString();
}

} // namespace
