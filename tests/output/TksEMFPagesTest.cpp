/*
 * Exercises TksEMFPages in memory: adding pages, turning live views into a page stream and back,
 * drawing, hit testing, exporting and restreaming. Many tests build a page in code and hand it to
 * StorePage, which writes its views to the entry's stream and by default drops the live page, so
 * that later calls have to recreate the views from bytes. Drawing is mostly checked on a recording
 * canvas, whose calls are compared as text or counted, and at the end on a real image and a PDF.
 * FakePrinterDevice stands in where a printing printer is needed.
 */
#include "output/TksEMFPages.h"

#include "device/TksPaperUnits.h"
#include "engine/TksReport.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksPictureView.h"
#include "model/views/TksSubReportView.h"
#include "platform/Exception.h"
#include "platform/TksPainterCanvas.h"
#include "platform/TksRecordingCanvas.h"
#include "tests/CaseName.h"
#include "tests/PdfText.h"
#include "tests/output/FakePrinterDevice.h"
#include "tests/output/PreparedPagesFixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gmock/gmock.h>

#include <sstream>

namespace {

using vexlin::test::PrintTo;

using testing::ElementsAre;
using testing::HasSubstr;

// A real encoded image, so the picture view has something to decode and draw as a single
// StretchDraw.
QByteArray SmallPng()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One line per recorded call with everything the canvas saw, so two drawings compare exactly.
std::vector<std::string> Describe(const TksRecordingCanvas &canvas)
{
    std::vector<std::string> lines;
    for (const TksRecordingCanvas::Call &call : canvas.Calls()) {
        // A missing clip is written as -1, which tells it apart from an empty clip of width 0.
        std::ostringstream line;
        line << int(call.op) << " " << call.rect.Left << "," << call.rect.Top << ","
             << call.rect.Right << "," << call.rect.Bottom << " " << call.x << "," << call.y << " ["
             << call.text << "] pen " << call.pen.Color << "/" << call.pen.Width << "/"
             << int(call.pen.Style) << " brush " << call.brush.Color << "/" << int(call.brush.Style)
             << " font " << call.font.Name << "/" << call.font.Height << "/" << call.font.Size
             << " image " << call.imageSize.width() << "x" << call.imageSize.height() << " clip "
             << (call.clip ? call.clip->boundingRect().width() : -1);
        lines.push_back(line.str());
    }
    return lines;
}

// The printed text of a view built in code: a live prepared page edits Memo, and storing the page
// writes it as the printed text.
void SetPrintedText(TksView &view, const TksMemoStrings &lines)
{
    // Both members are set, so the text is right whether the live view is read or the page is
    // stored first.
    view.Memo = lines;
    view.Memo1 = lines;
}

class TksEMFPagesTest : public PreparedPagesFixture
{
protected:
    TksEMFPagesTest() { FTemplate.CreateWithPaper(9, 0, 0, poPortrait); }

    // Appends the view to the page, which owns it; the order of calls decides the index that
    // Object() takes. Position and size are in page pixels.
    template <class T>
    T &AddView(TksPage &page, const char *name, int left, int top, int width, int height)
    {
        T &view = page.AddNew<T>();
        view.SetName(name);
        view.FPixelLeft = left;
        view.FPixelTop = top;
        view.FPixelWidth = width;
        view.FPixelHeight = height;
        return view;
    }

    // A live page with one view of every kind.
    std::unique_ptr<TksPage> PageOfEachKind()
    {
        // Tests rely on this order: index 0 is the band, index 1 the memo. The memo has text,
        // frame, fill and link so that a lost property shows in the comparisons.
        auto page = std::make_unique<TksPageReport>();
        page->CreateWithPaper(9, 0, 0, poPortrait);
        auto &band = AddView<TksBandView>(*page, "Band1", 0, 20, 700, 60);
        band.BandType = btMasterData;
        auto &memo = AddView<TksMemoView>(*page, "Memo1", 20, 30, 200, 40);
        memo.Memo1 = {"Hello", "world"};
        memo.Memo = memo.Memo1;
        memo.Frames = ksbLeft | ksbTop | ksbRight | ksbBottom;
        memo.FillColor = 0x00FFFF;
        memo.Font.Name = "Liberation Sans";
        memo.URLInfo = "https://example.org/memo";
        auto &picture = AddView<TksPictureView>(*page, "Picture1", 300, 30, 80, 60);
        picture.LoadFromBlob(SmallPng());
        AddView<TksSubReportView>(*page, "SubReport1", 400, 30, 100, 20);
        auto &line = AddView<TksLineView>(*page, "Line1", 20, 90, 300, 0);
        line.Frames = ksbTop;
        line.FrameWidth = 2;
        return page;
    }

