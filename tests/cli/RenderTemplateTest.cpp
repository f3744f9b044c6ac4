// vexlin render over the example templates: prepared end to end, as a user runs it.

#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;

// Runs the tool as a separate process for each test and looks only at what a user would see: exit
// code, both streams and the files written. GoogleTest builds a new fixture for each test, so each
// has its own temporary folder for inputs and outputs, removed when FDir is destroyed.
class RenderTemplateTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so a build without the tool
        // reports skipped tests instead of failed ones.
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        ASSERT_TRUE(FDir.isValid());
    }

    QString Path(const char *name) const { return FDir.filePath(QString::fromUtf8(name)); }

    // Takes what render prints when no -o is given: a JSON object with a "pages" array. Text that
    // does not parse gives an empty array, not an error, so a caller has to check the size before
    // it indexes a page.
    static QJsonArray Pages(const std::string &dump)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(dump))["pages"].toArray();
    }

    // The first text line of every view called name, page after page.
    static QStringList TextsOf(const QJsonArray &pages, const QString &name)
    {
        QStringList texts;
        // Views are taken in the order the tool wrote them, so the result can be compared for
        // order as well as content. A matching view without text adds an empty string and still
        // counts.
        for (const QJsonValue &page : pages)
            for (const QJsonValue &view : page["views"].toArray())
                if (view["name"].toString() == name)
                    texts.push_back(view["text"][0].toString());
        return texts;
    }

    QTemporaryDir FDir;
};

// Both ends of the loop are included, so the list has 31 entries: "Test1 " gives "Test1 0" to
// "Test1 30". The prefix brings its own trailing space.
QStringList TestRows(const char *prefix)
{
    QStringList rows;
    for (int i = 0; i <= 30; ++i)
        rows.push_back(QString::fromLatin1(prefix) + QString::number(i));
    return rows;
}

TEST_F(RenderTemplateTest, TheTestReportListsThe31RowsInOrderOnOnePage)
{
    const ToolRun run = RunTool({"render", SourcePath("examples/macreport.vxf")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonArray pages = Pages(run.out);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0]["width"].toInt(), 752);
    EXPECT_EQ(pages[0]["height"].toInt(), 1071);
    EXPECT_EQ(TextsOf(pages, "MemoT1"), TestRows("Test1 "));
    EXPECT_EQ(TextsOf(pages, "MemoT2"), TestRows("Test2 "));
    EXPECT_EQ(TextsOf(pages, "MemoPageNumber"), QStringList {"Page 1"});
    // Row after row down the page.
    int previousY = 0;
    for (const QJsonValue &view : pages[0]["views"].toArray()) {
        if (view["name"].toString() != "MemoT1")
            continue;
        // The comparison is strict, so two rows printed at the same height fail too.
        EXPECT_GT(view["y"].toInt(), previousY);
        previousY = view["y"].toInt();
    }
}

