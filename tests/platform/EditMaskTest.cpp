/*
 * Feeds masks and texts to formatMaskText and compares the whole result. A mask has up to three
 * parts split by semicolons: the pattern, a 0 or 1 telling whether the text already contains the
 * literals, and the character shown for unfilled positions.
 */
#include "platform/EditMask.h"

#include "tests/CaseName.h"

#include <gtest/gtest.h>

using namespace vexlin;

namespace {

using vexlin::test::PrintTo;

struct MaskCase
{
    const char *name;
    const char *mask;
    const char *text;
    const char *result;
};

// For "12345" the pattern takes 123 and 45; the five positions left over print as blanks around
// the inserted dash. An underscore in the pattern prints a space, even when the blank character is
// "*".
const MaskCase kMaskCases[] = {
    // ";0; " is what FORMATTEXT appends: literals inserted, blanks shown as spaces.
    {"PhoneLiteralsInserted", "(000) 000-0000;0; ", "1234567890", "(123) 456-7890"},
    {"ShortTextLeavesBlanks", "(000) 000-0000;0; ", "12345", "(123) 45 -    "},
    {"DefaultBlankIsUnderscore", "000-000", "12", "12_-___"},
    {"LiteralsKeptInText", "00/00/0000;1;_", "15/11/1998", "15/11/1998"},
    {"DateSeparatorPosition", "!99/99/00;0; ", "151198", "15/11/98"},
    {"UpperCase", ">LLL;0; ", "abc", "ABC"},
    {"LowerThenPlain", "<LL<>LL;0; ", "ABCD", "abCD"},
    {"EscapedLiteral", "\\A00;0; ", "12", "A12"},
    {"NonMatchingCharactersDropped", "000;0; ", "1a2b3", "123"},
    {"UnderscoreIsBlank", "00_00;0;*", "1234", "12 34"},
    // Characters are code points, not bytes.
    {"Utf8Letters", "LL-LL;0; ", "äöüß", "äö-üß"},
    {"AnyCharacter", "CCC;0; ", "x y", "x y"},
};

class EditMaskTest : public testing::TestWithParam<MaskCase>
{
};

TEST_P(EditMaskTest, AppliesMask)
{
    const MaskCase &c = GetParam();
    EXPECT_EQ(formatMaskText(c.mask, c.text), c.result);
}

INSTANTIATE_TEST_SUITE_P(EditMask, EditMaskTest, testing::ValuesIn(kMaskCases),
                         [](const auto &info) { return info.param.name; });

TEST(EditMaskSeparatorsTest, SlashAndColonUseTheGivenSeparators)
{
    // The third argument replaces the slash and the fourth the colon.
    EXPECT_EQ(formatMaskText("00/00 00:00;0; ", "15111430", '.', '-'), "15.11 14-30");
}

} // namespace
