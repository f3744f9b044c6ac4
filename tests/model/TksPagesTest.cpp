/*
 * Checks the report's page list and its pages: creation by class name, naming, lookup, reordering,
 * paper, margins and loading from binary records. Tests reach the list through Pages(), while
 * those on records build bytes with PageRecord and load them into a page that stands alone.
 * ksVersion must be set before such a load, since it decides which fields are expected. For the
 * length of each test the global ksPrinter points at the fixture's own printer.
 */
#include "model/pages/TksPages.h"

#include "ModelFixture.h"
#include "device/TksPrinter.h"
#include "model/data/TksValues.h"
#include "model/dialog/TksDialogForm.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksMemoView.h"
#include "platform/MemoryStream.h"
#include "script/TksVariables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

namespace {

// Pages take their paper from the printer wrapper: these tests run on a wrapper that sees no
// installed printer, whatever the machine has.
class TksPagesTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Saved after the base set-up, so TearDown puts back exactly the pointer that the base
        // left there.
        FSavedPrinter = ksPrinter;
        ksPrinter = &FPrinter;
    }

    void TearDown() override
    {
        // Restored before the base tears down, in reverse order of SetUp. FPrinter dies with the
        // fixture, so the global must not go on pointing at it.
        ksPrinter = FSavedPrinter;
        ModelFixture::TearDown();
    }

    TksPages &Pages() { return Report().Pages(); }

    TksPrinter FPrinter;
    TksPrinter *FSavedPrinter = nullptr;
};

TEST_F(TksPagesTest, AddFindsTheClassIgnoringCase)
{
    TksPage *page = Pages().Add("TKSPAGEREPORT");
    ASSERT_NE(dynamic_cast<TksPageReport *>(page), nullptr);
    EXPECT_EQ(page->Name(), "Page1");
    TksPage *dialog = Pages().Add("tkspagedialog");
    ASSERT_NE(dynamic_cast<TksPageDialog *>(dialog), nullptr);
    EXPECT_EQ(Pages().Count(), 2);
    // Numbers run separately for each kind of page: this is the third page in the list, but the
    // dialog took no "Page" name, so it becomes Page2.
    EXPECT_EQ(Pages().Add("TksPageReport")->Name(), "Page2");
}

TEST_F(TksPagesTest, UnknownClassShowsAMessageAndAddsNothing)
{
    EXPECT_EQ(Pages().Add("TksPageChart"), nullptr);
    EXPECT_EQ(Pages().Count(), 0);
    // Stops here on a wrong count, because the next line reads the first call.
    ASSERT_EQ(FUi.calls().size(), 1u);
    EXPECT_EQ(FUi.calls()[0].text, "Class TksPageChart not found");
}

