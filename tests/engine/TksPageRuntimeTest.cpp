#include "engine/TksPageRuntime.h"

#include "tests/engine/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TksPageRuntimeTest : public EngineFixture
{
protected:
    // Report title, page header on the first page too, a master data band over `rows` counted
    // records printing LINE#, and a page footer on every page.
    void SimpleList(const std::string &rows)
    {
        AddBand(btReportTitle, "Title", 0, 40);
        AddMemo("TitleMemo", 20, 5, "Title");
        AddBand(btPageHeader, "Header", 50, 30).Flags = ksBandOnFirstPage;
        AddMemo("HeaderMemo", 20, 55, "Header");
        AddBand(btMasterData, "Data", 100, 20, rows);
        AddMemo("Row", 20, 100, "[LINE#]");
        AddBand(btPageFooter, "Footer", 200, 30).Flags = ksBandOnFirstPage | ksBandOnLastPage;
        AddMemo("FooterMemo", 20, 205, "Page [PAGE#]");
    }
};

TEST_F(TksPageRuntimeTest, SimpleListPrintsEveryRecordBetweenHeaderAndFooter)
{
    SimpleList("3");
    EXPECT_TRUE(Prepare());
    // The page footer sits on the bottom margin: 1051 - 30.
    EXPECT_EQ(Pages(),
              (TksPageLines {{"TitleMemo(20,25) Title", "HeaderMemo(20,65) Header", "Row(20,90) 1",
                              "Row(20,110) 2", "Row(20,130) 3", "FooterMemo(20,1026) Page 1"}}));
}

TEST_F(TksPageRuntimeTest, BandEndingExactlyOnTheBottomLimitFits)
{
    // Title 31 high: ten rows of 100 end exactly at 1051.
    AddBand(btReportTitle, "Title", 0, 31);
    AddMemo("TitleMemo", 20, 0, "T");
    AddBand(btMasterData, "Data", 100, 100, "12");
    AddMemo("Row", 20, 100, "[LINE#]");
    EXPECT_TRUE(Prepare());
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), 11u);
    EXPECT_EQ(pages[0][10], "Row(20,951) 10");
    EXPECT_THAT(pages[1], ElementsAre("Row(20,20) 11", "Row(20,120) 12"));
}

struct PageStartCase
{
    const char *name;
    bool headerFirst;
    std::vector<std::string> page;
};

void PrintTo(const PageStartCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageStartOrderTest : public TksPageRuntimeTest,
                           public testing::WithParamInterface<PageStartCase>
{
};

// Overlay and loose views first at their own places, then title and page header in the order the
// option says, the column header, the rows, column footer, summary, and the page footer.
const PageStartCase kPageStartCases[] = {
    {"TitleFirst",
     false,
     {"Over(20,900) O", "Loose(20,1000) L", "TitleMemo(20,20) T", "HeaderMemo(20,60) H",
      "ColMemo(20,90) C", "Row(20,110) R", "ColFootMemo(20,130) CF", "SumMemo(20,150) S",
      "FootMemo(20,1021) F"}},
    {"PageHeaderFirst",
     true,
     {"Over(20,900) O", "Loose(20,1000) L", "HeaderMemo(20,20) H", "TitleMemo(20,50) T",
      "ColMemo(20,90) C", "Row(20,110) R", "ColFootMemo(20,130) CF", "SumMemo(20,150) S",
      "FootMemo(20,1021) F"}},
};

TEST_P(PageStartOrderTest, PrintsThePageStartBandsInOrder)
{
    AddBand(btOverlay, "Overlay", 900, 20);
    AddMemo("Over", 20, 900, "O");
    AddMemo("Loose", 20, 1000, "L");
    AddBand(btReportTitle, "Title", 0, 40);
    AddMemo("TitleMemo", 20, 0, "T");
    AddBand(btPageHeader, "Header", 50, 30).Flags = ksBandOnFirstPage;
    AddMemo("HeaderMemo", 20, 50, "H");
    AddBand(btColumnHeader, "ColHeader", 90, 20);
    AddMemo("ColMemo", 20, 90, "C");
    AddBand(btMasterData, "Data", 120, 20, "1");
    AddMemo("Row", 20, 120, "R");
    AddBand(btColumnFooter, "ColFooter", 150, 20);
    AddMemo("ColFootMemo", 20, 150, "CF");
    AddBand(btReportSummary, "Summary", 180, 20);
    AddMemo("SumMemo", 20, 180, "S");
    AddBand(btPageFooter, "Footer", 210, 30).Flags = ksBandOnFirstPage | ksBandOnLastPage;
    AddMemo("FootMemo", 20, 210, "F");
    if (GetParam().headerFirst)
        Report().SetOptions(TksReportOptions {roPageHeaderBeforeReportTitle});
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(), (TksPageLines {GetParam().page}));
}

