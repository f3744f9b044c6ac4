/*
 * Covers two name-keyed lists with different rules. TksValues finds entries without regard to case
 * and can be sorted, while TvxDetailReports compares names exactly and treats blank names as not
 * findable. The table of special value names is checked between them.
 */
#include "model/data/TksValues.h"

#include "model/TvxDetailReports.h"

#include <gtest/gtest.h>

namespace {

// Each Field is derived from the name as it was written, so a lookup result tells which entry was
// hit even when names differ only in case.
TksValues &Fill(TksValues &values, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const int index = values.AppendEntry();
        values.SetName(index, name);
        values.Objects(index).Field = std::string("field of ") + name;
    }
    return values;
}

TEST(TksValuesTest, AppendEntryAddsAClearedValueWithAnEmptyName)
{
    TksValues values;
    const int index = values.AppendEntry();
    EXPECT_EQ(index, 0);
    EXPECT_EQ(values.Names(0), "");
    EXPECT_TRUE(values.Objects(0) == TksValue());
    EXPECT_EQ(values.AppendEntry(), 1);
}

TEST(TksValuesTest, FindValueIgnoresCaseAndTakesTheFirstMatch)
{
    TksValues values;
    // "Total" and "TOTAL" both match "total"; the expected field proves that the earlier entry is
    // returned.
    Fill(values, {"Total", "Sum", "TOTAL"});

    struct Case
    {
        const char *name;
        const char *field; // nullptr: not found
    };

    // "Tota" shows that a prefix is no match. The last name holds UTF-8 letters outside ASCII and
    // simply is not in the list.
    const Case cases[] = {
        {"total", "field of Total"},    {"SUM", "field of Sum"}, {"Tota", nullptr}, {"", nullptr},
        {"\xC3\xA9t\xC3\xA9", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TksValue *value = values.FindValue(c.name);
        if (c.field) {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->Field, c.field);
        } else {
            EXPECT_EQ(value, nullptr);
        }
    }
}

TEST(TksValuesTest, NamesOutsideAsciiCompareWithoutCaseToo)
{
    TksValues values;
    Fill(values, {"\xC3\x89t\xC3\xA9"}); // "Été"
    EXPECT_NE(values.FindValue("\xC3\xA9T\xC3\x89"), nullptr);
}

TEST(TksValuesTest, SortOrdersByNameAndClearStartsAnewInInsertionOrder)
{
    TksValues values;
    // Plain byte order would put "C" before "a" and "b". The order a, b, C shows that sorting
    // ignores case, as FindValue does.
    Fill(values, {"b", "C", "a"});
    values.Sort();
    EXPECT_TRUE(values.Sorted());
    EXPECT_EQ(values.Names(0), "a");
    EXPECT_EQ(values.Names(1), "b");
    EXPECT_EQ(values.Names(2), "C");
    EXPECT_EQ(values.FindValue("c")->Field, "field of C");
    values.Clear();
    EXPECT_EQ(values.Count(), 0);
    // Clear also drops the sorted state. If it stayed, the "y" added next would move ahead of "z".
    EXPECT_FALSE(values.Sorted());
    Fill(values, {"z", "y"});
    EXPECT_EQ(values.Names(0), "z");
}

TEST(TksValuesTest, SpecialValueNamesFollowTheTable)
{
    EXPECT_STREQ(SpecialValueName(svPageNumber), "PAGE#");
    EXPECT_STREQ(SpecialValueName(svExpression), "");
    EXPECT_STREQ(SpecialValueName(svCurrentLine), "CURRENT#");
    EXPECT_STREQ(SpecialValueName(svTotalPages), "TOTALPAGES");
    // The answer for 9 and -1 is an empty string and not a null pointer, a difference that
    // EXPECT_STREQ notices.
    EXPECT_STREQ(SpecialValueName(9), "");
    EXPECT_STREQ(SpecialValueName(-1), "");
}

TEST(TvxDetailReportsTest, FindComparesExactlyAndNeverFindsABlankName)
{
    TvxDetailReports reports;
    reports.Add("Orders");
    // This entry exists in the list and yet Find(" ") gives null below.
    reports.Add(" ");

    struct Case
    {
        const char *name;
        bool found;
    };

    const Case cases[] = {
        {"Orders", true}, {"orders", false}, {"Orders ", false}, {" ", false}, {"", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reports.Find(c.name) != nullptr, c.found);
    }
}

TEST(TvxDetailReportsTest, AddReturnsTheExistingReportAndAppendsForEmptyNames)
{
    TvxDetailReports reports;
    TvxDetailReport &orders = reports.Add("Orders");
    orders.ReportBody = "<CONFIG/>";
    EXPECT_EQ(&reports.Add("Orders"), &orders);
    EXPECT_EQ(reports.Count(), 1);
    // An empty name matches no earlier report, so two calls append two entries: 1 + 2 = 3.
    reports.Add("");
    reports.Add("");
    EXPECT_EQ(reports.Count(), 3);
    EXPECT_EQ(reports.Items(0).ReportBody, "<CONFIG/>");
    reports.Clear();
    EXPECT_EQ(reports.Count(), 0);
}

} // namespace
