// The convert and info subcommands of the command-line tool, run as a user runs them.

#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

// Each test gets its own temporary directory, removed with the fixture, so no test can find a file
// that another one wrote.
class FileCommandsTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        // The tool is built beside the test programs; a build of the tests alone lacks it.
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        ASSERT_TRUE(FDir.isValid());
    }

    QTemporaryDir FDir;
};

TEST_F(FileCommandsTest, InfoListsPagesObjectsAndVariables)
{
    const ToolRun run = RunTool({QStringLiteral("info"), SourcePath("examples/macreport.vxf")});
    // Stops before the output is examined when the tool fails, and shows its error text.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("title: Test records\n"));
    EXPECT_THAT(run.out,
                HasSubstr("page 1: Page1 (TksPageReport) width=2100 height=2970 objects=10\n"));
    // The leading number counts the page's objects from 1, so MasterData1 is 6 and MemoT1 is 7. A
    // band's line adds its band type and data set before the position.
    EXPECT_THAT(run.out,
                HasSubstr("  6 gtBand MasterData1 (TksBandView) btMasterData "
                          "dataset=ksDBDataSet1 x=0 y=130 dx=718 dy=24\n"));
    EXPECT_THAT(run.out, HasSubstr("  7 gtMemo MemoT1 (TksMemoView) x=20 y=132 dx=200 dy=20\n"));
    EXPECT_THAT(run.out, HasSubstr("variables: 0\n"));
}

// Converts an example, then converts the result, and compares the two outputs byte for byte, so
// whatever the writer puts out must also be read back. The object count at the end catches a loss
// that both runs would share.
TEST_F(FileCommandsTest, ConvertWritesATemplateThatReadsTheSame)
{
    const QString first = FDir.filePath(QStringLiteral("first.vxf"));
    const QString second = FDir.filePath(QStringLiteral("second.vxf"));
    ToolRun run = RunTool({QStringLiteral("convert"), SourcePath("examples/grouped.vxf"), first});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = RunTool({QStringLiteral("convert"), first, second});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    const ToolRun info = RunTool({QStringLiteral("info"), second});
    EXPECT_THAT(info.out, HasSubstr("objects=19"));
}

TEST_F(FileCommandsTest, UsageErrorsExit2AndLoadErrorsExit1WithTheText)
{
    const QString missing = FDir.filePath(QStringLiteral("missing.vxf"));

    // A command line, the exit code it must give and a piece of the text it must print to the
    // error output.
    struct Case
    {
        QStringList arguments;
        int exitCode;
        std::string message;
    };

    // Exit code 2 means the arguments themselves were refused, before the input was looked at: the
    // out.pdf row names a missing input, yet the complaint is about the output's extension. Exit
    // code 1 means the arguments were accepted and the load failed.
    const Case cases[] = {
        {{QStringLiteral("info")}, 2, "usage: vexlin info TEMPLATE|FILE.ksp"},
        {{QStringLiteral("convert"), missing}, 2, "usage: vexlin convert IN_TEMPLATE OUT.vxf"},
        {{QStringLiteral("convert"), missing, FDir.filePath(QStringLiteral("out.pdf"))},
         2,
         "out.pdf: convert writes the XML form, a .vxf file (vexlin render writes .pdf, .png and "
         "the other outputs)\nusage: vexlin convert"},
        {{QStringLiteral("info"), missing},
         1,
         "Error while loading report: File not found (" + missing.toStdString() + ")"},
        {{QStringLiteral("convert"), missing, FDir.filePath(QStringLiteral("out.vxf"))},
         1,
         "Error while loading report: File not found"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_THAT(run.err, HasSubstr(c.message));
    }
    // The last row names out.vxf as its output but has no input to read, so a failed load must not
    // leave even an empty output file behind.
    EXPECT_FALSE(QFileInfo::exists(FDir.filePath(QStringLiteral("out.vxf"))));
}

} // namespace
