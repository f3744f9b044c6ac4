/*
 * Checks the conversions between doubles and text in both directions: general, fixed and grouped
 * notation, format patterns, and parsing. Tables of cases feed parameterized tests, which pass
 * their settings explicitly so that the defaults of the machine play no part. The closing tests
 * cover what the tables cannot: the default settings, their replacement for the length of a scope,
 * stored text that does not depend on them, and values that are not finite.
 */
#include "platform/NumberFormat.h"

#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vexlin;

namespace {

using vexlin::test::PrintTo;

// Comma as decimal separator and a dot for thousands, so that every test shows which one is used.
FormatSettings europeanSettings()
{
    // Starts from the fixed C settings and changes only the two separators, so the remaining
    // settings do not vary with the locale.
    FormatSettings settings = FormatSettings::c();
    settings.decimalSeparator = ',';
    settings.thousandSeparator = '.';
    return settings;
}

struct FloatTextCase
{
    // Becomes part of the test name, so it has to be unique within its table and may hold only
    // letters, digits and underscores.
    const char *name;
    double value;
    const char *text;
};

// The cases mark where the notation changes. Fifteen integer digits stay fixed, while sixteen turn
// scientific and lose one: 1234567890123456 rounds to 1,23456789012346E15. At the small end
// 0.00001 is still fixed and 0.0000015 is not. Negative zero loses its sign.
const FloatTextCase kFloatTextCases[] = {
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"Integer", 1234.0, "1234"},
    {"Fraction", 1234.5, "1234,5"},
    {"Negative", -0.25, "-0,25"},
    // 0.1 + 0.2 is 0.30000000000000004: digits past the fifteenth are noise.
    {"FifteenDigits", 0.1 + 0.2, "0,3"},
    {"LongFraction", 1.0 / 3.0, "0,333333333333333"},
    {"FifteenIntegerDigits", 123456789012345.0, "123456789012345"},
    {"SixteenIntegerDigitsIsScientific", 1234567890123456.0, "1,23456789012346E15"},
    {"LargeScientific", 1e20, "1E20"},
    {"SmallStillFixed", 0.00001, "0,00001"},
    {"SmallScientific", 0.0000015, "1,5E-6"},
};

class FloatToTextTest : public testing::TestWithParam<FloatTextCase>
{
};