    // A prepared page whose stream holds the views of `page`, written the way stored pages are;
    // the live page is dropped unless asked for, as after preparation.
    TksPreparedPage &StorePage(std::unique_ptr<TksPage> page, bool keepLive = false)
    {
        // The entry's paper comes from FTemplate, not from the page passed in. Storing needs the
        // live page in the entry, which is why it is dropped only afterwards.
        TksPreparedPage &entry = FPages.Add(FTemplate);
        entry.Page = std::move(page);
        FPages.StorePageObjects(FPages.Count() - 1);
        if (!keepLive)
            entry.Page.reset();
        return entry;
    }

    std::vector<std::string> ClassNames(const TksPage &page)
    {
        std::vector<std::string> names;
        for (int i = 0; i < page.ObjectCount(); ++i)
            names.push_back(page.Object(i).ClassName());
        return names;
    }

    TksPageReport FTemplate;
    TksEMFPages FPages;
};

TEST_F(TksEMFPagesTest, InsertCopiesThePaperOfTheTemplatePage)
{
    TksPageReport wide;
    wide.CreateWithPaper(9, 0, 0, poLandscape);
    wide.UseMargins = false;
    FPages.Insert(5, FTemplate); // past the end: appends
    // Goes before the page added first, which moves to index 1.
    FPages.Insert(0, wide);
    ASSERT_EQ(FPages.Count(), 2);
    const TksPreparedPage &first = FPages.Entries(0);
    EXPECT_EQ(first.PaperSize, 9);
    EXPECT_EQ(first.PageWidth, 2970);
    EXPECT_EQ(first.PageHeight, 2100);
    EXPECT_EQ(first.Orientation, poLandscape);
    EXPECT_FALSE(first.UseMargins);
    EXPECT_EQ(first.PrinterInfo.ScrPageWidth, 1064);
    // A new entry already holds the version byte, so views can be appended right away.
    EXPECT_EQ(first.Stream.Bytes(), QByteArray(1, char(31)));
    EXPECT_EQ(first.Page, nullptr);
    EXPECT_FALSE(first.Visible);
    EXPECT_EQ(FPages.Entries(1).PageWidth, 2100);
    EXPECT_EQ(FPages.Entries(1).PrinterInfo.ScrPageWidth, 752);
    EXPECT_TRUE(FPages.Entries(1).UseMargins);
    EXPECT_EQ(ksVersion, 31);
}

TEST_F(TksEMFPagesTest, AddTellsTheCurrentAndTheRootReport)
{
    TksReport current;
    TksReport root;
    std::vector<std::string> events;
    current.OnBeginPage = [&events](int n) { events.push_back("current " + std::to_string(n)); };
    root.OnBeginPage = [&events](int n) { events.push_back("root " + std::to_string(n)); };
    // FPages was built without a report, so the announcements can come only through these globals.
    ksCurrentReport = &current;
    ksRootReport = &root;
    ksPageNumber = 4;
    FPages.Add(FTemplate);
    // With one report in both roles it must be told once, which makes three events in all and not
    // four.
    ksRootReport = &current;
    FPages.Add(FTemplate);
    EXPECT_THAT(events, ElementsAre("current 4", "root 4", "current 4"));
}

TEST_F(TksEMFPagesTest, EntriesOutOfRangeIsAListError)
{
    FPages.Add(FTemplate);
    EXPECT_THAT(
        [this] { FPages.Entries(3); },
        testing::ThrowsMessage<vexlin::Exception>(HasSubstr("List index out of bounds (3)")));
    EXPECT_THROW(FPages.Entries(-1), vexlin::Exception);
    FPages.Delete(0);
    EXPECT_EQ(FPages.Count(), 0);
}

TEST_F(TksEMFPagesTest, ViewsOfEveryKindComeBackFromTheStream)
{
    TksPreparedPage &entry = StorePage(PageOfEachKind());
    // A copy taken before loading, to compare with the bytes written again below.
    const QByteArray stored = entry.Stream.Bytes();
    ASSERT_EQ(stored.at(0), char(31));
    ASSERT_TRUE(FPages.LoadPageObjects(0));
    const TksPage &page = *entry.Page;
    EXPECT_THAT(ClassNames(page),
                ElementsAre("TksBandView", "TksMemoView", "TksPictureView", "TksSubReportView",
                            "TksLineView"));
    const auto &memo = dynamic_cast<const TksMemoView &>(page.Object(1));
    EXPECT_EQ(memo.Name(), "Memo1");
    EXPECT_EQ(memo.FPixelLeft, 20);
    EXPECT_EQ(memo.FPixelHeight, 40);
    EXPECT_THAT(memo.Memo1, ElementsAre("Hello", "world"));
    EXPECT_EQ(memo.URLInfo, "https://example.org/memo");
    EXPECT_EQ(memo.StreamMode, 0);
    EXPECT_EQ(dynamic_cast<const TksBandView &>(page.Object(0)).BandType, btMasterData);
    // Written again, the page is the same bytes.
    FPages.StorePageObjects(0);
    EXPECT_EQ(entry.Stream.Bytes(), stored);
}

TEST_F(TksEMFPagesTest, ARecreatedPageDrawsLikeTheOriginal)
{
    TksPreparedPage &entry = StorePage(PageOfEachKind());
    entry.Visible = true;
    // 752 by 1071 is the A4 page in its own pixels, so the scale is 1 and the drawing is merely
    // moved by (10, 20).
    const TRect dest {10, 20, 10 + 752, 20 + 1071};
    TksRecordingCanvas original;
    FPages.Draw(0, original, dest);
    entry.Page.reset();
    TksRecordingCanvas recreated;
    FPages.Draw(0, recreated, dest);
    EXPECT_EQ(Describe(recreated), Describe(original));
    // Counts both text calls, because a memo line may be drawn by either; "Hello" and "world" make
    // at least two.
    const auto texts = recreated.CallsOf(TksRecordingCanvas::Op::TextOut).size()
        + recreated.CallsOf(TksRecordingCanvas::Op::TextRect).size();
    EXPECT_GE(texts, 2u);
    EXPECT_EQ(recreated.CallsOf(TksRecordingCanvas::Op::StretchDraw).size(), 1u);
    // Views made for the draw are freed with it.
    EXPECT_EQ(entry.Page, nullptr);
    // Draw sets a clip of its own and has to take it away again, as the canvas had none before.
    EXPECT_EQ(recreated.ClipRegion(), std::nullopt);
    EXPECT_EQ(ksDocumentMode, 1);
}

TEST_F(TksEMFPagesTest, DrawScalesEveryViewIntoTheDestination)
{
    TksPreparedPage &entry = StorePage(PageOfEachKind());
    // The scale is read from the views after the draw, so they must be live beforehand; views made
    // for a draw are freed with it.
    FPages.LoadPageObjects(0);
    entry.Visible = true;
    TksRecordingCanvas canvas;
    // Twice the width, and half the height with integer division: 1071 / 2 is 535, which is why
    // the expected vertical scale is 535.0 / 1071.0 and not 0.5.
    FPages.Draw(0, canvas, {5, 7, 5 + 2 * 752, 7 + 1071 / 2});
    ASSERT_NE(entry.Page, nullptr); // a live page stays live
    const auto &memo = dynamic_cast<const TksView &>(entry.Page->Object(1));
    EXPECT_DOUBLE_EQ(memo.FScaleX, 2.0);
    EXPECT_DOUBLE_EQ(memo.FScaleY, 535.0 / 1071.0);
    EXPECT_EQ(memo.FOffsetX, 5);
    EXPECT_EQ(memo.FOffsetY, 7);
    EXPECT_FALSE(memo.FToPrinter);
}

TEST_F(TksEMFPagesTest, DrawOfAHiddenPageDrawsNothing)
{
    StorePage(PageOfEachKind());
    TksRecordingCanvas canvas;
    const QRegion clip(0, 0, 300, 300);
    canvas.SetClipRegion(clip);
    // SetClipRegion is recorded as a call itself, so it is dropped before the draw is judged.
    canvas.ClearCalls();
    FPages.Draw(0, canvas, {0, 0, 752, 1071});
    EXPECT_TRUE(canvas.Calls().empty());
    EXPECT_EQ(canvas.ClipRegion(), clip);
    EXPECT_EQ(FPages.Entries(0).Page, nullptr);
}

TEST_F(TksEMFPagesTest, APageWithoutViewsOnlyClipsAndRestores)
{
    FPages.Add(FTemplate).Visible = true;
    TksRecordingCanvas canvas;
    FPages.Draw(0, canvas, {0, 0, 752, 1071});
    // The stream holds only the version byte, so setting and restoring the clip is all that
    // remains.
    for (const auto &call : canvas.Calls())
        EXPECT_EQ(call.op, TksRecordingCanvas::Op::Clip);
    EXPECT_EQ(canvas.ClipRegion(), std::nullopt);
}

TEST_F(TksEMFPagesTest, DrawSkipsViewsAwayFromTheClipUnlessPrinting)
{
    auto page = std::make_unique<TksPageReport>();
    page->CreateWithPaper(9, 0, 0, poPortrait);
    SetPrintedText(AddView<TksMemoView>(*page, "Near", 10, 10, 50, 20), {"near"});
    SetPrintedText(AddView<TksMemoView>(*page, "Far", 500, 900, 50, 20), {"far"});
    TksPreparedPage &entry = StorePage(std::move(page));
    entry.Visible = true;
    auto drawnTexts = [](const TksRecordingCanvas &canvas) {
        std::vector<std::string> texts;
        for (const auto &call : canvas.Calls())
            if (!call.text.empty())
                texts.push_back(call.text);
        return texts;
    };
    TksRecordingCanvas screen;
    // "Near" ends at x 60 and y 30, inside this clip; "Far" starts at (500, 900).
    screen.SetClipRegion(QRegion(0, 0, 100, 100));
    FPages.Draw(0, screen, {0, 0, 752, 1071});
    EXPECT_THAT(drawnTexts(screen), ElementsAre("near"));

    // On the printer's canvas of a printing printer every view is drawn, at the printer's size.
    auto device = std::make_unique<FakePrinterDevice>();
    device->printing = true;
    FPrinter.AttachPrinter(std::move(device));
    // Keeps the views live after the draw, so that their flags can be read.
    FPages.LoadPageObjects(0);
    TksRecordingCanvas printer;
    printer.SetPrinterCanvas(true);
    printer.SetClipRegion(QRegion(0, 0, 100, 100));
    FPages.Draw(0, printer, {0, 0, 752, 1071});
    // Object 1 is "Far", which lies outside the clip: the flag shows that the draw reached it all
    // the same.
    EXPECT_TRUE(dynamic_cast<const TksView &>(entry.Page->Object(1)).FToPrinter);
}

TEST_F(TksEMFPagesTest, DrawClipsOnePixelInsideTheDestination)
{
    FPages.Add(FTemplate).Visible = true;
    TksRecordingCanvas canvas;
    // Each side moves in by one: 10, 20, 310, 420 becomes 11, 21, 309, 419.
    FPages.Draw(0, canvas, {10, 20, 310, 420});
    ASSERT_FALSE(canvas.Calls().empty());
    const TksRecordingCanvas::Call &first = canvas.Calls().front();
    ASSERT_EQ(first.op, TksRecordingCanvas::Op::Clip);
    ASSERT_TRUE(first.clip.has_value());
    EXPECT_EQ(first.clip->boundingRect(), (TRect {11, 21, 309, 419}.ToQRect()));
}

// A view is drawn while its rectangle grown by 10 device pixels touches the clip, at any scale.
TEST_F(TksEMFPagesTest, DrawKeepsViewsWithinTenPixelsOfTheClip)
{
    auto page = std::make_unique<TksPageReport>();
    page->CreateWithPaper(9, 0, 0, poPortrait);
    SetPrintedText(AddView<TksMemoView>(*page, "Close", 105, 10, 50, 20), {"close"});
    SetPrintedText(AddView<TksMemoView>(*page, "Beyond", 115, 10, 50, 20), {"beyond"});
    SetPrintedText(AddView<TksMemoView>(*page, "Below", 10, 115, 50, 20), {"below"});
    TksPreparedPage &entry = StorePage(std::move(page));
    entry.Visible = true;
    // Taken from the entry, so that the scale factors are exactly 1 and 2.
    const int width = entry.PrinterInfo.ScrPageWidth;
    const int height = entry.PrinterInfo.ScrPageHeight;
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        TksRecordingCanvas screen;
        // The clip grows with the scale, but the 10-pixel margin does not. At scale 1 "Close"
        // begins at 105 - 10 = 95, inside the clip, while "Beyond" and "Below" begin at 115 - 10 =
        // 105, outside it. A margin counted in page pixels would let "Close" through at scale 2 as
        // well, since (105 - 10) * 2 is 190.
        screen.SetClipRegion(QRegion(0, 0, 100 * scale, 100 * scale));
        FPages.Draw(0, screen, {0, 0, width * scale, height * scale});
        std::vector<std::string> texts;
        for (const auto &call : screen.Calls())
            if (!call.text.empty())
                texts.push_back(call.text);
        // At scale 2 "Close" starts at 210: grown by 10 it begins at 200, just past the clip.
        if (scale == 1)
            EXPECT_THAT(texts, ElementsAre("close"));
        else
            EXPECT_THAT(texts, testing::IsEmpty());
    }
}

