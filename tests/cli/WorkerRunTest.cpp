// The forked workers of a batch run: lines each way, and a worker that fails, dies or is stopped
// failing the run by name, with no worker left behind.

#include "cli/WorkerRun.h"

#include "batch/WorkerProcess.h"
#include "cli/InterruptGuard.h"
#include "platform/Exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

using testing::HasSubstr;
using vexlin::batch::WorkerChannel;
using vexlin::cli::WorkerRun;
using vexlin::cli::WorkerTask;

// The message a run of these tasks fails with; empty when it succeeds.
std::string FailureOf(const std::vector<WorkerTask> &tasks)
{
    // Only vexlin::Exception is turned into text; an exception of another type passes through and
    // fails the calling test.
    try {
        vexlin::cli::runWorkers(tasks);
    } catch (const vexlin::Exception &error) {
        return error.what();
    }
    return {};
}

TEST(WorkerRunTest, EachWorkerSaysALineIsAnsweredAndEnds)
{
    std::vector<WorkerTask> tasks;
    for (int j = 0; j < 3; ++j) {
        // j is captured by value because the task runs after this loop step is over. The three
        // workers write 0, 10 and 20, which add up to the 30 that each then waits for.
        tasks.push_back(WorkerTask {[j](WorkerChannel &channel) {
                                        channel.writeLine(QByteArray::number(j * 10));
                                        // The answer is the sum of every worker's line.
                                        if (channel.readLine() != "30")
                                            throw vexlin::Exception("a wrong answer");
                                    },
                                    QStringLiteral("worker %1").arg(j + 1)});
    }
    WorkerRun run(tasks);
    // gather() gives one line per worker in the order of the tasks, whichever worker wrote first.
    const std::vector<QByteArray> lines = run.gather();
    ASSERT_EQ(lines, (std::vector<QByteArray> {"0", "10", "20"}));
    for (int j = 0; j < 3; ++j)
        run.send(j, "30");
    EXPECT_NO_THROW(run.finish());
}

TEST(WorkerRunTest, LinesSentWhileTheRunIsFinishingReachTheCallerInOrder)
{
    const auto counting = [](WorkerChannel &channel) {
        for (int k = 0; k < 50; ++k)
            channel.writeLine(QByteArray::number(k));
    };
    WorkerRun run({WorkerTask {counting, "one"}, WorkerTask {counting, "two"}});
    std::vector<std::vector<int>> lines(2);
    // Without a gather() before it, finish() has to hand over the lines itself. Those of the two
    // workers may arrive mixed, so they are kept by worker index and the order is checked within
    // each worker.
    run.finish(
        [&](int worker, const QByteArray &line) { lines.at(worker).push_back(line.toInt()); });
    std::vector<int> expected(50);
    for (int k = 0; k < 50; ++k)
        expected[k] = k;
    EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(lines[1], expected);
}

TEST(WorkerRunTest, AWorkerThatFailsOrDiesFailsTheRunByItsName)
{
    const auto fine = [](WorkerChannel &) {};
    // An exception that leaves a task ends its worker with status 1; a deadly signal is reported
    // by its number, 6 for SIGABRT and 9 for SIGKILL.
    const std::vector<std::pair<std::function<void(WorkerChannel &)>, std::string>> cases = {
        {[](WorkerChannel &) { throw vexlin::Exception("out of paper"); }, "exited with status 1"},
        {[](WorkerChannel &) { std::abort(); }, "was killed by signal 6"},
        {[](WorkerChannel &) { ::raise(SIGKILL); }, "was killed by signal 9"},
    };
    for (const auto &[work, how] : cases) {
        // The good worker comes first, so the message has to pick out the one that failed.
        const std::string failure =
            FailureOf({WorkerTask {fine, "worker 1 of 2"}, WorkerTask {work, "worker 2 of 2"}});
        EXPECT_THAT(failure, HasSubstr("worker 2 of 2 " + how)) << how;
    }
}

TEST(WorkerRunTest, AWorkerThatEndsWithoutItsLineFailsTheGathering)
{
    // The second worker ends without an error, so the missing line alone must make gather() throw.
    WorkerRun run({WorkerTask {[](WorkerChannel &channel) { channel.writeLine("1"); }, "first"},
                   WorkerTask {[](WorkerChannel &) {}, "second"}});
    try {
        run.gather();
        FAIL() << "gathered a line the second worker never sent";
    } catch (const vexlin::Exception &error) {
        EXPECT_THAT(error.what(), HasSubstr("second ended before it had said what it did"));
    }
}

TEST(WorkerRunTest, AStopRequestStopsEveryWorkerAndNoneOutlivesTheRun)
{
    // Has to exist before the SIGINT raised below, whose default action would end the test
    // process.
    vexlin::cli::InterruptGuard guard;
    std::vector<pid_t> workers;
    const auto endless = [](WorkerChannel &channel) {
        channel.writeLine(QByteArray::number(::getpid()));
        while (!vexlin::cli::InterruptGuard::interrupted())
            ::usleep(1000);
        vexlin::cli::InterruptGuard::check();
    };
    bool stopped = false;
    try {
        // Declared inside the try block, so that the run is destroyed before the process ids are
        // checked.
        WorkerRun run({WorkerTask {endless, "one"}, WorkerTask {endless, "two"}});
        for (const QByteArray &line : run.gather())
            workers.push_back(line.toInt());
        ::raise(SIGINT);
        run.finish();
    } catch (const std::exception &) {
        stopped = true;
    }
    EXPECT_TRUE(stopped);
    ASSERT_EQ(workers.size(), 2u);
    // Signal 0 delivers nothing and only asks whether the process exists. A worker that has ended
    // but was not waited for still counts as existing, so the run must have reaped it too.
    for (const pid_t pid : workers)
        EXPECT_NE(::kill(pid, 0), 0) << "worker " << pid << " outlived the run";
    // The stop request would otherwise still stand for later tests in this process.
    vexlin::StopRequest::clear();
}

} // namespace
