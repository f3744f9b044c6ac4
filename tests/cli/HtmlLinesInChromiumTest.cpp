// Every line of a prepared page shows whole in the HTML output, as a browser lays it out: the
// page is opened in headless Chromium, a script measures each line against its box and writes
// the count into the page, which --dump-dom hands back.

#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <unistd.h>

namespace {

constexpr char kWords[] =
    "Every package; the build, its tests, and the scripts use comes from one list, checked "
    "against the sources: nothing installed by hand, nothing remembered; a fresh machine passes.";

// Counts the lines whose text reaches past the right edge of their box (the memo's inner
// width, where the page would clip it) and writes "over/total" into the body.
constexpr char kMeasure[] =
    "<script>window.addEventListener('load',()=>{let over=0,total=0;"
    "for(const line of document.querySelectorAll('div.l')){const range=document.createRange();"
    "range.selectNodeContents(line);const text=range.getBoundingClientRect();"
    "const box=line.getBoundingClientRect();++total;if(text.right>box.right+0.01)++over;}"
    "document.body.setAttribute('data-lines',over+'/'+total);});</script></body>";

// The test template with both data memos wrapping a long text: one in a serif, one in a
// fixed-pitch font (the two whose lines came out widest).
QByteArray WrappingTemplate()
{
    QFile file(SourcePath("examples/macreport.vxf"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    for (const char *field : {"T1", "T2"}) {
        const QString memo = QStringLiteral("<Memo Value=\"[%1]\"/>").arg(QLatin1String(field));
        const qsizetype at = text.indexOf(memo);
        if (at < 0)
            return {};
        const qsizetype font = text.indexOf(QLatin1String("<Name Value=\"Arial\"/>"), at);
        text.replace(font, 21,
                     QString::fromLatin1(field) == QLatin1String("T1")
                         ? QStringLiteral("<Name Value=\"Courier New\"/>")
                         : QStringLiteral("<Name Value=\"Times New Roman\"/>"));
        text.replace(at, memo.size(),
                     QStringLiteral("<Memo Value=\"[%1] %2 %2\"/>")
                         .arg(QLatin1String(field), QLatin1String(kWords)));
    }
    // The data band stretches, so its memos wrap to their full height.
    text.replace(QLatin1String("<Name Value=\"MasterData1\"/>"),
                 QLatin1String("<Name Value=\"MasterData1\"/><Flags Value=\"49\"/>"));
    return text.toUtf8();
}

TEST(HtmlLinesInChromiumTest, NoLineIsWiderThanItsBox)
{
    if (!QFileInfo(ToolPath()).isExecutable())
        GTEST_SKIP() << "the vexlin tool is not built";
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";
    QTemporaryDir dir;
    const QByteArray templateText = WrappingTemplate();
    ASSERT_FALSE(templateText.isEmpty());
    QFile vxf(dir.filePath("wrap.vxf"));
    ASSERT_TRUE(vxf.open(QIODevice::WriteOnly));
    vxf.write(templateText);
    vxf.close();
    const ToolRun run = RunTool({"render", vxf.fileName(), "-o", dir.filePath("wrap.html")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QFile html(dir.filePath("wrap.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    QByteArray page = html.readAll();
    html.close();
    page.replace("</body>", kMeasure);
    QFile measured(dir.filePath("measured.html"));
    ASSERT_TRUE(measured.open(QIODevice::WriteOnly));
    measured.write(page);
    measured.close();

    QStringList arguments {"--headless",
                           "--disable-gpu",
                           "--disable-quic",
                           "--no-first-run",
                           "--disable-background-networking",
                           "--disable-component-update",
                           "--disable-sync",
                           "--user-data-dir=" + dir.filePath("profile")};
    if (::geteuid() == 0)
        arguments << "--no-sandbox";
    arguments << "--dump-dom" << QStringLiteral("file://") + measured.fileName();
    QProcess browser;
    browser.start(chromium, arguments);
    ASSERT_TRUE(browser.waitForFinished(60000));
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    const QRegularExpressionMatch counts =
        QRegularExpression(QStringLiteral("data-lines=\"(\\d+)/(\\d+)\"")).match(dom);
    ASSERT_TRUE(counts.hasMatch()) << browser.readAllStandardError().toStdString();
    // Every record's two memos wrap to several lines each.
    EXPECT_GT(counts.captured(2).toInt(), 300);
    EXPECT_EQ(counts.captured(1).toInt(), 0) << "lines wider than their box";
}

} // namespace
