#include "engine/TksBand.h"

#include "engine/TksPageRuntime.h"
#include "model/views/TksLineView.h"
#include "script/EParserError.h"
#include "tests/engine/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Liberation Sans 10 wraps into lines 15 pixels apart; a memo of n lines needs 15 n + 1.
constexpr int kLineStep = 15;

std::string NumberedLines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text.append(i > 1 ? "\n" : "").append(std::to_string(i));
    return text;
}

class TksBandTest : public EngineFixture
{
protected:
    // The printed lines of every view of that name, in page order.
    std::vector<std::string> TextOf(const std::string &name) const
    {
        std::vector<std::string> lines;
        for (const auto &page : Pages()) {
            for (const std::string &view : page) {
                if (view.rfind(name + "(", 0) != 0)
                    continue;
                const std::size_t space = view.find(' ');
                if (space == std::string::npos)
                    continue;
                std::string text = view.substr(space + 1);
                for (std::size_t bar; (bar = text.find('|')) != std::string::npos;) {
                    lines.push_back(text.substr(0, bar));
                    text.erase(0, bar + 1);
                }
                if (!text.empty())
                    lines.push_back(text);
            }
        }
        return lines;
    }

    TksLineView &AddLine(const std::string &name, int left, int top, int width)
    {
        TksLineView &line = Page().AddNew<TksLineView>();
        line.SetName(name);
        line.FPixelLeft = left;
        line.FPixelTop = top;
        line.FPixelWidth = width;
        line.FPixelHeight = 0;
        line.Frames = ksbTop;
        line.Flags = ksFlagStretched;
        return line;
    }

    // A title band of `height` pushing the next band down to 20 + height.
    void Title(int height)
    {
        AddBand(btReportTitle, "Title", 0, height);
        AddMemo("TitleMemo", 20, 0, "T");
    }
};

TEST_F(TksBandTest, StretchedBandGrowsWithItsTextAndMovesItsBottomLine)
{
    AddBand(btMasterData, "Data", 100, 20, "2").Flags = ksFlagStretched;
    AddMemo("Grows", 20, 100, "a\nb\nc").Flags = ksFlagStretched | ksFlagWordWrap;
    AddMemo("Fixed", 300, 100, "n");
    AddLine("Bottom", 20, 120, 400);
    EXPECT_TRUE(Prepare());
    // Three lines need 46 pixels: the line keeps its place at the bottom, the next row follows.
    EXPECT_EQ(Pages(),
              (TksPageLines {{"Grows(20,20) a|b|c", "Fixed(300,20) n", "Bottom(20,66)",
                              "Grows(20,66) a|b|c", "Fixed(300,66) n", "Bottom(20,112)"}}));
    EXPECT_EQ(Sizes()[0][0], "Grows 200x46");
    EXPECT_EQ(Sizes()[0][1], "Fixed 200x20");
}

struct SplitCase
{
    const char *name;
    int titleHeight; // the split band starts at 20 + titleHeight
    int lines;
    std::vector<int> linesPerPage;
    int headerHeight = 0; // a page header on the pages after the first
};

void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.name;
}

class SplitTest : public TksBandTest, public testing::WithParamInterface<SplitCase>
{
};

// The room below a band starting at 20 + title is 1051 - 2 - top pixels; a fresh page holds
// 1029 pixels, 68 lines.
const SplitCase kSplitCases[] = {
    // 31 pixels above the limit: one line here, the other nine on the next page.
    {"TenLinesNearTheBottom", 1000, 10, {1, 9}},
    // Too little room for one line: everything goes to the next page.
    {"NoRoomForALine", 1020, 5, {0, 5}},
    {"FitsWhole", 0, 10, {10}},
    {"OverThreePages", 0, 150, {68, 68, 14}},
    // Below a 6-pixel header the second page has 1023 pixels of room: the last 68 lines need
    // 68 * 15 + 3, exactly that, and the band ends there.
    {"RestEndsOnTheLimit", 1000, 69, {1, 68}, 6},
};

