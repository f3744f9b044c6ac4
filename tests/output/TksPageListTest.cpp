#include "output/TksPageList.h"

#include "platform/Variant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAreArray;

struct SelectCase
{
    const char *name;
    const char *text;
    int pageCount;
    std::vector<int> indices; // 0-based
};

const SelectCase kSelectCases[] = {
    {"EmptySelectsAll", "", 3, {0, 1, 2}},
    {"BlanksOnlySelectAll", "   ", 2, {0, 1}},
    {"SinglePages", "1,3", 4, {0, 2}},
    {"Range", "2-4", 5, {1, 2, 3}},
    // Order and duplicates of the text do not change the page order.
    {"OrderAndDuplicates", "3, 1, 3", 4, {0, 2}},
    {"BlanksInside", " 1 - 2 , 4 ", 5, {0, 1, 3}},
    // Numbers beyond the page count select nothing.
    {"BeyondTheEnd", "2,9", 3, {1}},
    {"DescendingRangeSelectsNothing", "4-2", 5, {}},
    // A huge range is a range, not a list: nothing is allocated per number.
    {"HugeRange", "2-2000000000", 3, {1, 2}},
};

TEST(TksPageListTest, SelectsThePagesItNames)
{
    for (const SelectCase &row : kSelectCases) {
        SCOPED_TRACE(row.name);
        const TksPageList list = TksPageList::Parse(row.text);
        EXPECT_THAT(list.SelectedIndices(row.pageCount), ElementsAreArray(row.indices));
    }
}

TEST(TksPageListTest, ContainsCountsPagesFromOne)
{
    const TksPageList list = TksPageList::Parse("2-3");
    EXPECT_FALSE(list.Contains(1));
    EXPECT_TRUE(list.Contains(2));
    EXPECT_TRUE(list.Contains(3));
    EXPECT_FALSE(list.Contains(4));
    EXPECT_FALSE(list.IsEmpty());
    EXPECT_TRUE(TksPageList::Parse("").IsEmpty());
}

TEST(TksPageListTest, PiecesThatAreNotIntegersRaiseTheConversionError)
{
    for (const char *text : {"1,,2", "1-", "-3", "a", "1.5", "2-x"}) {
        SCOPED_TRACE(text);
        EXPECT_THAT([&] { TksPageList::Parse(text); },
                    testing::ThrowsMessage<vexlin::VariantConversionError>(
                        testing::HasSubstr("is not a valid integer value")));
    }
}

} // namespace
