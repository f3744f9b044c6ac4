// vexlin writing where writing fails or must not happen: every writer reports the system's own
// reason and the file's name, standard output that cannot be written fails the command, a
// write-protected output is refused unless --force, and an output that is a link is written
// through it.

#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using testing::HasSubstr;
using testing::Not;
using vexlin::test::PrintTo;

class OutputFailuresTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        ASSERT_TRUE(FDir.isValid());
    }

    QString Path(const char *name) const { return FDir.filePath(QString::fromUtf8(name)); }

    QStringList Files() const
    {
        return QDir(FDir.path())
            .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::AllDirs
                       | QDir::NoDotAndDotDot);
    }

    // The tool run by a shell that first limits the size of any file the tool writes, so that
    // every write past the first kilobyte or so fails as it would on a full disk.
    static ToolRun RunWithFileSizeLimit(const QStringList &arguments)
    {
        QString command = QStringLiteral("trap '' XFSZ; ulimit -f 1; exec \"$0\"");
        for (int i = 1; i <= arguments.size(); ++i)
            command += QStringLiteral(" \"$%1\"").arg(i);
        QProcess process;
        process.start(QStringLiteral("sh"), QStringList {"-c", command, ToolPath()} + arguments);
        ToolRun run;
        if (!process.waitForFinished(60000))
            return run;
        run.exitCode = process.exitCode();
        run.out = process.readAllStandardOutput().toStdString();
        run.err = process.readAllStandardError().toStdString();
        return run;
    }

    // The tool with its standard output on /dev/full.
    static ToolRun RunIntoFullDevice(const QStringList &arguments)
    {
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(ToolPath(), arguments);
        ToolRun run;
        if (!process.waitForFinished(60000))
            return run;
        run.exitCode = process.exitCode();
        run.err = process.readAllStandardError().toStdString();
        return run;
    }

    QTemporaryDir FDir;
};

struct WriterCase
{
    const char *name;
    const char *output; // written in the test's folder
    const char *message; // before the reason; the file's final name follows
};

const WriterCase kWriters[] = {
    {"Pdf", "out.pdf", "Cannot write \""},
    // One file per page, named after the output.
    {"Png", "out.png", "Cannot write \""},
    // The workbook streams to its file as the others do.
    {"Xlsx", "out.xlsx", "Cannot write \""},
    {"Csv", "out.csv", "Cannot write \""},
    {"Text", "out.txt", "Cannot write \""},
    {"Html", "out.html", "Cannot write \""},
    {"PreparedReport", "out.ksp", "Cannot save \""},
    {"Dump", "out.json", "Cannot write \""},
};

class OutputWriterTest : public OutputFailuresTest, public testing::WithParamInterface<WriterCase>
{
};

TEST_P(OutputWriterTest, AFailedWriteSaysWhyAndLeavesNothing)
{
    const WriterCase &row = GetParam();
    const ToolRun run = RunWithFileSizeLimit(
        {"render", SourcePath("examples/macreport.vxf"), "-o", Path(row.output)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr(row.message + FDir.path().toStdString() + "/out"));
    EXPECT_THAT(run.err, HasSubstr("File too large"));
    EXPECT_THAT(run.err, Not(HasSubstr("Unknown error")));
    // The staging folder is not what the user asked for: it is named by the final name.
    EXPECT_THAT(run.err, Not(HasSubstr(".vexlin-")));
    EXPECT_EQ(Files(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Writers, OutputWriterTest, testing::ValuesIn(kWriters),
                         [](const auto &info) { return info.param.name; });

TEST_F(OutputFailuresTest, StandardOutputThatCannotBeWrittenFailsTheCommand)
{
    const QStringList commands[] = {
        {"render", SourcePath("examples/macreport.vxf")},
        {"render", SourcePath("examples/macreport.vxf"), "-o", "-"},
        {"eval", "1 + 1"},
        {"info", SourcePath("examples/macreport.vxf")},
    };
    for (const QStringList &arguments : commands) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolRun run = RunIntoFullDevice(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err,
                    HasSubstr("Cannot write \"standard output\": No space left on device"));
    }
}

TEST_F(OutputFailuresTest, AWriteProtectedOutputIsRefusedUnlessForced)
{
    QFile kept(Path("kept.csv"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("kept\n");
    kept.close();
    ASSERT_TRUE(kept.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QStringList render = {"render", SourcePath("examples/macreport.vxf"),
                                "-o",     Path("kept.csv"),
                                "-o",     Path("other.pdf")};
    const ToolRun refused = RunTool(render);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("the file is read-only"));
    // Refused before anything was prepared or written.
    EXPECT_EQ(Files(), QStringList {"kept.csv"});
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept\n");
    kept.close();

    const ToolRun forced = RunTool(render + QStringList {"--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_THAT(kept.readAll().toStdString(), HasSubstr("T1"));
    EXPECT_EQ(Files(), QStringList({"kept.csv", "other.pdf"}));
}

TEST_F(OutputFailuresTest, AnOutputThatIsALinkIsWrittenThroughIt)
{
    ASSERT_TRUE(QDir(FDir.path()).mkdir("reports"));
    ASSERT_TRUE(QFile::link("reports/latest.pdf", Path("latest.pdf")));
    const ToolRun run =
        RunTool({"render", SourcePath("examples/macreport.vxf"), "-o", Path("latest.pdf")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(QFileInfo(Path("latest.pdf")).isSymLink());
    QFile target(Path("reports/latest.pdf"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_TRUE(target.readAll().startsWith("%PDF-"));
    EXPECT_EQ(QDir(Path("reports"))
                  .entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot),
              QStringList {"latest.pdf"});

    // Through a link to a device, the device is written into and stays a device.
    ASSERT_TRUE(QFile::link("/dev/full", Path("full.pdf")));
    const ToolRun full =
        RunTool({"render", SourcePath("examples/macreport.vxf"), "-o", Path("full.pdf")});
    EXPECT_EQ(full.exitCode, 1);
    const std::string expected = std::string(1, '"')
                                     .append(Path("full.pdf").toStdString())
                                     .append("\": No space left on device");
    EXPECT_THAT(full.err, HasSubstr(expected));
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
}

} // namespace