TEST_P(SplitTest, EveryLineAppearsExactlyOnceInOrder)
{
    const SplitCase &c = GetParam();
    Title(c.titleHeight);
    if (c.headerHeight > 0) {
        AddBand(btPageHeader, "Header", 1100, c.headerHeight);
        AddMemo("HeaderMemo", 20, 1100, "H");
    }
    AddBand(btReportSummary, "Split", 1200, 20).Flags = ksFlagStretched | ksBandBreaked;
    AddMemo("Text", 20, 1200, NumberedLines(c.lines)).Flags = ksFlagStretched | ksFlagWordWrap;
    EXPECT_TRUE(Prepare());
    std::vector<std::string> expected;
    for (int i = 1; i <= c.lines; ++i)
        expected.push_back(std::to_string(i));
    EXPECT_EQ(TextOf("Text"), expected);
    std::vector<int> perPage;
    for (const auto &page : Pages()) {
        int count = 0;
        for (const std::string &view : page)
            if (view.rfind("Text(", 0) == 0)
                count += int(std::count(view.begin(), view.end(), '|')) + 1;
        perPage.push_back(count);
    }
    EXPECT_EQ(perPage, c.linesPerPage);
}

INSTANTIATE_TEST_SUITE_P(Pieces, SplitTest, testing::ValuesIn(kSplitCases));

// A memo cut by a split takes the rest of its lines on the next page, beyond its design height;
// a view below it keeps its distance to the memo's end.
TEST_F(TksBandTest, ViewBelowASplitMemoKeepsItsDistanceToTheMemosEnd)
{
    Title(1000);
    AddBand(btReportSummary, "Split", 1200, 220).Flags = ksBandBreaked;
    AddMemo("Text", 20, 1210, NumberedLines(3));
    AddMemo("Below", 20, 1400, "after");
    EXPECT_TRUE(Prepare());
    // The memo's first line takes 17 pixels on the first page, its other two 33 on the second:
    // 30 more than its 20, and the view below follows it by as much (174 + 30 below the top).
    EXPECT_EQ(Pages(),
              (TksPageLines {{"TitleMemo(20,20) T", "Text(20,1030) 1"},
                             {"Text(20,20) 2|3", "Below(20,224) after"}}));
}

// Only views below the memo move with its end: one beside it keeps its place in the band.
TEST_F(TksBandTest, ViewBesideASplitMemoKeepsItsPlace)
{
    Title(1000);
    AddBand(btReportSummary, "Split", 1200, 220).Flags = ksBandBreaked;
    AddMemo("Text", 20, 1210, NumberedLines(3));
    AddMemo("Below", 20, 1400, "after");
    AddMemo("Beside", 300, 1400, "aside");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"TitleMemo(20,20) T", "Text(20,1030) 1"},
                             {"Text(20,20) 2|3", "Below(20,224) after", "Beside(300,194) aside"}}));
}

TEST_F(TksBandTest, SplitContinuesAtTheTopOfTheNextPageBelowItsHeader)
{
    Title(1000);
    AddBand(btPageHeader, "Header", 1100, 30);
    AddMemo("HeaderMemo", 20, 1100, "H");
    AddBand(btReportSummary, "Split", 1200, 20).Flags = ksFlagStretched | ksBandBreaked;
    AddMemo("Text", 20, 1200, NumberedLines(10)).Flags = ksFlagStretched | ksFlagWordWrap;
    EXPECT_TRUE(Prepare());
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].back(), "Text(20,1020) 1");
    EXPECT_THAT(pages[1], ElementsAre("HeaderMemo(20,20) H", "Text(20,50) 2|3|4|5|6|7|8|9|10"));
    // Each part is as high as its lines: the cut falls between two of them.
    EXPECT_EQ(Sizes()[0].back(), "Text 200x17");
    EXPECT_EQ(Sizes()[1].back(), "Text 200x138");
}

// Parts stop above the column footer: 1051 - 50 - 20 - 2 pixels hold 65 lines. The footer of
// each page the band breaks goes below the part printed there, not over it.
TEST_F(TksBandTest, SplitPartsLeaveRoomForTheColumnFooterBelowThem)
{
    AddBand(btColumnFooter, "ColFooter", 1100, 50);
    AddMemo("ColFoot", 20, 1100, "CF");
    AddBand(btMasterData, "Split", 1200, 20, "1").Flags = ksFlagStretched | ksBandBreaked;
    AddMemo("Text", 20, 1200, NumberedLines(150)).Flags = ksFlagStretched | ksFlagWordWrap;
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(TextOf("Text").size(), 150u);
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 3u);
    // The first part reaches one pixel past its cut, the parts continuing a memo end on it.
    EXPECT_EQ(Sizes()[0][0], "Text 200x977");
    EXPECT_EQ(pages[0][1], "ColFoot(20,997) CF");
    EXPECT_EQ(Sizes()[1][0], "Text 200x976");
    EXPECT_EQ(pages[1][1], "ColFoot(20,996) CF");
    EXPECT_EQ(Sizes()[2][0], "Text 200x303");
    EXPECT_EQ(pages[2][1], "ColFoot(20,323) CF");
}