INSTANTIATE_TEST_SUITE_P(Options, PageStartOrderTest, testing::ValuesIn(kPageStartCases));

struct FooterCase
{
    const char *name;
    std::uint16_t flags;
    const char *rows;
    std::vector<int> footers; // page footers per page
};

void PrintTo(const FooterCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageFooterFlagsTest : public TksPageRuntimeTest,
                            public testing::WithParamInterface<FooterCase>
{
};

// 25 rows of 100 pixels make three pages (10, 10, 5); 3 rows make one.
const FooterCase kFooterCases[] = {
    {"MiddlePagesOnly", 0, "25", {0, 1, 0}},
    {"FirstPage", ksBandOnFirstPage, "25", {1, 1, 0}},
    {"LastPage", ksBandOnLastPage, "25", {0, 1, 1}},
    {"EveryPage", ksBandOnFirstPage | ksBandOnLastPage, "25", {1, 1, 1}},
    // The only page is both first and last: it needs both flags.
    {"OnePageFirstOnly", ksBandOnFirstPage, "3", {0}},
    {"OnePageLastOnly", ksBandOnLastPage, "3", {0}},
    {"OnePageBoth", ksBandOnFirstPage | ksBandOnLastPage, "3", {1}},
};

TEST_P(PageFooterFlagsTest, PrintsTheFooterOnThePagesItsFlagsName)
{
    AddBand(btMasterData, "Data", 100, 100, GetParam().rows);
    AddMemo("Row", 20, 100, "[LINE#]");
    AddBand(btPageFooter, "Footer", 300, 30).Flags = GetParam().flags;
    AddMemo("FootMemo", 20, 300, "Page [PAGE#]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(CountPerPage("FootMemo"), GetParam().footers);
}

INSTANTIATE_TEST_SUITE_P(Flags, PageFooterFlagsTest, testing::ValuesIn(kFooterCases));

struct LinkCase
{
    const char *name;
    int headerTop; // header height 20
    int footerTop;
    bool headerPrints;
    bool footerPrints;
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class HeaderFooterLinkTest : public TksPageRuntimeTest, public testing::WithParamInterface<LinkCase>
{
};

// The data band lies at 70..90.
const LinkCase kLinkCases[] = {
    {"Apart", 40, 100, true, true},
    {"Touching", 50, 90, true, true},
    // A header below its data band and a footer above it belong to no data band.
    {"OnTheWrongSide", 100, 40, false, false},
};

TEST_P(HeaderFooterLinkTest, LinksHeaderAndFooterToTheirDataBand)
{
    AddBand(btMasterHeader, "MHeader", GetParam().headerTop, 20);
    AddMemo("HeadMemo", 20, GetParam().headerTop + 2, "H");
    AddBand(btMasterData, "Data", 70, 20, "2");
    AddMemo("Row", 20, 72, "[LINE#]");
    AddBand(btMasterFooter, "MFooter", GetParam().footerTop, 20);
    AddMemo("FootMemo", 20, GetParam().footerTop + 2, "F");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(CountPerPage("HeadMemo"), std::vector<int> {GetParam().headerPrints ? 1 : 0});
    EXPECT_EQ(CountPerPage("FootMemo"), std::vector<int> {GetParam().footerPrints ? 1 : 0});
    EXPECT_EQ(CountPerPage("Row"), std::vector<int> {2});
}

INSTANTIATE_TEST_SUITE_P(Geometry, HeaderFooterLinkTest, testing::ValuesIn(kLinkCases));

// Two headers above one data band and two footers below it: the first of each in band order
// belongs to it; the other, linked to no data band, never prints.
TEST_F(TksPageRuntimeTest, FirstHeaderAndFirstFooterOfALevelBelongToItsDataBand)
{
    AddBand(btMasterHeader, "Header1", 20, 20);
    AddMemo("H1", 20, 20, "h1");
    AddBand(btMasterHeader, "Header2", 50, 20);
    AddMemo("H2", 20, 50, "h2");
    AddBand(btMasterData, "Data", 100, 20, "2");
    AddMemo("Row", 20, 100, "[LINE#]");
    AddBand(btMasterFooter, "Footer1", 130, 20);
    AddMemo("F1", 20, 130, "f1");
    AddBand(btMasterFooter, "Footer2", 160, 20);
    AddMemo("F2", 20, 160, "f2");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"H1(20,20) h1", "Row(20,40) 1", "Row(20,60) 2", "F1(20,80) f1"}}));
}

