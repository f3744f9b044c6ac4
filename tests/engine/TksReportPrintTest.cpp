/*
 * Prints ready-made pages on an in-memory printer and checks which sheets come out, in which order
 * and in how many documents. The fixture puts its own printer in the global ksPrinter, a test adds
 * pages to the report's page store, and PrintPrepared() sends the selected ones to the device,
 * whose job log records begin, sheet, end and abort. Progress and print events double as probes
 * into the running job. Handlers, page settings and the printer's state have to be in place before
 * PrintPrepared() is called. The last tests change printers and check that the template pages are
 * measured again.
 */
#include "device/TksPrinter.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "output/TksEMFPages.h"
#include "output/TksProgressForm.h"
#include "platform/Exception.h"
#include "platform/HeadlessUiServices.h"
#include "platform/Variant.h"
#include "tests/RunStateCheck.h"
#include "tests/output/FakePrinterDevice.h"
#include "tests/output/PrintablePages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// A report whose prepared pages are made in code, printed on an in-memory printer: "Office"
// and "Lab", with "Lab" current. The printer wrapper of before comes back afterwards.
class TksReportPrintTest : public TksRunStateFixture
{
protected:
    // The exchange takes just the address of FPrinter, which is not constructed yet at that point:
    // members are initialised in the order of their declaration, and FSavedPrinter comes first.
    TksReportPrintTest()
        : FSavedPrinter(std::exchange(ksPrinter, &FPrinter))
    {
        auto device = std::make_unique<FakePrinterDevice>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        FDevice = device.get();
        FPrinter.AttachPrinter(std::move(device));
        // Paper 9 is A4, as the job log shows with "on A4 portrait"; 11 is A5 and 1 is Letter in
        // the tests below.
        FTemplate.CreateWithPaper(9, 0, 0, poPortrait);
        // Most tests look at the job alone; those about the progress window switch it on.
        FReport.SetShowProgress(false);
    }

    // The body runs before the members are destroyed, so the global never points to a dead
    // FPrinter.
    ~TksReportPrintTest() override { ksPrinter = FSavedPrinter; }

    // The texts count from 1 and match the page numbers of an empty store, so a sheet's text tells
    // which page was printed.
    void AddPages(int count)
    {
        for (int i = 1; i <= count; ++i)
            AddTextPage(FReport.EMFPages(), FTemplate, "Page " + std::to_string(i));
    }

    static std::vector<std::string> Sheets(std::initializer_list<int> pageNumbers)
    {
        std::vector<std::string> sheets;
        for (int n : pageNumbers)
            sheets.push_back("Page " + std::to_string(n));
        return sheets;
    }

    TksPrinter *FSavedPrinter;
    TksPrinter FPrinter;
    FakePrinterDevice *FDevice = nullptr; // owned by FPrinter
    TksPageReport FTemplate;
    // Declared after FPrinter and so destroyed before it.
    TksReport FReport;
    vexlin::HeadlessUiServices FUi;
    // Declared after FUi and so destroyed first; the guard does not outlive the object it refers
    // to.
    vexlin::ScopedUiServices FUiGuard {FUi};
};

struct OrderCase
{
    const char *name;
    int pageCount;
    // Empty selects all pages; otherwise numbers and ranges separated by commas.
    const char *pageList;
    // Values below 1 print one copy.
    int copies;
    // True repeats the whole selection, false repeats page by page: two copies of three pages give
    // 1 2 3 1 2 3 or 1 1 2 2 3 3.
    bool collate;
    std::vector<int> printed; // page numbers, sheet by sheet
};

void PrintTo(const OrderCase &c, std::ostream *os)
{
    *os << c.name;
}

const OrderCase kOrderCases[] = {
    {"AllPages", 3, "", 1, false, {1, 2, 3}},
    {"TwoCopiesCollated", 3, "", 2, true, {1, 2, 3, 1, 2, 3}},
    {"TwoCopiesNotCollated", 3, "", 2, false, {1, 1, 2, 2, 3, 3}},
    {"ThreeCopiesOfTwoPagesCollated", 3, "1-2", 3, true, {1, 2, 1, 2, 1, 2}},
    {"ThreeCopiesOfTwoPagesNotCollated", 3, "1-2", 3, false, {1, 1, 1, 2, 2, 2}},
    {"ListedPages", 3, "1,3", 1, false, {1, 3}},
    {"RangeWithBlanks", 4, "2 - 4", 1, false, {2, 3, 4}},
    // Pages print in their own order, whatever order the list names them in.
    {"ListOrderDoesNotMatter", 3, "3,1", 1, false, {1, 3}},
    // Selection is membership: a page named twice prints once per copy.
    {"PageNamedTwice", 5, "5,5", 2, false, {5, 5}},
    {"ZeroCopiesIsOne", 2, "", 0, false, {1, 2}},
    {"NegativeCopiesIsOne", 2, "", -3, true, {1, 2}},
    {"PagesBeyondTheCountSelectNothing", 3, "2,7-9", 1, false, {2}},
    // Two billion numbers are one range, checked page by page against three pages.
    {"HugeRange", 3, "1-2000000000", 1, false, {1, 2, 3}},
};

