#include "engine/TksPageRuntime.h"
#include "tests/engine/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Column and page breaks as a report author meets them: columns with a gap and their headers,
// headers repeated on every column, forced pages after bands that are not data bands, templates
// continuing on the previous one's page, the engine's counters and events.

namespace {

using testing::ElementsAre;

class TksPageRuntimeBreaksTest : public EngineFixture
{
protected:
    // How many views of that name each page shows with their value, not hidden as a repeat.
    std::vector<int> ShownPerPage(const std::string &name)
    {
        std::vector<int> counts;
        TksEMFPages &prepared = Report().EMFPages();
        for (int i = 0; i < prepared.Count(); ++i) {
            int count = 0;
            prepared.ExportPage(i, [&](TksView &view) {
                if (view.Name() == name && !(view.Flags & ksFlagRepeatedValue))
                    ++count;
            });
            counts.push_back(count);
        }
        return counts;
    }
};

// Two columns 12 pixels apart: (732 - 20 - 12) / 2 = 350 wide, the second 362 to the right. Every
// column starts with the column header, then the group header and the master header that show on
// all pages, and ends with the column footer; nine rows of 100 fit below the three headers.
TEST_F(TksPageRuntimeBreaksTest, ColumnsWithAGapRepeatTheirHeadersInEveryColumn)
{
    Page().ColCount = 2;
    Page().ColGap = 12;
    AddBand(btColumnHeader, "ColHeader", 0, 20);
    AddMemo("CH", 20, 0, "C");
    AddBand(btGroupHeader, "Group", 30, 20, "'all'").Flags = ksBandShowOnAllPages;
    AddMemo("GH", 20, 30, "G");
    AddBand(btMasterHeader, "MHeader", 60, 20).Flags = ksBandShowOnAllPages;
    AddMemo("MH", 20, 60, "M");
    AddBand(btMasterData, "Data", 100, 100, "20");
    AddMemo("Row", 20, 100, "[LINE#]");
    AddBand(btColumnFooter, "ColFooter", 300, 20);
    AddMemo("CF", 20, 300, "F");
    EXPECT_TRUE(Prepare());

    const auto column = [](int x, int firstRow, int rows) {
        const std::string at = "(" + std::to_string(x) + ",";
        std::vector<std::string> views = {"CH" + at + "20) C", "GH" + at + "40) G",
                                          "MH" + at + "60) M"};
        for (int i = 0; i < rows; ++i)
            views.push_back("Row" + at + std::to_string(80 + 100 * i) + ") "
                            + std::to_string(firstRow + i));
        views.push_back("CF" + at + std::to_string(80 + 100 * rows) + ") F");
        return views;
    };
    std::vector<std::string> first = column(20, 1, 9);
    const std::vector<std::string> second = column(382, 10, 9);
    first.insert(first.end(), second.begin(), second.end());
    EXPECT_EQ(Pages(), (TksPageLines {first, column(20, 19, 2)}));
}

// A band that is not a data band forces the new page itself, after it has printed.
TEST_F(TksPageRuntimeBreaksTest, FooterForcingANewPageStartsTheNextBandsOnIt)
{
    AddBand(btMasterData, "Data", 100, 20, "2");
    AddMemo("Row", 20, 100, "[LINE#]");
    AddBand(btMasterFooter, "MFooter", 130, 20).Flags = ksBandForceNewPage;
    AddMemo("MF", 20, 130, "F");
    AddBand(btReportSummary, "Summary", 160, 20);
    AddMemo("Sum", 20, 160, "S");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"Row(20,20) 1", "Row(20,40) 2", "MF(20,60) F"}, {"Sum(20,20) S"}}));
}

// A title forcing a new page: the first page's header ("On first page") is not printed below
// it; the page header comes on the new page, once.
TEST_F(TksPageRuntimeBreaksTest, TitleForcingANewPageLeavesThePageHeaderToTheNextPage)
{
    AddBand(btReportTitle, "Title", 0, 30).Flags = ksBandForceNewPage;
    AddMemo("TitleMemo", 20, 0, "T");
    AddBand(btPageHeader, "Header", 40, 30).Flags = ksBandOnFirstPage;
    AddMemo("HeaderMemo", 20, 40, "H");
    AddBand(btMasterData, "Data", 100, 20, "1");
    AddMemo("Row", 20, 100, "R");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"TitleMemo(20,20) T"}, {"HeaderMemo(20,20) H", "Row(20,50) R"}}));
}