// Masters with 2, 0 and 1 detail records.
class MasterDetailTest : public TksPageRuntimeTest
{
protected:
    void SetUp() override
    {
        TksPageRuntimeTest::SetUp();
        FMasters = &AddCounted("Masters", 3);
        FDetails = &AddCounted("Details", 0);
        FDetails->SetRangeEnd(reLast);
        FDetails->OnCheckEOF = [this](vexlin::Component *, bool &eof) {
            static const int kDetails[] = {2, 0, 1};
            eof = FDetails->RecNo >= kDetails[std::min(FMasters->RecNo, 2)];
        };
    }

    void Template(bool printIfEmpty)
    {
        TksBandView &master = AddBand(btMasterData, "Master", 50, 20, "Masters");
        if (printIfEmpty)
            master.Flags |= ksBandPrintIfDetailEmpty;
        AddMemo("M", 20, 50, "M[LINE#]");
        AddBand(btDetailHeader, "DHeader", 80, 20);
        AddMemo("DH", 40, 80, "DH");
        AddBand(btDetailData, "Detail", 110, 20, "Details");
        AddMemo("D", 40, 110, "D[LINE#]");
        AddBand(btDetailFooter, "DFooter", 140, 20);
        AddMemo("DF", 40, 140, "DF");
    }

    TksUserDataset *FMasters = nullptr;
    TksUserDataset *FDetails = nullptr;
};

TEST_F(MasterDetailTest, MasterWithoutDetailsIsDroppedUnlessItPrintsWhenEmpty)
{
    Template(false);
    EXPECT_TRUE(Prepare());
    // The second master is dropped with its detail header, and does not count as a row.
    EXPECT_EQ(Pages(),
              (TksPageLines {{"M(20,20) M1", "DH(40,40) DH", "D(40,60) D1", "D(40,80) D2",
                              "DF(40,100) DF", "M(20,120) M2", "DH(40,140) DH", "D(40,160) D1",
                              "DF(40,180) DF"}}));
}

TEST_F(MasterDetailTest, MasterPrintingWhenEmptyKeepsItsRow)
{
    Template(true);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"M(20,20) M1", "DH(40,40) DH", "D(40,60) D1", "D(40,80) D2",
                              "DF(40,100) DF", "M(20,120) M2", "M(20,140) M3", "DH(40,160) DH",
                              "D(40,180) D1", "DF(40,200) DF"}}));
}

TEST_F(TksPageRuntimeTest, EmptyMasterPrintingWhenEmptyShowsHeaderAndFooterOnce)
{
    AddCounted("None", 0);
    AddBand(btMasterHeader, "MHeader", 20, 20);
    AddMemo("HeadMemo", 20, 20, "H");
    AddBand(btMasterData, "Data", 50, 20, "None").Flags = ksBandPrintIfDetailEmpty;
    AddMemo("Row", 20, 50, "R");
    AddBand(btMasterFooter, "MFooter", 80, 20);
    AddMemo("FootMemo", 20, 80, "F");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(), (TksPageLines {{"HeadMemo(20,20) H", "FootMemo(20,40) F"}}));
}

TEST_F(TksPageRuntimeTest, TwoMasterBandsWalkTheirDatasetsOneAfterTheOther)
{
    AddBand(btMasterData, "First", 50, 20, "2");
    AddMemo("A", 20, 50, "A[LINE#]");
    AddBand(btMasterFooter, "FirstFooter", 75, 20);
    AddMemo("AF", 20, 75, "AF");
    AddBand(btMasterData, "Second", 100, 20, "1");
    AddMemo("B", 20, 100, "B[LINE#]");
    AddBand(btMasterFooter, "SecondFooter", 125, 20);
    AddMemo("BF", 20, 125, "BF");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {
                  {"A(20,20) A1", "A(20,40) A2", "AF(20,60) AF", "B(20,80) B1", "BF(20,100) BF"}}));
}

