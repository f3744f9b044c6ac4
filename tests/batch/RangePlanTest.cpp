/*
 * Checks how records are cut into ranges for rendering: a range may end only where the group value
 * changes, and only once it holds enough records. Groups() spells out one value per record,
 * planRanges() cuts the list, and Bounds() turns the result into plain pairs that gtest can
 * compare and print.
 */
#include "batch/RangePlan.h"

#include "tests/CaseName.h"

#include <gtest/gtest.h>

namespace {

using vexlin::test::PrintTo;

using vexlin::batch::ItemRange;
using vexlin::batch::planRanges;

std::vector<QString> Groups(std::initializer_list<std::pair<const char *, int>> runs)
{
    std::vector<QString> values;
    for (const auto &[value, count] : runs)
        values.insert(values.end(), count, QString::fromUtf8(value));
    return values;
}

std::vector<std::pair<int, int>> Bounds(const std::vector<ItemRange> &ranges)
{
    std::vector<std::pair<int, int>> bounds;
    for (const ItemRange &range : ranges)
        bounds.emplace_back(range.begin, range.end);
    return bounds;
}

struct RangeCase
{
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    std::vector<QString> values;
    int minRecords;
    // Each pair is begin and end, with the end not included.
    std::vector<std::pair<int, int>> ranges;
};

// In the first case a's 3 records are fewer than 5, so b joins and the cut falls at 6. In the
// second, a's 2 are fewer than 4, so b joins with all its 9 and the cut falls at 11.
const RangeCase kRangeCases[] = {
    {"WholeGroupsUpToTheLeastSize",
     Groups({{"a", 3}, {"b", 3}, {"c", 3}, {"d", 3}}),
     5,
     {{0, 6}, {6, 12}}},
    // A group larger than the least size is a range of its own, never cut.
    {"LargeGroupStaysWhole", Groups({{"a", 2}, {"b", 9}, {"c", 2}}), 4, {{0, 11}, {11, 13}}},
    // The last range takes what is left, however small.
    {"SmallRest", Groups({{"a", 4}, {"b", 1}}), 4, {{0, 4}, {4, 5}}},
    {"OneGroup", Groups({{"a", 10}}), 3, {{0, 10}}},
    // Without groups every record begins one.
    {"Ungrouped", std::vector<QString>(7), 3, {{0, 3}, {3, 6}, {6, 7}}},
    {"NoRecords", {}, 3, {}},
};

class RangePlanTest : public testing::TestWithParam<RangeCase>
{
};

TEST_P(RangePlanTest, CutsOnlyWhereTheGroupChanges)
{
    EXPECT_EQ(Bounds(planRanges(GetParam().values, GetParam().minRecords)), GetParam().ranges);
}

INSTANTIATE_TEST_SUITE_P(Cases, RangePlanTest, testing::ValuesIn(kRangeCases),
                         [](const auto &info) { return info.param.name; });

TEST(DefaultRangeRecordsTest, AimsAtSixtyFourRangesWithinItsBounds)
{
    // The size is the record count divided by 64, rounded up, and held between 10000 and 50000:
    // 640001 / 64 is just over 10000 and gives 10001, while 20000 / 64 is raised to 10000.
    const std::vector<std::pair<int, int>> cases = {
        {0, 10000},       {20000, 10000},   {640000, 10000},    {640001, 10001},
        {1000000, 15625}, {3200000, 50000}, {100000000, 50000},
    };
    for (const auto &[records, least] : cases)
        EXPECT_EQ(vexlin::batch::defaultRangeRecords(records), least) << records << " records";
}

} // namespace