// A stretched band that is not marked to break and cannot fit even an empty page splits as a
// breaking band does: every line prints once, no part reaches the page footer, and the report
// warns once, naming the band and the option. A band that fits an empty page moves there whole.
struct TallBandCase
{
    const char *name;
    int lines;
    std::size_t pages;
    bool split;
};

void PrintTo(const TallBandCase &c, std::ostream *os)
{
    *os << c.name;
}

class TallBandTest : public TksBandTest, public testing::WithParamInterface<TallBandCase>
{
};

TEST_P(TallBandTest, SplitsOnlyWhenAnEmptyPageCannotHoldIt)
{
    const TallBandCase &c = GetParam();
    Title(300);
    AddBand(btPageFooter, "Footer", 1100, 40).Flags = ksBandOnFirstPage | ksBandOnLastPage;
    AddMemo("FooterMemo", 20, 1100, "F");
    AddBand(btMasterData, "Notes", 1200, 20, "2").Flags = ksFlagStretched;
    AddMemo("Text", 20, 1200, NumberedLines(c.lines)).Flags = ksFlagStretched | ksFlagWordWrap;
    EXPECT_TRUE(Prepare());
    std::vector<std::string> expected;
    for (int row = 0; row < 2; ++row)
        for (int i = 1; i <= c.lines; ++i)
            expected.push_back(std::to_string(i));
    EXPECT_EQ(TextOf("Text"), expected);
    const TksPageLines pages = Pages();
    const auto sizes = Sizes();
    EXPECT_EQ(pages.size(), c.pages);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        int footerTop = -1;
        for (const std::string &view : pages[p])
            if (view.rfind("FooterMemo(20,", 0) == 0)
                footerTop = std::stoi(view.substr(14));
        EXPECT_EQ(footerTop, kBottom - 40) << "page " << p + 1;
        for (std::size_t v = 0; v < pages[p].size(); ++v) {
            if (pages[p][v].rfind("Text(20,", 0) != 0)
                continue;
            const int top = std::stoi(pages[p][v].substr(8));
            const int height = std::stoi(sizes[p][v].substr(sizes[p][v].rfind('x') + 1));
            EXPECT_LE(top + height, footerTop) << "page " << p + 1 << ": " << pages[p][v];
        }
    }
    if (c.split) {
        ASSERT_EQ(Report().LayoutWarnings().size(), 1u);
        EXPECT_THAT(Report().LayoutWarnings()[0], HasSubstr("band Notes is taller than a page"));
        EXPECT_THAT(Report().LayoutWarnings()[0], HasSubstr("the option Breaked"));
    } else {
        EXPECT_TRUE(Report().LayoutWarnings().empty());
    }
}

// Below the footer a page holds 1051 - 40 - 20 = 991 pixels: 66 lines.
const TallBandCase kTallBandCases[] = {
    // Each row fills most of a page: it moves to the next page whole.
    {"FitsAnEmptyPage", 60, 3, false},
    // 150 lines need more than two pages: each row splits from the top of an empty page.
    {"TallerThanAPage", 150, 7, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, TallBandTest, testing::ValuesIn(kTallBandCases));

// A page header leaving less than a line of room: every page still takes one line, so the split
// ends.
TEST_F(TksBandTest, SplitBelowAHeaderLeavingNoRoomTakesALineAPage)
{
    AddBand(btPageHeader, "Header", 0, 1020).Flags = ksBandOnFirstPage;
    AddMemo("HeaderMemo", 20, 0, "H");
    AddBand(btReportSummary, "Split", 1200, 20).Flags = ksFlagStretched | ksBandBreaked;
    AddMemo("Text", 20, 1200, NumberedLines(3)).Flags = ksFlagStretched | ksFlagWordWrap;
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"HeaderMemo(20,20) H", "Text(20,1040) 1"},
                             {"HeaderMemo(20,20) H", "Text(20,1040) 2"},
                             {"HeaderMemo(20,20) H", "Text(20,1040) 3"}}));
}

TEST_F(TksBandTest, ChildBandsPrintAfterTheirParentAndACycleIsRefused)
{
    AddBand(btMasterData, "Data", 100, 20, "2").Child = "A";
    AddMemo("Row", 20, 100, "R[LINE#]");
    AddBand(btChild, "A", 200, 20).Child = "B";
    AddMemo("ChildA", 20, 200, "a");
    // B names A again, C names itself: both links would print without end.
    AddBand(btChild, "B", 250, 20).Child = "A";
    AddMemo("ChildB", 20, 250, "b");
    AddBand(btReportSummary, "Summary", 300, 20).Child = "C";
    AddMemo("Sum", 20, 300, "s");
    AddBand(btChild, "C", 350, 20).Child = "C";
    AddMemo("ChildC", 20, 350, "c");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"Row(20,20) R1", "ChildA(20,40) a", "ChildB(20,60) b",
                              "Row(20,80) R2", "ChildA(20,100) a", "ChildB(20,120) b",
                              "Sum(20,140) s", "ChildC(20,160) c"}}));
}

