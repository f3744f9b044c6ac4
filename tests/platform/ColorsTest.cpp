/*
 * Checks conversions between text and colours, cursors and floating-point numbers, and the mapping
 * of colours and cursors to their Qt counterparts. A failed parse is expected as an empty
 * optional, not an exception. Names are read without regard to case and written back in one fixed
 * spelling, so text can change on a round trip while the value stays the same.
 */
#include "platform/Colors.h"

#include "platform/Cursors.h"
#include "platform/PublishedProperties.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorsTest, NamesAndNumbers)
{
    const struct
    {
        const char *text;
        // Empty when the text has to be refused; written is then nullptr and goes unread.
        std::optional<vexlin::TColor> color;
        const char *written;
    } cases[] = {
        {"clBlack", vexlin::clBlack, "clBlack"},
        {"clred", vexlin::clRed, "clRed"},
        {"clNone", vexlin::clNone, "clNone"},
        {"clWindow", vexlin::clWindow, "clWindow"},
        {"clBtnFace", vexlin::clBtnFace, "clBtnFace"},
        {"$00123456", 0x123456, "$00123456"},
        {"0x0000FF", vexlin::clRed, "clRed"},
        {"16711680", vexlin::clBlue, "clBlue"},
        {"-16777201", vexlin::clBtnFace, "clBtnFace"},
        {"clPink", std::nullopt, nullptr},
        {"", std::nullopt, nullptr},
        {"$1FFFFFFFF", std::nullopt, nullptr},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vexlin::stringToColor(c.text), c.color);
        if (c.color)
            EXPECT_EQ(vexlin::colorToString(*c.color), c.written);
    }
    // identToColor takes names alone: 255 is the number of clRed ($0000FF), yet it is refused
    // here, while stringToColor reads numbers too.
    EXPECT_EQ(vexlin::identToColor("255"), std::nullopt);
}

TEST(ColorsTest, PaintColoursAreBgrAndSystemColoursResolve)
{
    // The low byte is red: 0x0080FF splits into blue 00, green 80 and red FF, which gives 255,
    // 128, 0.
    EXPECT_EQ(vexlin::toQColor(0x0080FF), QColor(255, 128, 0));
    EXPECT_EQ(vexlin::toQColor(vexlin::clNone).alpha(), 0);
    EXPECT_EQ(vexlin::toQColor(vexlin::clWindow), QColor(Qt::white));
    EXPECT_EQ(vexlin::toQColor(vexlin::clWindowText), QColor(Qt::black));
    EXPECT_EQ(vexlin::colorToRgb(vexlin::clBtnFace), 0xF0F0F0);
}

TEST(CursorsTest, NamesAndNumbers)
{
    EXPECT_EQ(vexlin::cursorToString(vexlin::crHandPoint), "crHandPoint");
    EXPECT_EQ(vexlin::cursorToString(-77), "-77");
    EXPECT_EQ(vexlin::stringToCursor("CRIBEAM"), vexlin::crIBeam);
    EXPECT_EQ(vexlin::stringToCursor("-21"), vexlin::crHandPoint);
    EXPECT_EQ(vexlin::stringToCursor("crFinger"), std::nullopt);
    EXPECT_EQ(vexlin::identToCursor("-21"), std::nullopt);
    EXPECT_EQ(vexlin::toQtCursorShape(vexlin::crHandPoint), Qt::PointingHandCursor);
    // A number without a known cursor falls back to the arrow rather than failing.
    EXPECT_EQ(vexlin::toQtCursorShape(123), Qt::ArrowCursor);
}

TEST(PropertyTextTest, FloatsUseTheDotWhateverTheLocale)
{
    EXPECT_EQ(vexlin::floatToText(1.0), "1");
    EXPECT_EQ(vexlin::floatToText(1.5), "1.5");
    EXPECT_EQ(vexlin::floatToText(0.1), "0.1");
    EXPECT_EQ(vexlin::textToFloat("2.25"), 2.25);
    EXPECT_EQ(vexlin::textToFloat("2,25"), std::nullopt);
    EXPECT_EQ(vexlin::textToFloat(""), std::nullopt);
}

} // namespace