class TksReportPrintOrderTest : public TksReportPrintTest,
                                public testing::WithParamInterface<OrderCase>
{
};

// Turns the expected page numbers into sheet texts and compares them with the device's sheets in
// order. The log is then checked for a single document around them.
TEST_P(TksReportPrintOrderTest, PrintsTheSelectedPagesInOrder)
{
    const OrderCase &c = GetParam();
    AddPages(c.pageCount);
    // PrintPrepared() has no parameter for collating; it reads the setting from the report.
    FReport.FCollate = c.collate;
    FReport.PrintPrepared(c.pageList, c.copies);
    std::vector<std::string> expected;
    for (int n : c.printed)
        expected.push_back("Page " + std::to_string(n));
    EXPECT_THAT(FDevice->sheets(), ElementsAreArray(expected));
    // One document, begun before the first sheet and ended after the last.
    ASSERT_FALSE(FDevice->jobLog.empty());
    EXPECT_EQ(FDevice->jobLog.front(), "begin Vexlin : Untitled on A4 portrait");
    EXPECT_EQ(FDevice->jobLog.back(), "end");
    // The two extra entries are one begin and one end. Six sheets make eight entries, and a second
    // document would add two more.
    EXPECT_EQ(FDevice->jobLog.size(), expected.size() + 2);
    EXPECT_FALSE(FDevice->printing);
}

// The case name becomes part of the test name, so it must be unique in the table and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, TksReportPrintOrderTest, testing::ValuesIn(kOrderCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksReportPrintTest, ListSelectingNoPageSendsNoDocument)
{
    AddPages(3);
    // A range that runs backwards is valid but empty, as no number is both at least 4 and at most
    // 2.
    FReport.PrintPrepared("4-2", 1);
    // Page 9 is beyond the three pages, so this list selects nothing either, whatever the number
    // of copies.
    FReport.PrintPrepared("9", 2);
    EXPECT_THAT(FDevice->jobLog, IsEmpty());
    // Nothing came out, and the user is told why.
    std::vector<std::string> messages;
    for (const auto &call : FUi.calls())
        messages.push_back(call.text);
    EXPECT_THAT(messages,
                ElementsAre("No page of the report is in the list \"4-2\": nothing was printed",
                            "No page of the report is in the list \"9\": nothing was printed"));
}

TEST_F(TksReportPrintTest, TheReportTitleNamesTheJob)
{
    AddPages(1);
    FReport.SetTitle("Monthly sales");
    FReport.PrintPrepared("", 1);
    EXPECT_THAT(FDevice->jobLog,
                ElementsAre("begin Monthly sales on A4 portrait", "sheet Page 1", "end"));
}

// One vector collects all three events, so their order relative to each other is checked too.
TEST_F(TksReportPrintTest, RequestStaysOnTheReportAndEventsFrameTheJob)
{
    AddPages(2);
    std::vector<std::string> events;
    FReport.OnBeforePrint = [&](TksReport *sender) {
        // The length of the log is 0 here, which proves that the document has not begun yet.
        events.push_back("before, log " + std::to_string(FDevice->jobLog.size()));
        EXPECT_EQ(sender, &FReport);
    };
    FReport.OnAfterPrint = [&](TksReport *sender) {
        // The last entry is "end" by now, so a handler may rely on the document being closed.
        events.push_back("after, last " + FDevice->jobLog.back());
        EXPECT_EQ(sender, &FReport);
    };
    FReport.OnProgress = [&](int n) { events.push_back("progress " + std::to_string(n)); };
    FReport.PrintPrepared("2,1", 3);
    // Progress is reported once per sheet, not once per page: two pages in three copies give six
    // calls. Collating is left at its default, which repeats page by page.
    EXPECT_THAT(events,
                ElementsAre("before, log 0", "progress 1", "progress 1", "progress 1", "progress 2",
                            "progress 2", "progress 2", "after, last end"));
    // The list stays as it was given, "2,1", although the pages print in ascending order.
    EXPECT_EQ(FReport.FPageNumbers, "2,1");
    EXPECT_EQ(FReport.FCopies, 3);
    // The report stays the current and the root one after the job; printing does not clear these
    // globals.
    EXPECT_EQ(ksCurrentReport, &FReport);
    EXPECT_EQ(ksRootReport, &FReport);
}