TEST_F(TksBandTest, InvisibleBandPrintsItsChildWhenAsked)
{
    TksBandView &data = AddBand(btMasterData, "Data", 100, 20, "2");
    data.Child = "Kid";
    data.Flags = ksBandPrintChildIfInvisible;
    data.Script = {"if [LINE#] = 1 then Data.Visible := False else Data.Visible := True"};
    AddMemo("Row", 20, 100, "R[LINE#]");
    AddBand(btChild, "Kid", 200, 20);
    AddMemo("Child", 20, 200, "k");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(), (TksPageLines {{"Child(20,20) k", "Row(20,40) R2", "Child(20,60) k"}}));
}

// Without "Print child if not visible" a hidden band hides its child too. A hidden data row is
// accumulated all the same: it counts in the totals that ask for hidden rows (the flag 1).
TEST_F(TksBandTest, HiddenDataRowHidesItsChildAndStillCounts)
{
    TksBandView &data = AddBand(btMasterData, "Data", 100, 20, "3");
    data.Child = "Kid";
    data.Script = {"Data.Visible := [LINE#] <> 2"};
    AddMemo("Row", 20, 100, "R[LINE#]");
    AddBand(btChild, "Kid", 200, 20);
    AddMemo("Child", 20, 200, "k");
    AddBand(btReportSummary, "Summary", 250, 20);
    AddMemo("Sum", 20, 250, "[COUNT(Data, 1)] [SUM([LINE#], Data, 1)]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"Row(20,20) R1", "Child(20,40) k", "Row(20,60) R3", "Child(20,80) k",
                              "Sum(20,100) 3 6"}}));
}

// Five columns of 150 after a header cell of 150 on a 712-pixel line: three fit, two continue on
// the page to the right, made by the first row and reused by the second.
TEST_F(TksBandTest, CrossColumnsRunOntoThePageToTheRight)
{
    AddBand(btMasterData, "Data", 100, 20, "2");
    TksBandView &header = AddBand(btCrossHeader, "CrossHeader", 0, 1000);
    header.FPixelLeft = 20;
    header.FPixelWidth = 150;
    TksBandView &data = AddBand(btCrossData, "CrossData", 0, 1000, "5");
    data.FPixelLeft = 200;
    data.FPixelWidth = 150;
    AddMemo("Head", 20, 100, "H[LINE#]", 100);
    AddMemo("Cell", 200, 100, "[LINE#]-[COLUMN#]", 100);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {
                  {"Head(20,20) H1", "Cell(170,20) 1-1", "Cell(320,20) 1-2", "Cell(470,20) 1-3",
                   "Head(20,40) H2", "Cell(170,40) 2-1", "Cell(320,40) 2-2", "Cell(470,40) 2-3"},
                  {"Cell(20,20) 1-4", "Cell(170,20) 1-5", "Cell(20,40) 2-4", "Cell(170,40) 2-5"}}));
}

// Twelve columns of 150 fill four to a page: the row runs over two pages to the right of the
// first. Each takes the page header as the first page does (not at all, without "On first page"),
// so the row keeps its place on every one of them.
TEST_F(TksBandTest, PagesToTheRightTakeThePageHeaderOfTheirRowsPage)
{
    AddBand(btPageHeader, "Header", 0, 30);
    AddMemo("HeaderMemo", 20, 0, "H");
    AddBand(btMasterData, "Data", 100, 20, "1");
    TksBandView &data = AddBand(btCrossData, "CrossData", 0, 1000, "12");
    data.FPixelLeft = 20;
    data.FPixelWidth = 150;
    AddMemo("Cell", 20, 100, "[COLUMN#]", 100);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {
                  {"Cell(20,20) 1", "Cell(170,20) 2", "Cell(320,20) 3", "Cell(470,20) 4"},
                  {"Cell(20,20) 5", "Cell(170,20) 6", "Cell(320,20) 7", "Cell(470,20) 8"},
                  {"Cell(20,20) 9", "Cell(170,20) 10", "Cell(320,20) 11", "Cell(470,20) 12"}}));
}

