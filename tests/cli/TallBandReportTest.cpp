// A memo of 3,000 words in a stretched title band that is not marked to break, rendered by the
// vexlin tool: the band is taller than a page, so it splits across pages as a breaking band
// does. Every word reaches the text and the PDF output once, each page ends with its footer
// alone on its line, and the tool warns once, naming the band and the option Breaked.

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

constexpr int kWords = 3000;

// A band, or a memo inside the band above it, in the template's XML.
QString Object(int number, const QString &body)
{
    const QString tag = QStringLiteral("Object") + QString::number(number);
    return QStringLiteral("<%1><Visible Value=\"True\"/>%2</%1>\n").arg(tag, body);
}

QString Memo(const QString &name, int top, const QString &flags, const QString &text)
{
    return QStringLiteral("<Name Value=\"%1\"/><Typ Value=\"gtMemo\"/><Flags Value=\"%2\"/>"
                          "<Size><Left Value=\"20\"/><Top Value=\"%3\"/><Width Value=\"600\"/>"
                          "<Height Value=\"20\"/></Size><Data><Memo Value=\"%4\"/></Data>"
                          "<Alignment Value=\"taLeftJustify\"/><Layout Value=\"tlTop\"/>")
        .arg(name, flags, QString::number(top), text);
}

QString Band(const QString &name, const QString &kind, int top, const QString &flags)
{
    return QStringLiteral("<Name Value=\"%1\"/><Typ Value=\"gtBand\"/><BandType Value=\"%2\"/>"
                          "<Flags Value=\"%3\"/><Size><Top Value=\"%4\"/><Width Value=\"718\"/>"
                          "<Height Value=\"30\"/></Size>")
        .arg(name, kind, flags, QString::number(top));
}

// With data, a master band over Sales prints each record's region below the notes.
QString Template(bool withData = false)
{
    QStringList words;
    for (int i = 1; i <= kWords; ++i)
        words << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIG><Vexlin><Version Value=\"31\"/>"
               "<Pages><PageCount Value=\"1\"/><Page1><Name Value=\"Page1\"/>"
               "<ClassName Value=\"TksPageReport\"/><Width Value=\"2100\"/>"
               "<Height Value=\"2970\"/><PgSize Value=\"9\"/><Orientation Value=\"poPortrait\"/>"
               "<ColCount Value=\"1\"/><LayoutOrder Value=\"loColumns\"/>\n")
        + Object(1, Band("Notes", "btReportTitle", 20, "Stretched"))
        + Object(2, Memo("Words", 20, "Stretched WordWrap", words.join(' ')))
        + Object(3, Band("Footer", "btPageFooter", 200, "OnFirstPage OnLastPage"))
        + Object(4, Memo("FooterText", 200, "", "FOOTER [PAGE#]"))
        + (withData
               ? Object(5, Band("Row", "btMasterData", 300, "") + "<DatasetStr Value=\"Sales\"/>")
                   + Object(6, Memo("Region", 300, "", "[Sales.Region]"))
               : QString())
        + QStringLiteral("<ObjectCount Value=\"%1\"/></Page1></Pages></Vexlin></CONFIG>\n")
              .arg(withData ? 6 : 4);
}

// Every page ends with its footer line, and the words of the pages together are w0001 to w3000,
// each once and in order.
void ExpectEveryWordAndClearFooters(const QString &text, const char *format)
{
    QStringList pages = text.split(QLatin1Char('\f'));
    while (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    ASSERT_GE(pages.size(), 3) << format;
    QStringList words;
    const QRegularExpression word(QStringLiteral("w\\d{4}"));
    for (int page = 0; page < pages.size(); ++page) {
        QStringList lines = pages[page].split(QLatin1Char('\n'));
        while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
            lines.removeLast();
        ASSERT_FALSE(lines.isEmpty()) << format << " page " << page + 1;
        EXPECT_EQ(lines.back().trimmed(), QStringLiteral("FOOTER %1").arg(page + 1))
            << format << " page " << page + 1;
        for (auto match = word.globalMatch(pages[page]); match.hasNext();)
            words << match.next().captured();
    }
    ASSERT_EQ(words.size(), kWords) << format;
    for (int i = 0; i < kWords; ++i)
        ASSERT_EQ(words[i], QStringLiteral("w%1").arg(i + 1, 4, 10, QLatin1Char('0'))) << format;
}

class TallBandReportTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        ASSERT_TRUE(FDir.isValid());
        QFile file(FDir.filePath(QStringLiteral("notes.vxf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Template().toUtf8());
    }

    QTemporaryDir FDir;
};

const char kWarning[] = "warning: band Notes is taller than a page and was split across pages; "
                        "give it the option Breaked to split it on purpose\n";

TEST_F(TallBandReportTest, EveryWordReachesTheOutputsAndTheFootersStayClear)
{
    const QString txt = FDir.filePath(QStringLiteral("notes.txt"));
    const QString pdf = FDir.filePath(QStringLiteral("notes.pdf"));
    const ToolRun run =
        RunTool({QStringLiteral("render"), FDir.filePath(QStringLiteral("notes.vxf")),
                 QStringLiteral("-o"), txt, QStringLiteral("-o"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, kWarning);

    QFile text(txt);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    ExpectEveryWordAndClearFooters(QString::fromUtf8(text.readAll()), "text");

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup.sh installs poppler-utils)";
    QProcess poppler;
    poppler.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(poppler.waitForFinished(30000));
    ExpectEveryWordAndClearFooters(QString::fromUtf8(poppler.readAllStandardOutput()), "PDF");
}

// A burst prepares the report once per document: in one process the warning is still said once
// (worker processes say it at most once each).
TEST_F(TallBandReportTest, ABurstWarnsOnce)
{
    QFile notes(FDir.filePath(QStringLiteral("notes.vxf")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly | QIODevice::Truncate));
    notes.write(Template(true).toUtf8());
    notes.close();
    QFile csv(FDir.filePath(QStringLiteral("sales.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Region\nNorth\nSouth\n");
    csv.close();
    const ToolRun run =
        RunTool({QStringLiteral("render"), notes.fileName(), QStringLiteral("-d"),
                 QStringLiteral("Sales=") + csv.fileName(), QStringLiteral("--split-by"),
                 QStringLiteral("Sales.Region"), QStringLiteral("--jobs"), QStringLiteral("1"),
                 QStringLiteral("-o"), FDir.filePath(QStringLiteral("{}.txt"))});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, kWarning);
    for (const char *region : {"North", "South"}) {
        QFile text(FDir.filePath(QString::fromLatin1(region) + QStringLiteral(".txt")));
        ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << region;
        const QByteArray bytes = text.readAll();
        EXPECT_TRUE(bytes.contains("w3000")) << region;
        EXPECT_TRUE(bytes.contains(region)) << region;
    }
}

} // namespace