struct CancelCase
{
    const char *name;
    bool collate;
    std::vector<int> printed;
};

void PrintTo(const CancelCase &c, std::ostream *os)
{
    *os << c.name;
}

class TksReportPrintCancelTest : public TksReportPrintTest,
                                 public testing::WithParamInterface<CancelCase>
{
};

// Cancel while the second sheet prints: that sheet completes, then the job is aborted.
TEST_P(TksReportPrintCancelTest, CancelAbortsAfterThePageBeingPrinted)
{
    const CancelCase &c = GetParam();
    AddPages(3);
    FReport.FCollate = c.collate;
    int sheetsPrinted = 0;
    // Called for each sheet while it prints. The second call sets the same flag a cancelled run
    // uses, so the stop falls inside sheet two of six.
    FReport.OnProgress = [&](int) {
        if (++sheetsPrinted == 2)
            FReport.FTerminated = true;
    };
    bool afterPrint = false;
    FReport.OnAfterPrint = [&](TksReport *) { afterPrint = true; };
    FReport.PrintPrepared("", 2);
    std::vector<std::string> expected;
    for (int n : c.printed)
        expected.push_back("Page " + std::to_string(n));
    EXPECT_THAT(FDevice->sheets(), ElementsAreArray(expected));
    EXPECT_EQ(FDevice->jobLog.back(), "abort");
    // An aborted document gets "abort" in place of "end", not both.
    EXPECT_EQ(std::count(FDevice->jobLog.begin(), FDevice->jobLog.end(), "end"), 0);
    // Cancelling still counts as a finished print for this event, unlike an error, which skips it.
    EXPECT_TRUE(afterPrint);
    // A flag left set would stop the next job of this report.
    EXPECT_FALSE(FReport.FTerminated);
}

