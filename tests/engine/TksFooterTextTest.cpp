#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <ostream>

// A footer's text is expanded for every data row to accumulate its totals, while the row's band
// (master or detail) is current. Its other names must still read the footer's own dataset, as
// when the footer prints: a name only the master dataset has is no name of the detail's rows.

namespace {

struct TksFooterTextCase
{
    const char *Name;
    TksBandType Footer;
    const char *Text;
    std::vector<std::string> Printed; // the footer memo's texts, in order
};

void PrintTo(const TksFooterTextCase &c, std::ostream *os)
{
    *os << c.Name;
}

const TksFooterTextCase kCases[] = {
    {"GroupFooterFieldBeforeTheTotal",
     btGroupFooter,
     "[Sales.B] [SUM([Sales.Amount], Data)]",
     {"x 3", "y 3"}},
    {"GroupFooterFieldAfterTheTotal", btGroupFooter, "[SUM([Amount], Data)] [B]", {"3 x", "3 y"}},
    // The total's own argument still reads the row it accumulates: here the detail's.
    {"GroupFooterTotalOfTheDetailRows",
     btGroupFooter,
     "[B] [SUM([Qty], Detail)]",
     {"x 24", "y 12"}},
    {"MasterFooter",
     btMasterFooter,
     "[B] [SUM([Amount], Data)] [COUNT(Detail)]",
     {"x 3 4", "y 3 2"}},
    // A detail footer accumulates on master rows too, where the master dataset is current.
    {"DetailFooter", btDetailFooter, "[SUM([Qty], Detail)] [Item]", {"12 q", "12 q", "12 q"}},
};

class TksFooterTextTest : public EngineFixture,
                          public testing::WithParamInterface<TksFooterTextCase>
{
};

TEST_P(TksFooterTextTest, NamesInAFooterReadTheFootersDatasetWhileRowsAccumulate)
{
    const TksFooterTextCase &c = GetParam();
    AddTable("Sales", {"B", "Amount"}, {{"x", "1"}, {"x", "2"}, {"y", "3"}});
    AddTable("Orders", {"Item", "Qty"}, {{"p", "5"}, {"q", "7"}});
    AddBand(btGroupHeader, "Group", 0, 20, "[Sales.B]");
    AddMemo("G", 20, 0, "[Sales.B]");
    AddBand(btMasterData, "Data", 30, 20, "Sales");
    AddMemo("Row", 20, 30, "[B] [Amount]");
    AddBand(btDetailData, "Detail", 60, 20, "Orders");
    AddMemo("D", 40, 60, "[Item] [Qty]");
    const std::pair<TksBandType, const char *> footers[] = {
        {btDetailFooter, "DetailFooter"}, {btGroupFooter, "Footer"}, {btMasterFooter, "End"}};
    int top = 90;
    for (const auto &[kind, name] : footers) {
        AddBand(kind, name, top, 20);
        if (kind == c.Footer)
            AddMemo("Total", 20, top, c.Text);
        top += 30;
    }
    ASSERT_TRUE(Prepare()) << ksErrorText;
    std::vector<std::string> printed;
    for (const auto &page : Pages())
        for (const std::string &view : page)
            if (view.rfind("Total(", 0) == 0)
                printed.push_back(view.substr(view.find(' ') + 1));
    EXPECT_EQ(printed, c.Printed);
}

INSTANTIATE_TEST_SUITE_P(TksFooterText, TksFooterTextTest, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
