#include "engine/TksPassDriver.h"

#include "tests/CaseName.h"

#include <gtest/gtest.h>

namespace {

using vexlin::test::PrintTo;

struct PlanCase
{
    const char *name;
    bool doublePass;
    bool window;
    std::vector<TksPassPlan> passes;
};

const PlanCase kPlanCases[] = {
    {"Single", false, false, {{TksPassKind::Single, true}}},
    {"SingleInTheWindow", false, true, {{TksPassKind::Single, true}}},
    // The final pass runs inside the first pass's window, after its script and dialogs.
    {"TwoInTheWindow", true, true, {{TksPassKind::First, true}, {TksPassKind::Final, false}}},
    // Without the window each pass runs the script and the dialog pages.
    {"TwoWithoutTheWindow", true, false, {{TksPassKind::First, true}, {TksPassKind::Final, true}}},
};

class TksPassDriverPlanTest : public testing::TestWithParam<PlanCase>
{
};

TEST_P(TksPassDriverPlanTest, PlansThePassesOfAPreparation)
{
    const PlanCase &c = GetParam();
    EXPECT_EQ(PlanPasses(c.doublePass, c.window), c.passes);
}

INSTANTIATE_TEST_SUITE_P(Reports, TksPassDriverPlanTest, testing::ValuesIn(kPlanCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