// Three pages in two copies: the second sheet is page 2 when collated and the second copy of page
// 1 when not.
const CancelCase kCancelCases[] = {
    {"Collated", true, {1, 2}},
    {"NotCollated", false, {1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Table, TksReportPrintCancelTest, testing::ValuesIn(kCancelCases),
                         [](const auto &info) { return std::string(info.param.name); });

// With ShowProgress and no OnProgress handler the job runs inside the progress window, whose
// Cancel stops it after the page being printed.
TEST_F(TksReportPrintTest, ProgressWindowRunsTheJobAndItsCancelAbortsIt)
{
    // The handler below uses the form without a check, so the test ends here if there is none.
    ASSERT_NE(ksProgressForm, nullptr);
    AddPages(3);
    FReport.SetShowProgress(true);
    FReport.SetTitle("Monthly sales");
    std::string caption;
    std::string label;
    // The window is already open when this event fires and no sheet has been printed. Caption and
    // label are copied now because both can change later in the job.
    FReport.OnBeforePrint = [&](TksReport *) {
        caption = ksProgressForm->windowTitle().toStdString();
        label = ksProgressForm->Label();
        EXPECT_TRUE(ksProgressForm->IsRunning());
        // Cancel is pressed before the first sheet, yet page 1 still comes out: the job looks at
        // it after a page, so one of six sheets is printed.
        ksProgressForm->Button1Click();
    };
    FReport.PrintPrepared("", 2);
    EXPECT_EQ(caption, "Preparing report - Monthly sales");
    // No page has been printed yet, so the line has no number.
    EXPECT_EQ(label, "Printing page:");
    EXPECT_THAT(FDevice->sheets(), ElementsAre("Page 1"));
    EXPECT_EQ(FDevice->jobLog.back(), "abort");
    // The print task closes the window with OK, whatever happened.
    EXPECT_EQ(ksProgressForm->ModalResult(), TksProgressForm::mrOk);
    EXPECT_FALSE(ksProgressForm->IsRunning());
    EXPECT_FALSE(FReport.FTerminated);
}

TEST_F(TksReportPrintTest, ProgressWindowShowsThePagePrinted)
{
    AddPages(3);
    FReport.SetShowProgress(true);
    std::vector<std::string> labels;
    // Reads the label at the moment the device reports a sheet, while the job is still running.
    FDevice->onSheet = [&] { labels.push_back(ksProgressForm->Label()); };
    // The line shows page numbers and not a count of sheets, so this selection gives 2 and 3
    // rather than 1 and 2.
    FReport.PrintPrepared("2-3", 1);
    EXPECT_EQ(ksProgressForm->windowTitle().toStdString(), "Preparing report");
    // Each sheet is finished when the next begins: by then the line names the page printed.
    EXPECT_THAT(labels, ElementsAre("Printing page: 2", "Printing page: 3"));
}

// After a two-pass preparation the page total is still set, but printing is no final pass: the
// line counts the pages printed without a total.
TEST_F(TksReportPrintTest, PrintingATwoPassReportShowsNoTotal)
{
    AddPages(2);
    FReport.SetShowProgress(true);
    // Sets by hand what a two-pass preparation leaves behind. The total of 12 differs from the two
    // pages in the store, so it would stand out in a label.
    FReport.DoublePass = -1;
    ksTotalPages = 12;
    std::vector<std::string> labels;
    FDevice->onSheet = [&] { labels.push_back(ksProgressForm->Label()); };
    FReport.PrintPrepared("", 1);
    EXPECT_THAT(labels, ElementsAre("Printing page: 1", "Printing page: 2"));
}

TEST_F(TksReportPrintTest, EveryChangeOfPaperStartsANewDocument)
{
    TksPageReport a5;
    a5.CreateWithPaper(11, 0, 0, poPortrait);
    TksPageReport landscape;
    landscape.CreateWithPaper(9, 0, 0, poLandscape);
    TksEMFPages &pages = FReport.EMFPages();
    AddTextPage(pages, FTemplate, "Page 1");
    AddTextPage(pages, a5, "Page 2");
    AddTextPage(pages, a5, "Page 3");
    AddTextPage(pages, landscape, "Page 4");
    // Puts the printer on page 1's paper, so that the first document does not depend on what the
    // printer was set to before.
    FPrinter.AdoptPaper(9, 0, 0, poPortrait);
    FReport.PrintPrepared("", 1);
    // Pages 2 and 3 share their paper and one document. Four pages on three papers therefore make
    // three documents, each ended before the next begins.
    EXPECT_THAT(FDevice->jobLog,
                ElementsAre("begin Vexlin : Untitled on A4 portrait", "sheet Page 1", "end",
                            "begin Vexlin : Untitled on A5 portrait", "sheet Page 2",
                            "sheet Page 3", "end", "begin Vexlin : Untitled on A4 landscape",
                            "sheet Page 4", "end"));
}

// A first selected page with other paper than page 1 opens the document on its own paper; no
// empty document goes out for page 1's paper.
TEST_F(TksReportPrintTest, FirstSelectedPageBringsItsPaper)
{
    TksPageReport a5;
    a5.CreateWithPaper(11, 0, 0, poPortrait);
    AddTextPage(FReport.EMFPages(), FTemplate, "Page 1");
    AddTextPage(FReport.EMFPages(), a5, "Page 2");
    FReport.PrintPrepared("2", 1);
    EXPECT_THAT(FDevice->jobLog,
                ElementsAre("begin Vexlin : Untitled on A5 portrait", "sheet Page 2", "end"));
}

struct DestinationCase
{
    const char *name;
    // True draws over the whole paper, so the page starts 50 dots left of and above the printable
    // area; false fits it into that area.
    bool useMargins;
    // The clip Draw sets one dot inside the destination, in printer dots from the printable
    // area's corner: A4 at 300 dpi is 2480 x 3508 dots, 50 of them unprintable on each side.
    QRect clip;
};

void PrintTo(const DestinationCase &c, std::ostream *os)
{
    *os << c.name;
}

class TksReportPrintDestinationTest : public TksReportPrintTest,
                                      public testing::WithParamInterface<DestinationCase>
{
};

// Prints one page and takes the clip from the recorded drawing calls. It shows the destination
// rectangle, which the job log does not.
TEST_P(TksReportPrintDestinationTest, PageIsDrawnAtThePrintersResolution)
{
    const DestinationCase &c = GetParam();
    TksPageReport page;
    page.CreateWithPaper(9, 0, 0, poPortrait);
    page.UseMargins = c.useMargins;
    AddTextPage(FReport.EMFPages(), page, "Page 1");
    std::optional<QRegion> clip;
    // Looks at the drawing while the sheet is being printed and keeps the clip of the first text
    // call; later ones are ignored.
    FReport.OnProgress = [&](int) {
        for (const TksRecordingCanvas::Call &call : FDevice->drawing.Calls())
            if (call.op == TksRecordingCanvas::Op::TextRect && !clip)
                clip = call.clip;
    };
    FReport.PrintPrepared("", 1);
    // Without a recorded text call the optional is empty and must not be dereferenced.
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->boundingRect(), c.clip);
    // After the job the stored page carries the figures of the printer it went to: 300 dpi, 2480
    // dots across, 50 of them unprintable at the left.
    const TksPrinterInfo &info = FReport.EMFPages().Entries(0).PrinterInfo;
    EXPECT_EQ(info.ResX, 300);
    EXPECT_EQ(info.PrnPageWidth, 2480);
    EXPECT_EQ(info.PrnOffsetX, 50);
    EXPECT_FALSE(FReport.EMFPages().Entries(0).Visible);
}

// QRect includes both corner points. Whole paper: the left edge is -50, one dot inside is -49; the
// last dot is 2480 - 50 - 1 = 2429, one inside is 2428. Printable area: 2480 - 2 * 50 = 2380 dots,
// the last is 2379, one inside is 2378. The heights work the same way from 3508.
const DestinationCase kDestinationCases[] = {
    {"WholePaper", true, QRect(QPoint(-49, -49), QPoint(2480 - 50 - 2, 3508 - 50 - 2))},
    {"PrintableArea", false, QRect(QPoint(1, 1), QPoint(2380 - 2, 3408 - 2))},
};

INSTANTIATE_TEST_SUITE_P(Table, TksReportPrintDestinationTest, testing::ValuesIn(kDestinationCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksReportPrintTest, EmptyStorePrintsNothingAndSaysSo)
{
    std::vector<std::string> events;
    FReport.OnBeforePrint = [&](TksReport *) { events.push_back("before"); };
    FReport.OnAfterPrint = [&](TksReport *) { events.push_back("after"); };
    EXPECT_NO_THROW(FReport.PrintPrepared("", 1));
    EXPECT_THAT(FDevice->jobLog, IsEmpty());
    // Both events fire although no document is sent, so handlers that come in pairs stay balanced.
    EXPECT_THAT(events, ElementsAre("before", "after"));
    // One message, and it differs from the one for a list that selects no page.
    ASSERT_EQ(FUi.calls().size(), 1u);
    EXPECT_EQ(FUi.calls()[0].text, "The report has no pages: nothing was printed");
}

TEST_F(TksReportPrintTest, MalformedListPrintsNothing)
{
    AddPages(3);
    bool afterPrint = false;
    FReport.OnAfterPrint = [&](TksReport *) { afterPrint = true; };
    // The gap between the commas is an empty item, which does not convert to a number. The error
    // comes before any document begins, so the valid pages 1 and 3 are not printed either.
    EXPECT_THAT([&] { FReport.PrintPrepared("1,,3", 1); },
                testing::ThrowsMessage<vexlin::VariantConversionError>(
                    HasSubstr("'' is not a valid integer value")));
    EXPECT_THAT(FDevice->jobLog, IsEmpty());
    // An error skips the closing event, in contrast to an empty store or a cancelled job.
    EXPECT_FALSE(afterPrint);
    EXPECT_FALSE(FReport.FTerminated);
}

TEST_F(TksReportPrintTest, RefusedJobReachesTheCaller)
{
    AddPages(2);
    // The device turns the document down at its start, so the failure comes from the printer and
    // not from the report.
    FDevice->refuseJobs = true;
    bool afterPrint = false;
    FReport.OnAfterPrint = [&](TksReport *) { afterPrint = true; };
    EXPECT_THAT([&] { FReport.PrintPrepared("", 1); },
                testing::ThrowsMessage<vexlin::Exception>(HasSubstr("refused")));
    EXPECT_FALSE(afterPrint);
    EXPECT_FALSE(FDevice->printing);
}

// A failure after the document has begun closes it, so the printer can take the next job.
TEST_F(TksReportPrintTest, ErrorInsideTheJobClosesTheDocument)
{
    AddPages(3);
    // Page 1 is printed normally; the exception is thrown during page 2, with the document open.
    FReport.OnProgress = [](int n) {
        if (n == 2)
            throw vexlin::Exception("stopped by the handler");
    };
    EXPECT_THROW(FReport.PrintPrepared("", 1), vexlin::Exception);
    EXPECT_FALSE(FDevice->printing);
    // The open document is aborted, not ended as if it were complete.
    EXPECT_EQ(FDevice->jobLog.back(), "abort");
    FReport.OnProgress = nullptr;
    // Emptied so that the last check sees the sheets of the second job alone.
    FDevice->jobLog.clear();
    FReport.PrintPrepared("3", 1);
    EXPECT_THAT(FDevice->sheets(), ElementsAre("Page 3"));
}

// With the virtual printer selected, printing goes to the platform's current printer, and the
// template pages take their paper from it: Letter in points at 300 dpi.
TEST_F(TksReportPrintTest, VirtualPrinterSwitchesToThePlatformPrinter)
{
    FPrinter.SelectPrinter(FPrinter.VirtualIndex());
    TksPage *page = FReport.Pages().Add("TksPageReport");
    ASSERT_NE(page, nullptr);
    // Applied while the virtual printer is selected, so the size comes in that printer's units.
    page->ApplyPaper(1, 0, 0, poPortrait);
    EXPECT_EQ(page->Width(), 2159); // tenths of a millimetre on the virtual printer
    AddPages(1);
    FReport.PrintPrepared("", 1);
    EXPECT_FALSE(FPrinter.IsVirtual());
    // The platform's current printer has index 1 here; the switch is made by printing itself,
    // without a call from the test.
    EXPECT_EQ(FPrinter.SelectedIndex(), 1);
    EXPECT_EQ(page->PgSize, 1);
    // Letter is 8.5 by 11 inches, and at 72 points to the inch that is 612 by 792. The paper
    // number stays the same, just the units change.
    EXPECT_EQ(page->Width(), 612);
    EXPECT_EQ(page->Height(), 792);
    EXPECT_THAT(FDevice->sheets(), ElementsAre("Page 1"));
}

TEST_F(TksReportPrintTest, SwitchPrinterReappliesEveryReportPagesPaper)
{
    TksPage *letter = FReport.Pages().Add("TksPageReport");
    TksPage *a5 = FReport.Pages().Add("TksPageReport");
    letter->ApplyPaper(1, 0, 0, poPortrait);
    a5->ApplyPaper(11, 0, 0, poLandscape);
    FPrinter.SelectPrinter(FPrinter.VirtualIndex());
    // The first argument is the printer to return to on failure, the second the one to switch to.
    EXPECT_TRUE(FReport.SwitchPrinter(FPrinter.VirtualIndex(), 0));
    EXPECT_EQ(FPrinter.SelectedIndex(), 0);
    EXPECT_EQ(letter->PgSize, 1);
    EXPECT_EQ(letter->Width(), 612);
    EXPECT_EQ(a5->PgSize, 11);
    EXPECT_EQ(a5->Orientation, poLandscape);
    // 2480 dots at 300 dpi are 8.27 inches, times 72 gives 595.2, kept as 595.
    EXPECT_EQ(a5->Width(), 595); // A5 is 2480 dots high: 595 points across when turned
    EXPECT_EQ(a5->FPrinterInfo.PrnPageWidth, 2480);
    EXPECT_THAT(FUi.calls(), IsEmpty());
}

TEST_F(TksReportPrintTest, InvalidPrinterGoesBackToTheOldOne)
{
    TksPage *page = FReport.Pages().Add("TksPageReport");
    FPrinter.SelectPrinter(FPrinter.VirtualIndex());
    // The order matters: the virtual printer is selected first, so the page has a size in its
    // units to come back to.
    page->ApplyPaper(1, 0, 0, poPortrait);
    // A printer without a resolution cannot give page geometry.
    FDevice->dpiX = 0;
    // The switch fails on the page geometry, reports it in a message box and returns false instead
    // of throwing.
    EXPECT_FALSE(FReport.SwitchPrinter(FPrinter.VirtualIndex(), 1));
    ASSERT_EQ(FUi.calls().size(), 1u);
    EXPECT_EQ(FUi.calls()[0].text, "Selected printer is not valid");
    EXPECT_EQ(FUi.calls()[0].icon, vexlin::MessageIcon::Critical);
    EXPECT_TRUE(FPrinter.IsVirtual());
    EXPECT_EQ(page->PgSize, 1);
    // Letter in tenths of a millimetre again, 215.9 by 279.4 mm: going back restores the page
    // sizes as well as the printer.
    EXPECT_EQ(page->Width(), 2159);
    EXPECT_EQ(page->Height(), 2794);
}

} // namespace
