/*
 * Pins down the rounding helpers, the text parsers and the Variant value type built around the
 * same rules. Most rules are kept as tables of input and expected result, run either by a loop
 * with SCOPED_TRACE or as parameterized tests named after their rows. Rounding half to even comes
 * first because the integer and currency conversions, and the integer operators on floats, are
 * expected to follow it. Conversions and operators that cannot give a result must throw
 * VariantConversionError or VariantOperationError, and these cases are tested outside the
 * parameterized tables.
 */
#include "platform/Variant.h"

#include "platform/Rounding.h"
#include "tests/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using vexlin::Variant;
using vexlin::VariantType;

namespace {

using vexlin::test::PrintTo;

struct RoundCase
{
    double value;
    int64_t expected;
};

// Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Values beyond the
// 64-bit range stop at its limits instead of wrapping. At 1e15 doubles are 0.125 apart, so 1e15 +
// 0.5 is still a true tie.
TEST(RoundingTest, RoundsHalfToEven)
{
    const RoundCase cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4, 2},
        {2.6, 3},
        {-2.6, -3},
        {1e15 + 0.5, 1000000000000000},
        {0.0, 0},
        {-0.4, 0},
        {7.0, 7},
        {1e300, std::numeric_limits<int64_t>::max()},
        {-1e300, std::numeric_limits<int64_t>::min()},
        {-0.0, 0},
        {4.9e-324, 0},
        {-4.9e-324, 0},
        {-3.5, -4},
        {-1e15 - 0.5, -1000000000000000},
        // From 2^52 on every double is whole; 2^63 no longer fits, -2^63 just does.
        {4503599627370497.0, 4503599627370497},
        {4611686018427387904.0, 4611686018427387904},
        {9223372036854774784.0, 9223372036854774784},
        {9223372036854775808.0, std::numeric_limits<int64_t>::max()},
        {-9223372036854775808.0, std::numeric_limits<int64_t>::min()},
    };
    for (const RoundCase &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(vexlin::RoundHalfEven(c.value), c.expected);
        // Beyond the integer range the expected column holds the limit of int64_t, which is not
        // the rounded double, so the second function is compared only for smaller magnitudes.
        if (std::fabs(c.value) < 1e18)
            EXPECT_EQ(vexlin::RoundHalfEvenToDouble(c.value), static_cast<double>(c.expected));
    }
    // NaN gives 0 here, whereas Variant(NaN).ToInt64() throws.
    EXPECT_EQ(vexlin::RoundHalfEven(std::nan("")), 0);
}

TEST(RoundingTest, AgreesWithTheNearestEvenRoundingOfTheProcessor)
{
    // Ties, near-ties and values over many magnitudes, against the hardware's own rule.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    // The fixed seed gives the same values on every run with the same standard library, so a
    // failure can be repeated.
    std::mt19937_64 random(7);
    // With 61 as the largest exponent, values stay near 2^61 at most, so the cast of the nearbyint
    // result to int64_t below cannot overflow.
    std::uniform_int_distribution<int> exponent(-8, 61);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    for (int i = 0; i < 100000; ++i) {
        // Of every four values one is moved to a tie, one to the double right beside a tie, and
        // two stay random. For example 3.2 becomes 3.5, which rounds to 4; its neighbour just
        // below rounds to 3. The neighbour lies above the tie when i % 8 is 1 and below it when i
        // % 8 is 5.
        double value = std::ldexp(mantissa(random), exponent(random));
        if (i % 4 == 0)
            value = std::floor(value) + 0.5;
        else if (i % 4 == 1)
            value = std::nextafter(std::floor(value) + 0.5, i % 8 == 1 ? 1e300 : -1e300);
        SCOPED_TRACE(testing::Message() << std::hexfloat << value);
        // nearbyint follows the current rounding mode, which is why the mode is asserted before
        // the loop.
        ASSERT_EQ(vexlin::RoundHalfEven(value), static_cast<int64_t>(std::nearbyint(value)));
    }
}

struct TextCase
{
    const char *name;
    Variant value;
    const char *text;
};

class VariantTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(VariantTextTest, TextForm)
{
    EXPECT_EQ(GetParam().value.ToString(), GetParam().text);
}

