// vexlin render, run as a user runs it, over prepared-report files built in code.

#include "tests/TestSupport.h"
#include "tests/ToolRun.h"
#include "tests/output/PreparedReportFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <gmock/gmock.h>

#include <csignal>

namespace {

using testing::HasSubstr;

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RenderCommandTest : public PreparedReportFixture
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        FKsp = FDir.filePath("report.ksp");
    }

    // A prepared report of n pages saved where the tool reads it.
    void SaveNumberedPages(int n)
    {
        AddNumberedPages(n);
        FPages.SaveToFile(FKsp.toStdString());
    }

    QString Path(const char *name) const { return FDir.filePath(QString::fromUtf8(name)); }

    QStringList Files() const
    {
        return QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The first text of every page's first view: "Row 1", "Row 2", ...
    static QStringList Rows(const QByteArray &dump)
    {
        QStringList rows;
        const QJsonArray pages = QJsonDocument::fromJson(dump)["pages"].toArray();
        for (const QJsonValue &page : pages)
            rows.push_back(page["views"][0]["text"][0].toString());
        return rows;
    }

    QString FKsp;
};

TEST_F(RenderCommandTest, WritesEveryOutputFromOneRun)
{
    SaveNumberedPages(3);
    const ToolRun run = RunTool({"render", FKsp, "-o", Path("out.json"), "-o", Path("out.pdf"),
                                 "-o", Path("out.png"), "-o", Path("again.ksp")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Files(),
              QStringList({"again.ksp", "out-1.png", "out-2.png", "out-3.png", "out.json",
                           "out.pdf", "report.ksp"}));
    EXPECT_EQ(Rows(ReadAll(Path("out.json"))), QStringList({"Row 1", "Row 2", "Row 3"}));
    EXPECT_EQ(QImage(Path("out-2.png")).size(), QSize(793, 1122));
    // The prepared-report file written renders to the same dump.
    const ToolRun again = RunTool({"render", Path("again.ksp"), "-o", "-"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(QByteArray::fromStdString(again.out), ReadAll(Path("out.json")));
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        QProcess text;
        text.start("pdftotext", {Path("out.pdf"), "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString pdfText = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_LT(pdfText.indexOf("Row 1"), pdfText.indexOf("Row 2"));
        EXPECT_LT(pdfText.indexOf("Row 2"), pdfText.indexOf("Row 3"));
        EXPECT_GE(pdfText.indexOf("Row 1"), 0) << pdfText.toStdString();
    }
}

TEST_F(RenderCommandTest, WithoutOutputsTheDumpGoesToStandardOutput)
{
    SaveNumberedPages(2);
    const ToolRun run = RunTool({"render", FKsp});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Rows(QByteArray::fromStdString(run.out)), QStringList({"Row 1", "Row 2"}));
    EXPECT_EQ(run.err, "");
}

TEST_F(RenderCommandTest, PagesSelectWhatEveryOutputHolds)
{
    SaveNumberedPages(4);
    const ToolRun run = RunTool({"render", FKsp, "--pages", "4, 2", "-o", "-", "-o",
                                 Path("part.ksp"), "-o", Path("part.png"), "--dpi", "48"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Rows(QByteArray::fromStdString(run.out)), QStringList({"Row 2", "Row 4"}));
    EXPECT_EQ(Files(), QStringList({"part-2.png", "part-4.png", "part.ksp", "report.ksp"}));
    EXPECT_EQ(QImage(Path("part-4.png")).size(), QSize(397, 561));
    const ToolRun part = RunTool({"render", Path("part.ksp")});
    ASSERT_EQ(part.exitCode, 0) << part.err;
    EXPECT_EQ(part.out, run.out);
}

// info reads a prepared-report file as one, rather than as a template it cannot parse.
TEST_F(RenderCommandTest, InfoDescribesAPreparedReportFile)
{
    SaveNumberedPages(2);
    const ToolRun run = RunTool({"info", FKsp});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "prepared pages: 2\n"
              "page 1: paper=9 width=2100 height=2970 orientation=poPortrait views=2\n"
              "page 2: paper=9 width=2100 height=2970 orientation=poPortrait views=2\n");
}

// The export formats go through the registered filters, picked by the file's extension. The
// pages built here carry no band marks, so each page's texts make one band: one line of the CSV;
// the text grid puts the page number below the row, as printed.
TEST_F(RenderCommandTest, ExportFormatsArePickedByExtension)
{
    SaveNumberedPages(3);
    const ToolRun run =
        RunTool({"render", FKsp, "--pages", "3,2", "-o", Path("part.csv"), "-o", Path("part.TXT"),
                 "-o", Path("part.html"), "-o", Path("part.xlsx"), "-o", Path("part.pdf")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(
        Files(),
        QStringList({"part.TXT", "part.csv", "part.html", "part.pdf", "part.xlsx", "report.ksp"}));
    // The pages selected, in the report's order.
    EXPECT_EQ(ReadAll(Path("part.csv")), "Row 2,Page 2\r\nRow 3,Page 3\r\n");
    EXPECT_EQ(ReadAll(Path("part.TXT")), "    Row 2\n    Page 2\n\f\n    Row 3\n    Page 3\n");
    EXPECT_TRUE(ReadAll(Path("part.html")).contains(">Row 3</div>"));
    EXPECT_TRUE(ReadAll(Path("part.xlsx")).startsWith("PK"));
    EXPECT_TRUE(ReadAll(Path("part.pdf")).startsWith("%PDF"));
}

struct ErrorCase
{
    const char *name;
    QStringList arguments; // "@" stands for the test's folder
    int exitCode;
    const char *message;
};

const ErrorCase kErrorCases[] = {
    {"MissingFile", {"render", "@/none.vxf"}, 1, "File not found"},
    {"DamagedTemplate", {"render", "@/damaged.vxf"}, 1, "Error while loading report"},
    {"DamagedPreparedFile", {"render", "@/damaged.ksp"}, 1, "The prepared report file is damaged"},
    {"BadDataSource", {"render", "@/report.ksp", "-d", "Sales"}, 2, "expected NAME=SOURCE"},
    {"UnknownExtension", {"render", "@/report.ksp", "-o", "@/out.docx"}, 2, "unknown output type"},
    {"BadPageList",
     {"render", "@/report.ksp", "--pages", "1-"},
     2,
     "--pages 1-: '' is not a valid integer value: a page list is page numbers from 1 and ranges "
     "FROM-TO, separated by commas (1,3-5,8)"},
    {"BadResolution", {"render", "@/report.ksp", "--dpi", "0"}, 2, "--dpi 0"},
    {"NoTemplate", {"render", "-o", "@/out.pdf"}, 2, "a template or a .ksp file is needed"},
    {"UnknownOption", {"render", "@/report.ksp", "--fast"}, 2, "unknown option --fast"},
    {"UnwritableOutput", {"render", "@/report.ksp", "-o", "@/no/such/out.pdf"}, 1, "Cannot write"},
    // Pages the report does not have are a wrong request, not an empty output.
    {"NoPageSelected",
     {"render", "@/report.ksp", "--pages", "4-9", "-o", "@/out.pdf", "-o", "@/out.ksp"},
     1,
     "--pages 4-9 selects no page of the report (it has 1): nothing was written"},
};

TEST_F(RenderCommandTest, ErrorsExitWithTheirCodeAndText)
{
    SaveNumberedPages(1);
    QFile(FKsp).copy(Path("damaged.ksp"));
    QFile damaged(Path("damaged.ksp"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.resize(damaged.size() - 7);
    damaged.close();
    QFile templateFile(Path("damaged.vxf"));
    ASSERT_TRUE(templateFile.open(QIODevice::WriteOnly));
    templateFile.write("<?xml version=\"1.0\"?><CONFIG><Report");
    templateFile.close();
    for (const ErrorCase &row : kErrorCases) {
        SCOPED_TRACE(row.name);
        QStringList arguments = row.arguments;
        arguments.replaceInStrings("@", FDir.path());
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
        EXPECT_THAT(run.err, HasSubstr(row.message));
        EXPECT_EQ(run.out, "");
        if (row.exitCode == 2)
            EXPECT_THAT(run.err, HasSubstr("usage: vexlin render"));
    }
    EXPECT_EQ(Files(), QStringList({"damaged.ksp", "damaged.vxf", "report.ksp"}));
}

// Whether the process has a file of the folder open: the tool reads its input whole and closes it,
// so an open file there is an output being written.
bool WritesInto(qint64 pid, const QString &folder)
{
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &link : descriptors.entryInfoList(QDir::Files | QDir::System)) {
        if (link.symLinkTarget().startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

TEST_F(RenderCommandTest, InterruptStopsTheRunAndLeavesNoOutput)
{
    // Enough large pages that writing them takes half a minute; the run is stopped at the first.
    SaveNumberedPages(100);
    QProcess process;
    process.start(ToolPath(), {"render", FKsp, "--dpi", "300", "-o", Path("big.png")});
    ASSERT_TRUE(process.waitForStarted());
    bool writing = false;
    for (int i = 0; i < 1000 && !writing && process.state() == QProcess::Running; ++i) {
        writing = WritesInto(process.processId(), QFileInfo(FDir.path()).canonicalFilePath());
        if (!writing)
            process.waitForFinished(20);
    }
    ASSERT_TRUE(writing) << process.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGINT), 0);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_THAT(process.readAllStandardError().toStdString(), HasSubstr("Cancelled"));
    EXPECT_EQ(Files(), QStringList {"report.ksp"});
}

// The run fails while the last output is being written (here: stopped): the others, complete
// by then, are not left behind either. The JSON and CSV rows of 100 pages take milliseconds; a
// file held open for a fifth of a second is the PNG pages at 300 dpi.
TEST_F(RenderCommandTest, AFailedOutputLeavesNoneOfTheOthers)
{
    SaveNumberedPages(100);
    QProcess process;
    process.start(ToolPath(),
                  {"render", FKsp, "-o", Path("first.json"), "-o", Path("first.csv"), "--dpi",
                   "300", "-o", Path("big.png")});
    ASSERT_TRUE(process.waitForStarted());
    const QString folder = QFileInfo(FDir.path()).canonicalFilePath();
    int pollsWriting = 0;
    for (int i = 0; i < 1000 && pollsWriting < 10 && process.state() == QProcess::Running; ++i) {
        pollsWriting = WritesInto(process.processId(), folder) ? pollsWriting + 1 : 0;
        process.waitForFinished(20);
    }
    ASSERT_EQ(pollsWriting, 10) << process.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGINT), 0);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(Files(), QStringList {"report.ksp"});
}

struct UnwritableCase
{
    const char *name;
    const char *output; // relative to the test's folder
    const char *error;
};

// The outputs are checked before the input is even read: the template named does not exist,
// yet the error is the output's.
TEST_F(RenderCommandTest, AnOutputThatCannotBeWrittenFailsBeforeAnythingIsDone)
{
    ASSERT_TRUE(QDir(FDir.path()).mkdir("folder.pdf"));
    const UnwritableCase cases[] = {
        {"MissingFolder", "missing/x.xlsx", "the folder"},
        {"OutputIsAFolder", "folder.pdf", "it is a folder"},
    };
    for (const UnwritableCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunTool(
            {"render", Path("no-such-template.vxf"), "-o", Path("good.pdf"), "-o", Path(c.output)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, HasSubstr(c.error));
        EXPECT_THAT(run.err, HasSubstr(c.output));
        EXPECT_EQ(Files(), QStringList {});
    }
}

} // namespace