TEST_F(TksPagesTest, ReportPageDefaultsToA4WithoutPrinters)
{
    auto *page = dynamic_cast<TksPageReport *>(Pages().Add("TksPageReport"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PgSize, 9);
    // Page sizes are in tenths of a millimetre, so A4 is 2100 x 2970; the ScrPage fields below
    // hold the same sheet in screen pixels.
    EXPECT_EQ(page->Width(), 2100);
    EXPECT_EQ(page->Height(), 2970);
    EXPECT_EQ(page->Orientation, poPortrait);
    EXPECT_TRUE(page->UseMargins);
    EXPECT_FALSE(page->PrintToPrevPage);
    EXPECT_EQ(page->ColCount, 1);
    EXPECT_EQ(page->FPageKind, 0);
    EXPECT_EQ(page->FPrinterInfo.ScrPageWidth, 752);
    EXPECT_EQ(page->FPrinterInfo.ScrPageHeight, 1071);
}

TEST_F(TksPagesTest, ApplyPaperTakesWhatThePrinterSettledOn)
{
    auto *page = dynamic_cast<TksPageReport *>(Pages().Add("TksPageReport"));
    // The sizes passed are zero, so they come from the paper number, with the sides exchanged for
    // landscape.
    page->ApplyPaper(9, 0, 0, poLandscape);
    EXPECT_EQ(page->Width(), 2970);
    EXPECT_EQ(page->Height(), 2100);
    EXPECT_EQ(page->Orientation, poLandscape);
    // The landscape width is 1064 pixels while the portrait height is 1071, so the pixel size
    // cannot be had by swapping the portrait values.
    EXPECT_EQ(page->FPrinterInfo.ScrPageWidth, 1064);
    // With paper 256 the given sizes count. They are kept as passed: 1000 x 500 stays wider than
    // high although the orientation is portrait.
    page->ApplyPaper(256, 1000, 500, poPortrait);
    EXPECT_EQ(page->PgSize, 256);
    EXPECT_EQ(page->Width(), 1000);
    EXPECT_EQ(page->Height(), 500);
}

TEST_F(TksPagesTest, DialogPageDefaults)
{
    TksPage *dialog = Pages().Add("TksPageDialog");
    EXPECT_EQ(dialog->Name(), "Dialog1");
    EXPECT_EQ(dialog->Width(), 400);
    EXPECT_EQ(dialog->Height(), 250);
    // Tells the two kinds apart: a dialog page has 1 here, a report page 0.
    EXPECT_EQ(dialog->FPageKind, 1);
}

TEST_F(TksPagesTest, DialogPageUpdatesItsWindowOnlyWhileItExists)
{
    auto *dialog = dynamic_cast<TksPageDialog *>(Pages().Add("TksPageDialog"));
    dialog->SetCaption("Choose");
    dialog->SetPixelLeft(10);
    EXPECT_EQ(dialog->Form(), nullptr);
    // A page without controls gets its window for the pass but is never shown.
    dialog->StartPreparation();
    ASSERT_NE(dialog->Form(), nullptr);
    EXPECT_EQ(dialog->Form()->windowTitle(), "Choose");
    dialog->SetCaption("Choose again");
    dialog->SetPixelWidth(300);
    dialog->SetPixelHeight(200);
    EXPECT_EQ(dialog->Form()->windowTitle(), "Choose again");
    EXPECT_EQ(dialog->Form()->width(), 300);
    // The window is lower than the page by the 20 pixels of the caption: 200 - 20 = 180.
    EXPECT_EQ(dialog->Form()->height(), 180);
    // The setters write to the page as well as to the open window, so the values outlast the
    // window.
    EXPECT_EQ(dialog->Caption(), "Choose again");
    EXPECT_EQ(dialog->Width(), 300);
    dialog->EndPreparation();
    EXPECT_EQ(dialog->Form(), nullptr);
    dialog->SetPixelWidth(320); // no window: only the page changes
    EXPECT_EQ(dialog->Width(), 320);
}

TEST_F(TksPagesTest, PageIndexMovesOnlyInsideTheList)
{
    TksPage *first = Pages().Add("TksPageReport");
    TksPage *second = Pages().Add("TksPageReport");
    EXPECT_EQ(second->PageIndex(), 1);
    // With two pages the valid indexes are 0 and 1: -1 lies before the list, 2 just past its end,
    // and 1 is where the page already stands.
    for (int ignored : {-1, 2, 1}) {
        SCOPED_TRACE(ignored);
        second->SetPageIndex(ignored);
        EXPECT_EQ(&Pages().Pages(1), second);
    }
    second->SetPageIndex(0);
    EXPECT_EQ(&Pages().Pages(0), second);
    // Moving the second page to the front shifts the first one back instead of replacing it.
    EXPECT_EQ(first->PageIndex(), 1);
}

TEST_F(TksPagesTest, FindPageByNameIgnoresCase)
{
    Pages().Add("TksPageReport");
    TksPage *second = Pages().Add("TksPageReport");
    EXPECT_EQ(Pages().FindPageByName("page2"), second);
    EXPECT_EQ(Pages().FindPageByName("Page3"), nullptr);
}

TEST_F(TksPagesTest, EffectiveMarginsFallBackToThePrintableArea)
{
    auto *page = dynamic_cast<TksPageReport *>(Pages().Add("TksPageReport"));
    // The virtual printer keeps 5 mm (18 pixels) unprintable on each side of 752 x 1071.
    EXPECT_EQ(page->LeftMargin(), 18);
    EXPECT_EQ(page->TopMargin(), 18);
    // The printable width is 752 - 2 * 18 = 716 and the height 1071 - 2 * 18 = 1035; each edge is
    // the margin plus that length.
    EXPECT_EQ(page->RightEdge(), 18 + 716);
    EXPECT_EQ(page->BottomEdge(), 18 + 1035);
    // The order is left, top, right, bottom. The right and bottom margins are taken off the full
    // sheet: 752 - 50 = 702 and 1071 - 60 = 1011.
    page->Margins.SetRect({30, 40, 50, 60});
    EXPECT_EQ(page->LeftMargin(), 30);
    EXPECT_EQ(page->RightEdge(), 752 - 50);
    EXPECT_EQ(page->BottomEdge(), 1071 - 60);
    // The margins set above stay stored but no longer count: the page then runs over the whole
    // sheet, from 0 to 752.
    page->UseMargins = false;
    EXPECT_EQ(page->LeftMargin(), 0);
    EXPECT_EQ(page->RightEdge(), 752);
}

// Margins come from templates and may hold any 32-bit value: the edges saturate at a billion
// pixels instead of wrapping round to the other side.
TEST_F(TksPagesTest, EdgesOfAnyMarginsSaturateInsteadOfOverflowing)
{
    auto *page = dynamic_cast<TksPageReport *>(Pages().Add("TksPageReport"));
    // 752 minus INT_MIN is 2147484400, more than an int can hold, so the subtraction needs a wider
    // type before the result is cut to 1 << 30.
    page->Margins.SetRect({0, 0, INT_MIN, INT_MIN});
    EXPECT_EQ(page->RightEdge(), 1 << 30);
    EXPECT_EQ(page->BottomEdge(), 1 << 30);
    // Here 752 - INT_MAX = -2147482895 would still fit an int, yet it is cut to the same limit on
    // the negative side.
    page->Margins.SetRect({0, 0, INT_MAX, INT_MAX});
    EXPECT_EQ(page->RightEdge(), -(1 << 30));
    EXPECT_EQ(page->BottomEdge(), -(1 << 30));
}

// Builds a page record in the order in which the loader reads it. Paper, size, margins and column
// gap are fixed, distinct values, so a field read from the wrong place shows up in the checks.
QByteArray PageRecord(int version, std::uint8_t orientation, std::int32_t colCount,
                      std::int32_t layout)
{
    vexlin::MemoryStream s;
    s.writeInt32(256);
    s.writeInt32(1480);
    s.writeInt32(2100);
    for (std::int32_t margin : {11, 12, 13, 14})
        s.writeInt32(margin);
    s.writeByte(orientation);
    // Records before version 23 carry six bytes that the loader must skip. They are not zero, so
    // taking them for the two flags would make UseMargins true and fail the check.
    if (version < 23)
        s.writeBytes(std::string(6, '\x7f'));
    s.writeWord(1); // PrintToPrevPage
    s.writeWord(0); // UseMargins
    s.writeInt32(colCount);
    s.writeInt32(9); // ColGap
    if (version >= 24)
        s.writeInt32(-1); // reserved
    if (version >= 25)
        s.writeInt32(layout);
    return s.data();
}

TEST_F(TksPagesTest, ReadsThePageRecordOfEachVersion)
{
    // One version for each layout: 22 has the six filler bytes, 23 drops them, 24 adds the
    // reserved integer and 25 the layout order. 31 checks that later versions keep the layout of
    // 25.
    for (int version : {22, 23, 24, 25, 31}) {
        SCOPED_TRACE(version);
        ksVersion = version;
        TksPageReport page;
        vexlin::MemoryStream stream(PageRecord(version, poPortrait, 2, loRows));
        page.LoadFromStream(stream);
        // The whole record must be used up, or whatever follows it in a stream would be read from
        // the wrong position.
        EXPECT_TRUE(stream.atEnd());
        EXPECT_EQ(page.PgSize, 256);
        EXPECT_EQ(page.Width(), 1480);
        EXPECT_EQ(page.Margins.ToRect(), (TRect {11, 12, 13, 14}));
        EXPECT_TRUE(page.PrintToPrevPage);
        EXPECT_FALSE(page.UseMargins);
        EXPECT_EQ(page.ColCount, 2);
        EXPECT_EQ(page.ColGap, 9);
        // Records older than 25 hold no layout order, so the page must keep loColumns although
        // loRows was passed to PageRecord.
        EXPECT_EQ(page.LayoutOrder, version >= 25 ? loRows : loColumns);
    }
}

TEST_F(TksPagesTest, RefusesPageRecordsOutOfRange)
{
    // The message names the refused value. The truncated record keeps 30 bytes: seven integers and
    // the orientation byte fill 29, so the data ends inside the next field.
    const struct
    {
        const char *name;
        QByteArray data;
        const char *message;
    } cases[] = {
        {"Orientation", PageRecord(31, 7, 1, 0), "List index out of bounds (7)"},
        {"NoColumns", PageRecord(31, 0, 0, 0), "List index out of bounds (0)"},
        {"LayoutOrder", PageRecord(31, 0, 1, 5), "List index out of bounds (5)"},
        {"Truncated", PageRecord(31, 0, 1, 0).left(30), "Stream read error"},
    };

    ksVersion = 31;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TksPageReport page;
        vexlin::MemoryStream stream(c.data);
        EXPECT_THAT([&] { page.LoadFromStream(stream); },
                    ::testing::ThrowsMessage<vexlin::StreamError>(::testing::HasSubstr(c.message)));
        // The record holds a gap of 9, and in the LayoutOrder case it comes before the bad value.
        // Zero shows that a failed load leaves the gap unset.
        EXPECT_EQ(page.ColGap, 0);
    }
}

