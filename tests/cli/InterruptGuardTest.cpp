// Stopping a run of vexlin render from outside: the first Ctrl-C or SIGTERM ends it at once
// wherever it is (a script loop, records walked without a view, a data source that blocks),
// and the limits for unattended runs stop it the same way. A stopped run writes nothing.

#include "engine/TksReport.h"
#include "files/TksXMLTemplate.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "platform/Component.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>

namespace {

using testing::HasSubstr;

// 2^31 - 1 records: far more than any run of a test walks.
constexpr const char *kEndlessRecords = "2147483647";

// A template of one report page, built in code and saved as XML at path.
QString SaveTemplate(const QString &path, const std::function<void(TksReport &)> &build)
{
    vexlin::Component owner;
    auto *report = new TksReport(&owner);
    report->Pages().Add("TksPageReport");
    build(*report);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SaveXMLTemplateBytes(*report));
    return path;
}

TksBandView &AddDataBand(TksReport &report, const char *records)
{
    TksBandView &band = report.Pages().Pages(0).AddNew<TksBandView>();
    band.SetName("MasterData1");
    band.BandType = btMasterData;
    band.FPixelTop = 40;
    band.FPixelWidth = 700;
    band.FPixelHeight = 20;
    band.DataSet = records;
    return band;
}

QString SaveLoopingTemplate(const QDir &folder)
{
    return SaveTemplate(folder.filePath("loop.vxf"),
                        [](TksReport &report) { report.Script() = {"while 1 = 1 do a := 1;"}; });
}

struct InterruptCase
{
    const char *name;
    int signalNumber;
    // Makes the template (and any data) in the folder; returns the tool's arguments before -o.
    QStringList (*arguments)(const QDir &folder);
};

using vexlin::test::PrintTo;

const InterruptCase kInterruptCases[] = {
    {"ScriptLoop", SIGINT,
     [](const QDir &folder) {
         return QStringList {"render", SaveLoopingTemplate(folder)};
     }},
    // No view, so no band is ever printed: only the data loop itself can see the request.
    {"RecordsWithoutViews", SIGTERM,
     [](const QDir &folder) {
         return QStringList {"render",
                             SaveTemplate(folder.filePath("records.vxf"), [](TksReport &report) {
                                 AddDataBand(report, kEndlessRecords);
                             })};
     }},
    // Opening a FIFO waits for a writer, which never comes.
    {"FifoWithoutWriter", SIGINT,
     [](const QDir &folder) {
         const QString fifo = folder.filePath("sales.csv");
         EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
         return QStringList {"render", SourcePath("examples/grouped.vxf"), "-d", "Sales=" + fifo};
     }},
};

class InterruptGuardTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        ASSERT_TRUE(FDir.isValid());
    }

    QString Path(const QString &name) const { return FDir.filePath(name); }

    // Every file of the folder but the inputs named.
    QStringList OutputsBeside(const QStringList &inputs) const
    {
        QStringList files = QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &input : inputs)
            files.removeAll(input);
        return files;
    }

    QTemporaryDir FDir;
};

class InterruptGuardCaseTest : public InterruptGuardTest,
                               public testing::WithParamInterface<InterruptCase>
{
};

TEST_P(InterruptGuardCaseTest, TheFirstSignalStopsTheRunAtOnce)
{
    const InterruptCase &row = GetParam();
    QStringList arguments = row.arguments(QDir(FDir.path()));
    const QStringList made = QDir(FDir.path()).entryList(QDir::Files | QDir::System);
    arguments << "-o" << Path("out.pdf");
    QProcess process;
    process.start(ToolPath(), arguments);
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(WaitUntilCatching(process, row.signalNumber))
        << process.readAllStandardError().toStdString();
    // Past the start-up: the run is in its loop, or waiting on its source.
    process.waitForFinished(300);
    ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(process.processId()), row.signalNumber), 0);
    const bool ended = process.waitForFinished(10000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the first signal did not stop the run";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_THAT(process.readAllStandardError().toStdString(), HasSubstr("Cancelled"));
    EXPECT_EQ(OutputsBeside(made), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Runs, InterruptGuardCaseTest, testing::ValuesIn(kInterruptCases),
                         [](const auto &info) { return info.param.name; });

TEST_F(InterruptGuardTest, TheTimeLimitStopsARunThatLoops)
{
    const QString loop = SaveLoopingTemplate(QDir(FDir.path()));
    QElapsedTimer timer;
    timer.start();
    const ToolRun run =
        RunTool({"render", loop, "--time-limit", "0.5", "-o", Path("out.pdf"), "-o", "-"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("The run took longer than --time-limit 0.5 (seconds)"));
    EXPECT_EQ(run.out, "");
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_EQ(OutputsBeside({"loop.vxf"}), QStringList());
}

TEST_F(InterruptGuardTest, TheTimeLimitEndsTheWaitForAFifo)
{
    const QString fifo = Path("sales.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const ToolRun run = RunTool({"render", SourcePath("examples/grouped.vxf"), "-d",
                                 "Sales=" + fifo, "--time-limit", "0.3", "-o", Path("out.pdf")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("--time-limit 0.3"));
    EXPECT_EQ(OutputsBeside({"sales.csv"}), QStringList());
}

// A record a page: the run stops when it starts page 4, whatever the report would grow to.
TEST_F(InterruptGuardTest, ThePageLimitStopsAReportThatGrows)
{
    const QString pages = SaveTemplate(Path("pages.vxf"), [](TksReport &report) {
        TksBandView &band = AddDataBand(report, kEndlessRecords);
        band.FPixelHeight = 900;
        TksMemoView &memo = report.Pages().Pages(0).AddNew<TksMemoView>();
        memo.SetName("Memo1");
        memo.FPixelTop = 40;
        memo.FPixelWidth = 100;
        memo.FPixelHeight = 20;
        memo.Memo = {"[LINE#]"};
    });
    const ToolRun run = RunTool({"render", pages, "--max-pages", "3", "-o", Path("out.pdf")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("The report grew past --max-pages 3 and was stopped"));
    EXPECT_EQ(OutputsBeside({"pages.vxf"}), QStringList());

    // A report within the limit is written as usual.
    const ToolRun within = RunTool({"render", SourcePath("examples/macreport.vxf"), "--max-pages",
                                    "100", "--time-limit", "600", "-o", Path("mac.pdf")});
    EXPECT_EQ(within.exitCode, 0) << within.err;
    EXPECT_TRUE(QFileInfo::exists(Path("mac.pdf")));
}

TEST_F(InterruptGuardTest, LimitsMustBePositiveNumbers)
{
    const char *const wrong[][2] = {
        {"--time-limit", "0"},   {"--time-limit", "-3"}, {"--time-limit", "soon"},
        {"--time-limit", "nan"}, {"--max-pages", "0"},   {"--max-pages", "2.5"},
    };
    for (const auto &option : wrong) {
        SCOPED_TRACE(std::string(option[0]) + " " + option[1]);
        const ToolRun run =
            RunTool({"render", SourcePath("examples/macreport.vxf"), option[0], option[1]});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr(option[0]));
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
