/*
 * Runs the printer against a device that writes a PDF file: its name and papers, the sheet
 * geometry, and a prepared page printed from start to finish. The fixture attaches the device to
 * the shared printer before each test, and the file goes into the fixture's directory. The last
 * test takes a page through storing, loading and drawing, then looks for its text in the finished
 * file.
 */
#include "device/TksPrinter.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksMemoView.h"
#include "output/TksEMFPages.h"
#include "platform/PrinterDevice.h"
#include "platform/TksPainterCanvas.h"
#include "tests/PdfText.h"
#include "tests/output/PreparedPagesFixture.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <gmock/gmock.h>

namespace {

class PdfPrinterDeviceTest : public PreparedPagesFixture
{
protected:
    PdfPrinterDeviceTest()
    {
        FFileName = FDir.filePath("out.pdf");
        FPrinter.AttachPrinter(vexlin::createPdfPrinterDevice(FFileName));
    }

    QString FFileName;
};

TEST_F(PdfPrinterDeviceTest, IsARealPrinterBesideTheVirtualOne)
{
    EXPECT_THAT(FPrinter.PrinterNames(), testing::ElementsAre("PDF", "Default printer"));
    // Attaching the device also makes it the current printer, although the virtual one stays in
    // the list.
    EXPECT_FALSE(FPrinter.IsVirtual());
    EXPECT_EQ(FPrinter.CurrentPaperCode(), 9);
    EXPECT_GT(FPrinter.PaperList().size(), 20u);
}

TEST_F(PdfPrinterDeviceTest, PapersComeBackInPoints)
{
    const struct
    {
        int code;
        TPrinterOrientation orientation;
        int width;
        int height;
    } cases[] = {
        {9, poPortrait, 595, 842},
        {9, poLandscape, 842, 595},
        {1, poPortrait, 612, 792},
        {11, poPortrait, 420, 595},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.orientation);
        // Width and height are passed as 0, so the size has to come from the paper code.
        FPrinter.AdoptPaper(c.code, 0, 0, c.orientation);
        EXPECT_EQ(FPrinter.PaperWidth(), c.width);
        EXPECT_EQ(FPrinter.PaperHeight(), c.height);
        EXPECT_EQ(FPrinter.Orientation(), c.orientation);
    }
}

TEST_F(PdfPrinterDeviceTest, GeometryCoversTheWholeSheet)
{
    FPrinter.AdoptPaper(9, 0, 0, poPortrait);
    TksPrinterInfo info;
    FPrinter.FillGeometry(info);
    // The dots follow from whole points: 595 / 72 * 1200 rounds to 9917 and 842 / 72 * 1200 to
    // 14033.
    EXPECT_EQ(info.ResX, 1200);
    // Qt keeps A4 as 595 x 842 points: 9917 x 14033 dots at 1200 dots per inch.
    EXPECT_EQ(info.PrnPageWidth, 9917);
    EXPECT_EQ(info.PrnPageHeight, 14033);
    EXPECT_EQ(info.PrnOffsetX, 0);
    // With a zero offset and the full width printable, the device has no unprintable margin at the
    // sides.
    EXPECT_EQ(info.PrnPrintWidth, info.PrnPageWidth);
    EXPECT_EQ(info.ScrPageWidth, 752);
    EXPECT_EQ(info.ScrPageHeight, 1071);
}

TEST_F(PdfPrinterDeviceTest, PreparedPagesPrintIntoTheFile)
{
    TksPageReport templatePage;
    templatePage.CreateWithPaper(9, 0, 0, poPortrait);
    TksEMFPages pages;
    TksPreparedPage &entry = pages.Add(templatePage);
    entry.Page = std::make_unique<TksPageReport>();
    auto &memo = entry.Page->AddNew<TksMemoView>();
    memo.FPixelLeft = 100;
    memo.FPixelTop = 100;
    memo.FPixelWidth = 200;
    memo.FPixelHeight = 20;
    memo.Memo = {"Printed"};
    pages.StorePageObjects(0);
    // Drops the page after storing it, so what is printed must come from the stored form. The memo
    // reference dangles from here on; the check after drawing fetches the object anew.
    entry.Page.reset();
    pages.LoadPageObjects(0);
    entry.Visible = true;
    {
        // The block matters: the painter's destructor ends the print job, which completes the
        // file. Reading it while the painter is alive could find it unfinished.
        QPainter painter(FPrinter.PlatformPrinter()->printer());
        TksPainterCanvas canvas(painter, true);
        const TksPrinterInfo &info = entry.PrinterInfo;
        // The target rectangle is the whole sheet in printer dots, not in screen pixels.
        pages.Draw(0, canvas, {0, 0, info.PrnPageWidth, info.PrnPageHeight});
    }
    // Casting to a reference throws if the loaded object is no view, so a wrong type cannot pass
    // unnoticed.
    EXPECT_TRUE(dynamic_cast<const TksView &>(entry.Page->Object(0)).FToPrinter);
    QFile file(FFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    // A blank page is a valid PDF too: the memo's text must be in it.
    const std::optional<std::string> text = PdfText(FFileName);
    // The checks above have already run by now; only the search for the text depends on the
    // external tool.
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup.sh installs poppler-utils)";
    // Looks for a part only, because the tool adds its own line and page breaks.
    EXPECT_THAT(*text, testing::HasSubstr("Printed"));
}

} // namespace
