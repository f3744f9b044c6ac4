#include "batch/RangeTemplate.h"

#include "engine/TksReport.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "platform/Component.h"
#include "tests/CaseName.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using vexlin::test::PrintTo;

using testing::HasSubstr;
using vexlin::batch::RangeTemplate;
using vexlin::batch::whyNotInRanges;

struct BandRow
{
    TksBandType type;
    const char *memo = nullptr; // the text of a memo lying in the band; none when null
    const char *outline = nullptr; // the band's outline text; none when null
};

// A report of one page, its bands stacked in the order given, each with its memo.
class RangedReport
{
public:
    explicit RangedReport(const std::vector<BandRow> &bands)
        : FReport(*new TksReport(&FOwner))
    {
        FReport.Pages().Add("TksPageReport");
        TksPage &page = FReport.Pages().Pages(0);
        int top = 0;
        for (const BandRow &wanted : bands) {
            TksBandView &band = page.AddNew<TksBandView>();
            band.BandType = wanted.type;
            band.FPixelTop = top;
            band.FPixelWidth = 700;
            band.FPixelHeight = 20;
            if (wanted.outline)
                band.Outline = wanted.outline;
            if (wanted.memo) {
                TksMemoView &memo = page.AddNew<TksMemoView>();
                memo.FPixelTop = top + 2;
                memo.FPixelWidth = 200;
                memo.FPixelHeight = 16;
                memo.SetText(wanted.memo);
            }
            top += 40;
        }
    }

    TksReport &Report() { return FReport; }

    TksBandView &Band(int index)
    {
        int seen = 0;
        TksPage &page = FReport.Pages().Pages(0);
        for (int i = 0; i < page.ObjectCount(); ++i)
            if (auto *band = dynamic_cast<TksBandView *>(&page.Object(i)); band && seen++ == index)
                return *band;
        throw std::out_of_range("no such band");
    }

private:
    vexlin::Component FOwner;
    TksReport &FReport; // owned by FOwner
};

struct WhyNotCase
{
    const char *name;
    std::vector<BandRow> bands;
    const char *reason; // empty: the document may be cut into ranges
};

const WhyNotCase kWhyNotCases[] = {
    {"AListWithItsHeaderAndPageNumbers",
     {{btReportTitle, "Sales"},
      {btPageHeader},
      {btMasterHeader, "Customer"},
      {btMasterData, "[Sales.Customer]"},
      {btPageFooter, "Page [PAGE#] of [TOTALPAGES]"}},
     ""},
    {"ReportSummary", {{btMasterData}, {btReportSummary, "[SUM([Sales.Amount])]"}}, "summary"},
    // A master footer prints once, after the last record, with totals over every record.
    {"MasterFooter", {{btMasterData}, {btMasterFooter, "[SUM([Sales.Amount])]"}}, "master footer"},
    // Only the first list is cut into ranges; each range would print the second one whole.
    {"TwoLists", {{btMasterData}, {btMasterData}}, "2 master data bands"},
    {"RowNumbers", {{btMasterData, "[LINE#]"}}, "counts rows"},
    // The PDF parts are joined page by page: the document would lose the outline entries.
    {"GroupOutline",
     {{btGroupHeader, "[Sales.Region]", "[Sales.Region]"}, {btMasterData}},
     "outline entries"},
    {"PageTotals", {{btMasterData}, {btPageFooter, "[SUM([Sales.Amount])]"}}, "totals pages"},
};

class WhyNotInRangesTest : public testing::TestWithParam<WhyNotCase>
{
};

TEST_P(WhyNotInRangesTest, KeepsInOnePieceWhatARangeCannotKnow)
{
    RangedReport report(GetParam().bands);
    const std::string reason = whyNotInRanges(report.Report()).toStdString();
    if (*GetParam().reason == '\0')
        EXPECT_EQ(reason, "");
    else
        EXPECT_THAT(reason, HasSubstr(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(Templates, WhyNotInRangesTest, testing::ValuesIn(kWhyNotCases),
                         [](const auto &info) { return info.param.name; });

TEST(RangeTemplateTest, TheListHeaderPrintsInTheFirstRangeOnlyUnlessShownOnAllPages)
{
    RangedReport report({{btReportTitle}, {btMasterHeader}, {btMasterData}});
    TksBandView &title = report.Band(0);
    TksBandView &header = report.Band(1);
    {
        const RangeTemplate first(report.Report(), true, false);
        EXPECT_TRUE(title.Visible());
        EXPECT_TRUE(header.Visible());
    }
    {
        const RangeTemplate later(report.Report(), false, true);
        EXPECT_FALSE(title.Visible());
        EXPECT_FALSE(header.Visible());
    }
    EXPECT_TRUE(header.Visible()) << "the template is as it was once the range is done";
    // Shown on all pages, it prints after every page break: a range's first page is one.
    header.Flags |= ksBandShowOnAllPages;
    const RangeTemplate later(report.Report(), false, false);
    EXPECT_TRUE(header.Visible());
}

} // namespace
