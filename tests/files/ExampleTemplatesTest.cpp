/*
 * Loads the example templates from the source tree and checks what the reader makes of them. One
 * test compares macreport.vxf object by object with the table kMacReport. The other loads three
 * examples, writes each as XML, reads that back and expects a second write to give the same bytes.
 * Row i of the table is compared with object i of the page, so a change to macreport.vxf needs the
 * matching row changed here, in the same order.
 */
#include "XMLTemplateFixture.h"
#include "files/TksTemplateFile.h"
#include "files/TksXMLTemplate.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "tests/TestSupport.h"

#include <gmock/gmock.h>

namespace {

// For objects that cast to TksBandView, text is compared with the band type's name; for others it
// is compared with GetText. dataSet is read only for bands, so memo rows leave it null.
struct ExpectedObject
{
    const char *className;
    const char *name;
    int left, top, width, height;
    const char *text; // memo text, or the band kind for bands
    const char *dataSet; // bands only
};

// Everything macreport.vxf holds, in page order.
const ExpectedObject kMacReport[] = {
    {"TksBandView", "ReportTitle1", 0, 20, 718, 40, "btReportTitle", ""},
    {"TksMemoView", "MemoTitle", 20, 26, 500, 28, "Vexlin test report", nullptr},
    {"TksBandView", "PageHeader1", 0, 80, 718, 28, "btPageHeader", ""},
    {"TksMemoView", "MemoHeaderT1", 20, 84, 200, 20, "Field T1", nullptr},
    {"TksMemoView", "MemoHeaderT2", 240, 84, 300, 20, "Field T2", nullptr},
    {"TksBandView", "MasterData1", 0, 130, 718, 24, "btMasterData", "ksDBDataSet1"},
    {"TksMemoView", "MemoT1", 20, 132, 200, 20, "[T1]", nullptr},
    {"TksMemoView", "MemoT2", 240, 132, 300, 20, "[T2]", nullptr},
    {"TksBandView", "PageFooter1", 0, 200, 718, 28, "btPageFooter", ""},
    {"TksMemoView", "MemoPageNumber", 520, 204, 180, 20, "Page [PAGE#]", nullptr},
};

class ExampleTemplatesTest : public XMLTemplateFixture
{
};

TEST_F(ExampleTemplatesTest, MacReportHoldsExactlyItsObjects)
{
    LoadTemplateFile(Report(), SourcePath("examples/macreport.vxf").toStdString());
    EXPECT_EQ(Report().Title(), "Test records");
    EXPECT_EQ(Report().DoublePass, 0);
    // Compared as a number, not as true or false: a reader that stored 1 here would fail.
    EXPECT_EQ(Report().PrintToDefault, -1);
    ASSERT_EQ(Report().Pages().Count(), 1);
    TksPage &page = Report().Pages().Pages(0);
    EXPECT_EQ(page.ClassName(), "TksPageReport");
    // Has to stop the test on a mismatch, because the loop runs to the page's object count and an
    // eleventh object would read past the ten rows.
    ASSERT_EQ(page.ObjectCount(), int(std::size(kMacReport)));
    for (int i = 0; i < page.ObjectCount(); ++i) {
        const ExpectedObject &expected = kMacReport[i];
        SCOPED_TRACE(expected.name);
        TksObject &object = page.Object(i);
        EXPECT_EQ(object.ClassName(), expected.className);
        EXPECT_EQ(object.Name(), expected.name);
        EXPECT_EQ(object.GetPixelLeft(), expected.left);
        EXPECT_EQ(object.GetPixelTop(), expected.top);
        EXPECT_EQ(object.GetPixelWidth(), expected.width);
        EXPECT_EQ(object.GetPixelHeight(), expected.height);
        if (auto *band = dynamic_cast<TksBandView *>(&object)) {
            EXPECT_EQ(BandTypeName(band->BandType), expected.text);
            EXPECT_EQ(band->DataSet, expected.dataSet);
        } else {
            EXPECT_EQ(object.GetText(), expected.text);
        }
    }
    // Object 9 is the last row, MemoPageNumber, and object 1 is MemoTitle; both casts rely on
    // those rows being memos.
    const auto &pageNumber = static_cast<TksMemoView &>(page.Object(9));
    EXPECT_EQ(pageNumber.Alignment(), taRightJustify);
    EXPECT_EQ(static_cast<TksMemoView &>(page.Object(1)).Font.Size, 14);
}

TEST_F(ExampleTemplatesTest, EveryExampleLoadsAndWritesBackStably)
{
    for (const char *name :
         {"examples/macreport.vxf", "examples/grouped.vxf", "examples/masterdetail.vxf"}) {
        SCOPED_TRACE(name);
        auto report = NewReport();
        LoadTemplateFile(*report, SourcePath(name).toStdString());
        EXPECT_GE(report->Pages().Pages(0).ObjectCount(), 10);
        const QByteArray written = SaveXMLTemplateBytes(*report);
        // A fresh report, so nothing kept from the first load can make the bytes agree.
        auto reread = NewReport();
        LoadXMLTemplateBytes(*reread, written);
        // Compares the first write with the second and not with the example file, which therefore
        // need not be in the writer's own form.
        EXPECT_EQ(SaveXMLTemplateBytes(*reread), written);
    }
}

} // namespace