TEST_F(RenderTemplateTest, TheTestReportAsPdfPngAndPreparedFile)
{
    // One command with four outputs. The JSON file is kept as the reference for the second run
    // below.
    const ToolRun run =
        RunTool({"render", SourcePath("examples/macreport.vxf"), "-o", Path("mac.pdf"), "-o",
                 Path("mac.png"), "-o", Path("mac.ksp"), "-o", Path("mac.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The page number goes before the extension, so mac.png becomes mac-1.png, and the absence of
    // mac-2.png shows that one page was drawn. A missing file would load as a null image, whose
    // size is 0 by 0.
    const QImage page(Path("mac-1.png"));
    EXPECT_EQ(page.size(), QSize(793, 1122));
    EXPECT_FALSE(QFileInfo::exists(Path("mac-2.png")));
    // The prepared file gives the same pages again, without the template.
    const ToolRun again = RunTool({"render", Path("mac.ksp")});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    QFile json(Path("mac.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    // Byte for byte: standard output of the run from the prepared file must equal the JSON file
    // the template run wrote with -o.
    EXPECT_EQ(QByteArray::fromStdString(again.out), json.readAll());
    // Stands after the checks that need no outside program, so those have already run when the PDF
    // part is skipped.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    QProcess text;
    text.start("pdftotext", {"-layout", Path("mac.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString pdfText = QString::fromUtf8(text.readAllStandardOutput());
    qsizetype at = 0;
    for (int i = 0; i <= 30; ++i) {
        // Each line of the page holds a row's two fields, the rows in order.
        const QString row = QStringLiteral("Test1 %1").arg(i);
        // Searching from the end of the previous row's match proves the order. For i = 1 the
        // pattern needs a space after "Test1 1" and a line end after "Test2 1", so row 10 cannot
        // match. A miss returns -1, which is below at, so the one assertion covers both a missing
        // and a misplaced row.
        const qsizetype found =
            pdfText.indexOf(QRegularExpression(QStringLiteral("Test1 %1 +Test2 %1\\n").arg(i)), at);
        ASSERT_GE(found, at) << row.toStdString() << "\n" << pdfText.toStdString();
        at = found + row.size();
    }
}

TEST_F(RenderTemplateTest, AGroupedReportGroupsAndTotalsItsRows)
{
    const ToolRun run = RunTool({"render", SourcePath("examples/grouped.vxf"), "-d",
                                 "Sales=" + SourcePath("examples/sales.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonArray pages = Pages(run.out);
    EXPECT_EQ(TextsOf(pages, "MemoRegion"),
              QStringList({"Region: East", "Region: North", "Region: South", "Region: West"}));
    EXPECT_EQ(TextsOf(pages, "MemoGroupTotal"),
              QStringList({"254.75", "382.40", "314.89", "243.75"}));
    // The four group totals above add up to this: 254.75 + 382.40 + 314.89 + 243.75 = 1195.79.
    EXPECT_EQ(TextsOf(pages, "MemoGrandTotal"), QStringList {"1195.79"});
    EXPECT_EQ(TextsOf(pages, "MemoPageNumber"), QStringList {"Page 1 of 1"});
}

TEST_F(RenderTemplateTest, AMasterDetailReportShowsEachCustomersOrders)
{
    const ToolRun run = RunTool({"render", SourcePath("examples/masterdetail.vxf"), "-d",
                                 "Customers=" + SourcePath("examples/customers.csv"), "-d",
                                 "Orders=" + SourcePath("examples/orders.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Customers and their items in the order printed.
    QStringList sequence;
    const QJsonArray pages = Pages(run.out);
    ASSERT_EQ(pages.size(), 1);
    // Both names are collected in one walk because their interleaving is the point: TextsOf takes
    // one name at a time and could not show which customer an item stands under.
    for (const QJsonValue &view : pages[0]["views"].toArray()) {
        const QString name = view["name"].toString();
        if (name == "MemoCustomer" || name == "MemoItem")
            sequence.push_back(view["text"][0].toString());
    }
    EXPECT_EQ(sequence,
              QStringList({"1  Alder Books", "Bookshelf", "Reading lamp", "2  Birch Hardware",
                           "Hammer", "Screws (box)", "Ladder", "3  Cedar Cafe", "Espresso beans"}));
}

// A band whose dataset no -d supplies prints no rows: the run still succeeds, but says which
// band and which -d, and says nothing once every dataset is there.
TEST_F(RenderTemplateTest, ABandWhoseDatasetIsMissingIsNamedInAWarning)
{
    const ToolRun without = RunTool({"render", SourcePath("examples/masterdetail.vxf"), "-d",
                                     "Customers=" + SourcePath("examples/customers.csv")});
    ASSERT_EQ(without.exitCode, 0) << without.err;
    // The whole stream is compared, so a second warning, such as one for each customer printed,
    // would fail here.
    EXPECT_EQ(without.err,
              "warning: The band \"DetailData1\" names the dataset \"Orders\", "
              "which is not there, so it prints no rows (give it with -d "
              "Orders=SOURCE)\n");
    EXPECT_EQ(TextsOf(Pages(without.out), "MemoItem"), QStringList());

    const ToolRun with = RunTool({"render", SourcePath("examples/masterdetail.vxf"), "-d",
                                  "customers=" + SourcePath("examples/customers.csv"), "-d",
                                  "Orders=" + SourcePath("examples/orders.csv")});
    ASSERT_EQ(with.exitCode, 0) << with.err;
    EXPECT_EQ(with.err, ""); // names are found whatever their case
}

struct TemplateErrorCase
{
    const char *name;
    QStringList arguments; // "@" stands for the test's folder, "%" for the source tree
    // 1 where the run itself fails, 2 where the command line is wrong.
    int exitCode;
    // A part of the error text, not the whole of it.
    const char *message;
};

const TemplateErrorCase kTemplateErrors[] = {
    {"MissingTemplate", {"render", "@/none.vxf", "-o", "@/x.pdf"}, 1, "File not found"},
    {"MissingDataFile",
     {"render", "%/examples/grouped.vxf", "-d", "Sales=@/none.csv"},
     1,
     "none.csv"},
    {"BadDataSource",
     {"render", "%/examples/macreport.vxf", "-d", "=x.csv"},
     2,
     "expected NAME=SOURCE"},
    {"UnknownExtension",
     {"render", "%/examples/macreport.vxf", "-o", "@/x.odt"},
     2,
     "unknown output type"},
};

TEST_F(RenderTemplateTest, ErrorsOfTemplatesAndTheirDataExitWithTheirCode)
{
    for (const TemplateErrorCase &row : kTemplateErrors) {
        SCOPED_TRACE(row.name);
        // A copy, because the table is const and the marks are replaced in place. They are
        // replaced wherever they occur, so no argument in the table can use "@" or "%" for
        // anything else.
        QStringList arguments = row.arguments;
        arguments.replaceInStrings("@", FDir.path());
        arguments.replaceInStrings("%", SourcePath(""));
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
        EXPECT_THAT(run.err, HasSubstr(row.message));
        EXPECT_EQ(run.out, "");
    }
    // Checked once after all rows: neither a failed nor a refused render may leave its output file
    // behind.
    EXPECT_TRUE(QDir(FDir.path()).isEmpty());
}

TEST_F(RenderTemplateTest, AReportErrorIsPrintedLineByLine)
{
    QFile source(SourcePath("examples/macreport.vxf"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile broken(Path("broken.vxf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The template still loads with the unknown name in it; the error comes only when the memo's
    // expression is calculated.
    broken.write(source.readAll().replace("[T1]", "[Nope]"));
    broken.close();
    const ToolRun run = RunTool({"render", Path("broken.vxf"), "-o", Path("broken.pdf")});
    EXPECT_EQ(run.exitCode, 1);
    // Each expected text ends in a line feed, which is what shows that the parts stand on lines of
    // their own.
    EXPECT_THAT(run.err, HasSubstr("An error occurred during calculation\n"));
    EXPECT_THAT(run.err, HasSubstr("Memo: MemoT1\n"));
    EXPECT_THAT(run.err, HasSubstr("Undefined symbol: Nope\n"));
    // No carriage return is left to write a line over the one before on a terminal.
    EXPECT_EQ(run.err.find('\r'), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(Path("broken.pdf")));
}

TEST_F(RenderTemplateTest, InterruptWhilePreparingLeavesNoOutput)
{
    // Enough rows that preparing and writing take seconds.
    QFile csv(Path("many.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Region,Customer,Amount\n");
    for (int i = 0; i < 100000; ++i)
        csv.write(QByteArray("East,Customer ") + QByteArray::number(i) + ",1.00\n");
    csv.close();
    QProcess process;
    // Started directly and not through RunTool, because the signal needs the process id while the
    // tool is still running.
    process.start(ToolPath(),
                  {"render", SourcePath("examples/grouped.vxf"), "-d", "Sales=" + Path("many.csv"),
                   "-o", Path("many.pdf")});
    ASSERT_TRUE(process.waitForStarted());
    // Until the tool has its own handler, SIGINT would end it by the default action, and the exit
    // status below would be CrashExit instead of NormalExit.
    ASSERT_TRUE(WaitUntilCatching(process, SIGINT));
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGINT), 0);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_THAT(process.readAllStandardError().toStdString(), HasSubstr("Cancelled"));
    // Hidden files are listed as well, so a partial output under a dot name would also fail; only
    // the test's own input may remain.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"many.csv"});
}

} // namespace