// Doubles switch to exponent form at 1E15 and, for small values, between 0.0001 and 0.00001.
// Currency is an integer counted in ten-thousandths, so 12345 reads 1.2345. Dates count days from
// 12/30/1899 with the time as a fraction: 45000.75 is 18:00 on its day. For -1.25 the whole part
// goes back one day and the fraction .25 still means 06:00.
const TextCase kTextCases[] = {
    {"Empty", Variant(), ""},
    {"Null", Variant::Null(), ""},
    {"Int32", Variant(42), "42"},
    {"Int64Negative", Variant(-9000000000LL), "-9000000000"},
    {"Int8", Variant::FromInt8(-7), "-7"},
    {"UInt64Max", Variant(18446744073709551615ULL), "18446744073709551615"},
    {"DoubleWhole", Variant(3.0), "3"},
    {"DoubleFraction", Variant(2.5), "2.5"},
    {"DoubleNegative", Variant(-0.125), "-0.125"},
    // 15 significant digits hide the binary noise of 0.1 + 0.2.
    {"DoubleNoise", Variant(0.1 + 0.2), "0.3"},
    {"DoubleThird", Variant(1.0 / 3.0), "0.333333333333333"},
    {"DoubleLargeFixed", Variant(123456789012345.0), "123456789012345"},
    {"DoubleLargeExponent", Variant(1e15), "1E15"},
    {"DoubleExponent", Variant(1.5e20), "1.5E20"},
    {"DoubleSmallFixed", Variant(0.0001), "0.0001"},
    {"DoubleSmallExponent", Variant(0.00001), "1E-5"},
    {"Single", Variant(0.1f), "0.1"},
    {"Currency", Variant::FromCurrencyScaled(12345), "1.2345"},
    {"CurrencyTrailingZeros", Variant::FromCurrencyScaled(-15000), "-1.5"},
    {"CurrencyWhole", Variant::FromCurrency(7), "7"},
    {"BooleanTrue", Variant(true), "True"},
    {"BooleanFalse", Variant(false), "False"},
    {"Text", Variant("abc"), "abc"},
    {"DateOnly", Variant::FromDateTime(45000), "03/15/2023"},
    {"DateAndTime", Variant::FromDateTime(45000.75), "03/15/2023 18:00:00"},
    {"DayZero", Variant::FromDateTime(0), "12/30/1899"},
    // Before day 0 the date counts back while the time of day runs forwards.
    {"BeforeDayZero", Variant::FromDateTime(-1.25), "12/29/1899 06:00:00"},
};

