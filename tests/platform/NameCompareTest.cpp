#include "platform/NameCompare.h"

#include "tests/CaseName.h"

#include <gtest/gtest.h>

namespace {

using vexlin::test::PrintTo;

using vexlin::nameKey;
using vexlin::sameName;

struct NameCase
{
    const char *name;
    std::string left;
    std::string right;
    bool same;
};

const NameCase kNameCases[] = {
    {"AsciiCase", "Memo1", "MEMO1", true},
    {"AsciiDiffers", "Memo1", "Memo2", false},
    {"Lengths", "Memo", "Memo1", false},
    {"Empty", "", "", true},
    // Every letter folds, the last one too, and the signs beside the letters stay themselves.
    {"AsciiAlphabetEnds", "AZ", "az", true},
    {"SignsBesideTheLetters", "@[", "`{", false},
    // One name ASCII, the other not: the long s folds to s, the Kelvin sign to k.
    {"AsciiAgainstFolded", "mask", "ma\xC5\xBF\xE2\x84\xAA", true},
    {"UmlautCase", "\xC3\x84rger", "\xC3\xA4rger", true}, // Ärger, ärger
    {"GreekCase", "\xCE\xA3\xCE\xB9\xCE\xB3\xCE\xBC\xCE\xB1",
     "\xCF\x83\xCE\xB9\xCE\xB3\xCE\xBC\xCE\xB1", true}, // Σιγμα, σιγμα
    {"UmlautIsNoPlainLetter", "\xC3\xA4rger", "arger", false},
    // Malformed UTF-8 folds only its ASCII letters, and two malformed names stay apart.
    {"MalformedAsciiPart", "A\xFF", "a\xFF", true},
    {"MalformedBytesDiffer", "A\xFF", "A\xFE", false},
};

class NameCompareTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(NameCompareTest, OneRuleForSameNameAndItsKey)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(sameName(c.left, c.right), c.same);
    EXPECT_EQ(sameName(c.right, c.left), c.same);
    EXPECT_EQ(nameKey(c.left) == nameKey(c.right), c.same);
}

INSTANTIATE_TEST_SUITE_P(NameCompare, NameCompareTest, testing::ValuesIn(kNameCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
