/*
 * Checks which JPEG data the header reader accepts and what it reports about size and components.
 * The samples are assembled in memory from marker segments and contain no real image data, since
 * only the headers matter. A table pairs each sample with the expected answer, and one
 * parameterized test compares them.
 */
#include "pdf/PdfJpegInfo.h"

#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vexlin::test::PrintTo;

using vexlin::PdfJpegInfo;

std::string Segment(unsigned char marker, const std::string &body)
{
    // The length field counts its own two bytes but not the marker, and goes out high byte first:
    // a body of 10 bytes gives 12, written as 00 0C.
    const std::size_t length = body.size() + 2;
    return std::string {char(0xFF), char(marker), char(length >> 8), char(length & 0xFF)} + body;
}

// A frame header: precision, height, width, components, three bytes per component.
std::string Frame(unsigned char marker, int precision, int height, int width, int components)
{
    // Height comes before width, as in the file format, so Frame(0xC0, 8, 30, 40, 3) must be read
    // as 40 wide and 30 high.
    std::string body {char(precision),  char(height >> 8),  char(height & 0xFF),
                      char(width >> 8), char(width & 0xFF), char(components)};
    for (int i = 0; i < components; ++i)
        body += std::string {char(i + 1), char(0x11), char(0)};
    return Segment(marker, body);
}

const std::string kStart {char(0xFF), char(0xD8)};
const std::string kScan = Segment(0xDA, std::string(10, '\0'));
// The explicit lengths here and below keep the zero bytes inside the segments. These strings must
// also stay above the table, which is built from them in order of definition.
const std::string kJfif = Segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
const std::string kAdobe = Segment(0xEE, std::string("Adobe\0\144\0\0\0\0\2", 12));

struct JpegCase
{
    const char *name;
    std::string data;
    bool readable;
    int width;
    int height;
    int components;
    bool inverted;
};

// Refused rows omit the remaining fields, which then are zero and never compared. Two rows try the
// bounds: one segment claims 0x7FFF = 32767 bytes with a single body byte present, and one frame
// announces 3 components but ends after its 6 fixed bytes, 9 short.
const JpegCase kJpegCases[] = {
    {"Baseline", kStart + kJfif + Frame(0xC0, 8, 30, 40, 3) + kScan, true, 40, 30, 3, false},
    {"Progressive", kStart + Frame(0xC2, 8, 5, 6, 1) + kScan, true, 6, 5, 1, false},
    // Adobe's CMYK data is stored inverted; the PDF must say so.
    {"AdobeCmyk", kStart + kAdobe + Frame(0xC0, 8, 2, 2, 4) + kScan, true, 2, 2, 4, true},
    {"FillBytesBeforeMarker", kStart + "\xFF" + Frame(0xC0, 8, 1, 1, 1) + kScan, true, 1, 1, 1,
     false},
    {"TwelveBit", kStart + Frame(0xC0, 12, 30, 40, 3) + kScan, false},
    {"Lossless", kStart + Frame(0xC3, 8, 30, 40, 3) + kScan, false},
    {"Arithmetic", kStart + Frame(0xC9, 8, 30, 40, 3) + kScan, false},
    {"TwoComponents", kStart + Frame(0xC0, 8, 30, 40, 2) + kScan, false},
    // The height comes later in a DNL marker, which no passthrough can promise.
    {"NoHeight", kStart + Frame(0xC0, 8, 0, 40, 3) + kScan, false},
    {"NoFrame", kStart + kJfif + kScan, false},
    {"NotJpeg", "\x89PNG\r\n\x1A\n", false},
    {"LengthPastEnd", kStart + "\xFF\xC0\x7F\xFF\x08", false},
    {"FrameCutShort", kStart + Segment(0xC0, std::string {8, 0, 1, 0, 1, 3}) + kScan, false},
    {"GarbageBetweenSegments", kStart + "xx" + Frame(0xC0, 8, 1, 1, 1) + kScan, false},
    {"Empty", "", false},
};

class PdfJpegInfoTest : public TksRunStateFixtureWithParam<JpegCase>
{
};

TEST_P(PdfJpegInfoTest, ReadsTheFrameHeaderOrRefuses)
{
    const JpegCase &c = GetParam();
    const std::optional<PdfJpegInfo> info = PdfJpegInfo::read(c.data);
    ASSERT_EQ(info.has_value(), c.readable);
    if (!info)
        return;
    EXPECT_EQ(info->width, c.width);
    EXPECT_EQ(info->height, c.height);
    EXPECT_EQ(info->components, c.components);
    // The flag counts only together with four components, so its value in other files cannot fail
    // the test.
    EXPECT_EQ(info->adobeInverted && info->components == 4, c.inverted);
}

INSTANTIATE_TEST_SUITE_P(Headers, PdfJpegInfoTest, testing::ValuesIn(kJpegCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
