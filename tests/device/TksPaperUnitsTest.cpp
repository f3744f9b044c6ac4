#include "device/TksPaperUnits.h"

#include <gtest/gtest.h>

namespace {

using namespace TksPaperUnits;

struct ConversionCase
{
    const char *name;
    // A plain function pointer lets one loop run all the conversions that take a single value.
    int (*convert)(int);
    int input;
    int expected;
};

const ConversionCase kConversionCases[] = {
    {"A4WidthToPixels", TenthsMmToReportPixelsX, 2100, 752},
    {"A4HeightToPixels", TenthsMmToReportPixelsY, 2970, 1071},
    {"FiveMmAcross", TenthsMmToReportPixelsX, 50, 18},
    {"FiveMmDown", TenthsMmToReportPixelsY, 50, 18},
    // The two directions differ: 1000 pixels are 279.1 mm across but 277.2 mm down.
    {"PixelsToTenthsAcross", ReportPixelsToTenthsMmX, 1000, 2791},
    {"PixelsToTenthsDown", ReportPixelsToTenthsMmY, 1000, 2772},
    {"PointsToTenths", PointsToTenthsMm, 72, 254},
    {"TenthsToPoints", TenthsMmToPoints, 2100, 595},
    {"NegativeTenths", TenthsMmToReportPixelsX, -2100, -752},
    // A paper of any stored size converts without wrapping round: 2^31 - 1 pixels are six
    // billion tenths of a millimetre, which saturate at the 32-bit limits.
    {"HugePixelsSaturate", ReportPixelsToTenthsMmX, 2147483647, 2147483647},
    {"HugeNegativePixelsSaturate", ReportPixelsToTenthsMmY, -2147483647 - 1, -2147483647 - 1},
};

TEST(TksPaperUnitsTest, ConvertsBetweenUnits)
{
    for (const ConversionCase &c : kConversionCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.convert(c.input), c.expected);
    }
}

TEST(TksPaperUnitsTest, DotsRoundHalfToEven)
{
    // Points are dots * 72 / dpi: 25 * 72 / 144 = 12.5. Rounding halves away from zero would give
    // 13, and -13 for the negative case.
    const struct
    {
        int dots;
        int dpi;
        int points;
    } cases[] = {
        {25, 144, 12}, // 12.5 goes down to the even 12
        {35, 144, 18}, // 17.5 goes up to the even 18
        {-25, 144, -12},  {26, 144, 13}, {2480, 300, 595}, // 595.2
        {3508, 300, 842}, // 841.92
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dots << " dots at " << c.dpi);
        EXPECT_EQ(DotsToPoints(c.dots, c.dpi), c.points);
    }
}

TEST(TksPaperUnitsTest, DotsToReportPixelsUsesTheResolution)
{
    EXPECT_EQ(DotsToReportPixelsX(2480, 300), 752);
    EXPECT_EQ(DotsToReportPixelsY(3508, 300), 1071);
    // Twice the dots at twice the resolution is the same physical width, so the result equals that
    // of 2480 dots at 300 dpi.
    EXPECT_EQ(DotsToReportPixelsX(4960, 600), 752);
    // 600 dots at 300 dpi are two inches: 181.996 and 183.251 report pixels.
    EXPECT_EQ(DotsToReportPixelsX(600, 300), 182);
    EXPECT_EQ(DotsToReportPixelsY(600, 300), 183);
}

} // namespace
