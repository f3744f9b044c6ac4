// The invoice example rendered by the vexlin tool, as a user runs it: every barcode of the PNG
// reads back, and a value the symbology refuses stops the report naming view, value and record.

#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"
#include "tests/barcode/BarcodeReader.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

class BarcodeReportTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        ASSERT_TRUE(FDir.isValid());
    }

    QString Path(const char *name) const { return FDir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir FDir;
};

TEST_F(BarcodeReportTest, EveryInvoiceBarcodeReadsBackFromThePng)
{
    const ToolRun run =
        RunTool({QStringLiteral("render"), SourcePath("examples/invoice.vxf"), QStringLiteral("-d"),
                 QStringLiteral("Invoice=") + SourcePath("examples/invoices.csv"),
                 QStringLiteral("-o"), Path("invoice.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage page(Path("invoice-1.png"));
    ASSERT_FALSE(page.isNull());
    const std::optional<std::string> decoded = DecodeImage(page, FDir.path(), BarcodeReader::Zbar);
    if (!decoded)
        GTEST_SKIP() << "zbarimg is not installed";
    // zbarimg reports the symbols of a page from the bottom up, one a line.
    EXPECT_EQ(*decoded,
              "https://pay.example.com/INV-2024-0044?amount=34.75\n"
              "https://pay.example.com/INV-2024-0043?amount=18.50\n"
              "https://pay.example.com/INV-2024-0042?amount=129.00\n"
              "https://pay.example.com/INV-2024-0041?amount=49.90\n"
              "8712345678906\n4012345678901\n5901234123457\n4006381333931");
}

TEST_F(BarcodeReportTest, HtmlHoldsTheBarcodesAsInlineSvg)
{
    const ToolRun run =
        RunTool({QStringLiteral("render"), SourcePath("examples/invoice.vxf"), QStringLiteral("-d"),
                 QStringLiteral("Invoice=") + SourcePath("examples/invoices.csv"),
                 QStringLiteral("-o"), Path("invoice.html")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QFile file(Path("invoice.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    // Two barcodes on each of the four invoices, drawn as shapes, none as an image.
    EXPECT_EQ(html.count("<svg class=\"v\""), 8);
    EXPECT_EQ(html.count("data:image/png"), 0);
    EXPECT_EQ(html.count("<?xml"), 0);
}

TEST_F(BarcodeReportTest, ARefusedValueStopsTheReportNamingViewValueAndRecord)
{
    QFile csv(Path("invoices.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Invoice,Customer,Product,EAN,Amount,Status\n"
              "INV-1,Alder Books,Lamp,4006381333931,49.90,paid\n"
              "INV-2,Birch Hardware,Drill,12345,129.00,draft\n");
    csv.close();
    const ToolRun run =
        RunTool({QStringLiteral("render"), SourcePath("examples/invoice.vxf"), QStringLiteral("-d"),
                 QStringLiteral("Invoice=") + Path("invoices.csv"), QStringLiteral("-o"),
                 Path("invoice.pdf")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err,
                HasSubstr("The barcode BarcodeEAN cannot show \"12345\" (record 2): "
                          "EAN-13 takes 12 or 13 digits"));
    EXPECT_FALSE(QFileInfo::exists(Path("invoice.pdf")));
}

} // namespace
