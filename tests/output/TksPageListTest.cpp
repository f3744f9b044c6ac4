/*
 * Runs page list texts through the parser and checks what comes out: the ranges, the conversion
 * error for a bad piece, membership, and the pages selected from a report. The parsed ranges keep
 * the order and repeats of the text, while SelectedIndices turns them into ascending indices
 * without repeats, cut to the page count. Page numbers in the text and in Contains start at one;
 * selected indices start at zero. A blank text selects all pages, which is a different state from
 * a text whose ranges select nothing.
 */
#include "output/TksPageList.h"

#include "platform/Variant.h"
#include "tests/RunStateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Both ends of a range belong to it, and a single number is a range with equal ends: "1,3,5-12"
// gives {1,1}, {3,3}, {5,12}.
struct PageListCase
{
    const char *name;
    const char *text;
    std::vector<TksPageList::TRange> ranges;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const PageListCase &c, std::ostream *os)
{
    *os << c.name;
}

const PageListCase kPageListCases[] = {
    {"EmptyIsAllPages", "", {}},
    {"OnlyBlanksIsAllPages", "   ", {}},
    {"SinglePage", "3", {{3, 3}}},
    {"PagesInTheOrderWritten", "5,1,3", {{5, 5}, {1, 1}, {3, 3}}},
    {"Range", "2-4", {{2, 4}}},
    // Blanks are removed before anything else, inside numbers too.
    {"BlanksAnywhere", " 2 - 4 , 1 0", {{2, 4}, {10, 10}}},
    {"MixedAsTheDialogSuggests", "1,3,5-12", {{1, 1}, {3, 3}, {5, 12}}},
    {"ReversedRangeSelectsNothing", "4-2", {}},
    {"OnePageRange", "7-7", {{7, 7}}},
    // A page named twice stays twice; membership makes it print once per copy.
    {"DuplicatesStay", "5,5", {{5, 5}, {5, 5}}},
    // Each "-" starts the range anew from the number before it.
    {"ChainedRangeStartsAtTheLastDash", "1-3-5", {{3, 5}}},
    {"HugeRangeIsOneEntry", "1-2000000000", {{1, 2000000000}}},
    {"LargestPageNumber", "2147483647", {{2147483647, 2147483647}}},
    {"ZeroSelectsNoRealPage", "0", {{0, 0}}},
};

class ParsePageListTest : public TksRunStateFixtureWithParam<PageListCase>
{
};

TEST_P(ParsePageListTest, GivesTheRangesWritten)
{
    const PageListCase &c = GetParam();
    EXPECT_EQ(ParsePageList(c.text).Ranges(), c.ranges);
}

INSTANTIATE_TEST_SUITE_P(Table, ParsePageListTest, testing::ValuesIn(kPageListCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A text that must be refused as a whole, even where some of its pieces are good numbers.
struct MalformedCase
{
    const char *name;
    const char *text;
    const char *piece; // the text the integer conversion names
};

void PrintTo(const MalformedCase &c, std::ostream *os)
{
    *os << c.name;
}

// The text is split at commas and dashes, and each piece must be an integer. A dash is never a
// sign: "-5" is a range whose lower end is the empty piece, and "5-" one whose upper end is.
// 2147483648 is one above the largest number accepted.
const MalformedCase kMalformedCases[] = {
    {"Junk", "1,x", "'x' is not a valid integer value"},
    {"TwoCommasInARow", "1,,3", "'' is not a valid integer value"},
    {"TrailingComma", "1,", "'' is not a valid integer value"},
    {"RangeWithoutUpperEnd", "5-", "'' is not a valid integer value"},
    {"OpenRangeBelow", "-5", "'' is not a valid integer value"},
    {"NumberWithLetters", "3a", "'3a' is not a valid integer value"},
    // Beyond 32 bits is not an integer for the conversion, however many digits follow.
    {"Beyond32Bits", "2147483648", "'2147483648' is not a valid integer value"},
    {"HugeNumber", "99999999999999999999999", "'99999999999999999999999' is not a valid"},
    {"HugeRangeEnd", "1-99999999999", "'99999999999' is not a valid integer value"},
};

class ParsePageListErrorTest : public TksRunStateFixtureWithParam<MalformedCase>
{
};

TEST_P(ParsePageListErrorTest, RaisesTheIntegerConversionError)
{
    const MalformedCase &c = GetParam();
    // ThrowsMessage calls what it is given, so the parse is wrapped in a lambda. A substring is
    // enough, as one row holds just the start of its message.
    EXPECT_THAT([&] { ParsePageList(c.text); },
                ThrowsMessage<vexlin::VariantConversionError>(HasSubstr(c.piece)));
}

INSTANTIATE_TEST_SUITE_P(Table, ParsePageListErrorTest, testing::ValuesIn(kMalformedCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksPageListTest, ContainsIsMembershipInAnyRange)
{
    // The ranges overlap: 9 lies in the second and the third, 1999999999 in the third alone. 0 and
    // 2000000001 lie just outside both ends of the widest one.
    const TksPageList list = ParsePageList("2-4,9,1-2000000000");
    EXPECT_TRUE(list.Contains(2));
    EXPECT_TRUE(list.Contains(9));
    EXPECT_TRUE(list.Contains(1999999999));
    EXPECT_FALSE(list.Contains(0));
    EXPECT_FALSE(list.Contains(2000000001));
    const TksPageList some = ParsePageList("2-4,9");
    EXPECT_FALSE(some.Contains(1));
    EXPECT_TRUE(some.Contains(4));
    EXPECT_FALSE(some.Contains(5));
    EXPECT_FALSE(some.IsEmpty());
    EXPECT_TRUE(ParsePageList(" ").IsEmpty());
    // A reversed range selects nothing; it does not stand for all pages.
    const TksPageList reversed = ParsePageList("4-2");
    // Ranges() is empty for "4-2" just as for a blank text, so IsEmpty cannot be told from the
    // ranges alone.
    EXPECT_FALSE(reversed.IsEmpty());
    EXPECT_FALSE(reversed.Contains(3));
}

// pageCount is the length of the report the list is applied to; it bounds both the blank text and
// ranges that run past the end.
struct SelectCase
{
    const char *name;
    const char *text;
    int pageCount;
    std::vector<int> indices; // 0-based
};

// Worked through: "3, 1, 3" on 4 pages names pages 3 and 1, which come out once each in page order
// as {0, 2}. "2-2000000000" on 3 pages is cut to pages 2 and 3, so {1, 2}.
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
        // All rows run in one test, so the trace is what names the failing row.
        SCOPED_TRACE(row.name);
        const TksPageList list = TksPageList::Parse(row.text);
        // The matcher compares order as well as content, so ascending indices are part of the
        // check.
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
    // A piece has to be an integer from end to end: "1.5" is refused rather than cut to 1, and
    // "2-x" fails on its upper end.
    for (const char *text : {"1,,2", "1-", "-3", "a", "1.5", "2-x"}) {
        SCOPED_TRACE(text);
        EXPECT_THAT([&] { TksPageList::Parse(text); },
                    testing::ThrowsMessage<vexlin::VariantConversionError>(
                        testing::HasSubstr("is not a valid integer value")));
    }
}

} // namespace
