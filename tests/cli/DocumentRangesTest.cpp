// vexlin render --jobs N for one document: ranges rendered side by side and joined, run as a user
// runs it.

#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// Runs the tool over 300 generated records and checks that a document comes out the same from one
// process, from parallel ranges and from shards made by separate runs. SetUp writes the data,
// Template derives a template from an example, and Render asks for each of these formats in one
// folder, so that tests can compare folders file by file. Shards need a fixed order: every shard
// counts its pages, then each is rendered, then they are joined, with the state between the runs
// kept on disk. Documents that cannot be cut must come out whole, with a notice.
const char *const kSuffixes[] = {"pdf", "ksp", "csv", "json", "txt", "xlsx"};

// A file that cannot be opened reads as empty.
QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DocumentRangesTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        // 30 regions of 10 records: ranges of at least 100 records are three of ten regions.
        QByteArray csv = "Region,Customer,Amount\n";
        // Region 12 with i 3 gives "G12,Customer 3,123.50". The records of a region follow one
        // another, so each region forms a single group, and the two-digit numbers keep G00 to G29
        // in text order.
        for (int region = 0; region < 30; ++region) {
            for (int i = 0; i < 10; ++i)
                csv += QStringLiteral("G%1,Customer %2,%3.50\n")
                           .arg(region, 2, 10, QLatin1Char('0'))
                           .arg(i)
                           .arg(region * 10 + i)
                           .toUtf8();
        }
        // Closed by its destructor when SetUp returns, which puts the data on disk before the tool
        // reads it.
        QFile data(FDir.filePath("sales.csv"));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(csv);
    }

    // The grouped example (its footer says "Page N of M"), or another one over the same data,
    // with or without its report summary.
    QString Template(bool summary, const char *example = "examples/grouped.vxf")
    {
        QByteArray xml = ReadAll(SourcePath(example));
        if (!summary) {
            // The search for Visible starts at the band's name, so the first match after it is
            // taken and bands earlier in the file stay as they are.
            const qsizetype band = xml.indexOf("<Name Value=\"ReportSummary1\"/>");
            const qsizetype visible = xml.indexOf("<Visible Value=\"True\"/>", band);
            // 23 is the length of <Visible Value="True"/>, the text being replaced; the new text
            // is one character longer.
            xml.replace(visible, 23, "<Visible Value=\"False\"/>");
        }
        // Gives names such as "ranged-grouped.vxf", so variants of several examples can lie side
        // by side.
        const QString name = FDir.filePath((summary ? "summary-" : "ranged-")
                                           + QFileInfo(QString::fromUtf8(example)).fileName());
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        return name;
    }

    ToolRun
    Render(const QString &templateName, const QString &folder, const QStringList &extra,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        // Does no harm to a folder that exists, which the shard steps need: they call Render on
        // the same one repeatedly.
        QDir().mkpath(folder);
        QStringList arguments {"render", templateName, "-d", "Sales=" + FDir.filePath("sales.csv")};
        // One run writes all the formats, each through its own -o.
        for (const char *suffix : kSuffixes)
            arguments << "-o" << folder + "/report." + suffix;
        return RunTool(arguments + extra, environment);
    }

    QTemporaryDir FDir;
};