TEST_F(TksEMFPagesTest, ViewsBeyondAnyDeviceAreNotDrawn)
{
    auto page = std::make_unique<TksPageReport>();
    page->CreateWithPaper(9, 0, 0, poPortrait);
    SetPrintedText(AddView<TksMemoView>(*page, "Sane", 10, 10, 50, 20), {"sane"});
    // Geometry a damaged file may hold: drawn at twice the size it would leave any int.
    SetPrintedText(AddView<TksMemoView>(*page, "Huge", 2000000000, 10, 2000000000, 20), {"huge"});
    TksPreparedPage &entry = StorePage(std::move(page));
    entry.Visible = true;
    // Printing draws every view without a visibility test: only the geometry check stops it.
    auto device = std::make_unique<FakePrinterDevice>();
    device->printing = true;
    FPrinter.AttachPrinter(std::move(device));
    TksRecordingCanvas canvas;
    canvas.SetPrinterCanvas(true);
    // The scale is 2, so the left edge of "Huge" would land at 4000000000, above the 32-bit limit
    // of 2147483647.
    FPages.Draw(0, canvas, {0, 0, 2 * 752, 2 * 1071});
    std::vector<std::string> texts;
    for (const auto &call : canvas.Calls())
        if (!call.text.empty())
            texts.push_back(call.text);
    EXPECT_THAT(texts, ElementsAre("sane"));
}