// Four columns of 178 from x 20 end exactly on the right edge (732) and stay on the page; the
// cross footer goes to the page to the right with the row's total over its columns. Both pages
// close together, and the page footer's total is the report's on both.
TEST_F(TksBandTest, CrossFooterTotalsItsRowAndPagesClosedTogetherShareTheFooterTotal)
{
    AddBand(btMasterData, "Data", 100, 20, "2");
    TksBandView &data = AddBand(btCrossData, "CrossData", 0, 1000, "4");
    data.FPixelLeft = 20;
    data.FPixelWidth = 178;
    TksBandView &footer = AddBand(btCrossFooter, "CrossFooter", 0, 1000);
    footer.FPixelLeft = 300;
    footer.FPixelWidth = 100;
    AddMemo("Cell", 20, 100, "[COLUMN#]", 100);
    AddMemo("Total", 300, 100, "[SUM([COLUMN#], Data)]", 100);
    AddBand(btPageFooter, "Footer", 300, 30).Flags = ksBandOnFirstPage | ksBandOnLastPage;
    AddMemo("FootMemo", 20, 300, "[SUM([LINE#], Data)]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"Cell(20,20) 1", "Cell(198,20) 2", "Cell(376,20) 3", "Cell(554,20) 4",
                              "Cell(20,40) 1", "Cell(198,40) 2", "Cell(376,40) 3", "Cell(554,40) 4",
                              "FootMemo(20,1021) 3"},
                             {"Total(20,20) 10", "Total(20,40) 10", "FootMemo(20,1021) 3"}}));
}

// A cross data band without a dataset of its own gives each band named in its list the columns
// of that band's dataset: the rows three, their group footer two.
TEST_F(TksBandTest, CrossListGivesEachNamedBandItsOwnColumns)
{
    AddBand(btGroupHeader, "Group", 50, 20, "'all'");
    AddMemo("GH", 20, 50, "G", 100);
    AddBand(btMasterData, "Data", 100, 20, "1");
    AddBand(btGroupFooter, "GroupFooter", 150, 20);
    TksBandView &data = AddBand(btCrossData, "CrossData", 0, 1000, "Data=3;GroupFooter=2;");
    data.FPixelLeft = 200;
    data.FPixelWidth = 100;
    AddMemo("Cell", 200, 100, "r[COLUMN#]", 100);
    AddMemo("FootCell", 200, 150, "f[COLUMN#]", 100);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"GH(20,20) G", "Cell(200,40) r1", "Cell(300,40) r2",
                              "Cell(400,40) r3", "FootCell(200,60) f1", "FootCell(300,60) f2"}}));
}

// A cross data band whose dataset names nothing has no data columns; header and footer cells
// still print.
TEST_F(TksBandTest, CrossDataBandWithoutDatasetPrintsNoColumns)
{
    AddBand(btMasterData, "Data", 100, 20, "1");
    TksBandView &header = AddBand(btCrossHeader, "CrossHeader", 0, 1000);
    header.FPixelLeft = 20;
    header.FPixelWidth = 150;
    TksBandView &data = AddBand(btCrossData, "CrossData", 0, 1000, "NoSuchDataset");
    data.FPixelLeft = 200;
    data.FPixelWidth = 150;
    TksBandView &footer = AddBand(btCrossFooter, "CrossFooter", 0, 1000);
    footer.FPixelLeft = 400;
    footer.FPixelWidth = 100;
    AddMemo("Head", 20, 100, "H", 100);
    AddMemo("Cell", 200, 100, "C", 100);
    AddMemo("Foot", 400, 100, "F", 100);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(), (TksPageLines {{"Head(20,20) H", "Foot(170,20) F"}}));
}

class SubReportTest : public TksBandTest
{
protected:
    // A sub-report page listing `rows` records "S1", "S2", ... 20 pixels apart.
    TksPageReport &SubPage(const std::string &name, const std::string &rows)
    {
        TksPageReport &page = AddPage();
        page.SetName(name);
        AddBand(btMasterData, name + "Data", 100, 20, rows, &page);
        AddMemo(name + "Row", 20, 100, name + "[LINE#]", 100, 20, &page);
        return page;
    }
};

