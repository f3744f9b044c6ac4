/*
 * Checks how a value becomes display text under a packed format code and a format string, and how
 * a "#" suffix in an expression changes both. The path under test is SplitFormatSuffix, which cuts
 * the suffix off, then ApplyFormatSuffix, which rewrites the code and string, then
 * FormatValueText, which makes the text. Each step has its own case table. The tests that format
 * values first pin the process-wide format settings, because the expected texts depend on the
 * separators and the long time format.
 */
#include "script/TksDisplayFormat.h"

#include "platform/DateTimeFormat.h"
#include "platform/FormatSettings.h"
#include "platform/Variant.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <gtest/gtest.h>

using vexlin::Variant;

namespace {

using vexlin::test::PrintTo;

// Uses "," and a space as separators so that they differ from the "." written in format strings. A
// text that copied the pattern's own symbol would then be noticed.
vexlin::FormatSettings pinnedSettings()
{
    vexlin::FormatSettings settings = vexlin::FormatSettings::c();
    settings.decimalSeparator = ',';
    settings.thousandSeparator = ' ';
    settings.longTimeFormat = "hh:nn:ss";
    return settings;
}

// Adds the date and the time of day, the time being a fraction of a day: 0.5 is 12:00:00. Both
// encoder results are dereferenced without a check, so pass only dates and times that exist.
Variant dateTime(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return Variant::FromDateTime(*vexlin::encodeDate(y, m, d) + *vexlin::encodeTime(h, n, s, 0));
}

// The code packs category, sub-format, decimals and decimal separator, in the order MakeFormatCode
// takes them. In the cases below formatStr is filled only for sub-format 4, the custom one.
struct FormatCase
{
    const char *name;
    Variant value;
    std::int32_t code;
    const char *formatStr;
    const char *text;
};

// Plain number with no fixed decimals. It stands above the table because objects at namespace
// scope in one file are initialised from top to bottom, and the table reads it.
const std::int32_t kNumber = MakeFormatCode(fcNumber, 0, 0, ',');

// For numbers, sub-format 1 fixes the decimals, 2 groups thousands, 3 does both and 4 follows
// formatStr: 1234.5 gives "1234,50", "1 234,5", "1 234,50" and, with "0000.000", "1234,500". The
// "." of a custom pattern only marks the place; the symbol shown comes from the code. A custom
// Boolean string lists the false text first, so "off;on" shows "on" for 1. Empty and null values
// give one space, while a zero date and an unknown category give an empty text.
const FormatCase kFormatCases[] = {
    {"TextDouble", Variant(1234.5), MakeFormatCode(fcText, 0, 2, ','), "", "1234.5"},
    {"TextString", Variant("abc"), MakeFormatCode(fcText, 0, 2, ','), "", "abc"},
    // A pure time in the Text category shows as the long time.
    {"TextPureTime", Variant::FromDateTime(0.5), MakeFormatCode(fcText, 0, 0, ','), "", "12:00:00"},
    {"NumberPlain", Variant(1234.5), kNumber, "", "1234,5"},
    {"NumberPlainInteger", Variant(1234), kNumber, "", "1234"},
    {"NumberFixed", Variant(1234.5), MakeFormatCode(fcNumber, 1, 2, ','), "", "1234,50"},
    {"NumberFixedDotSymbol", Variant(1234.5), MakeFormatCode(fcNumber, 1, 3, '.'), "", "1234.500"},
    {"NumberThousands", Variant(1234.5), MakeFormatCode(fcNumber, 2, 0, ','), "", "1 234,5"},
    {"NumberThousandsFixed", Variant(1234.5), MakeFormatCode(fcNumber, 3, 2, ','), "", "1 234,50"},
    {"NumberCustom", Variant(1234.5), MakeFormatCode(fcNumber, 4, 0, ','), "0000.000", "1234,500"},
    {"NumberFromNumericText", Variant("2.5"), kNumber, "", "2,5"},
    {"NumberTextUnchanged", Variant("abc"), kNumber, "", "abc"},
    {"NumberBoolean", Variant(true), MakeFormatCode(fcNumber, 1, 1, ','), "", "-1,0"},
    {"NumberCurrency", Variant::FromCurrency(12.345), MakeFormatCode(fcNumber, 1, 2, ','), "",
     "12,35"},
    // An unsigned 64-bit integer is not numeric for display: its text form stays.
    {"NumberUInt64", Variant(12345678901234567890ull), MakeFormatCode(fcNumber, 1, 2, ','), "",
     "12345678901234567890"},
    {"Date0", dateTime(1998, 11, 15), MakeFormatCode(fcDate, 0, 0, ','), "", "11.15.98"},
    {"Date1", dateTime(1998, 11, 15), MakeFormatCode(fcDate, 1, 0, ','), "", "11.15.1998"},
    {"Date2", dateTime(1998, 11, 15), MakeFormatCode(fcDate, 2, 0, ','), "", "15 Nov 1998"},
    {"Date3", dateTime(1998, 11, 15), MakeFormatCode(fcDate, 3, 0, ','), "", "15 November 1998"},
    {"DateCustom", dateTime(1998, 11, 15), MakeFormatCode(fcDate, 4, 0, ','), "yyyy-mm-dd",
     "1998-11-15"},
    {"DateZeroIsEmpty", Variant(0), MakeFormatCode(fcDate, 0, 0, ','), "", ""},
    {"Time0", dateTime(1998, 11, 15, 2, 43, 35), MakeFormatCode(fcTime, 0, 0, ','), "", "02:43:35"},
    {"Time1", dateTime(1998, 11, 15, 2, 43, 35), MakeFormatCode(fcTime, 1, 0, ','), "", "2:43:35"},
    {"Time2", dateTime(1998, 11, 15, 2, 43, 35), MakeFormatCode(fcTime, 2, 0, ','), "", "02:43"},
    {"Time3", dateTime(1998, 11, 15, 2, 43, 35), MakeFormatCode(fcTime, 3, 0, ','), "", "2:43"},
    {"TimeCustom", dateTime(1998, 11, 15, 14, 5, 0), MakeFormatCode(fcTime, 4, 0, ','), "h.nn",
     "14.05"},
    {"Boolean0False", Variant(0), MakeFormatCode(fcBoolean, 0, 0, ','), "", "0"},
    {"Boolean0True", Variant(true), MakeFormatCode(fcBoolean, 0, 0, ','), "", "1"},
    {"Boolean1", Variant(5), MakeFormatCode(fcBoolean, 1, 0, ','), "", "Yes"},
    {"Boolean2", Variant(0), MakeFormatCode(fcBoolean, 2, 0, ','), "", "_"},
    {"Boolean3", Variant(false), MakeFormatCode(fcBoolean, 3, 0, ','), "", "False"},
    {"BooleanCustom", Variant(1), MakeFormatCode(fcBoolean, 4, 0, ','), "off;on", "on"},
    {"EmptyIsOneSpace", Variant(), kNumber, "", " "},
    {"NullIsOneSpace", Variant::Null(), MakeFormatCode(fcDate, 0, 0, ','), "", " "},
    {"CategoryAboveFourIsEmpty", Variant(1), MakeFormatCode(7, 0, 0, ','), "", ""},
};

class FormatValueTest : public TksRunStateFixtureWithParam<FormatCase>
{
};

TEST_P(FormatValueTest, ShowsExactText)
{
    // Has to be in place before the formatting call and stay alive until the comparison is done,
    // or the texts would follow the default separators.
    vexlin::ScopedFormatSettings pinned(pinnedSettings());
    const FormatCase &c = GetParam();
    EXPECT_EQ(FormatValueText(c.value, c.code, c.formatStr), c.text);
}

INSTANTIATE_TEST_SUITE_P(TksDisplayFormat, FormatValueTest, testing::ValuesIn(kFormatCases),
                         [](const auto &info) { return info.param.name; });

// The code asks for "." while "," is pinned, so the call has to work with a symbol other than the
// current one. The returned text is of no interest here; only the shared settings afterwards are
// checked.
TEST(TksDisplayFormatTest, NumberFormattingRestoresTheDecimalSeparator)
{
    vexlin::ScopedFormatSettings pinned(pinnedSettings());
    FormatValueText(Variant(1.5), MakeFormatCode(fcNumber, 1, 2, '.'), "");
    EXPECT_EQ(vexlin::defaultFormatSettings().decimalSeparator, ',');
}

TEST(TksDisplayFormatTest, EveryCategoryHasItsListTexts)
{
    EXPECT_EQ(FormatSubFormatNames(fcText).size(), 1u);
    // Walks the categories as consecutive integers, so a category added between fcNumber and
    // fcBoolean is checked for five entries too. Text is checked apart because it has a single
    // entry.
    for (int category = fcNumber; category <= fcBoolean; ++category)
        EXPECT_EQ(FormatSubFormatNames(category).size(), 5u);
    EXPECT_EQ(ksFormatCategoryNames()[fcBoolean], "Boolean");
}

struct SuffixCase
{
    const char *name;
    const char *text;
    const char *expression;
    bool hasSuffix;
    const char *suffix;
};

// The split needs a space before "#", and neither that space nor the "#" ends up in either part:
// "x #N0.2" gives "x" and "N0.2", but "x#N0.2" stays whole. In "SUM([a #1]) #N2" the mark inside
// the brackets is passed over and the later one splits.
const SuffixCase kSuffixCases[] = {
    {"Plain", "x #N0.2", "x", true, "N0.2"},
    {"None", "x + 1", "x + 1", false, ""},
    {"NoSpaceBeforeHash", "x#N0.2", "x#N0.2", false, ""},
    // " #" inside quoted text belongs to the expression.
    {"InsideSingleQuotes", "'a #b' + x #N0", "'a #b' + x", true, "N0"},
    {"InsideDoubleQuotes", "Table1.\"f #1\" #N0", "Table1.\"f #1\"", true, "N0"},
    {"OnlyQuoted", "'a #b'", "'a #b'", false, ""},
    {"InsideNestedBrackets", "SUM([a #1]) #N2", "SUM([a #1])", true, "N2"},
};

class SplitFormatSuffixTest : public TksRunStateFixtureWithParam<SuffixCase>
{
};

TEST_P(SplitFormatSuffixTest, FindsSuffixOutsideQuotes)
{
    const SuffixCase &c = GetParam();
    const TksFormatSuffixSplit split = SplitFormatSuffix(c.text);
    EXPECT_EQ(split.expression, c.expression);
    EXPECT_EQ(split.hasSuffix, c.hasSuffix);
    EXPECT_EQ(split.suffix, c.suffix);
}

INSTANTIATE_TEST_SUITE_P(TksDisplayFormat, SplitFormatSuffixTest, testing::ValuesIn(kSuffixCases),
                         [](const auto &info) { return info.param.name; });

struct ApplySuffixCase
{
    const char *name;
    const char *suffix;
    std::int32_t expectedCode;
    const char *expectedFormatStr;
    Variant value;
    const char *text;
};

// The view's own code: Text with two decimals and ",".
const std::int32_t kViewCode = MakeFormatCode(fcText, 0, 2, ',');

// The digits after the separator give the decimals: "N0.2" means two, while "N2" has no separator
// and means none, so 1234.5 shows as "1235". A fixed number keeps its "N" in the format string,
// but custom numbers, dates, times and Booleans lose their leading letter. Dates, times and
// Booleans also keep the decimals and separator of the view's code, hence the 2 and "," in their
// expected codes.
const ApplySuffixCase kApplyCases[] = {
    {"FixedWithDot", "N0.2", MakeFormatCode(fcNumber, 1, 2, '.'), "N0.2", Variant(1234.5),
     "1234.50"},
    // A leading digit means a number: "5,2" reads as N5.2 with "," as the separator.
    {"DigitsWithComma", "5,2", MakeFormatCode(fcNumber, 1, 2, ','), "N5.2", Variant(1234.5),
     "1234,50"},
    {"FixedNoSeparator", "N2", MakeFormatCode(fcNumber, 1, 0, 0), "N2", Variant(1234.5), "1235"},
    {"CustomNumber", "N#,##0.00", MakeFormatCode(fcNumber, 4, 0, '.'), "#,##0.00", Variant(1234.5),
     "1 234.50"},
    // No separator in the string: the platform's separator stays. ("N000" would be fixed.)
    {"CustomNumberWithoutSymbol", "N#000", MakeFormatCode(fcNumber, 4, 0, 0), "#000", Variant(7.0),
     "007"},
    {"Date", "Ddd.mm.yyyy", MakeFormatCode(fcDate, 4, 2, ','), "dd.mm.yyyy", dateTime(1998, 11, 15),
     "15.11.1998"},
    {"TimeLetterUsesDateCategory", "Thh:nn", MakeFormatCode(fcDate, 4, 2, ','), "hh:nn",
     dateTime(1998, 11, 15, 14, 43), "14:43"},
    {"BooleanTrue", "BNo;Yes", MakeFormatCode(fcBoolean, 4, 2, ','), "No;Yes", Variant(true),
     "Yes"},
    {"BooleanZero", "bNo;Yes", MakeFormatCode(fcBoolean, 4, 2, ','), "No;Yes", Variant(0), "No"},
    {"OtherKeepsCode", "xyz", kViewCode, "xyz", Variant("abc"), "abc"},
};

class ApplyFormatSuffixTest : public TksRunStateFixtureWithParam<ApplySuffixCase>
{
};

TEST_P(ApplyFormatSuffixTest, SetsCodeStringAndText)
{
    vexlin::ScopedFormatSettings pinned(pinnedSettings());
    const ApplySuffixCase &c = GetParam();
    std::int32_t code = kViewCode;
    // A starting text that no case expects, so a suffix that left the string alone would fail.
    // Even "xyz", which keeps the code, replaces the string.
    std::string formatStr = "view string";
    ApplyFormatSuffix(c.suffix, code, formatStr);
    EXPECT_EQ(code, c.expectedCode) << std::hex << code;
    EXPECT_EQ(formatStr, c.expectedFormatStr);
    EXPECT_EQ(FormatValueText(c.value, code, formatStr), c.text);
}

INSTANTIATE_TEST_SUITE_P(TksDisplayFormat, ApplyFormatSuffixTest, testing::ValuesIn(kApplyCases),
                         [](const auto &info) { return info.param.name; });

} // namespace
