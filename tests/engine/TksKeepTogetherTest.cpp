#include "engine/TksPageRuntime.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

// Keeping together as a report author meets it: a group header's "keep group together", "keep
// with next" on headers, a band kept with its child bands. Pages are 1031 pixels tall (20 to
// 1051); rows are 100 high, group headers and footers 20.

namespace {

struct TksKeepCase
{
    const char *Name;
    // Records: the outer group's value, the inner group's value ("" for no inner group).
    std::vector<std::pair<std::string, std::string>> Records;
    std::uint16_t OuterFlags = 0;
    std::uint16_t InnerFlags = 0;
    int Columns = 1;
    int PageFooter = 0; // its height; 0 for none
    // "GA x@2(20,20)": group header or footer text, prepared page (1-based), place.
    std::vector<std::string> Marks;
    std::vector<int> RowsPerPage;
};

void PrintTo(const TksKeepCase &c, std::ostream *os)
{
    *os << c.Name;
}

std::vector<std::pair<std::string, std::string>> Group(const std::string &outer, int rows,
                                                       const std::string &inner = {})
{
    return std::vector<std::pair<std::string, std::string>>(std::size_t(rows), {outer, inner});
}

std::vector<std::pair<std::string, std::string>>
Join(std::initializer_list<std::vector<std::pair<std::string, std::string>>> parts)
{
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

constexpr std::uint16_t kKeep = ksBandKeepGroupTogether;
constexpr std::uint16_t kNext = ksBandKeepWithNext;

const TksKeepCase kCases[] = {
    // 340 and 340: both fit on the first page, kept or not.
    {"GroupsThatFitStayInPlace",
     Join({Group("a", 3), Group("b", 3)}),
     kKeep,
     0,
     1,
     0,
     {"GA a@1(20,20)", "FA a@1(20,340)", "GA b@1(20,360)", "FA b@1(20,680)"},
     {6}},
    // b (640) would start at 660 with three rows on the first page: it moves whole.
    {"AGroupThatFitsAnEmptyPageMovesWhole",
     Join({Group("a", 6), Group("b", 6)}),
     kKeep,
     0,
     1,
     0,
     {"GA a@1(20,20)", "FA a@1(20,640)", "GA b@2(20,20)", "FA b@2(20,640)"},
     {6, 6}},
    {"WithoutTheOptionTheGroupBreaks",
     Join({Group("a", 6), Group("b", 6)}),
     0,
     0,
     1,
     0,
     {"GA a@1(20,20)", "FA a@1(20,640)", "GA b@1(20,660)", "FA b@2(20,320)"},
     {9, 3}},
    // b (1240) is taller than a page: it starts on a fresh page and breaks there as usual.
    {"AGroupTallerThanAPageStartsAFreshPage",
     Join({Group("a", 3), Group("b", 12)}),
     kKeep,
     0,
     1,
     0,
     {"GA a@1(20,20)", "FA a@1(20,340)", "GA b@2(20,20)", "FA b@3(20,220)"},
     {3, 10, 2}},
    // In two columns b moves to the second column of the same page (350 + 12 pixels on).
    {"InColumnsAGroupMovesToTheNextColumn",
     Join({Group("a", 6), Group("b", 6), Group("c", 6)}),
     kKeep,
     0,
     2,
     0,
     {"GA a@1(20,20)", "FA a@1(20,640)", "GA b@1(382,20)", "FA b@1(382,640)", "GA c@2(20,20)",
      "FA c@2(20,640)"},
     {12, 6}},
    // A 100-pixel page footer leaves 931: b (340) at 660 no longer fits.
    {"ThePageFooterLeavesLessRoom",
     Join({Group("a", 6), Group("b", 3)}),
     kKeep,
     0,
     1,
     100,
     {"GA a@1(20,20)", "FA a@1(20,640)", "GA b@2(20,20)", "FA b@2(20,340)"},
     {6, 3}},
    // x (1060) is taller than a page; inside it the inner group s (340) does not fit at 720.
    {"NestedGroupsKeepTheInnerGroupInsideATallOuterOne",
     Join({Group("w", 2, "p"), Group("x", 3, "q"), Group("x", 3, "r"), Group("x", 3, "s")}),
     kKeep,
     kKeep,
     1,
     0,
     {"GA w@1(20,20)", "GB p@1(20,40)", "FB p@1(20,260)", "FA w@1(20,280)", "GA x@2(20,20)",
      "GB q@2(20,40)", "FB q@2(20,360)", "GB r@2(20,380)", "FB r@2(20,700)", "GB s@3(20,20)",
      "FB s@3(20,340)", "FA x@3(20,360)"},
     {2, 6, 3}},
    // The inner group q moves to page 2, where the outer header shown on all pages comes first.
    {"AMovedInnerGroupFollowsTheRepeatedOuterHeader",
     Join({Group("x", 6, "p"), Group("x", 6, "q")}),
     ksBandShowOnAllPages,
     kKeep,
     1,
     0,
     {"GA x@1(20,20)", "GB p@1(20,40)", "FB p@1(20,660)", "GA x@2(20,20)", "GB q@2(20,40)",
      "FB q@2(20,660)", "FA x@2(20,680)"},
     {6, 6}},
    // Nine rows end at 940, the footer at 960; b's header (20) fits there, its first row not.
    {"AHeaderKeptWithNextIsNeverLastOnAPage",
     Join({Group("a", 9), Group("b", 2)}),
     kNext,
     0,
     1,
     0,
     {"GA a@1(20,20)", "FA a@1(20,940)", "GA b@2(20,20)", "FA b@2(20,240)"},
     {9, 2}},
    {"WithoutKeepWithNextTheHeaderIsOrphaned",
     Join({Group("a", 9), Group("b", 2)}),
     0,
     0,
     1,
     0,
     {"GA a@1(20,20)", "FA a@1(20,940)", "GA b@1(20,960)", "FA b@2(20,220)"},
     {9, 2}},
};

class TksKeepTogetherTest : public EngineFixture, public testing::WithParamInterface<TksKeepCase>
{
protected:
    // The group headers' and footers' texts with their page and place.
    std::vector<std::string> Marks() const
    {
        std::vector<std::string> marks;
        const auto pages = Pages();
        for (std::size_t page = 0; page < pages.size(); ++page) {
            for (const std::string &view : pages[page]) {
                const std::string name = view.substr(0, 2);
                if (name != "GA" && name != "FA" && name != "GB" && name != "FB")
                    continue;
                const std::size_t space = view.find(' ');
                marks.push_back(name + view.substr(space) + "@" + std::to_string(page + 1)
                                + view.substr(2, space - 2));
            }
        }
        return marks;
    }
};

TEST_P(TksKeepTogetherTest, PlacesTheGroups)
{
    const TksKeepCase &c = GetParam();
    std::vector<std::vector<std::string>> rows;
    for (const auto &[outer, inner] : c.Records)
        rows.push_back({outer, inner});
    AddTable("Sales", {"A", "B"}, rows);
    Page().ColCount = c.Columns;
    Page().ColGap = 12;
    const bool nested = !c.Records.front().second.empty();
    int top = 0;
    AddBand(btGroupHeader, "GroupA", top, 20, "[A]").Flags = c.OuterFlags;
    AddMemo("GA", 20, top, "[A]");
    if (nested) {
        top += 30;
        AddBand(btGroupHeader, "GroupB", top, 20, "[B]").Flags = c.InnerFlags;
        AddMemo("GB", 20, top, "[B]");
    }
    AddBand(btMasterData, "Data", top + 30, 100, "Sales");
    AddMemo("Row", 40, top + 30, "[A][B]");
    top += 140;
    if (nested) {
        AddBand(btGroupFooter, "FooterB", top, 20);
        AddMemo("FB", 20, top, "[B]");
        top += 30;
    }
    AddBand(btGroupFooter, "FooterA", top, 20);
    AddMemo("FA", 20, top, "[A]");
    if (c.PageFooter > 0) {
        AddBand(btPageFooter, "PageFooter", 900, c.PageFooter).Flags =
            ksBandOnFirstPage | ksBandOnLastPage;
        AddMemo("PF", 20, 900, "page");
    }
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(Marks(), c.Marks);
    EXPECT_EQ(CountPerPage("Row"), c.RowsPerPage);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TksKeepTogetherTest, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.Name); });

