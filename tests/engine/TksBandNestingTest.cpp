#include "engine/TksBandNesting.h"

#include "model/EVexlinException.h"
#include "tests/CaseName.h"
#include "tests/HostileTemplates.h"
#include "tests/engine/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>

// Band printing nested without end ends with an error naming the band and what printed it
// again; nesting that ends prints, as deep as the bound allows.

namespace {

using testing::HasSubstr;
using vexlin::test::HostileTemplate;
using vexlin::test::kHostileTemplates;
using vexlin::test::PrintTo;
namespace hostile = vexlin::test::hostile;

class TksBandNestingTest : public EngineFixture
{
protected:
    // The error that ended the preparation: raised by the engine, or, when a view's script or
    // text ran into it, the report's error state.
    std::string PrepareError()
    {
        try {
            return Prepare() ? std::string() : ksErrorText;
        } catch (const EVexlinException &error) {
            return error.what();
        }
    }
};

class TksHostileTemplateTest : public TksBandNestingTest,
                               public testing::WithParamInterface<HostileTemplate>
{
};

TEST_P(TksHostileTemplateTest, EndsWithAnErrorNamingTheBandAndWhatReenteredIt)
{
    const HostileTemplate &row = GetParam();
    row.build(Report());
    EXPECT_THAT(PrepareError(), HasSubstr(row.message));
}

INSTANTIATE_TEST_SUITE_P(Templates, TksHostileTemplateTest, testing::ValuesIn(kHostileTemplates),
                         [](const auto &info) { return std::string(info.param.name); });

// A data band of one record and its child band's child band and so on: `count` bands, each
// nested in the one before, each with a memo of its number.
void AddChildChain(TksReport &report, int count)
{
    TksPageReport &page = hostile::FirstPage(report);
    TksBandView *parent = nullptr;
    for (int i = 0; i < count; ++i) {
        const std::string name = i == 0 ? "Data" : "Child" + std::to_string(i);
        TksBandView &band = hostile::AddBand(page, i == 0 ? btMasterData : btChild, name,
                                             100 + 10 * i, i == 0 ? "1" : "");
        band.FPixelHeight = 10;
        TksMemoView &memo =
            hostile::AddMemo(page, "Memo" + std::to_string(i), 20, 100 + 10 * i, std::to_string(i));
        memo.FPixelHeight = 10;
        if (parent)
            parent->Child = name;
        parent = &band;
    }
}

// Nesting that is deep but ends prints: a child band's child band and so on, as deep as allowed.
TEST_F(TksBandNestingTest, AChainOfChildBandsAsDeepAsAllowedPrints)
{
    AddChildChain(Report(), TksBandNesting::kMaxDepth);
    EXPECT_TRUE(Prepare());
    const TksPageLines pages = Pages();
    ASSERT_EQ(pages.size(), 1U);
    ASSERT_EQ(pages[0].size(), std::size_t(TksBandNesting::kMaxDepth));
    // Below the 63 bands above it: 20 + 63 * 10.
    EXPECT_EQ(pages[0].back(), "Memo63(20,650) 63");
}

// One more level is refused, and with no band repeated the message lists the path.
TEST_F(TksBandNestingTest, ADeeperChainWithoutRepetitionNamesThePath)
{
    AddChildChain(Report(), TksBandNesting::kMaxDepth + 1);
    EXPECT_THAT([this] { Prepare(); },
                testing::ThrowsMessage<EVexlinException>(
                    HasSubstr("Child64: bands are printed inside each other more than 64 deep "
                              "(Data > Child1 > Child2 > Child3 > ... > Child61 > Child62 > "
                              "Child63 > Child64)")));
}

// What a band shows from its script prints there as often as asked: each print gives its level
// back, so more records than the bound allows levels all print.
TEST_F(TksBandNestingTest, ShowBandWithoutRepetitionPrintsForEveryRecord)
{
    TksBandView &data = hostile::AddRows(Report(), "100");
    data.Script = {"ShowBand(Note)"};
    hostile::AddBand(hostile::FirstPage(Report()), btChild, "Note", 200);
    hostile::AddMemo(hostile::FirstPage(Report()), "NoteMemo", 20, 200, "n");
    EXPECT_TRUE(Prepare());
    const std::vector<int> notes = CountPerPage("NoteMemo");
    EXPECT_EQ(std::accumulate(notes.begin(), notes.end(), 0), 100);
}

} // namespace