// A template with PrintToPrevPage continues on the previous one's last page. It stops above that
// page's footer when the previous template printed it there, and below the bottom of the page
// when the previous one ended in a later column.
TEST_F(TksPageRuntimeBreaksTest, NextTemplateStopsAboveTheFooterThePreviousPrinted)
{
    AddBand(btMasterData, "Data", 100, 100, "5");
    AddMemo("Row", 20, 100, "[LINE#]");
    // 300 high: the first template may fill the page down to 751.
    AddBand(btPageFooter, "Footer", 300, 300).Flags = ksBandOnFirstPage | ksBandOnLastPage;
    AddMemo("FootMemo", 20, 300, "F");
    TksPageReport &second = AddPage();
    second.PrintToPrevPage = true;
    AddBand(btMasterData, "Data2", 100, 100, "3", &second);
    AddMemo("Row2", 20, 100, "[LINE#]", 200, 20, &second);
    EXPECT_TRUE(Prepare());
    // Rows 1 to 5 end at 520; 520 + 100 + 100 = 720 still fits above 751, the third row does not.
    EXPECT_EQ(CountPerPage("Row"), (std::vector<int> {5, 0}));
    EXPECT_EQ(CountPerPage("Row2"), (std::vector<int> {2, 1}));
    EXPECT_EQ(CountPerPage("FootMemo"), (std::vector<int> {1, 0}));
}

// The limit above the previous template's footer holds on that page only: the pages the
// continuing template starts take their whole height again.
TEST_F(TksPageRuntimeBreaksTest, NextTemplateRunningOnToNewPagesUsesTheirWholeHeight)
{
    AddBand(btMasterData, "Data", 100, 100, "5");
    AddMemo("Row", 20, 100, "[LINE#]");
    AddBand(btPageFooter, "Footer", 300, 300).Flags = ksBandOnFirstPage | ksBandOnLastPage;
    AddMemo("FootMemo", 20, 300, "F");
    TksPageReport &second = AddPage();
    second.PrintToPrevPage = true;
    AddBand(btMasterData, "Data2", 100, 100, "13", &second);
    AddMemo("Row2", 20, 100, "[LINE#]", 200, 20, &second);
    EXPECT_TRUE(Prepare());
    // Two rows above the footer at 751, then ten a page from 20 down to 1051.
    EXPECT_EQ(CountPerPage("Row2"), (std::vector<int> {2, 10, 1}));
    EXPECT_EQ(CountPerPage("FootMemo"), (std::vector<int> {1, 0, 0}));
}

TEST_F(TksPageRuntimeBreaksTest, NextTemplateAfterAPageEndingInItsSecondColumnStartsANewPage)
{
    Page().ColCount = 2;
    AddBand(btMasterData, "Data", 100, 100, "12");
    AddMemo("Row", 20, 100, "[LINE#]");
    TksPageReport &second = AddPage();
    second.PrintToPrevPage = true;
    AddBand(btReportTitle, "Title2", 0, 30, "", &second);
    AddMemo("Second", 20, 0, "second", 200, 20, &second);
    EXPECT_TRUE(Prepare());
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].back(), "Row(376,120) 12");
    EXPECT_THAT(pages[1], ElementsAre("Second(20,20) second"));
}

// A template following a full page starts a page of its own, as a first page: its page header
// without "On first page" stays off, and no footer of its own closes the full page.
TEST_F(TksPageRuntimeBreaksTest, NextTemplateAfterAFullPageStartsItsOwnFirstPage)
{
    Page().ColCount = 2;
    AddBand(btMasterData, "Data", 100, 100, "12");
    AddMemo("Row", 20, 100, "[LINE#]");
    TksPageReport &second = AddPage();
    second.PrintToPrevPage = true;
    AddBand(btReportTitle, "Title2", 0, 30, "", &second);
    AddMemo("Second", 20, 0, "second", 200, 20, &second);
    AddBand(btPageHeader, "Header2", 40, 30, "", &second);
    AddMemo("HeaderMemo2", 20, 40, "header", 200, 20, &second);
    AddBand(btPageFooter, "Footer2", 300, 30, "", &second).Flags = ksBandOnFirstPage;
    AddMemo("FootMemo2", 20, 300, "footer", 200, 20, &second);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(CountPerPage("Row"), (std::vector<int> {12, 0}));
    EXPECT_EQ(CountPerPage("Second"), (std::vector<int> {0, 1}));
    EXPECT_EQ(CountPerPage("HeaderMemo2"), (std::vector<int> {0, 0}));
    EXPECT_EQ(CountPerPage("FootMemo2"), (std::vector<int> {0, 0}));
}

