// A query the server is still running ends at a stop request: the client library would wait for
// the server without end, so the stop asks the server to cancel it.

#include "tests/TestSupport.h"
#include "tests/pgsql/PostgresFixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

namespace {

using testing::HasSubstr;

class PostgresStopTest : public PostgresFixture
{
};

// The query would take a minute; the run ends within seconds of the stop.
const QString kSlowQuery = QStringLiteral("SELECT pg_sleep(60) AS slept");
constexpr qint64 kSoonMs = 15000;

TEST_F(PostgresStopTest, TheTimeLimitCancelsAQueryTheServerIsRunning)
{
    QElapsedTimer timer;
    timer.start();
    const ToolRun run = RunWithServer(
        {QStringLiteral("render"), SourcePath("examples/grouped.vxf"), QStringLiteral("-d"),
         QStringLiteral("Sales=") + Source(kSlowQuery), QStringLiteral("--time-limit"),
         QStringLiteral("1"), QStringLiteral("-o"), QStringLiteral("-")});
    EXPECT_LT(timer.elapsed(), kSoonMs) << run.err;
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("--time-limit 1"));
    EXPECT_EQ(run.out, "");
}

TEST_F(PostgresStopTest, AnInterruptCancelsAQueryTheServerIsRunning)
{
    QProcess process;
    QProcessEnvironment environment = CleanClientEnvironment();
    environment.insert(QStringLiteral("PGPASSFILE"), PasswordFile());
    process.setProcessEnvironment(environment);
    process.start(ToolPath(),
                  {QStringLiteral("render"), SourcePath("examples/grouped.vxf"),
                   QStringLiteral("-d"), QStringLiteral("Sales=") + Source(kSlowQuery),
                   QStringLiteral("-o"), QStringLiteral("-")});
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(WaitUntilCatching(process, SIGINT));
    // Connected and waiting for the server.
    process.waitForFinished(1500);
    ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGINT), 0);
    const bool ended = process.waitForFinished(int(kSoonMs));
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the query was not cancelled";
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_THAT(process.readAllStandardError().toStdString(), HasSubstr("Cancelled"));
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), "");
}

} // namespace
