/*
 * Joins small PDF files made on the spot and checks page order, title, repeatable bytes and the
 * refusal of a part that is no PDF. WritePdf() numbers the pages it draws, and the Poppler tools
 * pdftotext and pdfinfo read the joined file back, so the result is judged by a reader other than
 * the code that wrote it.
 */
#include "batch/PdfJoin.h"

#include "platform/Exception.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using vexlin::batch::joinPdfFiles;

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened gives empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PdfJoinTest : public testing::Test
{
protected:
    // A document of pages reading "Page FIRST" ... in order.
    QString WritePdf(const char *name, int first, int count, const QString &title)
    {
        const QString fileName = FDir.filePath(name);
        QPdfWriter writer(fileName);
        writer.setTitle(title);
        QPainter painter(&writer);
        for (int page = first; page < first + count; ++page) {
            // The writer starts with its first page open; calling newPage() there too would put a
            // blank page in front.
            if (page != first)
                writer.newPage();
            painter.setFont(QFont("Liberation Sans", 12));
            painter.drawText(500, 500, QStringLiteral("Page %1").arg(page));
        }
        // Ending the painter finishes the PDF, which has to be complete on disk before the caller
        // joins it.
        painter.end();
        return fileName;
    }

    static QString Poppler(const QString &program, QStringList arguments)
    {
        // A program that cannot start gives an empty text, which the checks on its output then
        // report.
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir FDir;
};

TEST_F(PdfJoinTest, PagesComeInPartOrderUnderTheFirstPartsTitle)
{
    const QString joined = FDir.filePath("joined.pdf");
    // Part a holds pages 1 and 2, part b pages 3 to 5, so the joined text must count from 1 to 5
    // without a break.
    joinPdfFiles({WritePdf("a.pdf", 1, 2, "Statements"), WritePdf("b.pdf", 3, 3, "Other")}, joined);
    const QString text = Poppler("pdftotext", {joined, "-"});
    // pdftotext ends every page with a form feed; skipping empty parts drops the piece after the
    // last one.
    const QStringList order = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(order.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(order[i].trimmed(), QStringLiteral("Page %1").arg(i + 1));
    EXPECT_THAT(Poppler("pdfinfo", {joined}).toStdString(), HasSubstr("Statements"));
}

TEST_F(PdfJoinTest, TheSamePartsGiveTheSameBytes)
{
    const QString a = WritePdf("a.pdf", 1, 2, "T");
    const QString b = WritePdf("b.pdf", 3, 1, "T");
    // Both joins read the same two files. Writing the parts anew for the second join could change
    // the input, as Qt stores the creation time in a PDF.
    joinPdfFiles({a, b}, FDir.filePath("one.pdf"));
    joinPdfFiles({a, b}, FDir.filePath("two.pdf"));
    EXPECT_EQ(ReadAll(FDir.filePath("one.pdf")), ReadAll(FDir.filePath("two.pdf")));
}

TEST_F(PdfJoinTest, RefusesAPartThatIsNoPdfNamingIt)
{
    const QString bad = FDir.filePath("bad.pdf");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a document");
    file.close();
    EXPECT_THAT(
        [&] {
            // The good part comes first, so the join meets the bad one only after a usable part;
            // even then no output may remain.
            joinPdfFiles({WritePdf("a.pdf", 1, 1, "T"), bad}, FDir.filePath("j.pdf"));
        },
        testing::ThrowsMessage<vexlin::Exception>(HasSubstr("bad.pdf: cannot be joined")));
    EXPECT_FALSE(QFile::exists(FDir.filePath("j.pdf")));
}

} // namespace