class TksKeepChildrenTest : public EngineFixture, public testing::WithParamInterface<bool>
{
};

// A 90-pixel title, then rows of 100 each with a 100-pixel child: the fifth row ends at 1010,
// its child would end at 1110.
TEST_P(TksKeepChildrenTest, ABandKeptWithItsChildMovesWithIt)
{
    const bool kept = GetParam();
    AddBand(btReportTitle, "Title", 0, 90);
    AddMemo("T", 20, 0, "title");
    TksBandView &data = AddBand(btMasterData, "Data", 100, 100, "6");
    data.Child = "Note";
    data.Flags = kept ? ksBandKeepChildren : 0;
    AddMemo("Row", 20, 100, "[LINE#]");
    AddBand(btChild, "Note", 210, 100);
    AddMemo("N", 20, 210, "note [LINE#]");
    ASSERT_TRUE(Prepare());
    if (kept) {
        EXPECT_EQ(CountPerPage("Row"), (std::vector<int> {4, 2}));
        EXPECT_EQ(CountPerPage("N"), (std::vector<int> {4, 2}));
    } else {
        EXPECT_EQ(CountPerPage("Row"), (std::vector<int> {5, 1}));
        EXPECT_EQ(CountPerPage("N"), (std::vector<int> {4, 2}));
    }
}

INSTANTIATE_TEST_SUITE_P(KeptOrNot, TksKeepChildrenTest, testing::Bool());

class TksKeepTogetherCountTest : public EngineFixture
{
};

