// vexlin render --split-by: one document per value, run as a user runs it, in one process and in
// worker processes.

#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gmock/gmock.h>

#include <csignal>
#include <sys/types.h>

namespace {

using testing::HasSubstr;

// The grouped example over records of the given regions, in order, two customers each.
QByteArray SalesCsv(const QStringList &regions, int customersPerRegion = 2)
{
    // SalesCsv({"East"}) gives the header, then "East",Customer 0,10.50 and "East",Customer
    // 1,11.50. Other tests rely on these exact amounts and on the order of the rows.
    QByteArray csv = "Region,Customer,Amount\n";
    for (const QString &region : regions) {
        for (int i = 0; i < customersPerRegion; ++i) {
            QByteArray field = region.toUtf8();
            // Inside a quoted CSV field a quote is written twice. The region is quoted even when
            // plain, so an empty or odd value still arrives as one field.
            field.replace("\"", "\"\"");
            csv += '"' + field + "\",Customer " + QByteArray::number(i) + ","
                + QByteArray::number(10 + i) + ".50\n";
        }
    }
    return csv;
}

// Every file below folder (hidden ones too), relative to it, with its bytes.
std::map<QString, QByteArray> Contents(const QString &folder)
{
    // The map sorts by relative name, so two folders compare equal whatever order the file system
    // lists them in. A folder that does not exist gives an empty map.
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        files[QDir(folder).relativeFilePath(name)] = file.readAll();
    }
    return files;
}

std::vector<QString> Names(const std::map<QString, QByteArray> &files)
{
    std::vector<QString> names;
    for (const auto &[name, bytes] : files)
        names.push_back(name);
    return names;
}

// The worker processes of a run: the children of pid, each with the name the run gave it ("vx
// worker 2/4").
std::map<pid_t, QByteArray> Workers(qint64 pid)
{
    std::map<pid_t, QByteArray> workers;
    // Linux lists here the children started by the main thread, whose thread id equals the process
    // id, as process ids separated by spaces.
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    // No file means that the process has already gone, which counts as having no workers.
    if (!children.open(QIODevice::ReadOnly))
        return workers;
    for (const QByteArray &child : children.readAll().split(' ')) {
        // The list ends with a space, so the split leaves an empty last piece.
        if (child.trimmed().isEmpty())
            continue;
        QFile name(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(child.trimmed())));
        // A worker may exit between the two reads; it is then left out. The name ends with a
        // newline, which is trimmed so that callers can compare it whole.
        if (name.open(QIODevice::ReadOnly))
            workers[child.trimmed().toInt()] = name.readAll().trimmed();
    }
    return workers;
}

// Whether folder holds a hidden entry: a staging folder or a temporary file left behind.
bool HoldsHiddenEntries(const QString &folder)
{
    // Looks only at the top level of the folder. NoDotAndDotDot matters because "." and ".." would
    // otherwise count as hidden entries.
    for (const QString &name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (name.startsWith('.'))
            return true;
    }
    return false;
}

class BurstRenderTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the tests themselves need not check
        // for the tool.
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
    }

    // Writes to the same path each time, so a second call replaces the data under a command line
    // already built. The file is closed on return, which flushes it before the tool reads it.
    QString WriteData(const QByteArray &csv)
    {
        const QString name = FDir.filePath("sales.csv");
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(csv);
        return name;
    }

    // render of the grouped example split by region into folder, with the extra arguments.
    QStringList Burst(const QString &data, const QString &folder, const QStringList &extra) const
    {
        return QStringList {"render",     SourcePath("examples/grouped.vxf"),
                            "-d",         "Sales=" + data,
                            "--split-by", "Sales.Region"}
        + QStringList {"-o", folder + "/{}.pdf", "-o",         folder + "/{}.xlsx",
                       "-o", folder + "/{}.ksp", "--manifest", folder + "/manifest.csv"}
        + extra;
    }

    // Pins the time that would otherwise be stamped into the output; without it two runs could
    // differ in their bytes though their documents are the same.
    QProcessEnvironment FixedDate() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SOURCE_DATE_EPOCH", "1700000000");
        return environment;
    }

    // Holds the data and all output of one test, and is removed with the fixture.
    QTemporaryDir FDir;
};

