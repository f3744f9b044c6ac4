// The draft-invoice example's links rendered by the vexlin tool: link annotations in the PDF
// (to a page of the document, to web and mail addresses) and anchors in the HTML.

#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LinkReportTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        ASSERT_TRUE(FDir.isValid());
    }

    QString Render(const char *name, const QStringList &more = {})
    {
        const QString out = FDir.filePath(QString::fromUtf8(name));
        QStringList arguments {QStringLiteral("render"),
                               SourcePath("examples/draft.vxf"),
                               QStringLiteral("-d"),
                               QStringLiteral("Invoice=") + SourcePath("examples/invoices.csv"),
                               QStringLiteral("-o"),
                               out};
        const ToolRun run = RunTool(arguments + more);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return out;
    }

    // The document with its objects written out readably.
    static QString Qdf(const QString &pdf)
    {
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"),
                   {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf,
                    QStringLiteral("-")});
        qpdf.waitForFinished(30000);
        return QString::fromLatin1(qpdf.readAllStandardOutput());
    }

    QTemporaryDir FDir;
};

TEST_F(LinkReportTest, PdfHoldsLinkAnnotationsToPagesAndAddresses)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    const QString pdf = Qdf(Render("draft.pdf"));
    // Four pages: each has its payment page, the billing address and the header's "@1".
    EXPECT_EQ(pdf.count(QStringLiteral("/Subtype /Link")), 12);
    for (const char *invoice : {"0041", "0042", "0043", "0044"})
        EXPECT_TRUE(pdf.contains(QStringLiteral("/URI (https://pay.example.com/INV-2024-")
                                 + QString::fromLatin1(invoice) + QStringLiteral(")")));
    EXPECT_EQ(pdf.count(QStringLiteral("/URI (mailto:billing@example.com)")), 4);
    // "@1" goes to the top of the first page object, on every page.
    const QRegularExpression firstPage(
        QStringLiteral("%% Page 1\\n%% Original object ID: \\d+ 0\\n(\\d+) 0 obj"));
    const QRegularExpressionMatch page = firstPage.match(pdf);
    ASSERT_TRUE(page.hasMatch());
    const QString dest = QStringLiteral("/Dest [\n    ") + page.captured(1)
        + QStringLiteral(" 0 R\n    /XYZ\n    0\n    842\n");
    EXPECT_EQ(pdf.count(dest), 4);
}

TEST_F(LinkReportTest, PdfOfSomePagesLinksOnlyToPagesItHolds)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    // Pages 2 and 3 only: page 1, which "@1" names, is not in the document.
    const QString pdf = Qdf(Render("part.pdf", {QStringLiteral("--pages"), QStringLiteral("2-3")}));
    EXPECT_EQ(pdf.count(QStringLiteral("/Subtype /Link")), 4);
    EXPECT_EQ(pdf.count(QStringLiteral("/Dest")), 0);
}

TEST_F(LinkReportTest, HtmlWrapsLinkedViewsInAnchors)
{
    QFile file(Render("draft.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_EQ(html.count("<a href=\"#page-1\">"), 4);
    EXPECT_EQ(html.count("<a href=\"mailto:billing@example.com\">"), 4);
    EXPECT_EQ(html.count("<a href=\"https://pay.example.com/INV-2024-0043\">"), 1);
    EXPECT_EQ(html.count("<div class=\"p\" id=\"page-"), 4);
    EXPECT_EQ(html.count("<a "), html.count("</a>"));
}

} // namespace
