/*
 * Pins down how band and subreport views behave and what the table of band kinds answers. The kind
 * tests are plain TEST cases that call lookup functions with fixed rows of expectations, so they
 * need no report. The view tests run on the fixture: views are built on the stack over one page,
 * then saved, resized or drawn. Drawing goes to a recording canvas, whose calls are filtered by
 * operation and compared as exact pixels and texts. Flag loading depends on the global stream
 * version and page lookup on the current report, both set by the base fixture.
 */
#include "model/views/TksBandView.h"

#include "ModelFixture.h"
#include "engine/TksBand.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksSubReportView.h"
#include "platform/ListError.h"
#include "platform/MemoryStream.h"
#include "platform/TksRecordingCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Op = TksRecordingCanvas::Op;

// Adds a page for the views to belong to; the report and the global state come from ModelFixture.
class TksBandViewTest : public ModelFixture
{
protected:
    // Never added to Report().Pages(), so it takes up no page index in the subreport tests. As a
    // fixture member it outlives the views that each test builds over it.
    TksPageReport FPage;
};

TEST_F(TksBandViewTest, NewBandPrintsOnFirstAndLastPageWithoutStretching)
{
    TksBandView band(&FPage);
    // The whole options word is compared, so 48 (16 + 32) also proves that no other option is on
    // by default.
    EXPECT_EQ(band.Flags, 48);
    EXPECT_FALSE(band.Stretched());
    EXPECT_EQ(band.Typ, gtBand);
    EXPECT_EQ(band.Format, 0);
    EXPECT_EQ(band.BandType, btReportTitle);
    EXPECT_EQ(band.BaseName(), "Band");
}