// Two regions of two and one sale, then one of two: headers count the groups, footers count
// and sum their rows.
TEST_F(TksPageRuntimeTest, GroupsPrintHeadersAndFootersWithCountAndSum)
{
    AddTable("Sales", {"Region", "Amount"},
             {{"East", "1"}, {"East", "2"}, {"North", "5"}, {"West", "3"}, {"West", "4"}});
    AddBand(btGroupHeader, "Group", 20, 20, "[Region]");
    AddMemo("GH", 20, 20, "[Region] [LINE#]");
    AddBand(btMasterData, "Data", 50, 20, "Sales");
    AddMemo("Row", 40, 50, "[Amount]");
    AddBand(btGroupFooter, "GroupFooter", 80, 20);
    AddMemo("GF", 40, 80, "[COUNT(Data)] [SUM([Amount], Data)]");
    AddBand(btReportSummary, "Summary", 110, 20);
    AddMemo("Total", 40, 110, "[SUM([Amount], Data)]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"GH(20,20) East 1", "Row(40,40) 1", "Row(40,60) 2", "GF(40,80) 2 3",
                              "GH(20,100) North 2", "Row(40,120) 5", "GF(40,140) 1 5",
                              "GH(20,160) West 3", "Row(40,180) 3", "Row(40,200) 4",
                              "GF(40,220) 2 7", "Total(40,240) 15"}}));
}

// Three groups nested: a change shows the changed group's header and those inside it, after the
// footers of the inner groups (innermost first) and its own; each footer counts and sums the rows
// of its group. The first group footer belongs to the innermost group.
TEST_F(TksPageRuntimeTest, NestedGroupsCloseInnermostFirstAndTotalTheirOwnRows)
{
    AddTable(
        "Sales", {"A", "B", "C", "Amount"},
        {{"x", "p", "1", "1"}, {"x", "p", "2", "2"}, {"x", "q", "1", "3"}, {"y", "p", "1", "4"}});
    AddBand(btGroupHeader, "GroupA", 0, 20, "[A]");
    AddMemo("GA", 20, 0, "A [A]");
    AddBand(btGroupHeader, "GroupB", 30, 20, "[B]");
    AddMemo("GB", 20, 30, "B [B]");
    AddBand(btGroupHeader, "GroupC", 60, 20, "[C]");
    AddMemo("GC", 20, 60, "C [C]");
    AddBand(btMasterData, "Data", 90, 20, "Sales");
    AddMemo("Row", 40, 90, "[Amount]");
    AddBand(btGroupFooter, "FooterC", 120, 20);
    AddMemo("FC", 20, 120, "c[COUNT(Data)] [SUM([Amount], Data)]");
    AddBand(btGroupFooter, "FooterB", 150, 20);
    AddMemo("FB", 20, 150, "b[COUNT(Data)] [SUM([Amount], Data)]");
    AddBand(btGroupFooter, "FooterA", 180, 20);
    AddMemo("FA", 20, 180, "a[COUNT(Data)] [SUM([Amount], Data)]");
    AddBand(btReportSummary, "Summary", 210, 20);
    AddMemo("Total", 20, 210, "[COUNT(Data)] [SUM([Amount], Data)]");
    EXPECT_TRUE(Prepare());
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> texts;
    for (const std::string &view : pages[0])
        texts.push_back(view.substr(view.find(' ') + 1));
    EXPECT_EQ(texts, (std::vector<std::string> {"A x",  "B p",  "C 1",  "1",    "c1 1", "C 2",
                                                "2",    "c1 2", "b2 3", "B q",  "C 1",  "3",
                                                "c1 3", "b1 3", "a3 6", "A y",  "B p",  "C 1",
                                                "4",    "c1 4", "b1 4", "a1 4", "4 10"}));
}

