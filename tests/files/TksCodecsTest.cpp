/*
 * Runs the text codecs for object type codes and date-times over tables of cases. Each test walks
 * its table in a loop, and SCOPED_TRACE adds the code or text of the failing case to the message.
 * Type codes are checked with one table per direction, date-times as a round trip and with a table
 * of texts to read.
 */
#include "files/TksCodecs.h"

#include <gtest/gtest.h>

namespace {

TEST(TksCodecsTest, TypeCodesHaveNamesAndOthersAreUndefined)
{
    struct Case
    {
        int code;
        const char *name;
    };

    const Case cases[] = {{0, "gtMemo"},      {1, "gtPicture"},   {2, "gtBand"},
                          {3, "gtSubReport"}, {4, "gtLine"},      {10, "gtAddIn"},
                          {5, "undef (5)"},   {-1, "undef (-1)"}, {255, "undef (255)"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ObjectTypeName(c.code), c.name);
    }
}

// Names match in any letter case and plain numbers pass through unchecked, so 7 stays 7 although
// no object kind has it. Other text reads as 0, the code of gtMemo, so "undef (5)" does not lead
// back to 5.
TEST(TksCodecsTest, TypeNamesAndNumbersReadAsCodes)
{
    struct Case
    {
        const char *text;
        int code;
    };

    const Case cases[] = {
        {"gtMemo", 0}, {"GTBAND", 2},    {"gtaddin", 10},  {"3", 3},   {"7", 7},
        {"", 0},       {"gtNothing", 0}, {"undef (5)", 0}, {"-2", -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ObjectTypeCode(c.text), c.code);
    }
}

TEST(TksCodecsTest, DateTimesAreWrittenYearFirstToTheSecond)
{
    struct Case
    {
        double value;
        const char *text;
    };

    // The whole part counts days from 1899-12-30 and the fraction is the time of day: 13:45 is
    // 49500 of 86400 seconds, about 0.5729.
    const Case cases[] = {
        {0.0, "1899-12-30 00:00:00"},
        {45322.0 + (13 * 3600 + 45 * 60) / 86400.0, "2024-01-31 13:45:00"},
        {2.5, "1900-01-01 12:00:00"},
        // Before day 0 the fraction still counts forward within its day.
        {-1.25, "1899-12-29 06:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTimeToText(c.value), c.text);
        const std::optional<double> back = TextToDateTime(c.text);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(*back, c.value, 1e-9);
    }
}

TEST(TksCodecsTest, DateTimeTextsOfEachFormOrNothing)
{
    struct Case
    {
        const char *text;
        std::optional<double> value;
    };

    const Case cases[] = {
        {"", 0.0},
        {"  ", 0.0},
        {"2024-01-31", 45322.0},
        {"12:00:00", 0.5},
        {"2024-02-30 00:00:00", std::nullopt},
        {"2024-01-31 25:00:00", std::nullopt},
        {"31.01.2024", std::nullopt},
        {"2024-01-31T13:45:00", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> value = TextToDateTime(c.text);
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value)
            EXPECT_NEAR(*value, *c.value, 1e-9);
    }
}

} // namespace
