/*
 * Runs a task inside the progress window and checks what RunModal hands back, and how a cancel
 * reaches the task through the bool given to the run. The TEST_P cases run once per Services
 * value, after the fixture has installed the matching UI services. Many expectations sit inside
 * FTask, because the running state, the visibility and the loop level have to be read while the
 * task runs. The plain TEST cases further down call no RunModal and look at the label text, the
 * layout, the timer and the global window.
 */
#include "output/TksProgressForm.h"

#include "model/TksGlobals.h"
#include "platform/HeadlessUiServices.h"
#include "platform/QtUiServices.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using vexlin::test::PrintTo;

// The two ways a task runs: in a real modal loop with the window shown (on the offscreen
// platform nothing waits for a user), and headless, where the task runs at once.
enum class Services { Qt, Headless };

// GoogleTest finds this overload by argument lookup because it stands in the namespace of
// Services; a failing case then prints the mode's name and not a generic dump of the enum.
void PrintTo(Services services, std::ostream *os)
{
    *os << (services == Services::Qt ? "Qt" : "Headless");
}

class TksProgressFormTest : public TksRunStateFixtureWithParam<Services>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Services::Qt)
            FScope = std::make_unique<vexlin::ScopedUiServices>(FQt);
        else
            FScope = std::make_unique<vexlin::ScopedUiServices>(FHeadless);
    }

    bool ShowsWindow() const { return GetParam() == Services::Qt; }

    // The order of these members matters. They are destroyed from the bottom up, so the form goes
    // first, then the scope, and the two service objects outlive the scope that refers to one of
    // them. FForm is built before SetUp picks the services, so a form that read them in its
    // constructor would miss the choice.
    vexlin::QtUiServices FQt;
    vexlin::HeadlessUiServices FHeadless;
    std::unique_ptr<vexlin::ScopedUiServices> FScope;
    TksProgressForm FForm;
    bool FTerminated = false;
};

TEST_P(TksProgressFormTest, RunsTheTaskInsideTheModalLoopAndAnswersItsResult)
{
    int runs = 0;
    FForm.FTask = [&] {
        ++runs;
        EXPECT_TRUE(FForm.IsRunning());
        EXPECT_EQ(FForm.isVisible(), ShowsWindow());
        if (ShowsWindow()) {
            EXPECT_TRUE(FForm.isModal());
            // The task runs from within an event loop, not before it starts.
            EXPECT_GE(QThread::currentThread()->loopLevel(), 1);
        }
        FForm.CloseWithResult(TksProgressForm::mrOk);
    };
    EXPECT_EQ(FForm.RunModal(FTerminated), TksProgressForm::mrOk);
    // The counter shows that the task ran exactly once; without it a run that skipped the task
    // would leave the expectations inside it unchecked.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(FForm.IsRunning());
    EXPECT_FALSE(FForm.isVisible());
    EXPECT_FALSE(FTerminated);
}

TEST_P(TksProgressFormTest, EveryRunStartsWithModalResultNone)
{
    // A stale mrCancel is planted before the run. The empty task sets nothing, so mrNone can come
    // back only if RunModal resets the result first. It also shows that a run ends with its task,
    // without a call of CloseWithResult.
    FForm.SetModalResult(TksProgressForm::mrCancel);
    FForm.FTask = [] {};
    EXPECT_EQ(FForm.RunModal(FTerminated), TksProgressForm::mrNone);
}

struct CancelCase
{
    const char *name;
    int resultAfterCancel; // what the task sets after Cancel was pressed; -1: nothing
    int expected;
};

const CancelCase kCancelCases[] = {
    // The preparation task closes with Cancel when it finds the flag set.
    {"PreparationClosesWithCancel", TksProgressForm::mrCancel, TksProgressForm::mrCancel},
    // The print task sets OK when it returns, whatever happened.
    {"PrintTaskSetsOk", TksProgressForm::mrOk, TksProgressForm::mrOk},
    // A task that sets nothing leaves the result Cancel gave.
    {"TaskSetsNothing", -1, TksProgressForm::mrCancel},
};