// Nested groups with the data band's own header and footer: every group change closes the data
// footer first, then shows the new group headers and the data header again, and the rows count
// from 1 in every group; a group starting a new page starts it before its header. A group header
// has no dataset of its own: its LINE# and LINETHROUGH# are those of the first group header.
TEST_F(TksPageRuntimeTest, GroupChangesRepeatTheDataHeaderAndFooterAndRestartTheRows)
{
    AddTable("Sales", {"A", "B"}, {{"x", "p"}, {"x", "p"}, {"x", "q"}, {"y", "q"}, {"y", "r"}});
    AddBand(btGroupHeader, "GroupA", 0, 20, "[A]").Flags = ksBandForceNewPage;
    AddMemo("GA", 20, 0, "[A] [LINE#]");
    AddBand(btGroupHeader, "GroupB", 30, 20, "[B]");
    AddMemo("GB", 20, 30, "[B] [LINE#] [LINETHROUGH#]");
    AddBand(btMasterHeader, "Header", 60, 20);
    AddMemo("H", 20, 60, "h");
    AddBand(btMasterData, "Data", 90, 20, "Sales");
    AddMemo("Row", 40, 90, "[LINE#] [LINETHROUGH#]");
    AddBand(btMasterFooter, "Footer", 120, 20);
    AddMemo("F", 20, 120, "f [COUNT(Data)]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(PageTexts(),
              (TksPageLines {{"x 1", "p 1 1", "h", "1 1", "2 2", "f 2", "q 1 1", "h", "1 3", "f 1"},
                             {"y 2", "q 2 2", "h", "1 4", "f 1", "r 2 2", "h", "1 5", "f 1"}}));
}

// The group number counts the groups of the page, not those of each master record.
TEST_F(TksPageRuntimeTest, GroupNumbersRunOnAcrossMasterRecords)
{
    AddTable("Sales", {"Region"}, {{"East"}, {"North"}});
    AddBand(btGroupHeader, "Group", 20, 20, "[Region]");
    AddMemo("GH", 20, 20, "[Region] [LINE#]");
    AddBand(btMasterData, "Data", 50, 20, "Sales");
    AddMemo("Row", 40, 50, "[Region]");
    AddBand(btDetailData, "Detail", 80, 20, "1");
    AddMemo("D", 60, 80, "d");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"GH(20,20) East 1", "Row(40,40) East", "D(60,60) d",
                              "GH(20,80) North 2", "Row(40,100) North", "D(60,120) d"}}));
}

TEST_F(TksPageRuntimeTest, TwoColumnsFillDownThenAcrossThenANewPage)
{
    Page().ColCount = 2;
    AddBand(btMasterData, "Data", 100, 100, "25");
    AddMemo("Row", 20, 100, "[LINE#]");
    EXPECT_TRUE(Prepare());
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), 20u);
    // Column width (712 - 0) / 2 = 356.
    EXPECT_EQ(pages[0][9], "Row(20,920) 10");
    EXPECT_EQ(pages[0][10], "Row(376,20) 11");
    EXPECT_EQ(pages[0][19], "Row(376,920) 20");
    EXPECT_EQ(pages[1].front(), "Row(20,20) 21");
    EXPECT_EQ(pages[1].size(), 5u);
}

TEST_F(TksPageRuntimeTest, RowLayoutPutsThreeRowsSideBySide)
{
    Page().ColCount = 3;
    Page().LayoutOrder = loRows;
    AddBand(btMasterData, "Data", 100, 30, "4");
    AddMemo("Row", 20, 100, "[LINE#]");
    AddBand(btReportSummary, "Summary", 150, 20);
    AddMemo("Sum", 20, 150, "S");
    EXPECT_TRUE(Prepare());
    // Column width 712 / 3 = 237; the summary comes below the unfinished second line.
    EXPECT_EQ(Pages(),
              (TksPageLines {{"Row(20,20) 1", "Row(257,20) 2", "Row(494,20) 3", "Row(20,50) 4",
                              "Sum(20,80) S"}}));
}

TEST_F(TksPageRuntimeTest, PageWithPrintToPrevPageContinuesWhereThePreviousEnded)
{
    AddBand(btMasterData, "Data", 100, 20, "3");
    AddMemo("Row", 20, 100, "[LINE#]");
    TksPageReport &second = AddPage();
    second.PrintToPrevPage = true;
    AddBand(btReportTitle, "Title2", 0, 30, "", &second);
    AddMemo("Second", 20, 0, "second", 200, 20, &second);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(
        Pages(),
        (TksPageLines {{"Row(20,20) 1", "Row(20,40) 2", "Row(20,60) 3", "Second(20,80) second"}}));
}