// A point to look up and the view expected there, in page pixels. The points sit on both sides of
// each edge of "Box".
struct HitCase
{
    const char *name;
    int x;
    int y;
    const char *hit; // name of the view found, "" for none
};

// View "Box" covers x 100..139 and y 50..69: left and top edges are inside, right and bottom out.
const HitCase kHitCases[] = {
    {"TopLeftCorner", 100, 50, "Box"},
    {"BottomRightPixel", 139, 69, "Box"},
    {"RightEdge", 140, 55, ""},
    {"BottomEdge", 120, 70, ""},
    {"LeftOfLeftEdge", 99, 60, ""},
    {"AboveTopEdge", 120, 49, ""},
    // Where "Box" and the later "Over" overlap, the earlier view is the one found.
    {"Overlap", 135, 65, "Box"},
    {"OnlyOver", 145, 75, "Over"},
};

class TksEMFPagesHitTest : public TksEMFPagesTest, public testing::WithParamInterface<HitCase>
{
protected:
    // "Over" covers x 130..159 and y 60..89, so it shares x 130..139 and y 60..69 with "Box". It
    // is added second, which makes "Box" the first match there.
    void SetUp() override
    {
        auto page = std::make_unique<TksPageReport>();
        page->CreateWithPaper(9, 0, 0, poPortrait);
        auto &box = AddView<TksMemoView>(*page, "Box", 100, 50, 40, 20);
        box.URLInfo = "box-link";
        // Given to "Box" alone, so the cursor tells which view supplied it.
        box.Cursor = -21;
        AddView<TksMemoView>(*page, "Over", 130, 60, 30, 30).URLInfo = "over-link";
        StorePage(std::move(page));
    }
};

