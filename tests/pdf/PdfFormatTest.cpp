/*
 * Checks the text that the PDF writer's helpers append for numbers, names and strings. Each test
 * starts with an empty string, lets one helper append to it and compares the exact bytes.
 */
#include "pdf/internal/PdfFormat.h"

#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using vexlin::test::PrintTo;

using namespace vexlin::pdf_format;

struct NumberCase
{
    const char *name;
    double value;
    int decimals;
    const char *text;
};

// The rounding row uses 1.235001 because 1.235 has no exact binary form and could fall to either
// side.
const NumberCase kNumberCases[] = {
    {"Integer", 42, 2, "42"},
    {"Negative", -7.5, 2, "-7.5"},
    {"TrailingZerosGo", 0.120000, 6, "0.12"},
    {"RoundsToDecimals", 1.23456, 2, "1.23"},
    {"RoundsUp", 1.235001, 2, "1.24"},
    // A tiny negative value is zero, not "-0".
    {"NegativeZero", -0.001, 2, "0"},
    {"SmallFraction", 0.05, 2, "0.05"},
    {"NoDecimals", 2.6, 0, "3"},
    // Values no viewer could show are clamped instead of overflowing the conversion.
    {"Huge", 1e300, 2, "1000000000000"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 2, "0"},
    {"HugeNegative", -1e300, 2, "-1000000000000"},
};

class PdfNumberTest : public TksRunStateFixtureWithParam<NumberCase>
{
};

TEST_P(PdfNumberTest, IsShortAndExact)
{
    std::string out;
    appendNumber(out, GetParam().value, GetParam().decimals);
    EXPECT_EQ(out, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, PdfNumberTest, testing::ValuesIn(kNumberCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PdfFormatTest, NamesEscapeDelimitersAndBlanks)
{
    std::string out;
    // Each escape is # and exactly two hex digits, so "#281" reads back as a parenthesis followed
    // by the digit 1.
    appendName(out, "Liberation Sans#(1)");
    EXPECT_EQ(out, "/Liberation#20Sans#23#281#29");
}

TEST(PdfFormatTest, LiteralsEscapeParenthesesBackslashesAndCarriageReturns)
{
    std::string out;
    // The lengths are given because the text holds a zero byte, at which a plain C string would
    // end. The zero passes through unescaped: 10 bytes become 16, with four backslashes and two
    // parentheses added.
    appendLiteral(out, std::string_view("a(b)\\c\rd\0e", 10));
    EXPECT_EQ(out, std::string("(a\\(b\\)\\\\c\\rd\0e)", 16));
}

TEST(PdfFormatTest, TextStringsAreLiteralForAsciiAndUtf16Otherwise)
{
    std::string ascii;
    appendTextString(ascii, QStringLiteral("Sales 2024"));
    EXPECT_EQ(ascii, "(Sales 2024)");
    std::string greek;
    // One character outside ASCII turns the whole string into UTF-16, so the x is written as 0078
    // too, after the byte order mark FEFF.
    appendTextString(greek, QString::fromUtf8("Ωx"));
    EXPECT_EQ(greek, "<FEFF03A90078>");
}

} // namespace
