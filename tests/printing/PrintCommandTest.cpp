/*
 * Runs the print subcommand as a user would and checks its exit code, its messages and the PDF
 * files a private CUPS scheduler captured. SetUp takes the shared scheduler, empties its capture
 * queue and writes two prepared reports, one with three labelled pages and one with none. A test
 * then starts the tool with RunTool and, where pages should print, waits for the job before it
 * reads the PDF. The scheduler outlives the single test, so job counts hold only because SetUp
 * clears the queue.
 */
#include "model/TksGlobals.h"
#include "model/pages/TksPageReport.h"
#include "output/TksEMFPages.h"
#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"
#include "tests/output/PrintablePages.h"
#include "tests/printing/PrivateCupsScheduler.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

// `vexlin print` as a user runs it, on the private scheduler the program shares: a prepared
// report of three pages goes to the capture queue.
class PrintCommandTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CupsEnvironment::StartError, "")
            << "the private CUPS scheduler could not be set up";
        FScheduler = CupsEnvironment::Scheduler.get();
        // Job files of an earlier test would make WaitForJobs return at once and would be counted
        // in ArrivedPages.
        FScheduler->ClearJobs(CupsEnvironment::kQueue);
        ASSERT_TRUE(FDir.isValid());
        // Pages on the test program's virtual printer: A4 in tenths of a millimetre.
        TksEMFPages pages;
        TksPageReport a4;
        a4.CreateWithPaper(9, 0, 0, poPortrait);
        // PdfPageLabels finds these labels again in the printed PDF, so they tell which pages
        // arrived and in what order.
        for (int i = 1; i <= 3; ++i)
            AddTextPage(pages, a4, "Page " + std::to_string(i));
        FReport = FDir.filePath(QStringLiteral("three.ksp"));
        pages.SaveToFile(FReport.toStdString());
        TksEMFPages empty;
        FEmptyReport = FDir.filePath(QStringLiteral("empty.ksp"));
        empty.SaveToFile(FEmptyReport.toStdString());
    }

    // Waits for the first job and turns its PDF into one label per page. The count of 1 expects
    // all copies of a run in a single job. Without a job it records a failure and returns early,
    // because jobs.front() needs an element.
    std::vector<std::string> ArrivedPages()
    {
        if (!FScheduler->WaitForJobs(CupsEnvironment::kQueue, 1)) {
            ADD_FAILURE() << "no job reached the queue";
            return {};
        }
        const QStringList jobs = FScheduler->Jobs(CupsEnvironment::kQueue);
        EXPECT_EQ(jobs.size(), 1);
        return PdfPageLabels(jobs.front());
    }

    PrivateCupsScheduler *FScheduler = nullptr; // the program's one scheduler
    QTemporaryDir FDir;
    QString FReport;
    QString FEmptyReport;
};