TEST_F(TksPageRuntimeTest, PageWithPrintToPrevPageStartsANewPageAfterAFullOne)
{
    // Ten rows of 100 and a title of 31 end exactly on the bottom limit.
    AddBand(btReportTitle, "Title", 0, 31);
    AddMemo("TitleMemo", 20, 0, "T");
    AddBand(btMasterData, "Data", 100, 100, "10");
    AddMemo("Row", 20, 100, "[LINE#]");
    TksPageReport &second = AddPage();
    second.PrintToPrevPage = true;
    AddBand(btReportTitle, "Title2", 0, 30, "", &second);
    AddMemo("Second", 20, 0, "second", 200, 20, &second);
    EXPECT_TRUE(Prepare());
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_THAT(pages[1], ElementsAre("Second(20,20) second"));
}

TEST_F(TksPageRuntimeTest, ForcedNewPageStartsEachRecordButTheFirstOnItsOwnPage)
{
    AddBand(btMasterData, "Data", 100, 20, "3").Flags = ksBandForceNewPage;
    AddMemo("Row", 20, 100, "[LINE#]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(), (TksPageLines {{"Row(20,20) 1"}, {"Row(20,20) 2"}, {"Row(20,20) 3"}}));
}

TEST_F(TksPageRuntimeTest, NewPageFromABandScriptMovesTheBandToANewPage)
{
    TksBandView &data = AddBand(btMasterData, "Data", 100, 20, "3");
    data.Script = {"if [LINE#] = 2 then NEWPAGE()"};
    AddMemo("Row", 20, 100, "[LINE#]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(), (TksPageLines {{"Row(20,20) 1"}, {"Row(20,20) 2", "Row(20,40) 3"}}));
}

TEST_F(TksPageRuntimeTest, SavesAndRestoresTheDatasetPositionsWhenAsked)
{
    TksDBDataSet &records = AddTable("Records", {"Name"}, {{"a"}, {"b"}, {"c"}});
    records.DataSet()->moveTo(1);
    AddBand(btMasterData, "Data", 100, 20, "Records");
    AddMemo("Row", 20, 100, "[Name]");
    Report().SetOptions(TksReportOptions {roSaveAndRestoreBookmarks});
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(CountPerPage("Row"), std::vector<int> {3});
    EXPECT_EQ(records.DataSet()->fieldByName("Name").asString(), "b");
}

// A page header taller than an empty page would break again and again; it prints in place,
// and so does each row that follows it on a page of its own.
TEST_F(TksPageRuntimeTest, HeaderTallerThanAPagePrintsInPlaceAndTheReportEnds)
{
    AddBand(btPageHeader, "Header", 0, 1100).Flags = ksBandOnFirstPage;
    AddMemo("HeaderMemo", 20, 0, "H");
    TksBandView &group = AddBand(btGroupHeader, "Group", 1150, 20, "[LINE#]");
    group.Flags = ksBandShowOnAllPages;
    AddBand(btMasterData, "Data", 1200, 20, "3");
    AddMemo("Row", 20, 1200, "[LINE#]");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(CountPerPage("Row"), (std::vector<int> {1, 1, 1}));
    EXPECT_EQ(CountPerPage("HeaderMemo"), (std::vector<int> {1, 1, 1}));
}

// With no visible master band the records still close their header and footer.
TEST_F(TksPageRuntimeTest, MasterBandWithoutViewsStillPrintsItsHeaderAndFooter)
{
    AddBand(btMasterHeader, "MHeader", 20, 20);
    AddMemo("HeadMemo", 20, 20, "H");
    AddBand(btMasterData, "Data", 50, 20, "1000");
    AddBand(btMasterFooter, "MFooter", 80, 20);
    AddMemo("FootMemo", 20, 80, "F");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(), (TksPageLines {{"HeadMemo(20,20) H", "FootMemo(20,40) F"}}));
}

// Master with a header, detail without one, sub-detail empty: every row waits for a sub-detail
// record that never comes; the header must go with them, not be left to print a footer.
TEST_F(TksPageRuntimeTest, EmptyLowestLevelTakesBackExactlyWhatEachLevelQueued)
{
    AddCounted("None", 0);
    AddBand(btReportTitle, "Title", 0, 20);
    AddMemo("TitleMemo", 20, 0, "T");
    AddBand(btMasterHeader, "MHeader", 30, 20);
    AddMemo("HeadMemo", 20, 30, "H");
    AddBand(btMasterData, "Master", 60, 20, "2");
    AddMemo("M", 20, 60, "M");
    AddBand(btMasterFooter, "MFooter", 90, 20);
    AddMemo("FootMemo", 20, 90, "F");
    TksBandView &detail = AddBand(btDetailData, "Detail", 120, 20, "2");
    AddMemo("D", 40, 120, "D");
    AddBand(btSubDetailData, "Sub", 150, 20, "None");
    AddMemo("S", 60, 150, "S");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(), (TksPageLines {{"TitleMemo(20,20) T"}}));

    // With "print if detail empty" on the detail band its rows print, and the master's with them.
    detail.Flags = ksBandPrintIfDetailEmpty;
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(),
              (TksPageLines {{"TitleMemo(20,20) T", "HeadMemo(20,40) H", "M(20,60) M", "D(40,80) D",
                              "D(40,100) D", "M(20,120) M", "D(40,140) D", "D(40,160) D",
                              "FootMemo(20,180) F"}}));
}