TEST_F(DocumentRangesTest, RangesSideBySideGiveTheBytesOfOneProcessAndPageNOfM)
{
    const QString ranged = Template(false);
    const QString one = FDir.filePath("one");
    const QString three = FDir.filePath("three");
    const ToolRun single = Render(ranged, one, {"--jobs", "1", "--range-records", "100"});
    ASSERT_EQ(single.exitCode, 0) << single.err;
    // Same range size as the run before; only the number of jobs differs, so any difference in the
    // bytes comes from working in parallel.
    const ToolRun parallel = Render(ranged, three, {"--jobs", "3", "--range-records", "100"});
    ASSERT_EQ(parallel.exitCode, 0) << parallel.err;
    for (const char *suffix : kSuffixes) {
        SCOPED_TRACE(suffix);
        const QByteArray expected = ReadAll(one + "/report." + suffix);
        // Without this, two missing files would pass as equal.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_TRUE(ReadAll(three + "/report." + suffix) == expected);
    }
    // Every page's footer numbers it within the whole document, in order.
    QProcess text;
    // The "-" sends the text to standard output instead of a file.
    text.start("pdftotext", {three + "/report.pdf", "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    QRegularExpression footer("Page (\\d+) of (\\d+)");
    std::vector<int> numbers;
    int total = 0;
    for (auto match = footer.globalMatch(pages); match.hasNext();) {
        const auto found = match.next();
        numbers.push_back(found.captured(1).toInt());
        // Overwritten by each footer, so the last one decides the total.
        total = found.captured(2).toInt();
    }
    // A document of a few pages would not show whether numbering carries on from one range to the
    // next.
    ASSERT_GT(total, 3);
    // One footer for each page of the total; the loop below then requires 1, 2, 3 and so on. A
    // range that began again at 1 would fail there.
    ASSERT_EQ(numbers.size(), std::size_t(total));
    for (int i = 0; i < total; ++i)
        EXPECT_EQ(numbers[i], i + 1);
    EXPECT_EQ(pages.count("Sales by region"), 1) << "the title prints once, on the first page";
}

TEST_F(DocumentRangesTest, OutputsWrittenFromTheJoinedPagesCarryTheBatchCreationTime)
{
    // A spreadsheet is written from the joined pages, not from a range's part: it must carry
    // the batch's fixed time too, or its bytes would change with the moment of the run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // 1700000000 seconds after the start of 1970 is 2023-11-14 22:13:20 UTC, the time expected in
    // the workbook.
    environment.insert("SOURCE_DATE_EPOCH", "1700000000");
    const QString folder = FDir.filePath("dated");
    const ToolRun run =
        Render(Template(false), folder, {"--jobs", "2", "--range-records", "100"}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QProcess unzip;
    // An .xlsx file is a zip archive; -p prints the one member that holds the creation time.
    unzip.start("unzip", {"-p", folder + "/report.xlsx", "docProps/core.xml"});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_THAT(unzip.readAllStandardOutput().toStdString(),
                HasSubstr(">2023-11-14T22:13:20Z</dcterms:created>"));
}

// Asking for jobs is no error here: the run succeeds, says on standard error why it did not split,
// and gives the same JSON as a run without any range options.
TEST_F(DocumentRangesTest, AReportSummaryKeepsTheDocumentInOnePieceAndSaysSo)
{
    const QString summary = Template(true);
    const ToolRun split =
        Render(summary, FDir.filePath("jobs"), {"--jobs", "3", "--range-records", "100"});
    ASSERT_EQ(split.exitCode, 0) << split.err;
    EXPECT_THAT(split.err, HasSubstr("rendered in one piece: its report summary"));
    const ToolRun plain = Render(summary, FDir.filePath("plain"), {});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(ReadAll(FDir.filePath("jobs/report.json")),
              ReadAll(FDir.filePath("plain/report.json")));
}

// Returns the outline part of the PDF as JSON, so the comparison does not depend on the rest of
// the file.
QByteArray PdfOutline(const QString &pdf)
{
    QProcess qpdf;
    qpdf.start("qpdf", {"--json", "--json-key=outlines", pdf});
    EXPECT_TRUE(qpdf.waitForFinished(30000));
    return qpdf.readAllStandardOutput();
}

TEST_F(DocumentRangesTest, AnOutlineKeepsTheDocumentInOnePieceWithEveryEntry)
{
    if (QStandardPaths::findExecutable("qpdf").isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    // The PDF join takes the parts' pages only: ranges would lose the outline.
    const QString outlined = Template(false, "examples/outline.vxf");
    const ToolRun split =
        Render(outlined, FDir.filePath("jobs"), {"--jobs", "3", "--range-records", "100"});
    ASSERT_EQ(split.exitCode, 0) << split.err;
    EXPECT_THAT(split.err, HasSubstr("rendered in one piece: GroupHeader1 makes outline entries"));
    const ToolRun plain = Render(outlined, FDir.filePath("plain"), {});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const QByteArray expected = PdfOutline(FDir.filePath("plain/report.pdf"));
    // G29 is the last region, so the plain run's outline reaches the end of the data before it
    // serves as the expected value.
    EXPECT_THAT(expected.toStdString(), HasSubstr("\"title\": \"G29\""));
    EXPECT_EQ(PdfOutline(FDir.filePath("jobs/report.pdf")).toStdString(), expected.toStdString());
}

TEST_F(DocumentRangesTest, ShardsCountThenRenderThenJoinAndEachStepRefusesAnIncompleteSet)
{
    const QString ranged = Template(false);
    // The reference: the same template and range size, rendered by one command with two jobs.
    const QString local = FDir.filePath("local");
    ASSERT_EQ(Render(ranged, local, {"--jobs", "2", "--range-records", "100"}).exitCode, 0);
    const QString shards = FDir.filePath("shards");
    // Passed to every step, as the shards must agree on where the ranges begin and end.
    const QStringList plan {"--range-records", "100"};
    // Too early: "Page N of M" in one shard depends on the pages of the others, so rendering has
    // to wait until both have counted.
    const ToolRun early = Render(ranged, shards, plan + QStringList {"--shard", "1/2"});
    EXPECT_EQ(early.exitCode, 1);
    EXPECT_THAT(early.err, HasSubstr("incomplete: shards 0, 1 of 2 have not counted their pages"));
    // Shard 1 goes first on purpose: counting may happen in any order.
    for (const char *shard : {"1/2", "0/2"})
        ASSERT_EQ(
            Render(ranged, shards, plan + QStringList {"--shard", shard, "--count-pages"}).exitCode,
            0);
    ASSERT_EQ(Render(ranged, shards, plan + QStringList {"--shard", "1/2"}).exitCode, 0);
    // Shard 1 is rendered but shard 0 has only counted, so the join must refuse and, as checked
    // below, leave no report.pdf.
    const ToolRun join = Render(ranged, shards, plan + QStringList {"--join-shards", "2"});
    EXPECT_EQ(join.exitCode, 1);
    EXPECT_THAT(join.err, HasSubstr("incomplete: shard 0 of 2 has not finished"));
    EXPECT_FALSE(QFileInfo::exists(shards + "/report.pdf"));
    ASSERT_EQ(Render(ranged, shards, plan + QStringList {"--shard", "0/2"}).exitCode, 0);
    ASSERT_EQ(Render(ranged, shards, plan + QStringList {"--join-shards", "2"}).exitCode, 0);
    for (const char *suffix : kSuffixes) {
        SCOPED_TRACE(suffix);
        EXPECT_TRUE(ReadAll(shards + "/report." + suffix) == ReadAll(local + "/report." + suffix));
    }
    // The parts are a whole copy of the document; once joined nothing needs them.
    EXPECT_FALSE(QFileInfo::exists(shards + "/.vexlin-parts-report.pdf"));
}

TEST_F(DocumentRangesTest, AShardCountedAgainIsUnfinishedUntilItRendersAgain)
{
    // A batch run again over the parts an earlier one left: the join must not take the old
    // render of a shard whose count has started over.
    const QString ranged = Template(false);
    const QString shards = FDir.filePath("shards");
    const QStringList plan {"--range-records", "100"};
    // Four runs: both shards count, then both render. The empty step stands for rendering, which
    // has no flag of its own.
    for (const char *step : {"--count-pages", ""})
        for (const char *shard : {"0/2", "1/2"}) {
            QStringList arguments = plan + QStringList {"--shard", shard};
            if (*step)
                arguments << step;
            ASSERT_EQ(Render(ranged, shards, arguments).exitCode, 0);
        }
    // Starts shard 0 over although its finished render is still there; shard 1 is left alone, so
    // the message below names shard 0 only.
    ASSERT_EQ(
        Render(ranged, shards, plan + QStringList {"--shard", "0/2", "--count-pages"}).exitCode, 0);
    const ToolRun join = Render(ranged, shards, plan + QStringList {"--join-shards", "2"});
    EXPECT_EQ(join.exitCode, 1);
    EXPECT_THAT(join.err, HasSubstr("incomplete: shard 0 of 2 has not finished"));
}

} // namespace