TEST_F(PrintCommandTest, ListNamesTheSystemsPrinters)
{
    const ToolRun run = RunTool({QStringLiteral("print"), QStringLiteral("--list")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, CupsEnvironment::kQueue.toStdString() + "\n");
}

struct CommandCase
{
    const char *name;
    std::vector<const char *> options;
    std::vector<std::string> pages;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the struct's bytes.
void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.name;
}

// The last two cases print pages 2 and 3 twice and differ only in --collate: with it the whole set
// repeats, 2 3 2 3, without it each page does, 2 2 3 3. VexlinCapture is the text of
// CupsEnvironment::kQueue.
const CommandCase kCommandCases[] = {
    {"DefaultPrinterAllPages", {}, {"Page 1", "Page 2", "Page 3"}},
    {"NamedPrinter", {"--printer", "VexlinCapture", "--pages", "1,3"}, {"Page 1", "Page 3"}},
    {"CopiesCollated",
     {"--pages", "2-3", "--copies", "2", "--collate"},
     {"Page 2", "Page 3", "Page 2", "Page 3"}},
    {"CopiesNotCollated",
     {"--pages", "2-3", "--copies", "2"},
     {"Page 2", "Page 2", "Page 3", "Page 3"}},
};

class PrintCommandJobTest : public PrintCommandTest, public testing::WithParamInterface<CommandCase>
{
};

TEST_P(PrintCommandJobTest, PutsThePagesOnTheQueue)
{
    const CommandCase &c = GetParam();
    QStringList arguments {QStringLiteral("print"), FReport};
    for (const char *option : c.options)
        arguments.push_back(QString::fromUtf8(option));
    const ToolRun run = RunTool(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ArrivedPages(), c.pages);
}

INSTANTIATE_TEST_SUITE_P(Table, PrintCommandJobTest, testing::ValuesIn(kCommandCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The test application's report over its 31 records, prepared and printed.
TEST_F(PrintCommandTest, PrintsThePreparedTestReport)
{
    const ToolRun run = RunTool({QStringLiteral("print"), SourcePath("examples/macreport.vxf")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(FScheduler->WaitForJobs(CupsEnvironment::kQueue, 1));
    const QString job = FScheduler->Jobs(CupsEnvironment::kQueue).front();
    ASSERT_EQ(PdfPageCount(job), 1);
    const std::string text = PdfPageText(job, 1);
    std::size_t at = text.find("Vexlin test report");
    ASSERT_NE(at, std::string::npos) << text;
    // Each search starts at the previous match, so the order is checked too. With record 3 absent,
    // "Test1 3" would match inside "Test1 30", and the search for "Test1 4" from there would then
    // fail.
    for (int record = 0; record <= 30; ++record) {
        SCOPED_TRACE(record);
        at = text.find("Test1 " + std::to_string(record), at);
        ASSERT_NE(at, std::string::npos);
    }
}

// A template whose dialog page asks for report parameters takes them from --param.
TEST_F(PrintCommandTest, DialogPageTakesItsAnswersFromParameters)
{
    const QStringList report {QStringLiteral("print"), SourcePath("examples/parameters.vxf"),
                              QStringLiteral("-d"),
                              QStringLiteral("Sales=") + SourcePath("examples/sales.csv")};
    const ToolRun unanswered = RunTool(report);
    EXPECT_EQ(unanswered.exitCode, 1);
    EXPECT_THAT(unanswered.err, HasSubstr("Dialog page \"Dialog1\" asks for report parameters"));
    // Showing that no job comes means waiting out the whole timeout, so it is cut from 20000 ms to
    // one second.
    EXPECT_FALSE(FScheduler->WaitForJobs(CupsEnvironment::kQueue, 1, 1000));
    const ToolRun run = RunTool(report
                                + QStringList {"--param", "Edit1.Text=Printed with parameters",
                                               "--param", "Edit2.Text=200"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(FScheduler->WaitForJobs(CupsEnvironment::kQueue, 1));
    const QString job = FScheduler->Jobs(CupsEnvironment::kQueue).front();
    const std::string text = PdfPageText(job, 1);
    EXPECT_THAT(text, HasSubstr("Printed with parameters"));
    EXPECT_THAT(text, HasSubstr("Sales of at least 200"));
    EXPECT_THAT(text, HasSubstr("Juniper Print"));
    EXPECT_THAT(text, testing::Not(HasSubstr("Fern Garden Supply"))); // 150.00 is below 200
}

// A name that matches no queue must not fall back to the default printer, which is why the
// default's queue is checked.
TEST_F(PrintCommandTest, UnknownPrinterFailsClearly)
{
    const ToolRun run = RunTool(
        {QStringLiteral("print"), FReport, QStringLiteral("--printer"), QStringLiteral("Nope")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("Unknown printer \"Nope\""));
    EXPECT_TRUE(FScheduler->Jobs(CupsEnvironment::kQueue).isEmpty());
}

TEST_F(PrintCommandTest, RefusedJobFailsClearly)
{
    const QString refusing = QStringLiteral("VexlinRefusing");
    ASSERT_EQ(FScheduler->AddCaptureQueue(refusing), "");

    // Removes the extra queue at the end of the test, also when an ASSERT returns early. The
    // scheduler is shared, and a queue left behind would show up in the list that
    // ListNamesTheSystemsPrinters compares whole.
    struct RemoveQueue
    {
        PrivateCupsScheduler &scheduler;
        QString name;

        ~RemoveQueue() { scheduler.RemoveQueue(name); }
    } removeQueue {*FScheduler, refusing};

    ASSERT_EQ(FScheduler->RejectJobs(refusing), "");
    const ToolRun run =
        RunTool({QStringLiteral("print"), FReport, QStringLiteral("--printer"), refusing});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err,
                HasSubstr("The printer \"VexlinRefusing\" refused the print job: it is "
                          "not accepting jobs"));
}

// Nothing to print still counts as success, with exit code 0, but the notice goes to the error
// stream.
TEST_F(PrintCommandTest, ReportWithoutPagesPrintsNothingAndSaysSo)
{
    const ToolRun run = RunTool({QStringLiteral("print"), FEmptyReport});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.err, HasSubstr("The report has no pages: nothing was printed"));
    EXPECT_FALSE(FScheduler->WaitForJobs(CupsEnvironment::kQueue, 1, 1000));
}

// Asking only for pages the report does not have fails like render does, and sends nothing.
TEST_F(PrintCommandTest, PagesTheReportDoesNotHaveFail)
{
    const ToolRun run = RunTool(
        {QStringLiteral("print"), FReport, QStringLiteral("--pages"), QStringLiteral("4-9")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("--pages 4-9 selects no page of the report (it has 3)"));
    EXPECT_FALSE(FScheduler->WaitForJobs(CupsEnvironment::kQueue, 1, 1000));
}

// Without a reachable scheduler the system offers no printer at all.
TEST_F(PrintCommandTest, NoPrinterFailsClearly)
{
    // The change is made in a copy that goes to the tool alone, so this process keeps its own
    // CUPS_SERVER.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), FDir.filePath(QStringLiteral("none.sock")));
    const ToolRun run = RunTool({QStringLiteral("print"), FReport}, environment);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("No printer is installed"));
}

struct UsageCase
{
    const char *name;
    std::vector<const char *> arguments;
    const char *message;
};

void PrintTo(const UsageCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture writes no x.ksp: the command line has to be refused with its own message, not one
// about the file. In 1,,2 the empty piece between the commas is what the message quotes as ''.
const UsageCase kUsageCases[] = {
    {"NoTemplate", {}, "a template or a .ksp file is needed"},
    {"CopiesNotANumber", {"x.ksp", "--copies", "two"}, "--copies two: expected a whole number"},
    {"NoCopies", {"x.ksp", "--copies", "0"}, "--copies 0: expected a whole number"},
    {"MalformedPages", {"x.ksp", "--pages", "1,,2"}, "--pages 1,,2: '' is not a valid integer"},
    {"PrinterWithoutName", {"x.ksp", "--printer"}, "--printer needs a value"},
    {"ListWithATemplate", {"--list", "x.ksp"}, "--list takes no other argument"},
    {"UnknownOption", {"x.ksp", "--colour"}, "unknown option --colour"},
};

class PrintCommandUsageTest : public PrintCommandTest, public testing::WithParamInterface<UsageCase>
{
};

// Exit code 2 with the usage text sets these errors apart from a print that failed, which ends
// with 1.
TEST_P(PrintCommandUsageTest, WrongCommandLineIsAUsageError)
{
    const UsageCase &c = GetParam();
    QStringList arguments {QStringLiteral("print")};
    for (const char *argument : c.arguments)
        arguments.push_back(QString::fromUtf8(argument));
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr(c.message));
    EXPECT_THAT(run.err, HasSubstr("usage: vexlin print"));
}

INSTANTIATE_TEST_SUITE_P(Table, PrintCommandUsageTest, testing::ValuesIn(kUsageCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