TEST_P(TksEMFPagesHitTest, ObjectAtFindsTheFirstViewUnderThePoint)
{
    // Remains 0 on a miss; "Over" has no cursor set and is expected to give 0 as well.
    int cursor = 0;
    // SetUp dropped the live page, so the lookup has to recreate the views, and the one returned
    // must outlive the call.
    TksView *view = FPages.ObjectAt(0, {GetParam().x, GetParam().y}, cursor);
    EXPECT_EQ(view ? view->Name() : std::string(), GetParam().hit);
    EXPECT_EQ(cursor, std::string(GetParam().hit) == "Box" ? -21 : 0);
}

TEST_P(TksEMFPagesHitTest, ClickAtReportsTheClickedView)
{
    TksReport report;
    // The click handler belongs to the report, so a store tied to it takes over the pages that
    // SetUp put into FPages.
    TksEMFPages pages(&report);
    pages.SwapPages(FPages);
    std::vector<std::string> clicked;
    report.OnObjectClick = [&clicked](TksView *view) { clicked.push_back(view->Name()); };
    // Starts filled, to show that a miss empties it instead of leaving the old link.
    std::string info = "stale";
    const bool handled = pages.ClickAt(0, {GetParam().x, GetParam().y}, info);
    const std::string hit = GetParam().hit;
    EXPECT_EQ(handled, !hit.empty());
    EXPECT_EQ(info, hit.empty() ? "" : (hit == "Box" ? "box-link" : "over-link"));
    EXPECT_EQ(clicked, hit.empty() ? std::vector<std::string> {} : std::vector<std::string> {hit});
}