INSTANTIATE_TEST_SUITE_P(Cases, VariantTextTest, testing::ValuesIn(kTextCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct NumberCase
{
    const char *text;
    bool valid;
    // Not looked at when valid is false.
    double value;
};

// Blanks around the number are allowed and digits on one side of the point are enough, but the
// whole text must be used up. inf, nan and 0x10 are refused although strtod accepts them, so a
// parser built on strtod would need extra checks.
TEST(VariantTest, TextToDouble)
{
    const NumberCase cases[] = {
        {"12", true, 12},  {" 1.5 ", true, 1.5}, {"-2", true, -2},    {"+3", true, 3},
        {".5", true, 0.5}, {"5.", true, 5},      {"1e3", true, 1000}, {"2E-2", true, 0.02},
        {"abc", false, 0}, {"", false, 0},       {"1.2.3", false, 0}, {"1e", false, 0},
        {"inf", false, 0}, {"nan", false, 0},    {"0x10", false, 0},  {"- 1", false, 0},
        {"1,5", false, 0}, {"12abc", false, 0},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.text);
        if (c.valid) {
            EXPECT_DOUBLE_EQ(vexlin::TextToDouble(c.text), c.value);
        } else {
            EXPECT_THAT([&] { vexlin::TextToDouble(c.text); },
                        testing::ThrowsMessage<vexlin::VariantConversionError>(
                            testing::HasSubstr("is not a valid floating point value")));
        }
    }
}

// Hexadecimal is accepted with either $ or 0x, but a bare $ is an error. The value one above the
// largest int64_t throws rather than stopping at the limit. "1.5" is refused here, while Variant
// text holding a fraction still converts to an integer by rounding.
TEST(VariantTest, TextToInt64)
{
    EXPECT_EQ(vexlin::TextToInt64(" 42 "), 42);
    EXPECT_EQ(vexlin::TextToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(vexlin::TextToInt64("$FF"), 255);
    EXPECT_EQ(vexlin::TextToInt64("0x10"), 16);
    for (const char *bad : {"1.5", "", "abc", "9223372036854775808", "--1", "$", "1 2"}) {
        SCOPED_TRACE(bad);
        EXPECT_THAT([&] { vexlin::TextToInt64(bad); },
                    testing::ThrowsMessage<vexlin::VariantConversionError>(
                        testing::HasSubstr("is not a valid integer value")));
    }
}

TEST(VariantTest, ConversionsToNumbers)
{
    // An empty variant counts as 0, but Null has no number and throws further down. True is -1,
    // with all bits set, not 1 as in C++.
    EXPECT_EQ(Variant().ToInt64(), 0);
    EXPECT_EQ(Variant(2.5).ToInt64(), 2);
    EXPECT_EQ(Variant(3.5).ToInt64(), 4);
    EXPECT_EQ(Variant(true).ToInt64(), -1);
    EXPECT_EQ(Variant("7").ToInt64(), 7);
    // Text that is a float is rounded like a float.
    EXPECT_EQ(Variant("2.5").ToInt64(), 2);
    // Currency rounds by the same tie rule: 25000 is 2.5 and gives 2, 35000 is 3.5 and gives 4.
    // -25001 is -2.5001, just past the tie, and gives -3.
    EXPECT_EQ(Variant::FromCurrencyScaled(25000).ToInt64(), 2);
    EXPECT_EQ(Variant::FromCurrencyScaled(35000).ToInt64(), 4);
    EXPECT_EQ(Variant::FromCurrencyScaled(-25001).ToInt64(), -3);
    EXPECT_DOUBLE_EQ(Variant::FromCurrencyScaled(12345).ToDouble(), 1.2345);
    EXPECT_DOUBLE_EQ(Variant(" 1.25").ToDouble(), 1.25);
    EXPECT_EQ(Variant(1.5).ToCurrencyScaled(), 15000);
    EXPECT_EQ(Variant(3).ToCurrencyScaled(), 30000);
    // 1.23456 times 10000 is 12345.6, so digits past the fourth decimal are rounded, not cut off.
    EXPECT_EQ(Variant::FromCurrency(1.23456).ToCurrencyScaled(), 12346);
    EXPECT_EQ(Variant::FromCurrency(-0.5).ToCurrencyScaled(), -5000);

    EXPECT_THAT([] { Variant("x1").ToDouble(); },
                testing::ThrowsMessage<vexlin::VariantConversionError>(
                    testing::HasSubstr("'x1' is not a valid floating point value")));
    EXPECT_THAT([] { Variant::Null().ToInt64(); },
                testing::ThrowsMessage<vexlin::VariantConversionError>(
                    testing::HasSubstr("(Null) into type (Int64)")));
    // Unlike RoundHalfEven, a Variant reports values out of range and NaN as errors instead of
    // returning a limit or 0.
    EXPECT_THROW(Variant(1e30).ToInt64(), vexlin::VariantConversionError);
    EXPECT_THROW(Variant(3000000000LL).ToInt32(), vexlin::VariantConversionError);
    EXPECT_THROW(Variant(std::nan("")).ToInt64(), vexlin::VariantConversionError);
}

TEST(VariantTest, ConversionsToBoolAndDate)
{
    // Text is matched against true and false without regard to case or outer blanks; failing that
    // it is read as a number, where nonzero is true.
    EXPECT_TRUE(Variant("TRUE").ToBool());
    EXPECT_FALSE(Variant(" false ").ToBool());
    EXPECT_TRUE(Variant("2").ToBool());
    EXPECT_FALSE(Variant(0.0).ToBool());
    EXPECT_FALSE(Variant().ToBool());
    EXPECT_THROW(Variant("maybe").ToBool(), vexlin::VariantConversionError);

    EXPECT_DOUBLE_EQ(Variant("03/15/2023").ToDateTime(), 45000);
    EXPECT_DOUBLE_EQ(Variant("03/15/2023 18:00").ToDateTime(), 45000.75);
    // A time without a date is the fraction of a day alone: 6:30 PM is 18.5 / 24.
    EXPECT_DOUBLE_EQ(Variant("12:00:00").ToDateTime(), 0.5);
    EXPECT_DOUBLE_EQ(Variant("6:30 PM").ToDateTime(), 18.5 / 24);
    EXPECT_DOUBLE_EQ(Variant(45000.5).ToDateTime(), 45000.5);
    EXPECT_DOUBLE_EQ(vexlin::TextToDate("2/29/2024"), 45351);
    // The two-digit year 00 is read as 2000, since 36526 is January 1, 2000.
    EXPECT_DOUBLE_EQ(vexlin::TextToDate("1/1/00"), 36526);
    // The month comes first, so 13/01/2023 fails. Days are checked against their month, and
    // trailing characters are not ignored.
    for (const char *bad : {"2/30/2023", "13/01/2023", "", "1/2/3/4", "25:00", "03/15/2023x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Variant(bad).ToDateTime(), vexlin::VariantConversionError);
    }
    EXPECT_THROW(vexlin::TextToTime("12:60"), vexlin::VariantConversionError);
    // TextToDate insists on a date, though ToDateTime accepts a time alone.
    EXPECT_THROW(vexlin::TextToDate("12:00"), vexlin::VariantConversionError);
}

struct ArithmeticCase
{
    const char *name;
    // Already worked out by the operator when the table is built, so the test itself only
    // compares.
    Variant result;
    Variant expected;
};

class VariantArithmeticTest : public testing::TestWithParam<ArithmeticCase>
{
};

TEST_P(VariantArithmeticTest, ResultKindAndValue)
{
    // SameAs compares the kind as well as the value: 5 held in 64 bits would fail against a 32-bit
    // 5. The expected column must therefore be written with the exact kind.
    EXPECT_TRUE(GetParam().result.SameAs(GetParam().expected))
        << GetParam().result << " != " << GetParam().expected;
}

// Integer results widen instead of wrapping: 2147483647 + 1 becomes a 64-bit integer, and overflow
// there becomes a double. Currency products are scaled back: 15000 * 15000 / 10000 is 22500. Two
// texts are joined, but a text beside a number is added. Rows run during static initialization,
// where an exception would end the program before any test, so operations that throw must stay out
// of this table.
const ArithmeticCase kArithmeticCases[] = {
    {"IntPlusInt", Variant(2) + Variant(3), Variant(5)},
    {"Int8PlusInt8IsInt32", Variant::FromInt8(100) + Variant::FromInt8(100), Variant(200)},
    {"Int32OverflowIsInt64", Variant(2147483647) + Variant(1), Variant(2147483648LL)},
    {"Int64PlusInt", Variant(5LL) + Variant(1), Variant(6LL)},
    {"Int64OverflowIsDouble", Variant(9223372036854775807LL) + Variant(1),
     Variant(9223372036854775808.0)},
    {"IntPlusDouble", Variant(1) + Variant(0.5), Variant(1.5)},
    {"SingleTimesSingle", Variant(1.5f) * Variant(2.0f), Variant(3.0f)},
    {"SingleTimesDouble", Variant(1.5f) * Variant(2.0), Variant(3.0)},
    {"CurrencyPlusInt", Variant::FromCurrencyScaled(15000) + Variant(1),
     Variant::FromCurrencyScaled(25000)},
    {"CurrencyTimesCurrency", Variant::FromCurrency(1.5) * Variant::FromCurrency(1.5),
     Variant::FromCurrencyScaled(22500)},
    {"CurrencyPlusDouble", Variant::FromCurrency(1) + Variant(0.5), Variant(1.5)},
    {"DatePlusDays", Variant::FromDateTime(100) + Variant(2), Variant::FromDateTime(102)},
    {"DateMinusDate", Variant::FromDateTime(100) - Variant::FromDateTime(40), Variant(60.0)},
    {"TextPlusText", Variant("ab") + Variant("cd"), Variant("abcd")},
    {"EmptyPlusText", Variant() + Variant("cd"), Variant("cd")},
    // A text with a number is read as a number in variant arithmetic.
    {"TextPlusNumber", Variant("2") + Variant(3), Variant(5.0)},
    {"TextMinusNumber", Variant("10") - Variant(4), Variant(6.0)},
    {"EmptyIsZero", Variant() + Variant(4), Variant(4)},
    {"NullPropagates", Variant::Null() * Variant(4), Variant::Null()},
    {"BooleanIsMinusOne", Variant(true) + Variant(0), Variant(-1)},
    {"DivideIsDouble", Variant(10) / Variant(4), Variant(2.5)},
    {"DivTruncates", Variant::Div(Variant(-7), Variant(2)), Variant(-3)},
    {"ModSignOfDividend", Variant::Mod(Variant(-7), Variant(3)), Variant(-1)},
    // A float operand is rounded half to even first; the result is then a 64-bit integer.
    {"ModRoundsFloats", Variant::Mod(Variant(7.5), Variant(3)), Variant(2LL)},
    {"ModInt64MinByMinusOne",
     Variant::Mod(Variant(std::numeric_limits<long long>::min()), Variant(-1)), Variant(0LL)},
    {"NegateInt", -Variant(5), Variant(-5)},
    {"NegateInt32Min", -Variant(std::numeric_limits<int>::min()), Variant(2147483648LL)},
    {"NegateDouble", -Variant(2.5), Variant(-2.5)},
    {"NegateText", -Variant("2"), Variant(-2.0)},
    {"AndBooleans", Variant::And(Variant(true), Variant(false)), Variant(false)},
    {"OrBooleans", Variant::Or(Variant(true), Variant(false)), Variant(true)},
    {"XorBooleans", Variant::Xor(Variant(true), Variant(true)), Variant(false)},
    {"AndIntegers", Variant::And(Variant(12), Variant(10)), Variant(8)},
    {"OrIntegers", Variant::Or(Variant(12), Variant(3)), Variant(15)},
    {"XorIntegers", Variant::Xor(Variant(12), Variant(10)), Variant(6)},
    {"NotBoolean", Variant::Not(Variant(false)), Variant(true)},
    {"NotInteger", Variant::Not(Variant(0)), Variant(-1)},
    {"Concat", Variant::Concat(Variant(1.5), Variant(true)), Variant("1.5True")},
};

INSTANTIATE_TEST_SUITE_P(Cases, VariantArithmeticTest, testing::ValuesIn(kArithmeticCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(VariantTest, ZeroDivisorsRaise)
{
    EXPECT_THAT(
        [] { Variant(1) / Variant(0); },
        testing::ThrowsMessage<vexlin::VariantOperationError>(testing::StrEq("Division by zero")));
    EXPECT_THROW(Variant::Div(Variant(1), Variant(0)), vexlin::VariantOperationError);
    // The divisor is rounded before use, so 0.2 becomes 0 and counts as a division by zero.
    EXPECT_THROW(Variant::Mod(Variant(1), Variant(0.2)), vexlin::VariantOperationError);
    EXPECT_THROW(Variant("abc") - Variant(1), vexlin::VariantConversionError);
}

TEST(VariantTest, JoiningATextWithItselfEndsInAnErrorBeforeMemoryRunsOut)
{
    // Each join doubles the length, so n joins give 2^n characters and 24 of them reach the 2^24
    // checked below. The join that fails throws before the assignment, so text keeps its last good
    // value and joins the number that succeeded.
    Variant text("x");
    int joins = 0;
    EXPECT_THROW(
        {
            for (; joins < 64; ++joins)
                text = text + text;
        },
        vexlin::VariantOperationError);
    // Large texts still join: the limit lies far beyond any report's text.
    EXPECT_GE(text.ToString().size(), std::size_t(1) << 24);
    EXPECT_GT(joins, 20);
}

struct CompareCase
{
    const char *name;
    Variant left;
    Variant right;
    // Exactly -1, 0 or 1, the sign of left against right.
    int expected;
};

class VariantCompareTest : public testing::TestWithParam<CompareCase>
{
};

TEST_P(VariantCompareTest, Compares)
{
    const CompareCase &c = GetParam();
    EXPECT_EQ(Variant::Compare(c.left, c.right), c.expected);
    // Swapping the sides must flip the sign, so each row also guards the opposite order, on which
    // sorting depends.
    EXPECT_EQ(Variant::Compare(c.right, c.left), -c.expected);
}

// Empty ranks below Null, and Null below numbers. 9007199254740993 is 2^53 + 1, which a double
// cannot hold; comparing through doubles would call the two large integers equal. "10" is below
// "9" as text because '1' precedes '9', yet above the number 9. The bytes of UTF-8 text must
// compare as unsigned: 0xC3 is above 'z', but would be negative as a signed char.
const CompareCase kCompareCases[] = {
    {"EmptyEqualsEmpty", Variant(), Variant(), 0},
    // An empty value equals only another empty value and is smaller than everything else.
    {"EmptyBelowZero", Variant(), Variant(0), -1},
    {"EmptyBelowEmptyText", Variant(), Variant(""), -1},
    {"EmptyBelowNegative", Variant(), Variant(-5), -1},
    {"EmptyBelowNull", Variant(), Variant::Null(), -1},
    {"NullEqualsNull", Variant::Null(), Variant::Null(), 0},
    {"NullBelowNumber", Variant::Null(), Variant(-1), -1},
    {"IntegersEqual", Variant(3), Variant(3LL), 0},
    {"IntegerBelowDouble", Variant(3), Variant(3.5), -1},
    {"LargeIntegersExact", Variant(9007199254740993LL), Variant(9007199254740992LL), 1},
    // A text compared with a number is read as a number.
    {"TextNumberEqual", Variant("10"), Variant(10), 0},
    {"TextNumberNumeric", Variant("10"), Variant(9), 1},
    {"TextTextBytewise", Variant("10"), Variant("9"), -1},
    {"TextCaseSensitive", Variant("a"), Variant("A"), 1},
    {"TextPrefixSmaller", Variant("ab"), Variant("abc"), -1},
    {"TextUtf8ByCodePoint", Variant("z"), Variant("\xC3\xA9"), -1},
    {"FalseEqualsZero", Variant(false), Variant(0), 0},
    {"TrueEqualsMinusOne", Variant(true), Variant(-1), 0},
    {"CurrencyExact", Variant::FromCurrencyScaled(1), Variant::FromCurrencyScaled(2), -1},
    {"DateAgainstNumber", Variant::FromDateTime(5), Variant(5), 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, VariantCompareTest, testing::ValuesIn(kCompareCases),
                         [](const auto &info) { return std::string(info.param.name); });

// There is no fallback ranking for such a pair, so a caller that compares mixed values has to be
// ready for the exception.
TEST(VariantTest, TextThatIsNoNumberDoesNotCompareWithNumbers)
{
    EXPECT_THAT([] { Variant::Compare(Variant("abc"), Variant(1)); },
                testing::ThrowsMessage<vexlin::VariantConversionError>(
                    testing::HasSubstr("'abc' is not a valid floating point value")));
}

TEST(VariantTest, SameAsNeedsSameKind)
{
    EXPECT_TRUE(Variant(1).SameAs(Variant(1)));
    EXPECT_FALSE(Variant(1).SameAs(Variant(1LL)));
    EXPECT_FALSE(Variant(1).SameAs(Variant(1.0)));
    EXPECT_FALSE(Variant().SameAs(Variant::Null()));
    // Two NaN values are the same here, although == on doubles says otherwise.
    EXPECT_TRUE(Variant(std::nan("")).SameAs(Variant(std::nan(""))));
    // These check which kind the constructor picks: a float stays Single and is not widened to a
    // double.
    EXPECT_EQ(Variant(1.0f).Type(), VariantType::Single);
    EXPECT_EQ(Variant(std::string_view("x")).Type(), VariantType::Text);
    EXPECT_EQ(Variant::FromWord(7).ToInt64(), 7);
}

} // namespace