TEST_F(SubReportTest, SubReportsPrintSideBySideAndTheBandEndsBelowTheLongest)
{
    TksPageReport &main = AddPage();
    TksPageReport &left = SubPage("L", "3");
    TksPageReport &right = SubPage("R", "1");
    FPage = &main;
    AddBand(btMasterData, "Data", 100, 30, "2");
    AddMemo("Row", 20, 100, "M[LINE#]");
    AddSubReport("SubLeft", 200, 110, left);
    AddSubReport("SubRight", 400, 110, right);
    EXPECT_TRUE(Prepare());
    // The sub-reports start 10 below the band's top, at the views' x plus the page's margin.
    EXPECT_EQ(
        Pages(),
        (TksPageLines {{"Row(20,20) M1", "LRow(220,30) L1", "LRow(220,50) L2", "LRow(220,70) L3",
                        "RRow(420,30) R1", "Row(20,90) M2", "LRow(220,100) L1", "LRow(220,120) L2",
                        "LRow(220,140) L3", "RRow(420,100) R1"}}));
}

// A sub-report page prints inside another page's band: a band of it asking for a new page
// starts none.
TEST_F(SubReportTest, SubReportPageBandsStartNoNewPage)
{
    TksPageReport &main = AddPage();
    TksPageReport &sub = SubPage("S", "2");
    AddBand(btMasterHeader, "SHeader", 60, 20, "", &sub).Flags = ksBandForceNewPage;
    AddMemo("SHeaderMemo", 20, 60, "h", 100, 20, &sub);
    FPage = &main;
    AddBand(btMasterData, "Data", 100, 30, "1");
    AddMemo("Row", 20, 100, "M");
    AddSubReport("Sub", 200, 110, sub);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"Row(20,20) M", "SHeaderMemo(220,30) h", "SRow(220,50) S1",
                              "SRow(220,70) S2"}}));
}

TEST_F(SubReportTest, SubReportContinuesOnTheNextPage)
{
    TksPageReport &main = AddPage();
    TksPageReport &sub = SubPage("S", "60");
    FPage = &main;
    AddBand(btPageHeader, "Header", 0, 30);
    AddMemo("HeaderMemo", 20, 0, "H");
    AddBand(btMasterData, "Data", 100, 20, "1");
    AddSubReport("Sub", 200, 100, sub);
    AddBand(btReportSummary, "Summary", 200, 20);
    AddMemo("Sum", 20, 200, "end");
    EXPECT_TRUE(Prepare());
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    // 20 .. 1031 holds 51 rows; the rest follows the second page's header, then the summary.
    EXPECT_EQ(pages[0].size(), 51u);
    EXPECT_EQ(pages[0].back(), "SRow(220,1020) S51");
    EXPECT_EQ(pages[1].front(), "HeaderMemo(20,20) H");
    EXPECT_EQ(pages[1][1], "SRow(220,50) S52");
    EXPECT_EQ(pages[1].back(), "Sum(20,230) end");
    EXPECT_EQ(TextOf("SRow").size(), 60u);
}

// A sub-report band taller than any page would break pages without end; at the top of an empty
// page it prints anyway.
TEST_F(SubReportTest, SubReportBandTallerThanAPagePrintsAtTheTopOfAnEmptyPage)
{
    TksPageReport &main = AddPage();
    TksPageReport &sub = AddPage();
    AddBand(btMasterData, "Tall", 100, 1100, "2", &sub);
    AddMemo("TallRow", 20, 100, "t[LINE#]", 100, 20, &sub);
    FPage = &main;
    AddBand(btMasterData, "Data", 100, 20, "1");
    AddSubReport("Sub", 200, 100, sub);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(TextOf("TallRow"), (std::vector<std::string> {"t1", "t2"}));
    EXPECT_EQ(Pages().size(), 2u);
}

// The group check of a sub-report page compares with the value of the group shown last, not with
// a value that only printing would set.
TEST_F(SubReportTest, GroupsOnASubReportPageBreakOnlyWhenTheValueChanges)
{
    AddTable("Sales", {"Region"}, {{"East"}, {"East"}, {"North"}});
    TksPageReport &main = AddPage();
    TksPageReport &sub = AddPage();
    AddBand(btGroupHeader, "Group", 20, 20, "[Region]", &sub);
    AddMemo("GH", 20, 20, "[Region]", 100, 20, &sub);
    AddBand(btMasterData, "SubData", 50, 20, "Sales", &sub);
    AddMemo("SRow", 40, 50, "[Region]", 100, 20, &sub);
    FPage = &main;
    AddBand(btMasterData, "Data", 100, 20, "1");
    AddSubReport("Sub", 20, 100, sub);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(TextOf("GH"), (std::vector<std::string> {"East", "North"}));
    EXPECT_EQ(TextOf("SRow"), (std::vector<std::string> {"East", "East", "North"}));
}

