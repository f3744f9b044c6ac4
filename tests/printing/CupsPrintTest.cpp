#include "device/TksPrinter.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPageReport.h"
#include "output/TksEMFPages.h"
#include "platform/Exception.h"
#include "platform/HeadlessUiServices.h"
#include "platform/PrinterDevice.h"
#include "tests/RunStateCheck.h"
#include "tests/output/PrintablePages.h"
#include "tests/printing/PrivateCupsScheduler.h"

#include <QPrinterInfo>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing::HasSubstr;

// Real printing: the report's pages go through Qt's CUPS support to the private scheduler, and
// the PDF that reaches the queue is read back with poppler's tools.
class CupsPrintTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CupsEnvironment::StartError, "")
            << "the private CUPS scheduler could not be set up";
        FScheduler = CupsEnvironment::Scheduler.get();
        FSavedPrinter = std::exchange(ksPrinter, &FPrinter);
        FScheduler->ClearJobs(CupsEnvironment::kQueue);
        const int index = FPrinter.FindPrinter(CupsEnvironment::kQueue.toStdString());
        std::string listed;
        for (const std::string &name : FPrinter.PrinterNames())
            listed += " [" + name + "]";
        ASSERT_GE(index, 0) << "the private queue is not among the system's printers:" << listed;
        FPrinter.SelectPrinter(index);
        FTemplate = std::make_unique<TksPageReport>();
        FTemplate->CreateWithPaper(9, 0, 0, poPortrait);
        for (int i = 1; i <= 3; ++i)
            AddTextPage(FReport.EMFPages(), *FTemplate, "Page " + std::to_string(i));
        FReport.SetShowProgress(false);
    }

    void TearDown() override
    {
        if (FSavedPrinter)
            ksPrinter = FSavedPrinter;
    }

    // The texts of the pages of the one job that arrived, page by page.
    std::vector<std::string> ArrivedPages()
    {
        std::vector<std::string> pages;
        if (!FScheduler->WaitForJobs(CupsEnvironment::kQueue, 1)) {
            ADD_FAILURE() << "no job reached the queue";
            return pages;
        }
        const QStringList jobs = FScheduler->Jobs(CupsEnvironment::kQueue);
        EXPECT_EQ(jobs.size(), 1);
        pages = PdfPageLabels(jobs.front());
        return pages;
    }

    PrivateCupsScheduler *FScheduler = nullptr; // the program's one scheduler
    TksPrinter *FSavedPrinter = nullptr;
    TksPrinter FPrinter {&vexlin::createSystemPrinterDevice};
    std::unique_ptr<TksPageReport> FTemplate;
    TksReport FReport;
    vexlin::HeadlessUiServices FUi;
    vexlin::ScopedUiServices FUiGuard {FUi};
};

struct JobCase
{
    const char *name;
    const char *pageList;
    int copies;
    bool collate;
    std::vector<std::string> pages;
};

void PrintTo(const JobCase &c, std::ostream *os)
{
    *os << c.name;
}

const JobCase kJobCases[] = {
    {"AllPages", "", 1, false, {"Page 1", "Page 2", "Page 3"}},
    {"ListedPages", "1,3", 1, false, {"Page 1", "Page 3"}},
    {"Range", "2-3", 1, false, {"Page 2", "Page 3"}},
    {"TwoCopiesCollated",
     "",
     2,
     true,
     {"Page 1", "Page 2", "Page 3", "Page 1", "Page 2", "Page 3"}},
    {"TwoCopiesNotCollated",
     "",
     2,
     false,
     {"Page 1", "Page 1", "Page 2", "Page 2", "Page 3", "Page 3"}},
};

class CupsPrintJobTest : public CupsPrintTest, public testing::WithParamInterface<JobCase>
{
};

TEST_P(CupsPrintJobTest, QueueReceivesThePagesInOrder)
{
    const JobCase &c = GetParam();
    FReport.FCollate = c.collate;
    FReport.PrintPrepared(c.pageList, c.copies);
    EXPECT_EQ(ArrivedPages(), c.pages);
}

INSTANTIATE_TEST_SUITE_P(Table, CupsPrintJobTest, testing::ValuesIn(kJobCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Qt's CUPS support cannot withdraw a document it is writing: Cancel after the second page sends
// those two pages, and nothing of the third page or the second copy.
TEST_F(CupsPrintTest, CancelledJobStopsAfterThePageBeingPrinted)
{
    FReport.FCollate = true;
    int printed = 0;
    FReport.OnProgress = [&](int) {
        if (++printed == 2)
            FReport.FTerminated = true;
    };
    FReport.PrintPrepared("", 2);
    EXPECT_EQ(ArrivedPages(), (std::vector<std::string> {"Page 1", "Page 2"}));
}

// A queue that rejects jobs would swallow Qt's document in silence: the job fails before any
// page is drawn.
TEST_F(CupsPrintTest, QueueRefusingJobsFailsTheJob)
{
    const QString refusing = QStringLiteral("VexlinRefusing");
    ASSERT_EQ(FScheduler->AddCaptureQueue(refusing), "");

    struct RemoveQueue
    {
        PrivateCupsScheduler &scheduler;
        QString name;

        ~RemoveQueue() { scheduler.RemoveQueue(name); }
    } removeQueue {*FScheduler, refusing};

    ASSERT_EQ(FScheduler->RejectJobs(refusing), "");
    FPrinter.AttachPrinter();
    FPrinter.SelectPrinter(FPrinter.FindPrinter(refusing.toStdString()));
    bool drawn = false;
    FReport.OnProgress = [&](int) { drawn = true; };
    EXPECT_THAT(
        [&] { FReport.PrintPrepared("", 1); },
        testing::ThrowsMessage<vexlin::Exception>(HasSubstr(
            "The printer \"VexlinRefusing\" refused the print job: it is not accepting jobs")));
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(FScheduler->Jobs(refusing).isEmpty());
}

// The queue stops taking jobs while the document is being written: the scheduler's refusal of
// the finished document reaches the caller instead of passing for success.
TEST_F(CupsPrintTest, JobRefusedWhenItIsHandedOverFails)
{
    struct AcceptAgain
    {
        PrivateCupsScheduler &scheduler;

        ~AcceptAgain() { scheduler.AcceptJobs(CupsEnvironment::kQueue); }
    } acceptAgain {*FScheduler};

    FReport.OnProgress = [&](int n) {
        if (n == 1)
            FScheduler->RejectJobs(CupsEnvironment::kQueue);
    };
    EXPECT_THAT([&] { FReport.PrintPrepared("", 1); },
                testing::ThrowsMessage<vexlin::Exception>(
                    HasSubstr("The printer \"VexlinCapture\" refused the print job: ")));
    EXPECT_FALSE(FScheduler->WaitForJobs(CupsEnvironment::kQueue, 1, 1000));
}

TEST_F(CupsPrintTest, QueueIsListedAndIsTheDefault)
{
    const std::vector<std::string> &names = FPrinter.PrinterNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], CupsEnvironment::kQueue.toStdString());
    EXPECT_EQ(names[1], "Default printer");
    EXPECT_EQ(QPrinterInfo::defaultPrinterName(), CupsEnvironment::kQueue);
    // The printer's own geometry: A4 at Qt's high resolution, from Qt's 595 points.
    const TksPrinterInfo &info = FTemplate->FPrinterInfo;
    EXPECT_EQ(info.ResX, 1200);
    EXPECT_EQ(info.PrnPageWidth, 9917);
    EXPECT_EQ(FTemplate->PgSize, 9);
}

} // namespace
