/*
 * Checks the PDF files of TksPdfPageWriter by reading them back with the poppler command line
 * tools. A test adds pages, sets up a writer over FPages, writes the chosen 0-based indices to
 * FFile and inspects the result through RunPoppler. Title and progress callback are set before
 * WriteFile, which does the whole job in one call. The failure tests look at the folder instead:
 * an error must leave an earlier file as it was and nothing else beside it.
 */
#include "output/TksPdfPageWriter.h"

#include "platform/Exception.h"
#include "tests/output/PreparedReportFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gmock/gmock.h>

#include <stdexcept>

namespace {

using testing::HasSubstr;

// Runs a poppler tool on the file and answers its standard output.
std::string RunPoppler(const char *tool, const QStringList &arguments)
{
    QProcess process;
    process.start(QString::fromLatin1(tool), arguments);
    // waitForFinished also answers false when the tool could not be started or needs more than 30
    // seconds. The failure comes back as text, so the caller's matcher fails and shows the reason.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "failed: " + process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

class TksPdfPageWriterTest : public PreparedReportFixture
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test sees the empty FFile.
        // Finding pdftotext stands for the whole poppler package here.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
        FFile = FDir.filePath("report.pdf");
    }

    std::string Text(const QStringList &options = {})
    {
        // The final "-" makes pdftotext write to standard output instead of a file next to the
        // PDF.
        return RunPoppler("pdftotext", options + QStringList {"-layout", FFile, "-"});
    }

    QString FFile;
};

TEST_F(TksPdfPageWriterTest, WritesTheChosenPagesAsSelectableText)
{
    AddNumberedPages(3);
    TksPdfPageWriter writer(FPages);
    writer.SetTitle("Monthly sales");
    std::vector<int> progress;
    // The callback gets the number of pages written so far, not the page number: indices 0 and 2
    // report 1 and 2. It refers to progress, which must live until WriteFile returns.
    writer.SetPageWritten([&](int written) { progress.push_back(written); });
    writer.WriteFile(FFile.toStdString(), {0, 2});
    EXPECT_THAT(progress, testing::ElementsAre(1, 2));

    const std::string info = RunPoppler("pdfinfo", {FFile});
    EXPECT_THAT(info, testing::ContainsRegex("Pages: +2\n"));
    EXPECT_THAT(info, testing::ContainsRegex("Title: +Monthly sales\n"));
    // A4 at its real size: the page is the sheet.
    EXPECT_THAT(info, testing::ContainsRegex("Page size: +595 x 842 pts \\(A4\\)"));
    const std::string text = Text();
    const auto row1 = text.find("Row 1");
    const auto page1 = text.find("Page 1");
    const auto row3 = text.find("Row 3");
    ASSERT_NE(row1, std::string::npos) << text;
    ASSERT_NE(page1, std::string::npos) << text;
    ASSERT_NE(row3, std::string::npos) << text;
    // The positions in the text show the page order: both texts of the first page come before the
    // row of the third.
    EXPECT_LT(row1, page1);
    EXPECT_LT(page1, row3);
    EXPECT_EQ(text.find("Row 2"), std::string::npos);
}

TEST_F(TksPdfPageWriterTest, EmbedsTheFontsItUses)
{
    AddNumberedPages(1);
    TksPdfPageWriter(FPages).WriteFile(FFile.toStdString(), {0});
    const std::string fonts = RunPoppler("pdffonts", {FFile});
    // One line per font: name, type, encoding, then the columns emb, sub, uni and the object id.
    const QStringList lines = QString::fromStdString(fonts).split('\n', Qt::SkipEmptyParts);
    int liberation = 0;
    for (const QString &line : lines) {
        if (!line.startsWith("Liberation"))
            continue;
        ++liberation;
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 6) << fonts;
        // Type and encoding can hold blanks, so the columns are counted from the end. The object
        // id takes two words, and uni, sub and emb come before it, which puts emb fifth from last.
        // In "X CID TrueType Identity-H yes yes yes 5 0" there are 9 words, and word 9 - 5 = 4,
        // counted from 0, is emb.
        EXPECT_EQ(columns[columns.size() - 5], "yes") << fonts;
    }
    // Also guards the loop: with no matching line nothing would have been checked.
    EXPECT_EQ(liberation, 1) << fonts;
}

TEST_F(TksPdfPageWriterTest, AFailureLeavesTheEarlierFileAndNoTemporaryFile)
{
    AddNumberedPages(3);
    {
        // The block closes the file, so its content is on disk before the writer starts.
        QFile earlier(FFile);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    TksPdfPageWriter writer(FPages);
    writer.SetPageWritten([](int written) {
        // Stops at the second of three pages, when output has been started but is not complete.
        if (written == 2)
            throw std::runtime_error("stopped");
    });
    EXPECT_THROW(writer.WriteFile(FFile.toStdString(), {0, 1, 2}), std::runtime_error);
    QFile file(FFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier");
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"report.pdf"});
}

TEST_F(TksPdfPageWriterTest, NoPagesOrNoFolderIsAClearError)
{
    AddNumberedPages(1);
    EXPECT_THAT(
        [&] { TksPdfPageWriter(FPages).WriteFile(FFile.toStdString(), {}); },
        testing::ThrowsMessage<vexlin::Exception>(HasSubstr("The report has no pages to write")));
    // The parent folders do not exist, and the writer reports that instead of creating them.
    const std::string missing = FDir.filePath("no/such/folder/x.pdf").toStdString();
    EXPECT_THAT([&] { TksPdfPageWriter(FPages).WriteFile(missing, {0}); },
                testing::ThrowsMessage<vexlin::Exception>(HasSubstr("Cannot write \"" + missing)));
    EXPECT_FALSE(QFile::exists(FFile));
}

} // namespace