// The counters of a sub-report page move as its rows are replayed.
TEST_F(SubReportTest, SubReportRowsCountAsTheyPrint)
{
    TksPageReport &main = AddPage();
    TksPageReport &sub = AddPage();
    AddBand(btMasterData, "SubData", 100, 20, "3", &sub);
    AddMemo("SRow", 20, 100, "[LINE#]/[LINETHROUGH#]/[CURRENT#]", 100, 20, &sub);
    FPage = &main;
    AddBand(btMasterData, "Data", 100, 20, "1");
    AddSubReport("Sub", 200, 100, sub);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(TextOf("SRow"), (std::vector<std::string> {"1/1/1", "2/2/2", "3/3/3"}));
}

// A sub-report page whose band names the same page again would record and replay into its own
// list without end: that view is skipped.
TEST_F(SubReportTest, SubReportNamingThePageItIsOnIsSkipped)
{
    TksPageReport &main = AddPage();
    TksPageReport &sub = SubPage("S", "2");
    AddSubReport("Again", 200, 100, sub, &sub);
    FPage = &main;
    AddBand(btMasterData, "Data", 100, 20, "1");
    AddSubReport("Sub", 200, 100, sub);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(TextOf("SRow"), (std::vector<std::string> {"S1", "S2"}));
}

// A page footer's sub-report prints inside the footer on every page; what does not fit into the
// footer is cut, and the page goes on as before.
TEST_F(SubReportTest, SubReportInAPageFooterPrintsInsideTheFooter)
{
    TksPageReport &main = AddPage();
    TksPageReport &sub = SubPage("S", "3");
    FPage = &main;
    AddBand(btMasterData, "Data", 100, 100, "12");
    AddMemo("Row", 20, 100, "[LINE#]");
    // 45 pixels hold two rows of 20 below the footer's top.
    AddBand(btPageFooter, "Footer", 300, 45).Flags = ksBandOnFirstPage | ksBandOnLastPage;
    AddSubReport("Sub", 200, 300, sub);
    EXPECT_TRUE(Prepare());
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    // The footer's top is 1051 - 45: nine rows of 100 fit above it.
    EXPECT_EQ(pages[0].size(), 11u);
    EXPECT_THAT(std::vector<std::string>(pages[0].end() - 2, pages[0].end()),
                ElementsAre("SRow(220,1006) S1", "SRow(220,1026) S2"));
    EXPECT_THAT(pages[1],
                ElementsAre("Row(20,20) 10", "Row(20,120) 11", "Row(20,220) 12",
                            "SRow(220,1006) S1", "SRow(220,1026) S2"));
}

// Pages closed together (a row's cross columns ran onto the page to the right) take the footer
// each at the same place: the first footer's sub-report leaves the page's position and limit
// as they were.
TEST_F(SubReportTest, PageFootersClosedTogetherPrintTheirSubReportsAtTheSamePlace)
{
    TksPageReport &main = AddPage();
    TksPageReport &sub = SubPage("S", "2");
    FPage = &main;
    AddBand(btMasterData, "Data", 100, 20, "1");
    TksBandView &data = AddBand(btCrossData, "CrossData", 0, 250, "5");
    data.FPixelLeft = 20;
    data.FPixelWidth = 178;
    AddMemo("Cell", 20, 100, "[COLUMN#]", 100);
    AddBand(btPageFooter, "Footer", 300, 45).Flags = ksBandOnFirstPage | ksBandOnLastPage;
    AddSubReport("Sub", 200, 300, sub);
    EXPECT_TRUE(Prepare());
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    for (const auto &page : pages)
        EXPECT_THAT(std::vector<std::string>(page.end() - 2, page.end()),
                    ElementsAre("SRow(220,1006) S1", "SRow(220,1026) S2"));
}

// A page footer skips the fit check, so it is measured when its stretched height is needed.
TEST_F(TksBandTest, StretchedPageFooterIsMeasuredWhenItPrints)
{
    AddBand(btMasterData, "Data", 100, 20, "1");
    AddMemo("Row", 20, 100, "R");
    TksBandView &footer = AddBand(btPageFooter, "Footer", 300, 20);
    footer.Flags = ksFlagStretched | ksBandOnFirstPage | ksBandOnLastPage;
    AddMemo("FootMemo", 20, 300, "a\nb\nc").Flags = ksFlagStretched | ksFlagWordWrap;
    EXPECT_TRUE(Prepare());
    // The footer stays on the bottom margin, 20 above it, and grows to its three lines.
    EXPECT_EQ(Pages(), (TksPageLines {{"Row(20,20) R", "FootMemo(20,1031) a|b|c"}}));
    EXPECT_EQ(Sizes()[0][1], "FootMemo 200x46");
}