TEST_P(FloatToTextTest, GivesFifteenSignificantDigits)
{
    EXPECT_EQ(floatToText(GetParam().value, europeanSettings()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(NumberFormat, FloatToTextTest, testing::ValuesIn(kFloatTextCases),
                         [](const auto &info) { return info.param.name; });

struct FixedCase
{
    const char *name;
    double value;
    int decimals;
    const char *fixed;
    const char *number;
};

// Halves round away from zero: 1234.5 gives 1235, where rounding to even would give 1234. The sign
// is settled after rounding, so -0.001 with two decimals is 0,00. A carry can add a digit and with
// it a separator, as 999.999 shows.
const FixedCase kFixedCases[] = {
    {"TwoDecimals", 1234.5, 2, "1234,50", "1.234,50"},
    {"NoDecimals", 1234.4, 0, "1234", "1.234"},
    {"NoDecimalsRoundsHalfAway", 1234.5, 0, "1235", "1.235"},
    // 2.675 is stored as 2.67499999999999982236431605997495353221893310546875; the fifteen
    // significant digits read 2.67500000000000, which rounds up.
    {"DecimalRoundingOnFifteenDigits", 2.675, 2, "2,68", "2,68"},
    {"Negative", -1234567.891, 2, "-1234567,89", "-1.234.567,89"},
    {"NegativeRoundsToZero", -0.001, 2, "0,00", "0,00"},
    {"SmallValue", 0.05, 1, "0,1", "0,1"},
    {"CarryIntoNewDigit", 999.999, 2, "1000,00", "1.000,00"},
    {"ThousandsBoundary", 100000.0, 0, "100000", "100.000"},
};

class FixedNotationTest : public testing::TestWithParam<FixedCase>
{
};

// Both functions get the same value and decimals, so the two expected texts of a case may differ
// only in the thousands separators.
TEST_P(FixedNotationTest, FixedAndNumberNotation)
{
    const FixedCase &c = GetParam();
    EXPECT_EQ(floatToTextFixed(c.value, c.decimals, europeanSettings()), c.fixed);
    EXPECT_EQ(floatToTextNumber(c.value, c.decimals, europeanSettings()), c.number);
}

INSTANTIATE_TEST_SUITE_P(NumberFormat, FixedNotationTest, testing::ValuesIn(kFixedCases),
                         [](const auto &info) { return info.param.name; });

struct FormatFloatCase
{
    const char *name;
    const char *format;
    double value;
    const char *text;
};

// In a pattern "." and "," always mean decimal point and grouping, and the settings decide which
// characters appear. "0" forces a digit and "#" shows one only if needed. Sections split by ";"
// serve positive, negative and zero values, and the choice of the zero section follows the rounded
// value: 0.01 under "0.0" becomes 0,0 and so takes the third. 1.005 is stored slightly too low,
// but its fifteen digits read 1.00500000000000 and round up to 1,01.
const FormatFloatCase kFormatFloatCases[] = {
    {"OptionalDigits", "###.##", 1234.5, "1234,5"},
    {"OptionalDigitsInteger", "###.##", 1234.0, "1234"},
    {"OptionalDigitsRounds", "###.##", 1.005, "1,01"},
    // A number never vanishes: only optional digits still show a zero.
    {"OptionalDigitsZero", "###.##", 0.0, "0"},
    {"OptionalDigitsBelowOne", "#.##", 0.5, ",5"},
    {"Thousands", "#,###.##", 1234567.5, "1.234.567,5"},
    {"ThousandsShort", "#,###.##", 123.0, "123"},
    {"RequiredDigits", "0.00", 5.0, "5,00"},
    {"LeadingZeros", "00000", 42.0, "00042"},
    {"ThousandsRequiredDecimals", "#,##0.00", 1234.5, "1.234,50"},
    {"ThousandsRequiredZero", "#,##0.00", 0.0, "0,00"},
    {"NegativeSignKept", "0.0", -2.25, "-2,3"},
    {"NegativeSection", "0.0;(0.0)", -2.25, "(2,3)"},
    {"EmptyNegativeSectionUsesFirst", "0.0;", -2.25, "-2,3"},
    {"ZeroSection", "0.0;-0.0;'nil'", 0.0, "nil"},
    {"ZeroSectionAfterRounding", "0.0;-0.0;zero", 0.01, "zero"},
    {"QuotedLiteral", "0.00 'EUR'", 3.5, "3,50 EUR"},
    {"DoubleQuotedSemicolon", "0\";\"0", 12.0, "1;2"},
    {"LiteralCharacters", "Total: 0", 7.0, "Total: 7"},
    {"Scientific", "0.00E+00", 1234.5, "1,23E+03"},
    {"ScientificNegativeExponent", "0.0E-0", 0.00025, "2,5E-4"},
    {"ScientificPositiveNoSign", "0.0E-0", 25000.0, "2,5E4"},
    {"PlaceholdersAfterTheExponentPlaceNothing", "0E+0 #0", 5.0, "5E+0 "},
    {"ManyPlaceholdersAfterTheExponent", "#E-####################", 5.0, "5E0"},
    {"EmptyFormatIsGeneral", "", 1234.5, "1234,5"},
};

class FormatFloatTest : public testing::TestWithParam<FormatFloatCase>
{
};

TEST_P(FormatFloatTest, FormatsWithPinnedSettings)
{
    const FormatFloatCase &c = GetParam();
    EXPECT_EQ(formatFloat(c.format, c.value, europeanSettings()), c.text);
}

INSTANTIATE_TEST_SUITE_P(NumberFormat, FormatFloatTest, testing::ValuesIn(kFormatFloatCases),
                         [](const auto &info) { return info.param.name; });

// For text that must be rejected, value is a mere filler and is not compared.
struct ParseCase
{
    const char *name;
    const char *text;
    bool ok;
    double value;
};

// Blanks around the number are skipped and the exponent letter may have either case. Text left
// over after the number makes the whole text fail, and 1E999, beyond the range of a double, gives
// no value rather than infinity.
const ParseCase kParseCases[] = {
    {"Integer", "42", true, 42},
    {"DecimalSeparator", "1,5", true, 1.5},
    // The dot is the thousands separator in these settings, not a decimal point.
    {"DotRejected", "1.5", false, 0},
    {"Blanks", "  -2,25 ", true, -2.25},
    {"Exponent", "1,5E3", true, 1500},
    {"NegativeExponent", "25e-2", true, 0.25},
    {"LeadingSeparator", ",5", true, 0.5},
    {"Empty", "", false, 0},
    {"SignOnly", "-", false, 0},
    {"Letters", "12abc", false, 0},
    {"ExponentWithoutDigits", "1E", false, 0},
    {"Overflow", "1E999", false, 0},
};

class TextToFloatTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(TextToFloatTest, ParsesWithPinnedSettings)
{
    const ParseCase &c = GetParam();
    const std::optional<double> value = textToFloat(c.text, europeanSettings());
    // Must be fatal: if parsing failed against expectation, the code below would read an empty
    // optional.
    ASSERT_EQ(value.has_value(), c.ok);
    if (c.ok)
        EXPECT_DOUBLE_EQ(*value, c.value);
}

INSTANTIATE_TEST_SUITE_P(NumberFormat, TextToFloatTest, testing::ValuesIn(kParseCases),
                         [](const auto &info) { return info.param.name; });

TEST(NumberFormatTest, StoredTextIgnoresTheSettings)
{
    ScopedFormatSettings pinned(europeanSettings());
    EXPECT_EQ(floatToStoredText(1234.5), "1234.5");
    EXPECT_EQ(storedTextToFloat("1234.5"), 1234.5);
    // Proves that the pinned settings are really in force, without which the two checks above
    // would show nothing.
    EXPECT_EQ(floatToText(1234.5), "1234,5");
}

TEST(NumberFormatTest, ScopedSettingsAreRestored)
{
    const char before = defaultFormatSettings().decimalSeparator;
    {
        FormatSettings settings = FormatSettings::c();
        // Picks a separator that differs from the current default whatever that is, so the check
        // inside the scope cannot pass by accident.
        settings.decimalSeparator = before == ',' ? '.' : ',';
        ScopedFormatSettings pinned(settings);
        EXPECT_NE(defaultFormatSettings().decimalSeparator, before);
    }
    EXPECT_EQ(defaultFormatSettings().decimalSeparator, before);
}

TEST(NumberFormatTest, NonFiniteValuesHaveNames)
{
    EXPECT_EQ(floatToText(std::nan("")), "NAN");
    // The pattern is passed over for such values, but the sign stays.
    EXPECT_EQ(formatFloat("0.00", -INFINITY), "-INF");
}

} // namespace
