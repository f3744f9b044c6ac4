// The Arabic price list rendered by the vexlin tool: right-to-left lines keep their reading
// order in the text grid and the HTML, and stand at the right of their columns.

#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RightToLeftReportTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        ASSERT_TRUE(FDir.isValid());
    }

    QByteArray Render(const char *name)
    {
        const QString out = FDir.filePath(QString::fromUtf8(name));
        const ToolRun run = RunTool(
            {QStringLiteral("render"), SourcePath("examples/pricelist.vxf"), QStringLiteral("-d"),
             QStringLiteral("Prices=") + SourcePath("examples/pricelist.csv"), QStringLiteral("-o"),
             out});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir FDir;
};

TEST_F(RightToLeftReportTest, TextGridPutsEachLineAtTheRightOfItsColumn)
{
    const QList<QByteArray> rows = Render("prices.txt").split('\n');
    ASSERT_GE(rows.size(), 7);
    // The three columns from the right: item, unit, price; each ends at its memo's right edge.
    EXPECT_EQ(rows[4].toStdString(),
              "               السعر                الوحدة                              الصنف");
    EXPECT_EQ(rows[5].toStdString(),
              "            6.50 JOD                 لتر 1                زيت زيتون بكر ممتاز");
    // The automatic direction: a row whose item starts with Arabic is right to left too.
    EXPECT_EQ(rows[7].toStdString(),
              "            3.20 JOD          علبة 100 كيس                 شاي أخضر Green Tea");
}

TEST_F(RightToLeftReportTest, HtmlMarksRightToLeftLines)
{
    const QByteArray html = Render("prices.html");
    // Title, three note lines, three headers and three cells on each of five rows.
    EXPECT_EQ(html.count("dir=\"rtl\""), 1 + 3 + 3 + 15);
    EXPECT_TRUE(html.contains("dir=\"rtl\" style=\"left:"));
    EXPECT_TRUE(html.contains("text-align:right\">قائمة الأسعار - متجر Vexlin</div>"));
}

} // namespace