// Closing a page resets its footer's totals: it is the last prepared page then.
TEST_F(TksBandTest, PageFooterTotalsRestartOnEveryPage)
{
    AddBand(btMasterData, "Data", 100, 100, "12");
    AddMemo("Row", 20, 100, "[LINE#]");
    AddBand(btPageFooter, "Footer", 300, 30).Flags = ksBandOnFirstPage | ksBandOnLastPage;
    AddMemo("FootMemo", 20, 300, "[SUM([LINE#], Data)]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(TextOf("FootMemo"), (std::vector<std::string> {"55", "23"}));
}

TEST_F(TksBandTest, DispatchersSeeEveryBandPrintInOrder)
{
    TraceBands();
    AddBand(btReportTitle, "Title", 0, 20);
    AddMemo("TitleMemo", 20, 0, "T");
    AddBand(btMasterHeader, "MHeader", 30, 20);
    AddMemo("HeadMemo", 20, 30, "H");
    AddBand(btMasterData, "Data", 60, 20, "2");
    AddMemo("Row", 20, 60, "R");
    AddBand(btMasterFooter, "MFooter", 90, 20);
    AddMemo("FootMemo", 20, 90, "F");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(FTrace,
              (std::vector<std::string> {"+Title", "-Title", "+MHeader", "-MHeader", "+Data",
                                         "-Data", "+Data", "-Data", "+MFooter", "-MFooter"}));
}

// A dataset whose Exit fails, as one does whose platform dataset is gone.
class FailingExitDataset : public TksUserDataset
{
public:
    using TksUserDataset::TksUserDataset;

    void Exit() override { throw vexlin::Exception("dataset is gone"); }
};

TEST_F(TksBandTest, DestroyingABandWhoseDatasetCannotExitDoesNotThrow)
{
    FailingExitDataset dataSet;
    auto band = std::make_unique<TksBand>(btMasterData, &Page());
    band->DataSet = &dataSet;
    EXPECT_NO_THROW(band.reset());
}

TEST_F(TksBandTest, DatasetThatCannotExitFailsThePreparationWithItsError)
{
    auto *dataSet = new FailingExitDataset(&FOwner);
    dataSet->setName("Failing");
    dataSet->SetRangeEnd(reCount);
    dataSet->SetRangeEndCount(1);
    AddBand(btMasterData, "Data", 100, 20, "Failing");
    AddMemo("Row", 20, 100, "R");
    EXPECT_THAT([this] { Prepare(); },
                testing::ThrowsMessage<vexlin::Exception>(testing::StrEq("dataset is gone")));
    EXPECT_EQ(Page().FBands[btMasterData], nullptr);
}

// A band script that fails ends the pass with its error; every paired change is undone: bound
// controls enabled again, the dataset back on its record, no cross drawing, no run-time bands.
TEST_F(TksBandTest, FailingBandScriptLeavesNothingBehind)
{
    TksDBDataSet &records = AddTable("Records", {"Name"}, {{"a"}, {"b"}, {"c"}});
    records.DataSet()->moveTo(2);
    TksBandView &data = AddBand(btMasterData, "Data", 100, 20, "Records");
    data.Script = {"if [LINE#] = 2 then x := NoSuchName"};
    AddMemo("Row", 20, 100, "[Name]");
    Report().SetOptions(TksReportOptions {roSaveAndRestoreBookmarks});
    EXPECT_THAT([this] { Prepare(); },
                testing::ThrowsMessage<EParserError>(HasSubstr("Undefined symbol: NoSuchName")));
    EXPECT_FALSE(records.DataSet()->controlsDisabled());
    EXPECT_EQ(records.DataSet()->fieldByName("Name").asString(), "c");
    EXPECT_EQ(Page().FBands[btMasterData], nullptr);
    EXPECT_TRUE(Page().RuntimeObjects().empty());
    EXPECT_EQ(ksPageEngine, nullptr);
}

TEST_F(TksBandTest, FailingColumnEventLeavesNoCrossDrawing)
{
    AddBand(btMasterData, "Data", 100, 20, "1");
    TksBandView &data = AddBand(btCrossData, "CrossData", 0, 1000, "3");
    data.FPixelLeft = 200;
    data.FPixelWidth = 150;
    AddMemo("Cell", 200, 100, "[COLUMN#]", 100);
    Report().OnPrintColumn = [](int column, int &) {
        if (column == 2)
            throw vexlin::Exception("column failed");
    };
    EXPECT_THROW(Prepare(), vexlin::Exception);
    EXPECT_FALSE(ksCrossDrawing);
}

} // namespace