INSTANTIATE_TEST_SUITE_P(TksEMFPagesTest, TksEMFPagesHitTest, testing::ValuesIn(kHitCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksEMFPagesTest, ClickAtWithoutAHandlerIsNotHandled)
{
    auto page = std::make_unique<TksPageReport>();
    AddView<TksMemoView>(*page, "Box", 0, 0, 10, 10).URLInfo = "x";
    StorePage(std::move(page));
    std::string info;
    // The point hits "Box", yet FPages has no report whose handler could take the click.
    EXPECT_FALSE(FPages.ClickAt(0, {5, 5}, info));
    EXPECT_EQ(info, "");
    // Page 7 does not exist: here that means not handled, while Entries raises an error for such
    // an index.
    EXPECT_FALSE(FPages.ClickAt(7, {5, 5}, info));
}

TEST_F(TksEMFPagesTest, ACorruptRecordKeepsTheViewsReadBeforeIt)
{
    const struct
    {
        int version;
        const char *message;
    } cases[] = {
        {31, "This report is corrupt, ksVersion=31"},
        {25, "This report is corrupt, it probably needs \"VXE_OLDV25_KSF_READ\"=true"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        FPages.Clear();
        FServices.clear();
        auto page = std::make_unique<TksPageReport>();
        SetPrintedText(AddView<TksMemoView>(*page, "Kept", 0, 0, 10, 10), {"kept"});
        TksPreparedPage &entry = StorePage(std::move(page));
        entry.Stream.Writable().writeByte(7); // a type code that makes no view
        entry.Stream.Writable().writeBytes(std::string("rest"));
        QByteArray bytes = entry.Stream.Bytes();
        // Byte 0 is the version. Changing it to 25 makes the loader treat a record written in the
        // version 31 layout as an old one, which leads to the other message.
        bytes[0] = char(c.version);
        entry.Stream.Assign(bytes);
        // For version 25 the result and the views that survive are left open; the message and the
        // existence of a live page are checked in both cases.
        if (c.version == 31)
            EXPECT_FALSE(FPages.LoadPageObjects(0));
        else
            FPages.LoadPageObjects(0);
        ASSERT_NE(entry.Page, nullptr);
        if (c.version == 31)
            EXPECT_THAT(ClassNames(*entry.Page), ElementsAre("TksMemoView"));
        ASSERT_EQ(FServices.calls().size(), 1u);
        EXPECT_EQ(FServices.calls()[0].text, c.message);
    }
}

TEST_F(TksEMFPagesTest, RestreamKeepsPrintedTextAndUnreadablePages)
{
    auto page = std::make_unique<TksPageReport>();
    // The square brackets have to come through as plain text, which is checked at the end.
    SetPrintedText(AddView<TksMemoView>(*page, "Total", 0, 0, 100, 20), {"Total [42]"});
    // Every view kind keeps its printed text, not only memos.
    SetPrintedText(AddView<TksSubReportView>(*page, "Sub", 0, 30, 100, 20), {"detail"});
    StorePage(std::move(page));
    const QByteArray good = FPages.Entries(0).Stream.Bytes();
    TksPreparedPage &broken = FPages.Add(FTemplate);
    broken.Stream.Writable().writeByte(gtMemo);
    broken.Stream.Writable().writeBytes(std::string("\x05\x00ab", 4)); // a memo record cut short
    const QByteArray brokenBytes = broken.Stream.Bytes();

    // Neither page is live here, and neither may be left live afterwards; page 1 cannot be read in
    // full and must keep its bytes.
    FPages.RestreamAll();
    EXPECT_EQ(FPages.Entries(0).Stream.Bytes(), good);
    EXPECT_EQ(FPages.Entries(1).Stream.Bytes(), brokenBytes);
    EXPECT_EQ(FPages.Entries(0).Page, nullptr);
    EXPECT_EQ(FPages.Entries(1).Page, nullptr);
    // A page the preview already holds, read only in part, keeps its stream as well.
    EXPECT_FALSE(FPages.LoadPageObjects(1));
    FPages.RestreamAll();
    EXPECT_EQ(FPages.Entries(1).Stream.Bytes(), brokenBytes);
    // A page that was live before the call stays live.
    EXPECT_NE(FPages.Entries(1).Page, nullptr);
    ASSERT_TRUE(FPages.LoadPageObjects(0));
    EXPECT_THAT(dynamic_cast<const TksView &>(FPages.Entries(0).Page->Object(0)).Memo1,
                ElementsAre("Total [42]"));
    EXPECT_THAT(dynamic_cast<const TksView &>(FPages.Entries(0).Page->Object(1)).Memo1,
                ElementsAre("detail"));
}

TEST_F(TksEMFPagesTest, StoringAnEditedPageKeepsTheEditAndTheOrientation)
{
    StorePage(PageOfEachKind());
    FPages.LoadPageObjects(0);
    TksPage &page = *FPages.Entries(0).Page;
    // Sets Memo only; after storing and loading, the edit is expected in Memo1.
    dynamic_cast<TksView &>(page.Object(1)).Memo = {"Edited"};
    // Storing copies the orientation of the live page into the entry, so it overrides the portrait
    // taken from FTemplate.
    page.Orientation = poLandscape;
    FPages.StorePageObjects(0);
    EXPECT_EQ(FPages.Entries(0).Orientation, poLandscape);
    FPages.LoadPageObjects(0);
    EXPECT_THAT(dynamic_cast<const TksView &>(FPages.Entries(0).Page->Object(1)).Memo1,
                ElementsAre("Edited"));
}

TEST_F(TksEMFPagesTest, ExportPageHandsOutEveryStoredView)
{
    StorePage(PageOfEachKind());
    const QByteArray stored = FPages.Entries(0).Stream.Bytes();
    std::vector<std::string> names;
    // The views are read from the stream for the callback, in stored order, and no live page is
    // left behind.
    FPages.ExportPage(0, [&names](TksView &view) {
        names.push_back(view.Name());
        EXPECT_EQ(view.StreamMode, 0);
    });
    EXPECT_THAT(names, ElementsAre("Band1", "Memo1", "Picture1", "SubReport1", "Line1"));
    EXPECT_EQ(FPages.Entries(0).Page, nullptr);
    // The stored page is read, never changed, by handing it out.
    EXPECT_EQ(FPages.Entries(0).Stream.Bytes(), stored);
}

TEST_F(TksEMFPagesTest, ClearFoundMarksClearsEveryLivePage)
{
    StorePage(PageOfEachKind());
    StorePage(PageOfEachKind());
    FPages.LoadPageObjects(0);
    FPages.LoadPageObjects(1);
    // Marks every view on both pages, so a clear that stopped after one page or one view would
    // fail.
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < FPages.Entries(p).Page->ObjectCount(); ++i)
            dynamic_cast<TksView &>(FPages.Entries(p).Page->Object(i)).FSearchHit = true;
    FPages.ClearFoundMarks();
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < FPages.Entries(p).Page->ObjectCount(); ++i)
            EXPECT_FALSE(dynamic_cast<TksView &>(FPages.Entries(p).Page->Object(i)).FSearchHit);
}