TEST_F(BurstRenderTest, WorkersWriteTheSameBytesAsOneProcess)
{
    // Seven documents do not divide evenly among four workers, so the shares differ in size.
    const QString data =
        WriteData(SalesCsv({"East", "North", "South", "West", "Central", "Islands", "Abroad"}, 3));
    const QString one = FDir.filePath("one");
    const QString four = FDir.filePath("four");
    const ToolRun single = RunTool(Burst(data, one, {"--jobs", "1"}), FixedDate());
    ASSERT_EQ(single.exitCode, 0) << single.err;
    const ToolRun workers = RunTool(Burst(data, four, {"--jobs", "4"}), FixedDate());
    ASSERT_EQ(workers.exitCode, 0) << workers.err;
    const auto expected = Contents(one);
    // Seven documents of three files each, and the manifest in two forms; nothing staged is left.
    EXPECT_EQ(expected.size(), 7u * 3 + 2);
    EXPECT_TRUE(expected.contains("East.pdf"));
    EXPECT_TRUE(Contents(four) == expected);
    EXPECT_THAT(expected.at("manifest.csv").toStdString(), HasSubstr("Islands,Islands.pdf,1,3,"));
}

TEST_F(BurstRenderTest, FileNamesFromHostileValuesStayInTheFolderAndApart)
{
    // Longer than the 255 bytes that common file systems allow for a name.
    const QString longValue(300, QLatin1Char('L'));
    const QString data =
        WriteData(SalesCsv({"../x", "a/b", "", longValue, "acme", "ACME", ".hidden", "-rf"}));
    const QString out = FDir.filePath("out");
    const ToolRun run =
        RunTool(QStringList {"render", SourcePath("examples/grouped.vxf"), "-d", "Sales=" + data,
                             "--split-by", "[Sales.Region]", "-o", out + "/{}.csv", "--jobs", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<QString> names = Names(Contents(out));
    // Eight values have to give eight files: fewer would mean that one document overwrote another,
    // as "acme" and "ACME" would on a file system that ignores case.
    ASSERT_EQ(names.size(), 8u);
    // Seven names are spelled out; the eighth belongs to the long value, for which only the length
    // is checked below.
    EXPECT_THAT(
        names,
        testing::IsSupersetOf({QString("_._x.csv"), QString("a_b.csv"), QString("_empty_.csv"),
                               QString("acme.csv"), QString("ACME~2.csv"), QString("_hidden.csv"),
                               QString("_rf.csv")}));
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // Counted in UTF-8 bytes, not characters, because file systems limit bytes.
        EXPECT_LE(name.toUtf8().size(), 130);
        EXPECT_FALSE(name.contains('/'));
    }
    // Used unchanged, "../x" would turn the pattern into out/../x.csv, which is this path beside
    // the output folder.
    EXPECT_FALSE(QFileInfo::exists(FDir.filePath("x.csv")));
}

TEST_F(BurstRenderTest, DataNotGroupedByTheValueIsRefusedBeforeAnythingIsWritten)
{
    // Two records a region: East is 1-2, North 3-4 and East again 5-6, hence record 5 in the
    // message.
    const QString data = WriteData(SalesCsv({"East", "North", "East"}));
    const QString out = FDir.filePath("out");
    const ToolRun run = RunTool(Burst(data, out, {"--jobs", "2"}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err,
                HasSubstr("--split-by Sales.Region: the value \"East\" comes back at "
                          "record 5"));
    EXPECT_THAT(run.err, HasSubstr("sort the query by it"));
    EXPECT_TRUE(Contents(out).empty());
}

TEST_F(BurstRenderTest, CommandLinesThatCannotBurstAreUsageErrors)
{
    const QString data = WriteData(SalesCsv({"East"}));

    // Each case brings its own -o, as the shared part of the command has none. Shards count from
    // 0, so 2/2 is one past the last, while 0/2 is a valid shard that lacks only its manifest.
    const struct
    {
        const char *name;
        QStringList extra;
        const char *message;
    } cases[] = {
        {"NoPlaceholder", {"-o", "fixed.pdf"}, "put {} in the name"},
        {"StandardOutput", {"-o", "-"}, "not standard output"},
        {"ShardWithoutManifest", {"-o", "{}.pdf", "--shard", "0/2"}, "--shard needs --manifest"},
        {"BadShard", {"-o", "{}.pdf", "--shard", "2/2"}, "--shard 2/2"},
        {"ZeroJobs", {"-o", "{}.pdf", "--jobs", "0"}, "--jobs 0"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunTool(QStringList {"render", SourcePath("examples/grouped.vxf"), "-d",
                                                 "Sales=" + data, "--split-by", "Sales.Region"}
                                    + c.extra);
        // Exit code 2 marks a command line that is wrong in itself; runs that fail on their data
        // or their workers give 1.
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_THAT(run.err, HasSubstr(c.message));
    }
}

TEST_F(BurstRenderTest, ShardsJoinToTheManifestOfOneRunAndAMissingShardIsNamed)
{
    const QString data = WriteData(SalesCsv({"East", "North", "South", "West", "Central"}));
    const QString one = FDir.filePath("one");
    const QString shards = FDir.filePath("shards");
    ASSERT_EQ(RunTool(Burst(data, one, {"--jobs", "1"}), FixedDate()).exitCode, 0);
    const ToolRun first = RunTool(Burst(data, shards, {"--shard", "0/3"}), FixedDate());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Joining with only shard 0 done has to fail and name both others.
    const ToolRun early = RunTool(Burst(data, shards, {"--join-shards", "3"}));
    EXPECT_EQ(early.exitCode, 1);
    EXPECT_THAT(early.err, HasSubstr("incomplete: shards 1, 2 of 3 have not finished"));
    EXPECT_FALSE(QFileInfo::exists(shards + "/manifest.csv"));
    // The later shard runs first, so the joined manifest cannot depend on the order in which
    // shards finish.
    for (const char *shard : {"2/3", "1/3"})
        ASSERT_EQ(
            RunTool(Burst(data, shards, {"--shard", shard, "--jobs", "2"}), FixedDate()).exitCode,
            0);
    const ToolRun join = RunTool(Burst(data, shards, {"--join-shards", "3"}));
    ASSERT_EQ(join.exitCode, 0) << join.err;
    // The shards' part files are still there after the join. They are taken out of the map, each
    // proven present by erase() returning 1, so that what remains can equal the single run.
    auto joined = Contents(shards);
    for (const char *part :
         {"manifest.shard-0-of-3.json", "manifest.shard-1-of-3.json", "manifest.shard-2-of-3.json"})
        EXPECT_EQ(joined.erase(part), 1u) << part;
    EXPECT_TRUE(joined == Contents(one));
}

TEST_F(BurstRenderTest, ARunThatFailsLeavesNoManifestNotEvenOneOfAnEarlierRun)
{
    // The manifest tells the system downstream that every document is written, and a shard's
    // part that the shard finished: neither may outlive a run that starts over and fails.
    const QByteArray good = SalesCsv({"East", "North", "West"});
    // lastIndexOf finds the second row of West, the last document, and the 16 characters replaced
    // are exactly "Customer 1,11.50".
    QByteArray broken = good;
    // The last document fails as it is prepared; the plan (values and records) stays the same.
    broken.replace(broken.lastIndexOf("Customer 1,11.50"), 16, "Customer 1,abc");
    // The second pass repeats shard 1/2 because the broken last document falls to that shard.
    for (const QStringList &shard : {QStringList {}, QStringList {"--shard", "1/2"}}) {
        SCOPED_TRACE(shard.join(' ').toStdString());
        const QString out = FDir.filePath(shard.isEmpty() ? "whole" : "shards");
        // The pass before left the broken data under this path, and the first run here has to
        // succeed.
        WriteData(good);
        if (shard.isEmpty()) {
            ASSERT_EQ(RunTool(Burst(FDir.filePath("sales.csv"), out, {"--jobs", "1"})).exitCode, 0);
        } else {
            for (const char *index : {"0/2", "1/2"})
                ASSERT_EQ(
                    RunTool(Burst(FDir.filePath("sales.csv"), out, {"--shard", index})).exitCode,
                    0);
            ASSERT_EQ(
                RunTool(Burst(FDir.filePath("sales.csv"), out, {"--join-shards", "2"})).exitCode,
                0);
        }
        // Proves that there is a manifest to remove; without this the later checks would pass on a
        // folder that never had one.
        ASSERT_TRUE(QFileInfo::exists(out + "/manifest.csv"));
        WriteData(broken);
        const ToolRun failed =
            RunTool(Burst(FDir.filePath("sales.csv"), out, shard + QStringList {"--jobs", "1"}));
        ASSERT_EQ(failed.exitCode, 1);
        EXPECT_THAT(failed.err, HasSubstr("abc"));
        EXPECT_FALSE(QFileInfo::exists(out + "/manifest.csv"));
        EXPECT_FALSE(QFileInfo::exists(out + "/manifest.json"));
        if (!shard.isEmpty()) {
            // Shard 0's part from the good run is still valid, so the join has to name shard 1
            // alone.
            const ToolRun join =
                RunTool(Burst(FDir.filePath("sales.csv"), out, {"--join-shards", "2"}));
            EXPECT_EQ(join.exitCode, 1);
            EXPECT_THAT(join.err, HasSubstr("shard 1 of 2 has not finished"));
        }
    }
}

// Two workers of a hundred documents each, started; the run is waited for until both workers
// run and the first documents are written.
class BurstFaultTest : public BurstRenderTest
{
protected:
    // A failed ASSERT returns from this helper only, not from the test that called it, so callers
    // check HasFailure() before they go on.
    void StartRun()
    {
        QStringList regions;
        // Padding to three digits gives R000 to R199, and with 50 customers each the data has
        // 10000 records.
        for (int i = 0; i < 200; ++i)
            regions << QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString data = WriteData(SalesCsv(regions, 50));
        FOut = FDir.filePath("out");
        FRun.start(ToolPath(),
                   QStringList {"render", SourcePath("examples/grouped.vxf"), "-d", "Sales=" + data,
                                "--split-by", "Sales.Region", "-o", FOut + "/{}.pdf", "--manifest",
                                FOut + "/manifest.csv", "--jobs", "2"});
        ASSERT_TRUE(FRun.waitForStarted());
        for (QElapsedTimer waited; waited.elapsed() < 30000; QThread::msleep(5)) {
            FWorkers = Workers(FRun.processId());
            // With 200 documents split in two, R000 is the first of worker 1 and R100 the first of
            // worker 2, so both files together show that both workers are writing.
            if (FWorkers.size() == 2 && QFileInfo::exists(FOut + "/R000.pdf")
                && QFileInfo::exists(FOut + "/R100.pdf"))
                return;
        }
        FAIL() << "the workers did not start writing";
    }

    // Every PDF below the output folder is whole, and nothing staged or partial is left.
    void ExpectOnlyWholeFiles()
    {
        EXPECT_FALSE(HoldsHiddenEntries(FOut));
        EXPECT_FALSE(QFileInfo::exists(FOut + "/manifest.csv"));
        const QStringList pdfs = QDir(FOut).entryList({"*.pdf"});
        // Without this the loop below would pass on an empty folder and prove nothing.
        EXPECT_FALSE(pdfs.isEmpty());
        for (const QString &name : pdfs) {
            QFile file(QDir(FOut).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // A PDF ends with this marker, so a file cut short lacks it; trimming allows for a
            // final newline.
            EXPECT_TRUE(file.readAll().trimmed().endsWith("%%EOF")) << name.toStdString();
        }
    }

    QString FOut;
    // A member, so that the process is still running when StartRun returns and the test can signal
    // it.
    QProcess FRun;
    // Taken while the run is alive. Once the parent has ended, its children can no longer be
    // looked up, so these ids are what the tests check afterwards.
    std::map<pid_t, QByteArray> FWorkers;
};

TEST_F(BurstFaultTest, AKilledWorkerFailsTheRunNamingItsRecordsAndLeavesOnlyWholeFiles)
{
    StartRun();
    ASSERT_FALSE(HasFailure());
    // Chosen by name, because the map is ordered by process id, which says nothing about which
    // share a worker has.
    const auto second = std::find_if(FWorkers.begin(), FWorkers.end(), [](const auto &worker) {
        return worker.second == "vx worker 2/2";
    });
    ASSERT_NE(second, FWorkers.end());
    ::kill(second->first, SIGKILL);
    ASSERT_TRUE(FRun.waitForFinished(30000));
    EXPECT_EQ(FRun.exitCode(), 1);
    // The first hundred documents take 100 x 50 = 5000 records, so worker 2 starts at document 101
    // and record 5001.
    EXPECT_THAT(FRun.readAllStandardError().toStdString(),
                HasSubstr("worker 2 of 2 (documents 101-200, records 5001-10000) was killed by "
                          "signal 9"));
    ExpectOnlyWholeFiles();
    // Signal 0 delivers nothing and only asks whether the process exists; a result other than 0
    // means that it is gone.
    for (const auto &[pid, name] : FWorkers)
        EXPECT_NE(::kill(pid, 0), 0) << "worker " << pid << " outlived the run";
}

// The signal goes to the parent's id alone, whereas Ctrl-C in a terminal reaches the whole
// foreground group. The workers therefore end only if the parent's ending brings them down.
TEST_F(BurstFaultTest, CtrlCStopsEveryWorker)
{
    StartRun();
    ASSERT_FALSE(HasFailure());
    ::kill(static_cast<pid_t>(FRun.processId()), SIGINT);
    ASSERT_TRUE(FRun.waitForFinished(30000));
    EXPECT_EQ(FRun.exitCode(), 1);
    EXPECT_THAT(FRun.readAllStandardError().toStdString(), HasSubstr("Cancelled"));
    ExpectOnlyWholeFiles();
    for (const auto &[pid, name] : FWorkers)
        EXPECT_NE(::kill(pid, 0), 0) << "worker " << pid << " outlived the run";
}

} // namespace