// The report language's counters: COLUMN# counts the columns of a row layout.
TEST_F(TksPageRuntimeBreaksTest, ColumnNumberCountsTheColumnsOfARow)
{
    Page().ColCount = 3;
    Page().LayoutOrder = loRows;
    AddBand(btMasterData, "Data", 100, 30, "4");
    AddMemo("Row", 20, 100, "[LINE#]/[COLUMN#]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {
                  {"Row(20,20) 1/1", "Row(257,20) 2/2", "Row(494,20) 3/3", "Row(20,50) 4/1"}}));
}

// Rows side by side keep the gap between the columns.
TEST_F(TksPageRuntimeBreaksTest, RowLayoutLeavesTheColumnGapBetweenTheRows)
{
    Page().ColCount = 3;
    Page().ColGap = 12;
    Page().LayoutOrder = loRows;
    AddBand(btMasterData, "Data", 100, 30, "4");
    AddMemo("Row", 20, 100, "[LINE#]");
    EXPECT_TRUE(Prepare());
    // (712 - 2 * 12) / 3 = 229 pixels a column, 12 between them.
    EXPECT_EQ(Pages(),
              (TksPageLines {{"Row(20,20) 1", "Row(261,20) 2", "Row(502,20) 3", "Row(20,50) 4"}}));
}

// A detail band's LINE# restarts with every master record; its LINETHROUGH# runs on.
TEST_F(TksPageRuntimeBreaksTest, DetailRowsNumberPerMasterAndThroughTheReport)
{
    AddBand(btMasterData, "Master", 100, 20, "2");
    AddMemo("M", 20, 100, "M[LINE#]");
    AddBand(btDetailData, "Detail", 130, 20, "2");
    AddMemo("D", 40, 130, "[LINE#]/[LINETHROUGH#]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"M(20,20) M1", "D(40,40) 1/1", "D(40,60) 2/2", "M(20,80) M2",
                              "D(40,100) 1/3", "D(40,120) 2/4"}}));
}

// Rows side by side still break the page: a row that starts a line below the bottom limit starts
// a new page.
TEST_F(TksPageRuntimeBreaksTest, RowLayoutStartsANewPageWhenTheNextLineDoesNotFit)
{
    Page().ColCount = 2;
    Page().LayoutOrder = loRows;
    AddBand(btMasterData, "Data", 100, 100, "22");
    AddMemo("Row", 20, 100, "[LINE#]");
    EXPECT_TRUE(Prepare());
    // Ten lines of two rows fill 20 .. 1020; the eleventh line starts the second page.
    EXPECT_EQ(CountPerPage("Row"), (std::vector<int> {20, 2}));
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_THAT(pages[1], ElementsAre("Row(20,20) 21", "Row(376,20) 22"));
}

// A group header repeated on a new page is a repeat: its group footer keeps counting the rows
// printed before the break.
TEST_F(TksPageRuntimeBreaksTest, RepeatedGroupHeaderKeepsItsFootersTotals)
{
    AddBand(btGroupHeader, "Group", 0, 20, "'all'").Flags = ksBandShowOnAllPages;
    AddMemo("GH", 20, 0, "G");
    AddBand(btMasterData, "Data", 100, 100, "12");
    AddMemo("Row", 20, 100, "[LINE#]");
    AddBand(btGroupFooter, "GroupFooter", 300, 20);
    AddMemo("GF", 20, 300, "[COUNT(Data)]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(CountPerPage("GH"), (std::vector<int> {1, 1}));
    EXPECT_EQ(CountPerPage("Row"), (std::vector<int> {10, 2}));
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].back(), "GF(20,240) 12");
}

