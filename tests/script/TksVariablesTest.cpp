/*
 * Fixes the rules of the variable list: names match without case, also outside ASCII, and entries
 * keep their insertion order under indexes from 0.
 */
#include "script/TksVariables.h"

#include <gtest/gtest.h>

using vexlin::Variant;

namespace {

TEST(TksVariablesTest, NamesCompareWithoutCase)
{
    TksVariables variables;
    variables.SetValue("Total", Variant(1));
    // Replaces the value of entry 0 but keeps its first spelling, "Total".
    variables.SetValue("TOTAL", Variant(2));
    variables.SetValue("\xC3\x84rger", Variant("x")); // "Ärger"
    EXPECT_EQ(variables.Count(), 2);
    EXPECT_EQ(variables.Name(0), "Total");
    EXPECT_TRUE(variables.Value("total").SameAs(Variant(2)));
    EXPECT_EQ(variables.IndexOf("\xC3\xA4RGER"), 1); // "äRGER"
    EXPECT_EQ(variables.IndexOf("Tota"), -1);
    EXPECT_TRUE(variables.Value("missing").IsEmpty());
}

TEST(TksVariablesTest, DeleteIgnoresIndexesOutOfRange)
{
    TksVariables variables;
    variables.SetValue("a", Variant(1));
    variables.SetValue("b", Variant(2));
    // With two entries, -1 and 2 lie just outside the valid range.
    variables.Delete(-1);
    variables.Delete(2);
    EXPECT_EQ(variables.Count(), 2);
    // Later entries move down, so "b" goes from 1 to 0.
    variables.Delete(0);
    EXPECT_EQ(variables.Count(), 1);
    EXPECT_EQ(variables.Name(0), "b");
    // An empty value is still an entry.
    variables.SetValue("c", Variant());
    EXPECT_EQ(variables.IndexOf("C"), 1);
    variables.Clear();
    EXPECT_EQ(variables.Count(), 0);
}

} // namespace
