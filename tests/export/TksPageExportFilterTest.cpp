// The filters that draw pages: PDF and PNG, through the same drawing as the page writers.
#include "export/TksPdfExportFilter.h"
#include "export/TksPngExportFilter.h"
#include "output/TksPdfPageWriter.h"
#include "output/TksPngPageWriter.h"
#include "tests/export/ExportFixture.h"

#include <QImage>
#include <gmock/gmock.h>

namespace {

using testing::ContainsRegex;
using testing::ElementsAre;

// Exports small prepared reports through the PDF and PNG filters and checks the files those
// filters leave in the fixture's folder. A test stores its pages first, then sets the title or the
// setup callback, and only then exports, because the export works from what the report holds at
// that moment. PDF results are read back through the poppler command-line tools, so those tests
// skip when pdfinfo is absent. PNG results are loaded as images or judged by the folder's listing.
class TksPageExportFilterTest : public ExportFixture
{
};

// The words of each page of a PDF file, in reading order.
std::vector<std::string> PdfPageWords(const std::string &file, int pages)
{
    std::vector<std::string> result;
    for (int page = 1; page <= pages; ++page) {
        const QString number = QString::number(page);
        const auto text =
            RunTool("pdftotext",
                    {"-f", number, "-l", number, "-layout", QString::fromStdString(file), "-"});
        // The result keeps one entry per requested page even when the tool is absent, which gives
        // "". Simplifying turns the layout's padding, line breaks and the form feed ending a page
        // into single spaces, so "Apples      1,250.50" compares as "Apples 1,250.50".
        result.push_back(text ? QString::fromStdString(*text).simplified().toStdString() : "");
    }
    return result;
}

TEST_F(TksPageExportFilterTest, PdfHasEveryPageWithItsTextInOrderAndTheTitle)
{
    // Only an absent tool gives an empty optional. A run that exits with an error still returns
    // its "failed: " text, so it does not skip the test.
    if (!RunTool("pdfinfo", {"-v"}))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    AddSampleReport();
    FReport.SetTitle("Fruit sold");
    const std::string file = Export<TksPdfExportFilter>("report.pdf");
    const auto info = RunTool("pdfinfo", {QString::fromStdString(file)});
    ASSERT_TRUE(info);
    // The newline in the pattern ends the number, so a count such as 20 would not match.
    EXPECT_THAT(*info, ContainsRegex("Pages: +2\n"));
    EXPECT_THAT(*info, ContainsRegex("Title: +Fruit sold\n"));
    EXPECT_THAT(*info, ContainsRegex("Page size: +595 x 842 pts \\(A4\\)"));
    // The band holding only the rule adds no words, and the two-line memo reads as "two lines"
    // once its line break has become a space.
    EXPECT_THAT(PdfPageWords(file, 2),
                ElementsAre("Name Amount Apples 1,250.50 Pears, ripe 7 Page 1",
                            "Name Amount Plums \"red\" 007 two lines Page 2"));
}

TEST_F(TksPageExportFilterTest, PdfWithoutTitleIsNamedAfterItsFile)
{
    if (!RunTool("pdfinfo", {"-v"}))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    AddSampleReport();
    // Only the last suffix goes: a dot inside the name is part of it.
    const std::string file = Export<TksPdfExportFilter>("monthly.2026.pdf");
    // Dereferencing the result relies on the skip above, since RunTool returns an empty optional
    // without pdfinfo.
    EXPECT_THAT(*RunTool("pdfinfo", {QString::fromStdString(file)}),
                ContainsRegex("Title: +monthly\\.2026\n"));
}

TEST_F(TksPageExportFilterTest, PdfHasACreationDateOnlyWhenOneIsGiven)
{
    if (!RunTool("pdfinfo", {"-v"}))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    AddSampleReport();
    // A null array means the variable was unset, while an empty one means it was set to nothing.
    // The restore below needs that difference to leave the environment as it was for later tests
    // in this process.
    const QByteArray saved = qgetenv("SOURCE_DATE_EPOCH");
    // A value inherited from the calling environment would otherwise date the first file.
    qunsetenv("SOURCE_DATE_EPOCH");
    const std::string undated = Export<TksPdfExportFilter>("undated.pdf");
    EXPECT_THAT(*RunTool("pdfinfo", {QString::fromStdString(undated)}),
                testing::Not(testing::HasSubstr("CreationDate")));
    // 2024-01-02 03:04:05 UTC
    qputenv("SOURCE_DATE_EPOCH", "1704164645");
    const std::string dated = Export<TksPdfExportFilter>("dated.pdf");
    const std::string dump = *RunTool("pdfinfo", {"-isodates", QString::fromStdString(dated)});
    if (saved.isNull())
        qunsetenv("SOURCE_DATE_EPOCH");
    else
        qputenv("SOURCE_DATE_EPOCH", saved);
    EXPECT_THAT(dump, ContainsRegex("CreationDate: +2024-01-02T03:04:05"));
}

TEST_F(TksPageExportFilterTest, PngWritesOneImagePerPageAndNoFileOfTheNameItself)
{
    AddSampleReport();
    Export<TksPngExportFilter>("page.png");
    EXPECT_THAT(FolderEntries(), ElementsAre("page-1.png", "page-2.png"));
    const QImage first(FDir.filePath("page-1.png"));
    // A4 at 96 dots per inch.
    EXPECT_EQ(first.size(), QSize(793, 1122));
}

TEST_F(TksPageExportFilterTest, PngAtAResolutionTheSetupChooses)
{
    AddSampleReport();
    FReport.OnExportFilterSetup = [](TksExportFilter *filter) {
        dynamic_cast<TksPngExportFilter &>(*filter).FResolutionDpi = 48;
        // Page indices count from 0 and file numbers from 1, so {1} exports the second page as
        // small-2.png.
        filter->FPageIndices = {1};
    };
    Export<TksPngExportFilter>("small.png");
    EXPECT_THAT(FolderEntries(), ElementsAre("small-2.png"));
    EXPECT_EQ(QImage(FDir.filePath("small-2.png")).size(), QSize(397, 561));
}

// The filter draws each view as it arrives; the page writer draws the page whole. The pixels
// are the same.
TEST_F(TksPageExportFilterTest, PngViewByViewIsTheWholePageDrawing)
{
    AddSampleReport();
    Export<TksPngExportFilter>("page.png");
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const QImage whole = TksPngPageWriter(FReport.EMFPages()).Render(index);
        // Images of different formats can compare unequal even with equal pixels, and loading a
        // PNG picks its own format, so the loaded image is converted first.
        const QImage exported = QImage(FDir.filePath(QString("page-%1.png").arg(index + 1)))
                                    .convertToFormat(whole.format());
        EXPECT_EQ(exported, whole);
    }
}

TEST_F(TksPageExportFilterTest, APngResolutionOutOfRangeFailsAndWritesNothing)
{
    AddSampleReport();
    FReport.OnExportFilterSetup = [](TksExportFilter *filter) {
        dynamic_cast<TksPngExportFilter &>(*filter).FResolutionDpi = 0;
    };
    // The export is wrapped in a lambda because the matcher has to call it itself to catch the
    // exception.
    EXPECT_THAT([&] { Export<TksPngExportFilter>("page.png"); },
                testing::ThrowsMessage<vexlin::Exception>(testing::HasSubstr("resolution 0 dpi")));
    // Listing the folder after the throw also catches a file that was created before the failure
    // and left behind.
    EXPECT_TRUE(FolderEntries().isEmpty());
}

} // namespace
