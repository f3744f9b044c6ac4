// The draft-invoice example rendered by the vexlin tool: the watermark prints on the pages its
// condition selects, first on the page, so that every view covers it, and stays transparent in
// the PNG and the PDF.

#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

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

namespace {

class WatermarkReportTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        ASSERT_TRUE(FDir.isValid());
    }

    QString Path(const char *name) const { return FDir.filePath(QString::fromUtf8(name)); }

    ToolRun Render(const QStringList &outputs)
    {
        QStringList arguments {QStringLiteral("render"), SourcePath("examples/draft.vxf"),
                               QStringLiteral("-d"),
                               QStringLiteral("Invoice=") + SourcePath("examples/invoices.csv")};
        for (const QString &output : outputs)
            arguments << QStringLiteral("-o") << output;
        return RunTool(arguments);
    }

    QTemporaryDir FDir;
};

TEST_F(WatermarkReportTest, PrintsFirstOnThePagesItsConditionSelects)
{
    const ToolRun run = Render({QStringLiteral("-")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonArray pages =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out))["pages"].toArray();
    ASSERT_EQ(pages.size(), 4);
    // invoices.csv: paid, draft, paid, draft; one invoice a page.
    QStringList firstViews;
    int watermarks = 0;
    for (const QJsonValue &page : pages) {
        const QJsonArray views = page["views"].toArray();
        firstViews << views[0]["class"].toString();
        for (const QJsonValue &view : views)
            watermarks += view["class"].toString() == QStringLiteral("TksWatermarkView");
    }
    EXPECT_EQ(firstViews,
              (QStringList {"TksMemoView", "TksWatermarkView", "TksMemoView", "TksWatermarkView"}));
    EXPECT_EQ(watermarks, 2);
    // The watermark covers the whole sheet.
    const QJsonObject mark = pages[1]["views"][0].toObject();
    EXPECT_EQ(mark["x"].toInt(), 0);
    EXPECT_EQ(mark["y"].toInt(), 0);
    EXPECT_EQ(mark["dx"].toInt(), pages[1]["width"].toInt());
    EXPECT_EQ(mark["dy"].toInt(), pages[1]["height"].toInt());
}

TEST_F(WatermarkReportTest, PngShowsTheGroundThroughTheWatermark)
{
    const ToolRun run = Render({Path("draft.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage draft(Path("draft-2.png"));
    const QImage paid(Path("draft-1.png"));
    ASSERT_FALSE(draft.isNull());
    ASSERT_FALSE(paid.isNull());
    // Red at a quarter's opacity over white: 255 - 0.25 * 255, as Qt keeps opacity in steps
    // of 1/255. The paid invoice's page has no such pixel; the draft's turned "DRAFT" many.
    const auto tinted = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(255, 191, 191);
        return count;
    };
    EXPECT_GT(tinted(draft), 5000);
    EXPECT_EQ(tinted(paid), 0);
    // The payment terms cross the middle of the sheet, above the watermark: their silver fill
    // is not tinted where the letters pass under it.
    EXPECT_EQ(draft.pixelColor(draft.width() / 2, draft.height() / 2), QColor(192, 192, 192));
}

TEST_F(WatermarkReportTest, PdfDrawsItThroughAGraphicsStateOfItsOpacity)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    const ToolRun run = Render({Path("draft.pdf")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"),
               {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                Path("draft.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    const QString pdf = QString::fromLatin1(qpdf.readAllStandardOutput());
    // Fill and stroke opacity 0.25, in one graphics state of the page that draws it.
    const QRegularExpression fill(QStringLiteral("/ca 0\\.25\\b"));
    const QRegularExpression stroke(QStringLiteral("/CA 0\\.25\\b"));
    EXPECT_TRUE(fill.match(pdf).hasMatch());
    EXPECT_TRUE(stroke.match(pdf).hasMatch());
}

TEST_F(WatermarkReportTest, TemplateReadsAndWritesBackUnchanged)
{
    const ToolRun run =
        RunTool({QStringLiteral("convert"), SourcePath("examples/draft.vxf"), Path("again.vxf")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QFile original(SourcePath("examples/draft.vxf"));
    QFile again(Path("again.vxf"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    const QByteArray written = again.readAll();
    EXPECT_EQ(written, original.readAll());
    EXPECT_TRUE(written.contains("<Condition Value=\"[Invoice.Status] = 'draft'\"/>"));
    EXPECT_TRUE(written.contains("<Opacity Value=\"0.25\"/>"));
}

} // namespace