// Master and detail without headers, sub-detail empty: the detail level has queued nothing to
// take back at its end, so the master's waiting row stays its own to drop. A master row left
// unprinted is no printed row: its "start a new page" never comes.
TEST_F(TksPageRuntimeTest, MasterRowWhoseDetailsAllWaitInVainForcesNoNewPage)
{
    AddCounted("None", 0);
    AddBand(btReportTitle, "Title", 0, 20);
    AddMemo("TitleMemo", 20, 0, "T");
    AddBand(btMasterData, "Master", 60, 20, "3").Flags = ksBandForceNewPage;
    AddMemo("M", 20, 60, "M");
    AddBand(btDetailData, "Detail", 120, 20, "2");
    AddMemo("D", 40, 120, "D");
    AddBand(btSubDetailData, "Sub", 150, 20, "None");
    AddMemo("S", 60, 150, "S");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(), (TksPageLines {{"TitleMemo(20,20) T"}}));
}

// A summary that does not fit breaks the column; the column footer printed just before it is not
// printed a second time on the column it leaves.
TEST_F(TksPageRuntimeTest, SummaryThatDoesNotFitLeavesOneColumnFooter)
{
    AddBand(btMasterData, "Data", 100, 100, "10");
    AddMemo("Row", 20, 100, "[LINE#]");
    AddBand(btColumnFooter, "ColFooter", 300, 11);
    AddMemo("ColFoot", 20, 300, "CF");
    AddBand(btReportSummary, "Summary", 400, 20);
    AddMemo("Sum", 20, 400, "S");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(CountPerPage("ColFoot"), (std::vector<int> {1, 0}));
    EXPECT_EQ(CountPerPage("Sum"), (std::vector<int> {0, 1}));
}

// After a view fails, the page is not closed as if it were complete, and the first failure is
// the one the error text names.
TEST_F(TksPageRuntimeTest, ViewErrorStopsThePageAndKeepsTheFirstError)
{
    AddBand(btMasterData, "Data", 100, 20, "3");
    AddMemo("Bad1", 20, 100, "[LINE#][NoSuchName]");
    AddBand(btColumnFooter, "ColFooter", 200, 20);
    AddMemo("Bad2", 20, 200, "[AnotherName]");
    AddBand(btReportSummary, "Summary", 250, 20);
    AddMemo("Sum", 20, 250, "S");
    AddBand(btPageFooter, "Footer", 300, 20).Flags = ksBandOnFirstPage | ksBandOnLastPage;
    AddMemo("FootMemo", 20, 300, "F");
    EXPECT_FALSE(Prepare());
    EXPECT_TRUE(ksErrorOccurred);
    EXPECT_THAT(ksErrorText, HasSubstr("Memo: Bad1"));
    EXPECT_THAT(ksErrorText, HasSubstr("Undefined symbol: NoSuchName"));
    EXPECT_THAT(ksErrorText, testing::Not(HasSubstr("Bad2")));
    EXPECT_EQ(CountPerPage("Sum"), std::vector<int> {0});
    EXPECT_EQ(CountPerPage("FootMemo"), std::vector<int> {0});
}

