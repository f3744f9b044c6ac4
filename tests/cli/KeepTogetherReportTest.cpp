// The grouped example that keeps each region together, rendered by the vexlin tool: no region is
// cut by a page break (its header and its total are on one page, as the PDF's text and outline
// show), and the template converts back to the same bytes.

#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) ? process.readAllStandardOutput() : QByteArray();
}

TEST(KeepTogetherReportTest, EveryRegionPrintsOnOnePage)
{
    if (!QFileInfo(ToolPath()).isExecutable())
        GTEST_SKIP() << "the vexlin tool is not built";
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "qpdf or pdftotext is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kept.pdf"));
    const ToolRun run = RunTool(
        {QStringLiteral("render"), SourcePath("examples/keeptogether.vxf"), QStringLiteral("-d"),
         QStringLiteral("Sales=") + SourcePath("examples/regions.csv"), QStringLiteral("-o"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Each page's regions, by their headers and by their totals.
    const QStringList pages =
        QString::fromUtf8(Output(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
            .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QStringList placed;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        QStringList headers, totals;
        for (const auto &match :
             QRegularExpression(QStringLiteral("Region: (\\w+)")).globalMatch(pages[page]))
            headers << match.captured(1);
        for (const auto &match :
             QRegularExpression(QStringLiteral("Total (\\w+)")).globalMatch(pages[page]))
            totals << match.captured(1);
        EXPECT_EQ(headers, totals) << "page " << page + 1;
        for (const QString &region : headers)
            placed << region + QStringLiteral("@") + QString::number(page + 1);
    }
    // Without keeping, West and Coast would start at the foot of pages 1 and 2.
    const QStringList expected {"East@1",    "North@1", "West@2",      "South@2",
                                "Central@3", "Coast@3", "Highlands@3", "Islands@4"};
    EXPECT_EQ(placed, expected);

    // The outline points at the same pages.
    const QJsonArray outlines = QJsonDocument::fromJson(Output(
        QStringLiteral("qpdf"),
        {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf}))["outlines"]
                                    .toArray();
    QStringList entries;
    for (const QJsonValue &entry : outlines)
        entries << entry["title"].toString() + QStringLiteral("@")
                + QString::number(entry["destpageposfrom1"].toInt());
    EXPECT_EQ(entries, expected);

    const QString again = dir.filePath(QStringLiteral("again.vxf"));
    const ToolRun convert =
        RunTool({QStringLiteral("convert"), SourcePath("examples/keeptogether.vxf"), again});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    QFile original(SourcePath("examples/keeptogether.vxf"));
    QFile written(again);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), original.readAll());
}

} // namespace