// The same page drawn onto real devices: an image at two scales and a PDF file.
class TksEMFPagesDeviceTest : public TksEMFPagesTest
{
protected:
    // "Box" covers x 100..149 and y 100..119. "Caption" sets Memo alone, which storing writes as
    // the printed text.
    void SetUp() override
    {
        auto page = std::make_unique<TksPageReport>();
        page->CreateWithPaper(9, 0, 0, poPortrait);
        auto &box = AddView<TksMemoView>(*page, "Box", 100, 100, 50, 20);
        box.FillColor = vexlin::clRed;
        // Away from the box, so the pixels checked around it stay white.
        AddView<TksMemoView>(*page, "Caption", 300, 300, 200, 20).Memo = {"Drawn caption"};
        StorePage(std::move(page)).Visible = true;
    }
};

TEST_F(TksEMFPagesDeviceTest, DrawsOntoAnImageAtAnyScale)
{
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        QImage image(752 * scale, 1071 * scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            TksPainterCanvas canvas(painter);
            FPages.Draw(0, canvas, {0, 0, 752 * scale, 1071 * scale});
        }
        // At scale 1, (120, 110) lies inside the box, (95, 110) is five pixels outside its left
        // edge and (120, 125) five pixels past its bottom edge at 120.
        EXPECT_EQ(image.pixelColor(120 * scale, 110 * scale), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(95 * scale, 110 * scale), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(120 * scale, 125 * scale), QColor(Qt::white));
    }
}