// Deciding where a kept group goes measures each record once while recording and prints it
// once: the bands printed and the values evaluated per record stay the same at 42 and at 420
// records, kept or not, and every row, header and footer prints exactly once.
TEST_F(TksKeepTogetherCountTest, EachRecordIsMeasuredAndPrintedOnce)
{
    for (const int records : {42, 420}) {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < records; ++i)
            rows.push_back({std::to_string(i / 7)}); // groups of 7 records
        AddTable("Sales" + std::to_string(records), {"G"}, rows);
    }
    TksBandView &group = AddBand(btGroupHeader, "Group", 0, 20, "[G]");
    AddMemo("GH", 20, 0, "[G]");
    TksBandView &data = AddBand(btMasterData, "Data", 30, 100);
    data.Flags = ksBandStretched;
    AddMemo("Row", 40, 30, "[Tick]").Flags |= ksFlagStretched;
    AddBand(btGroupFooter, "Footer", 140, 20);
    AddMemo("GF", 20, 140, "[G]");
    std::map<TksBandType, int> printed;
    int evaluated = 0;
    Report().OnBeginBand = [&](TksBand *band) { ++printed[band->BandKind]; };
    Report().OnGetValue = [&](const std::string &name, vexlin::Variant &value) {
        if (name == "Tick") {
            ++evaluated;
            value = vexlin::Variant("t");
        }
    };
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept" : "not kept");
        group.Flags = kept ? ksBandKeepGroupTogether | ksBandKeepWithNext : 0;
        std::map<int, int> evaluatedPerRun;
        for (const int records : {42, 420}) {
            data.DataSet = "Sales" + std::to_string(records);
            printed.clear();
            evaluated = 0;
            ASSERT_TRUE(Prepare());
            EXPECT_EQ(printed[btMasterData], records);
            EXPECT_EQ(printed[btGroupHeader], records / 7);
            EXPECT_EQ(printed[btGroupFooter], records / 7);
            evaluatedPerRun[records] = evaluated;
        }
        EXPECT_EQ(evaluatedPerRun[420], 10 * evaluatedPerRun[42]);
        EXPECT_LE(evaluatedPerRun[420], 2 * 420);
    }
}

} // namespace

namespace {

// The inner group's condition: a field, or a counter the data loop moves.
class TksKeepTogetherSameTextTest : public EngineFixture,
                                    public testing::WithParamInterface<const char *>
{
};

// Keeping together changes where bands print, never what they show: with nested kept groups,
// headers kept with the next band, detail rows, counters and totals, the views print the same
// texts in the same order as without the options, only on other pages; a group condition over a
// counter breaks the groups where it does without them.
TEST_P(TksKeepTogetherSameTextTest, KeptBandsShowWhatTheyShowWithoutTheOptions)
{
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back({std::string(1, char('a' + i / 11)), std::to_string(i / 4 % 3),
                        std::to_string(i * 7 % 13)});
    AddTable("Sales", {"A", "B", "Amount"}, rows);
    TksBandView &outer = AddBand(btGroupHeader, "GroupA", 0, 40, "[Sales.A]");
    AddMemo("GA", 20, 0, "[Sales.A] [LINE#] [LINETHROUGH#]");
    TksBandView &inner = AddBand(btGroupHeader, "GroupB", 50, 30, GetParam());
    AddMemo("GB", 20, 50, "[Sales.B] [LINE#] [LINETHROUGH#]");
    TksBandView &header = AddBand(btMasterHeader, "Header", 90, 30);
    AddMemo("H", 20, 90, "rows");
    AddBand(btMasterData, "Data", 130, 60, "Sales");
    AddMemo("Row", 20, 130, "[LINE#] [LINETHROUGH#] [CURRENT#] [Sales.Amount]");
    AddBand(btDetailData, "Detail", 200, 30, "2");
    AddMemo("D", 40, 200, "d [LINE#]");
    AddBand(btDetailFooter, "DetailFooter", 240, 20);
    AddMemo("DF", 40, 240, "[COUNT(Detail)]");
    AddBand(btGroupFooter, "FooterB", 270, 30);
    AddMemo("FB", 20, 270, "[SUM([Sales.Amount], Data)]");
    AddBand(btGroupFooter, "FooterA", 310, 40);
    AddMemo("FA", 20, 310, "[SUM([Sales.Amount], Data)] [COUNT(Data)]");
    AddBand(btReportSummary, "Summary", 360, 30);
    AddMemo("S", 20, 360, "[SUM([Sales.Amount], Data)]");
    const auto flattened = [this] {
        std::vector<std::string> texts;
        for (const auto &page : PageTexts())
            texts.insert(texts.end(), page.begin(), page.end());
        return texts;
    };
    ASSERT_TRUE(Prepare());
    const std::vector<std::vector<std::string>> plainPages = PageTexts();
    const std::vector<std::string> plain = flattened();

    outer.Flags = ksBandKeepGroupTogether | ksBandKeepWithNext;
    inner.Flags = ksBandKeepGroupTogether | ksBandKeepWithNext;
    header.Flags = ksBandKeepWithNext;
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(flattened(), plain);
    EXPECT_NE(PageTexts(), plainPages); // the options did move bands
}

INSTANTIATE_TEST_SUITE_P(InnerGroups, TksKeepTogetherSameTextTest,
                         testing::Values("[Sales.B]", "INT([CURRENT#] / 9)"), [](const auto &info) {
                             return info.index == 0 ? "ByField" : "ByCounter";
                         });

} // namespace