TEST_F(TksPagesTest, FinishLoadingReachesEveryObject)
{
    struct Counting : TksMemoView
    {
        using TksMemoView::TksMemoView;

        void FinishLoading() override { ++*count; }

        // Must be set before FinishLoading runs, since the override writes through it without a
        // check.
        int *count = nullptr;
    };

    int count = 0;
    TksPage *page = Pages().Add("TksPageReport");
    for (int i = 0; i < 3; ++i)
        page->AddNew<Counting>().count = &count;
    Pages().FinishLoading();
    // Exactly three: each object is reached, and none of them twice.
    EXPECT_EQ(count, 3);
}

} // namespace

namespace {

// Objects, pages, report variables and script variables answer to a name by one rule: "Ärger" and
// "ärger" are one name in each of them.
TEST_F(TksPagesTest, EveryLookupTakesUnicodeCaseAsTheSameName)
{
    // The two spellings differ in their second UTF-8 byte, 84 against A4, so folding only the
    // ASCII letters would keep them apart. The hex escape ends before "r", which is no hex digit.
    const std::string upper = "\xC3\x84rger"; // Ärger
    const std::string lower = "\xC3\xA4rger"; // ärger
    TksPage *page = Pages().Add("TksPageReport");
    page->SetName(upper + "Page");
    page->AddNew<TksMemoView>().SetName(upper);
    EXPECT_EQ(Pages().FindPageByName(lower + "Page"), page);
    ASSERT_NE(page->FindObjectByName(lower), nullptr);
    // Case is ignored only in the comparison; the object keeps its name as it was set.
    EXPECT_EQ(page->FindObjectByName(lower)->Name(), upper);
    ASSERT_NE(Pages().FindObjectByName(lower), nullptr);
    TksValues &values = Report().Values();
    values.SetName(values.AppendEntry(), upper);
    EXPECT_NE(values.FindValue(lower), nullptr);
    TksVariables variables;
    variables.SetValue(upper, vexlin::Variant(1));
    // Index 0 is the entry stored under the other spelling, the only one in the list.
    EXPECT_EQ(variables.IndexOf(lower), 0);
}

} // namespace
