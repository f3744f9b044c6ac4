// The grouped example with an outline rendered by the vexlin tool: the PDF's outline, read
// back with qpdf, holds a group header's entry per region with its customers nested inside,
// each pointing at its page.

#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Each entry as "title@page", children indented by two spaces; tops collects where each
// entry's destination shows the page from (points from the bottom, as PDF counts).
void Flatten(const QJsonArray &entries, int depth, QStringList &out, std::vector<double> &tops)
{
    for (const QJsonValue &entry : entries) {
        out << QString(depth * 2, QLatin1Char(' ')) + entry["title"].toString()
                + QStringLiteral("@") + QString::number(entry["destpageposfrom1"].toInt());
        tops.push_back(entry["dest"][3].toDouble());
        Flatten(entry["kids"].toArray(), depth + 1, out, tops);
    }
}

TEST(OutlineReportTest, PdfOutlineNestsCustomersUnderTheirRegion)
{
    if (!QFileInfo(ToolPath()).isExecutable())
        GTEST_SKIP() << "the vexlin tool is not built";
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("outline.pdf"));
    const ToolRun run =
        RunTool({QStringLiteral("render"), SourcePath("examples/outline.vxf"), QStringLiteral("-d"),
                 QStringLiteral("Sales=") + SourcePath("examples/sales.csv"), QStringLiteral("-o"),
                 pdf, QStringLiteral("-o"), dir.filePath(QStringLiteral("outline.html"))});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"),
               {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf});
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    const QJsonArray outlines =
        QJsonDocument::fromJson(qpdf.readAllStandardOutput())["outlines"].toArray();
    QStringList entries;
    std::vector<double> tops;
    Flatten(outlines, 0, entries, tops);
    // sales.csv, sorted by region: the report fits one page.
    EXPECT_EQ(entries,
              (QStringList {"East@1", "  Alder Books@1", "  Birch Hardware@1", "  Cedar Cafe@1",
                            "North@1", "  Dune Outfitters@1", "  Elm Street Bakery@1", "South@1",
                            "  Fern Garden Supply@1", "  Grove Music@1", "  Harbor Tools@1",
                            "West@1", "  Iris Florist@1", "  Juniper Print@1"}));
    // Each entry points where its band prints: further down the page than the one before.
    for (std::size_t i = 1; i < tops.size(); ++i)
        EXPECT_LT(tops[i], tops[i - 1]) << entries[qsizetype(i)].toStdString();
    // The marks draw nothing: the HTML has no image for them.
    QFile html(dir.filePath(QStringLiteral("outline.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_EQ(html.readAll().count("data:image/png"), 0);
}

} // namespace