TEST_F(TksEMFPagesDeviceTest, DrawsIntoAPdfFile)
{
    const QString fileName = FDir.filePath("page.pdf");
    {
        // The writer and painter are destroyed at the end of the block, which completes the file
        // before it is opened for reading.
        QPdfWriter writer(fileName);
        // Set before the painter starts, so that its coordinates count 300 to the inch.
        writer.setResolution(300);
        QPainter painter(&writer);
        TksPainterCanvas canvas(painter);
        // The page size is known in report pixels; dividing by the report pixels per inch gives
        // inches, and multiplying by 300 gives dots.
        const TksPrinterInfo &info = FPages.Entries(0).PrinterInfo;
        // The whole sheet at 300 dots per inch.
        const int width =
            TksPaperUnits::Round(info.ScrPageWidth * 300.0 / TksPaperUnits::kReportPixelsPerInchX);
        const int height =
            TksPaperUnits::Round(info.ScrPageHeight * 300.0 / TksPaperUnits::kReportPixelsPerInchY);
        FPages.Draw(0, canvas, {0, 0, width, height});
    }
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    // A blank page is a valid PDF too: the page's text must be in it.
    const std::optional<std::string> text = PdfText(fileName);
    // Without pdftotext there is no text to look at, so the test is skipped after the header
    // check.
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup.sh installs poppler-utils)";
    EXPECT_THAT(*text, testing::HasSubstr("Drawn caption"));
}

} // namespace