// Every page takes the overlay; the loose views outside every band print on the first only.
TEST_F(TksPageRuntimeBreaksTest, OverlayPrintsOnEveryPageAndLooseViewsOnTheFirst)
{
    AddBand(btOverlay, "Overlay", 900, 20);
    AddMemo("Over", 20, 900, "O");
    AddMemo("Loose", 20, 1000, "L");
    AddBand(btMasterData, "Data", 100, 100, "25");
    AddMemo("Row", 20, 100, "[LINE#]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(CountPerPage("Over"), (std::vector<int> {1, 1, 1}));
    EXPECT_EQ(CountPerPage("Loose"), (std::vector<int> {1, 0, 0}));
}

// A value hidden as a repeat shows again at the top of every new page, whether the page came
// from a band that did not fit or from "start new page", and after every group change.
TEST_F(TksPageRuntimeBreaksTest, HiddenRepeatsShowTheirValueAgainOnANewPage)
{
    AddBand(btMasterData, "Data", 100, 100, "12");
    AddMemo("Same", 20, 100, "x").Flags = ksFlagHideDuplicates;
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(CountPerPage("Same"), (std::vector<int> {10, 2}));
    EXPECT_EQ(ShownPerPage("Same"), (std::vector<int> {1, 1}));
}

TEST_F(TksPageRuntimeBreaksTest, HiddenRepeatsShowTheirValueAgainAfterAForcedNewPage)
{
    AddBand(btMasterData, "Data", 100, 100, "3").Flags = ksBandForceNewPage;
    AddMemo("Same", 20, 100, "x").Flags = ksFlagHideDuplicates;
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(ShownPerPage("Same"), (std::vector<int> {1, 1, 1}));
}

TEST_F(TksPageRuntimeBreaksTest, HiddenRepeatsShowTheirValueAgainInEveryGroup)
{
    AddTable("Sales", {"Region", "Kind"}, {{"East", "a"}, {"East", "a"}, {"North", "a"}});
    AddBand(btGroupHeader, "Group", 20, 20, "[Region]");
    AddMemo("GH", 20, 20, "[Region]");
    AddBand(btMasterData, "Data", 50, 20, "Sales");
    AddMemo("Kind", 40, 50, "[Kind]").Flags = ksFlagHideDuplicates;
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(CountPerPage("Kind"), (std::vector<int> {3}));
    EXPECT_EQ(ShownPerPage("Kind"), (std::vector<int> {2}));
}

// In row layout the column header, the column footer and the page footer are not printed by the
// engine, on no page: only a script showing them would place them.
TEST_F(TksPageRuntimeBreaksTest, RowLayoutPrintsNoColumnOrPageBandsByItself)
{
    Page().ColCount = 2;
    Page().LayoutOrder = loRows;
    AddBand(btColumnHeader, "ColHeader", 0, 20);
    AddMemo("ColHead", 20, 0, "CH");
    AddBand(btMasterData, "Data", 100, 100, "22");
    AddMemo("Row", 20, 100, "[LINE#]");
    AddBand(btColumnFooter, "ColFooter", 250, 20);
    AddMemo("ColFoot", 20, 250, "CF");
    AddBand(btPageFooter, "Footer", 300, 30).Flags = ksBandOnFirstPage | ksBandOnLastPage;
    AddMemo("FootMemo", 20, 300, "F");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(CountPerPage("Row"), (std::vector<int> {20, 2}));
    for (const char *name : {"ColHead", "ColFoot", "FootMemo"})
        EXPECT_EQ(CountPerPage(name), (std::vector<int> {0, 0})) << name;
}

// OnEndPage closes every page that a break closes; the last page only when its footer prints
// there ("On last page"), the first only when it prints there ("On first page").
TEST_F(TksPageRuntimeBreaksTest, EndPageEventsFollowThePageFootersFlags)
{
    AddBand(btMasterData, "Data", 100, 100, "25");
    AddMemo("Row", 20, 100, "[LINE#]");
    TksBandView &footer = AddBand(btPageFooter, "Footer", 300, 30);
    AddMemo("FootMemo", 20, 300, "[PAGE#]");
    std::vector<int> begun;
    std::vector<int> ended;
    Report().OnBeginPage = [&begun](int n) { begun.push_back(n); };
    Report().OnEndPage = [&ended](int n) { ended.push_back(n); };
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(begun, (std::vector<int> {0, 1, 2}));
    EXPECT_EQ(ended, (std::vector<int> {1}));

    footer.Flags = ksBandOnFirstPage | ksBandOnLastPage;
    begun.clear();
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(begun, (std::vector<int> {0, 1, 2}));
    EXPECT_EQ(ended, (std::vector<int> {1, 0, 1, 2}));
}

// Progress names the first page when the pass starts, each page by its number as a break
// finishes it, and the page count once the page template is formed.
TEST_F(TksPageRuntimeBreaksTest, ProgressNamesThePageBeingMade)
{
    AddBand(btMasterData, "Data", 100, 100, "25");
    AddMemo("Row", 20, 100, "[LINE#]");
    std::vector<int> reported;
    Report().OnProgress = [&reported](int n) { reported.push_back(n); };
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(reported, (std::vector<int> {1, 1, 2, 3, 3}));
}

} // namespace
