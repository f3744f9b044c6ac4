/*
 * Checks the parsing of a shard given as "index/count" and the split of items among shards. The
 * index counts from 0, so 4/4 is refused, and share() gives each shard a half-open range.
 */
#include "batch/ShardSpec.h"

#include <gtest/gtest.h>

namespace {

using vexlin::batch::ShardSpec;

TEST(ShardSpecTest, ParsesIndexOfCount)
{
    const auto shard = ShardSpec::parse("2/4");
    ASSERT_TRUE(shard);
    EXPECT_EQ(shard->index, 2);
    EXPECT_EQ(shard->count, 4);
    for (const char *bad : {"4/4", "-1/4", "1/0", "1", "a/4", "1/4/5", "", "1/100001"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ShardSpec::parse(bad));
    }
}

TEST(ShardSpecTest, SharesAreContiguousCoverEveryItemOnceAndDifferByOneAtMost)
{
    for (const int items : {0, 1, 3, 400, 1001}) {
        for (const int count : {1, 2, 3, 4, 7, 16}) {
            SCOPED_TRACE(testing::Message() << items << " items in " << count << " shards");
            int next = 0;
            // Starting from the opposite extremes lets the first share set both.
            int smallest = items;
            int largest = 0;
            for (int index = 0; index < count; ++index) {
                const auto share = ShardSpec {index, count}.share(items);
                // Beginning where the last share ended rules out gaps and overlaps. With 3 items
                // in 4 shards one share is empty.
                EXPECT_EQ(share.begin, next);
                next = share.end;
                smallest = std::min(smallest, share.size());
                largest = std::max(largest, share.size());
            }
            EXPECT_EQ(next, items);
            EXPECT_LE(largest - smallest, 1);
        }
    }
}

} // namespace
