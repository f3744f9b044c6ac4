/*
 * Checks how a flat list of outline levels becomes a list of parent indices, with -1 for an entry
 * at the top.
 */
#include "pdf/PdfOutline.h"

#include <gmock/gmock.h>

namespace {

using vexlin::PdfOutlineEntry;
using vexlin::PdfOutlineParents;

std::vector<PdfOutlineEntry> Levels(std::initializer_list<int> levels)
{
    std::vector<PdfOutlineEntry> entries;
    for (const int level : levels)
        entries.push_back({level, QStringLiteral("x"), 0, 0});
    return entries;
}

TEST(PdfOutlineTest, EntriesNestUnderTheLastShallowerOne)
{
    // 0: A, 1: A.1, 2: A.1.a, 3: A.2, 4: B, 5: B.1
    EXPECT_THAT(PdfOutlineParents(Levels({0, 1, 2, 1, 0, 1})),
                testing::ElementsAre(-1, 0, 1, 0, -1, 4));
}

TEST(PdfOutlineTest, ALevelThatSkipsAheadNestsOneLevelDown)
{
    // Entry 3, at level 3, goes under entry 2: its level 1 is the nearest earlier one that is
    // shallower.
    EXPECT_THAT(PdfOutlineParents(Levels({0, 3, 1, 3})), testing::ElementsAre(-1, 0, 0, 2));
}

TEST(PdfOutlineTest, DeeperFirstEntriesStayAtTheTop)
{
    EXPECT_THAT(PdfOutlineParents(Levels({2, 1, 2})), testing::ElementsAre(-1, -1, 1));
}

} // namespace
