#include "engine/TksPageRuntime.h"

#include "tests/engine/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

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

} // namespace
