/*
 * Checks the progress line of a preparation, first in its counter alone and then over a real
 * report. The table cases send a PreparationCount a series of calls, whose boolean tells whether
 * they belong to the first of two passes, and compare the line it gives at the end. The last test
 * lets a TerminalProgress follow the grouped report while it is prepared, then reads the same
 * counter.
 */
#include "cli/TerminalProgress.h"

#include "cli/DataSourceOptions.h"
#include "cli/ReportInput.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vexlin::cli::PreparationCount;
using vexlin::test::PrintTo;

struct CountCase
{
    const char *name;
    std::function<void(PreparationCount &)> events;
    const char *line;
};

const CountCase kCountCases[] = {
    {"OnePass",
     [](PreparationCount &count) {
         // With no first-pass call before it, false means the only pass, so the line names no
         // pass.
         count.record(false);
         count.record(false);
         count.pages(false, 1);
     },
     "Preparing: 2 records, 1 pages"},
    {"InTheFirstPass",
     [](PreparationCount &count) {
         count.record(true);
         count.pages(true, 1);
     },
     "Preparing: first pass, 1 records, 1 pages"},
    // The second pass walks the same records again: it counts them afresh.
    {"SecondPassCountsAfresh",
     [](PreparationCount &count) {
         for (int i = 0; i < 3; ++i)
             count.record(true);
         count.pages(true, 2);
         // The change from true to false drops both counts: 3 records and 2 pages become 1 and 0.
         count.record(false);
     },
     "Preparing: second pass, 1 records, 0 pages"},
    {"ANewPreparationStartsOver",
     [](PreparationCount &count) {
         count.record(true);
         count.record(false);
         // Without begin() the last record would be the second one of the second pass.
         count.begin();
         count.record(false);
     },
     "Preparing: 1 records, 0 pages"},
};

class PreparationCountTest : public TksRunStateFixtureWithParam<CountCase>
{
};

TEST_P(PreparationCountTest, CountsEachPassOnItsOwn)
{
    PreparationCount count;
    GetParam().events(count);
    EXPECT_EQ(count.line().toStdString(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Events, PreparationCountTest, testing::ValuesIn(kCountCases),
                         [](const auto &info) { return std::string(info.param.name); });

using TerminalProgressTest = TksRunStateFixture;

// A report of two passes over the 10 sales rows ends on 10 records, in its second pass.
TEST_F(TerminalProgressTest, ATwoPassReportEndsOnItsRecordCount)
{
    vexlin::cli::DataSourceOptions sources;
    const QStringList arguments {"-d", "Sales=" + SourcePath("examples/sales.csv")};
    qsizetype index = 0;
    ASSERT_TRUE(sources.take(arguments, index));
    vexlin::cli::ReportInput input(sources);
    input.load(SourcePath("examples/grouped.vxf"));
    vexlin::cli::TerminalProgress progress(false);
    // Must come after load and before prepare, so that the counter hears the preparation from its
    // first record.
    progress.follow(input.report());
    input.prepare();
    // 10 and not 20, since the first pass's records are not added to the second's.
    EXPECT_EQ(progress.count().records(), 10);
    EXPECT_THAT(progress.count().line().toStdString(),
                testing::StartsWith("Preparing: second pass"));
}

} // namespace