TEST(TksBandTypeTest, NamesEveryKind)
{
    // A sample of the kinds with ordinals from 0 to 22. Inserting a kind in the middle shifts
    // those after it and fails here.
    const struct
    {
        TksBandType type;
        int ordinal;
        const char *name;
        const char *display;
    } cases[] = {
        {btReportTitle, 0, "btReportTitle", "Report title"},
        {btMasterData, 5, "btMasterData", "Master data"},
        {btSubDetailHeader, 10, "btSubDetailHeader", "Subdetail header"},
        {btCrossFooter, 20, "btCrossFooter", "Cross footer"},
        {btChild, 21, "btChild", "Child"},
        {btNone, 22, "btNone", "None"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(int(c.type), c.ordinal);
        EXPECT_EQ(BandTypeName(c.type), c.name);
        EXPECT_EQ(BandTypeDisplayName(c.type), c.display);
    }
    // One past btNone (22) and one below the first kind: the name lookups answer an empty text for
    // an ordinal outside the table.
    EXPECT_EQ(BandTypeName(23), "");
    EXPECT_EQ(BandTypeDisplayName(-1), "");
}

// The questions asked of a kind, answered by its row of the table. A data band is a band of a
// data level; a band printed per record also takes in the cross data band.
TEST(TksBandTypeTest, KindsAnswerFromTheirRow)
{
    const struct
    {
        // A kind's name does not settle its row: btColumnFooter does not count as a footer, and
        // btCrossData is a record kind but not a data kind.
        TksBandType type;
        bool data, record, cross, footer, positioned, framesPage;
        // The data kind a band goes with by default. A data band names itself, a detail footer
        // names btDetailData, and btNone means there is none, as for page headers.
        TksBandType defaultData;
    } cases[] = {
        {btReportTitle, false, false, false, false, true, false, btNone},
        {btReportSummary, false, false, false, true, true, false, btMasterData},
        {btPageHeader, false, false, false, false, true, true, btNone},
        {btPageFooter, false, false, false, true, false, true, btNone},
        {btMasterData, true, true, false, false, true, false, btMasterData},
        {btDetailFooter, false, false, false, true, true, false, btDetailData},
        {btSubDetailData, true, true, false, false, true, false, btSubDetailData},
        {btOverlay, false, false, false, false, false, true, btNone},
        {btColumnFooter, false, false, false, false, true, true, btNone},
        {btGroupHeader, false, false, false, false, true, false, btMasterData},
        {btCrossData, false, true, true, false, true, false, btCrossData},
        {btCrossFooter, false, false, true, true, true, false, btCrossData},
        {btNone, false, false, false, false, false, true, btNone},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(BandTypeName(c.type));
        EXPECT_EQ(IsDataKind(c.type), c.data);
        EXPECT_EQ(IsRecordKind(c.type), c.record);
        EXPECT_EQ(IsCrossBand(c.type), c.cross);
        EXPECT_EQ(IsFooterKind(c.type), c.footer);
        EXPECT_EQ(BandKind(c.type).Positioned, c.positioned);
        EXPECT_EQ(BandKind(c.type).FramesPage, c.framesPage);
        EXPECT_EQ(BandKind(c.type).DefaultData, c.defaultData);
    }
    // Unlike the name lookups, which give an empty text, this one gives null for an unknown
    // ordinal, so a caller has to test the result before using it.
    EXPECT_EQ(FindBandKind(23), nullptr);
    EXPECT_EQ(FindBandKind(-1), nullptr);
}

TEST(TksBandTypeTest, LevelsAndFooterOrderComeFromTheTable)
{
    // Level 2 is the detail level, and one lookup yields its header, data and footer kinds
    // together.
    EXPECT_EQ(LevelKinds(2).Header, btDetailHeader);
    EXPECT_EQ(LevelKinds(2).Data, btDetailData);
    EXPECT_EQ(LevelKinds(2).Footer, btDetailFooter);
    // A row accumulates page footer first and report summary last; the cross footer only takes
    // part for the cross columns of a row.
    EXPECT_THAT(AccumulatingKinds<false>(),
                testing::ElementsAre(btPageFooter, btMasterFooter, btDetailFooter,
                                     btSubDetailFooter, btGroupFooter, btReportSummary));
    // ElementsAre also checks the order: the cross footer comes in after the group footer and
    // before the report summary, and the other six keep their places.
    EXPECT_THAT(AccumulatingKinds<true>(),
                testing::ElementsAre(btPageFooter, btMasterFooter, btDetailFooter,
                                     btSubDetailFooter, btGroupFooter, btCrossFooter,
                                     btReportSummary));
}

TEST(TksBandOptionTest, OffersOptionsByKind)
{
    // Each row asks about one option for one kind. Most options appear with both a kind that
    // offers them and one that does not, so an answer that ignored the kind would fail.
    const struct
    {
        TksBandType type;
        std::uint16_t option;
        bool offered;
    } cases[] = {
        {btPageFooter, ksFlagStretched, false},
        {btMasterData, ksFlagStretched, true},
        {btCrossData, ksFlagStretched, false},
        {btGroupHeader, ksBandForceNewPage, true},
        {btPageHeader, ksBandForceNewPage, false},
        {btDetailData, ksBandPrintIfDetailEmpty, true},
        {btMasterFooter, ksBandPrintIfDetailEmpty, false},
        {btSubDetailFooter, ksBandBreaked, true},
        {btOverlay, ksBandBreaked, false},
        {btPageFooter, ksBandOnLastPage, true},
        {btPageHeader, ksBandOnLastPage, false},
        {btCrossHeader, ksBandShowOnAllPages, true},
        {btPageFooter, ksBandPrintChildIfInvisible, false},
        {btChild, ksBandPrintChildIfInvisible, true},
        {btNone, ksBandPrintChildIfInvisible, true},
        {btGroupHeader, ksBandKeepGroupTogether, true},
        {btMasterData, ksBandKeepGroupTogether, false},
        {btDetailHeader, ksBandKeepWithNext, true},
        {btColumnHeader, ksBandKeepWithNext, false},
        {btChild, ksBandKeepChildren, true},
        {btCrossData, ksBandKeepChildren, false},
        {btPageFooter, ksBandKeepChildren, false},
        // The legacy child bit and kinds a damaged file may hold are never offered.
        {btChild, ksBandLegacyPrintChild, false},
        {TksBandType(23), ksBandPrintChildIfInvisible, false},
    };

    for (const auto &c : cases) {
        // The option number is part of the trace because kinds repeat, and because the name of
        // kind 23 is empty.
        SCOPED_TRACE(std::string(BandTypeName(c.type)) + " " + std::to_string(c.option));
        EXPECT_EQ(BandOptionOffered(c.type, c.option), c.offered);
    }
}

// The keeping options are bits of the band's options word: the binary record carries them
// unchanged, and the files whose bit 128 moves keep them.
TEST_F(TksBandViewTest, KeepingOptionsTravelInTheBinaryRecord)
{
    const std::uint16_t keep = ksBandKeepGroupTogether | ksBandKeepWithNext | ksBandKeepChildren;
    TksBandView band(&FPage);
    band.BandType = btGroupHeader;
    // The stretch bit rides along to show that the keeping bits neither displace another option
    // nor are displaced by it.
    band.Flags = keep | ksBandStretched;
    vexlin::MemoryStream stream;
    band.SaveToStream(stream);
    // Writing left the position at the end of the record, so the copy has to start again from 0.
    stream.seek(0);
    TksBandView copy(&FPage);
    const int saved = ksVersion;
    // The record was written under version 31, set by the fixture, and is read as version 30. The
    // version is a global, so the old value is put back straight after the load.
    ksVersion = 30;
    copy.LoadFromStream(stream);
    ksVersion = saved;
    EXPECT_EQ(copy.Flags, keep | ksBandStretched);

    // In both versions the legacy child bit is replaced by ksBandPrintChildIfInvisible. The exact
    // comparison shows that the old bit is gone and the three keeping bits are untouched.
    for (const int version : {28, 29}) {
        TksBandView legacy(&FPage);
        legacy.Flags = keep | ksBandLegacyPrintChild;
        legacy.UpgradeLegacyFlags(version);
        EXPECT_EQ(legacy.Flags, keep | ksBandPrintChildIfInvisible) << version;
    }
}

TEST_F(TksBandViewTest, HeightAndVisibilityReachTheRunTimeBand)
{
    TksBandView view(&FPage);
    TksBand band(btMasterData, &FPage);
    // The link is made by hand here; through it the view's setters also change the run-time band.
    view.FParentBand = &band;
    // The pixel heights are whole numbers: 40.5 becomes 40 in the view and in the band, where
    // rounding halves up would give 41.
    view.SetHeight(40.5);
    EXPECT_EQ(view.FPixelHeight, 40);
    EXPECT_EQ(band.FPixelHeight, 40);
    view.SetVisible(false);
    EXPECT_FALSE(band.Visible());
}

TEST_F(TksBandViewTest, DesignDrawingSpansThePageAndShowsItsTitle)
{
    TksBandView band(&FPage);
    FPage.FPrinterInfo.ScrPageWidth = 700;
    band.BandType = btMasterData;
    // The left offset must not show in the drawing: the first fill still starts at 0.
    band.FPixelLeft = 30;
    band.FPixelTop = 100;
    band.FPixelHeight = 40;
    TksRecordingCanvas canvas;
    band.Draw(canvas);
    const auto fills = canvas.CallsOf(Op::FillRect);
    // An assertion rather than an expectation, since the lines below index into the list.
    ASSERT_GE(fills.size(), 3u);
    // Right and bottom lie one pixel past the size: 700 + 1 = 701 and 100 + 40 + 1 = 141.
    EXPECT_EQ(fills[0].rect, (TRect {0, 100, 701, 141}));
    EXPECT_EQ(fills[1].brush.Style, TksBrushStyle::DiagCross);
    const auto texts = canvas.CallsOf(Op::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Master data");
    // The title tab sits above the band.
    EXPECT_EQ(texts[0].y, 100 - 18 + 1);
    // The tab is 18 pixels high and belongs to the band for hit testing. With the top at 100, y =
    // 90 falls on the tab, 70 lies above it, and 120 is in the body.
    EXPECT_TRUE(band.ContainsPoint(5, 90));
    EXPECT_FALSE(band.ContainsPoint(5, 70));
    EXPECT_TRUE(band.ContainsPoint(300, 120));
}

TEST_F(TksBandViewTest, SubReportResolvesItsPageAfterLoading)
{
    auto page = std::make_unique<TksPageReport>();
    // The raw pointer is taken before the move; the page stays at the same address when the list
    // takes it over.
    TksPage *target = page.get();
    Report().Pages().AddPage(std::make_unique<TksPageReport>());
    Report().Pages().AddPage(std::move(page));
    TksSubReportView sub(&FPage);
    // The index counts from 0 and the target was added second. FinishLoading turns the number into
    // the page pointer.
    sub.SubPage = 1;
    sub.FinishLoading();
    EXPECT_EQ(sub.FSubPageObject, target);
    EXPECT_EQ(sub.CurrentSubPageIndex(), 1);

    // With two pages the valid indexes are 0 and 1, so 2 raises the list's own error instead of
    // leaving the subreport without a page.
    sub.SubPage = 2;
    EXPECT_THAT([&] { sub.FinishLoading(); },
                ::testing::ThrowsMessage<vexlin::ListError>(
                    ::testing::StrEq("List index out of bounds (2)")));
}

TEST_F(TksBandViewTest, SubReportDrawsItsCaption)
{
    auto page = std::make_unique<TksPageReport>();
    TksPage *target = page.get();
    Report().Pages().AddPage(std::move(page));
    TksSubReportView sub(&FPage);
    // The page is linked directly, so the caption is tested without FinishLoading.
    sub.FSubPageObject = target;
    sub.FPixelLeft = 10;
    sub.FPixelTop = 20;
    sub.FPixelWidth = 100;
    sub.FPixelHeight = 30;
    TksRecordingCanvas canvas;
    sub.Draw(canvas);
    const auto texts = canvas.CallsOf(Op::TextRect);
    ASSERT_EQ(texts.size(), 1u);
    // The caption counts pages from 1, so the page at index 0 is shown as page 1.
    EXPECT_EQ(texts[0].text, "SubReport on page 1");
    // The text is inset 2 pixels from the left edge at 10.
    EXPECT_EQ(texts[0].x, 12);
    const auto boxes = canvas.CallsOf(Op::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    // The frame also ends one pixel past the size: 10 + 100 + 1 = 111 and 20 + 30 + 1 = 51.
    EXPECT_EQ(boxes[0].rect, (TRect {10, 20, 111, 51}));
}

} // namespace