TEST_P(TksProgressFormTest, CancelSetsTheReportsTerminateFlag)
{
    for (const CancelCase &row : kCancelCases) {
        SCOPED_TRACE(row.name);
        FTerminated = false;
        FForm.FTask = [&] {
            // click() calls the connected slots before it returns, so the flag can be read on the
            // next line without processing events.
            FForm.Button1->click();
            EXPECT_TRUE(FTerminated);
            // The window stays until the task ends: the task decides when to stop.
            EXPECT_EQ(FForm.isVisible(), ShowsWindow());
            // The click has already set a result. A row with -1 skips this call and so shows what
            // Cancel alone leaves behind, while mrOk overwrites it although the flag stays true.
            if (row.resultAfterCancel >= 0)
                FForm.SetModalResult(row.resultAfterCancel);
        };
        EXPECT_EQ(FForm.RunModal(FTerminated), row.expected);
        EXPECT_TRUE(FTerminated);
    }
}

TEST_P(TksProgressFormTest, EscapeAndTheCloseBoxCancelWithoutClosing)
{
    FForm.FTask = [&] {
        FForm.close();
        EXPECT_TRUE(FTerminated);
        EXPECT_EQ(FForm.isVisible(), ShowsWindow());
        // Clearing the flag makes the next check depend on reject() alone; otherwise the true left
        // by close() would satisfy it.
        FTerminated = false;
        FForm.reject();
        EXPECT_TRUE(FTerminated);
        EXPECT_EQ(FForm.isVisible(), ShowsWindow());
    };
    EXPECT_EQ(FForm.RunModal(FTerminated), TksProgressForm::mrCancel);
}

TEST_P(TksProgressFormTest, AnErrorOfTheTaskIsRaisedAfterTheLoopHasEnded)
{
    FForm.FTask = [] { throw std::runtime_error("view failed"); };
    // The exception has to reach the caller of RunModal with its type and text intact in both
    // modes. Qt does not support exceptions thrown through its event loop, so in the modal case
    // the error must be held until the loop is left.
    EXPECT_THAT([&] { FForm.RunModal(FTerminated); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("view failed")));
    EXPECT_FALSE(FForm.IsRunning());
    EXPECT_FALSE(FForm.isVisible());
    // The window no longer refers to the flag of the run that failed.
    bool later = false;
    // Called with no run active: were the form still holding the address of FTerminated, this
    // press would set it. The following run gets a flag of its own and shows that the form is
    // usable after a failure.
    FForm.Button1Click();
    EXPECT_FALSE(FTerminated);
    FForm.FTask = [&] { FForm.CloseWithResult(TksProgressForm::mrOk); };
    EXPECT_EQ(FForm.RunModal(later), TksProgressForm::mrOk);
}

TEST_P(TksProgressFormTest, ATaskStartedFromTheRunningTaskSharesItsLoop)
{
    int innerRuns = 0;
    int outerLoopLevel = -1;
    // The two levels start out different, so the comparison at the end cannot pass when neither
    // task has run.
    int innerLoopLevel = -2;
    FForm.FTask = [&] {
        outerLoopLevel = QThread::currentThread()->loopLevel();
        // As the first pass of a double pass starts the final pass inside the same window.
        FForm.FTask = [&] {
            ++innerRuns;
            innerLoopLevel = QThread::currentThread()->loopLevel();
            EXPECT_EQ(FForm.isVisible(), ShowsWindow());
            FForm.CloseWithResult(TksProgressForm::mrCancel);
        };
        // The inner run comes back here while the outer one is still active, so it must neither
        // hide the window nor end the running state. The outer task sets no result itself; the
        // mrCancel checked below is the one the inner task gave.
        FForm.RunModal(FTerminated);
        EXPECT_TRUE(FForm.IsRunning());
        EXPECT_EQ(FForm.isVisible(), ShowsWindow());
    };
    EXPECT_EQ(FForm.RunModal(FTerminated), TksProgressForm::mrCancel);
    EXPECT_EQ(innerRuns, 1);
    EXPECT_EQ(innerLoopLevel, outerLoopLevel);
    // Two RunModal calls leave a single entry in the headless services, so the nested run did not
    // ask them for a second one.
    if (!ShowsWindow())
        EXPECT_EQ(FHeadless.calls().size(), 1u);
}