// Bands waiting in the queue when a view fails are not printed: the header's failure leaves its
// master and detail rows out, and the detail's own failing view cannot replace the first error.
TEST_F(TksPageRuntimeTest, ViewErrorLeavesTheQueuedBandsUnprinted)
{
    AddBand(btReportTitle, "Title", 0, 20);
    AddMemo("TitleMemo", 20, 0, "T");
    AddBand(btMasterHeader, "MHeader", 30, 20);
    AddMemo("Bad1", 20, 30, "[NoSuchName]");
    AddBand(btMasterData, "Master", 60, 20, "2");
    AddMemo("M", 20, 60, "M");
    AddBand(btDetailData, "Detail", 90, 20, "1");
    AddMemo("Bad2", 40, 90, "[AnotherName]");
    EXPECT_FALSE(Prepare());
    EXPECT_EQ(Pages(), (TksPageLines {{"TitleMemo(20,20) T"}}));
    EXPECT_THAT(ksErrorText, HasSubstr("Memo: Bad1"));
    EXPECT_THAT(ksErrorText, testing::Not(HasSubstr("Bad2")));
}

} // namespace

namespace {

// The report language reads the engine's counters and position while a band prints.
TEST_F(TksPageRuntimeTest, EngineCountersAndPositionAreReadable)
{
    AddBand(btMasterData, "Data", 100, 20, "3");
    AddMemo("Row", 20, 100, "[CURRENT#] [COLUMN#] [CURY] [FREESPACE]", 300);
    EXPECT_TRUE(Prepare());
    // The position is the band's top; the free space reaches the bottom limit 1051.
    EXPECT_EQ(Pages(),
              (TksPageLines {
                  {"Row(20,20) 1 1 20 1031", "Row(20,40) 2 1 40 1011", "Row(20,60) 3 1 60 991"}}));
}

TEST_F(TksPageRuntimeTest, ShowBandFromAScriptPrintsTheNamedBandThere)
{
    AddBand(btMasterData, "Data", 100, 20, "2").Script = {"if [LINE#] = 1 then SHOWBAND(Note)"};
    AddMemo("Row", 20, 100, "R[LINE#]");
    AddBand(btChild, "Note", 200, 20);
    AddMemo("NoteMemo", 20, 200, "note");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Pages(), (TksPageLines {{"NoteMemo(20,20) note", "Row(20,40) R1", "Row(20,60) R2"}}));
}

// A view whose text is one bracketed field name is bound to that field, so pictures and memos
// can load binary fields.
TEST_F(TksPageRuntimeTest, ViewsNamingOneFieldAreBoundToIt)
{
    TksDBDataSet &records = AddTable("Records", {"Name"}, {{"a"}});
    AddBand(btMasterData, "Data", 100, 20, "Records");
    AddMemo("Row", 20, 100, "[Name]");
    AddMemo("Text", 300, 100, "Name: [Name]");
    std::vector<std::string> bindings;
    Report().OnEnterRect = [&](vexlin::StringList &, TksView *view) {
        bindings.push_back(view->Name() + "=" + view->FDataField
                           + (view->FDataSet == records.DataSet() ? " bound" : ""));
    };
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(bindings, (std::vector<std::string> {"Row=Name bound", "Text="}));
}

} // namespace

namespace {

// With the option, the application's handler replaces the engine's own saving of positions.
TEST_F(TksPageRuntimeTest, BookmarkHandlerIsCalledAroundFormingInstead)
{
    TksDBDataSet &records = AddTable("Records", {"Name"}, {{"a"}, {"b"}});
    records.DataSet()->moveTo(1);
    AddBand(btMasterData, "Data", 100, 20, "Records");
    AddMemo("Row", 20, 100, "[Name]");
    Report().SetOptions(TksReportOptions {roSaveAndRestoreBookmarks});
    std::vector<std::string> calls;
    Report().OnFormPageBookmarks = [&](TksReportDocument *sender, bool backup) {
        calls.push_back(std::string(sender == &Report() ? "report " : "other ")
                        + (backup ? "backup" : "restore"));
    };
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(calls, (std::vector<std::string> {"report backup", "report restore"}));
    // Nothing put the dataset back: the walk left it at its end.
    EXPECT_TRUE(records.DataSet()->eof());
}

} // namespace