TEST_P(TksProgressFormTest, ShowingAPageLetsAPendingCancelThrough)
{
    FForm.FFirstCaption = "Processing page:";
    FForm.FTask = [&] {
        // The queued click only waits in the event queue, hence the false just after it. ShowPage
        // has to process events for the click to arrive, which is what lets a user cancel while a
        // long task occupies the thread.
        QMetaObject::invokeMethod(FForm.Button1, &QPushButton::click, Qt::QueuedConnection);
        EXPECT_FALSE(FTerminated);
        FForm.ShowPage(2);
        EXPECT_TRUE(FTerminated);
        FForm.CloseWithResult(FTerminated ? TksProgressForm::mrCancel : TksProgressForm::mrOk);
    };
    EXPECT_EQ(FForm.RunModal(FTerminated), TksProgressForm::mrCancel);
    EXPECT_EQ(FForm.Label(), "Processing page: 2");
}

INSTANTIATE_TEST_SUITE_P(Services, TksProgressFormTest,
                         testing::Values(Services::Qt, Services::Headless),
                         [](const testing::TestParamInfo<Services> &info) {
                             return info.param == Services::Qt ? "Qt" : "Headless";
                         });

struct LineCase
{
    const char *name;
    const char *firstCaption;
    int page;
    int total; // 0: the line without a total
    const char *expected;
};

const LineCase kLineCases[] = {
    {"SinglePass", "Processing page:", 4, 0, "Processing page: 4"},
    {"FirstPass", "Performing 1st pass:", 1, 0, "Performing 1st pass: 1"},
    // The final pass of a double pass knows the page count of the first.
    {"FinalPass", "Processing page:", 3, 12, "Processing page: 3 from 12"},
    {"Printing", "Printing page:", 7, 0, "Printing page: 7"},
};

TEST(TksProgressFormLineTest, ProgressLinesNameThePageAndTheTotal)
{
    TksProgressForm form;
    // One form serves all rows, so each line must replace the one before: the row after "3 from
    // 12" has no total and must not show the old 12.
    for (const LineCase &row : kLineCases) {
        SCOPED_TRACE(row.name);
        form.FFirstCaption = row.firstCaption;
        if (row.total > 0)
            form.ShowPage(row.page, row.total);
        else
            form.ShowPage(row.page);
        EXPECT_EQ(form.Label(), row.expected);
        EXPECT_EQ(form.Label1->text().toStdString(), row.expected);
    }
}

TEST(TksProgressFormLineTest, WindowHasItsDesignLook)
{
    TksProgressForm form;
    form.SetCaption("Preparing report - Sales \xC3\xBC");
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Preparing report - Sales \xC3\xBC"));
    EXPECT_EQ(form.size(), QSize(278, 106));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Cancel"));
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the true edge: 106 -
    // 6 = 100, a margin of 6 pixels. The centre is rounded down in the same way: columns 0 to 277
    // have their middle at 138, which is 278 / 2 - 1.
    EXPECT_EQ(form.Button1->geometry().bottom() + 1, 106 - 6);
    EXPECT_EQ(form.Button1->geometry().center().x(), 278 / 2 - 1);
    EXPECT_TRUE(form.Label1->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_EQ(form.Timer1->interval(), 10);
    EXPECT_FALSE(form.Timer1->isActive());
    // Closing only starts the timer. No event loop runs here to fire it, so the test calls the
    // handler itself and checks that it stops the timer.
    form.CloseWithResult(TksProgressForm::mrOk);
    EXPECT_TRUE(form.Timer1->isActive());
    form.Timer1Timer();
    EXPECT_FALSE(form.Timer1->isActive());
}

TEST(TksProgressFormLineTest, TheReportCoreOwnsOneWindowForTheProcess)
{
    ASSERT_NE(ksProgressForm, nullptr);
    EXPECT_EQ(ksProgressForm->objectName(), QStringLiteral("ksProgressForm"));
}

} // namespace
