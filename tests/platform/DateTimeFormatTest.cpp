/*
 * Checks how dates and times are encoded, printed and read back, mostly under hand-built German
 * settings. A moment is a double: the whole part counts days from 30 December 1899 and the
 * fraction is the time of day. One table of formats is applied to a single sample moment; two
 * tables of texts go through the parsers, and the results are compared with encodeDate or taken
 * apart by decodeTime. The last test builds its settings from a QLocale instead.
 */
#include "platform/DateTimeFormat.h"

#include "platform/Variant.h"
#include "tests/CaseName.h"

#include <QLocale>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vexlin;

namespace {

using vexlin::test::PrintTo;

// Day-month-year with dots and German names: nothing here matches the defaults by accident.
FormatSettings germanSettings()
{
    // Whatever is not assigned below keeps its value from c().
    FormatSettings settings = FormatSettings::c();
    settings.decimalSeparator = ',';
    settings.dateSeparator = '.';
    settings.timeSeparator = ':';
    // This format also sets the order in which date text is read: day, month, year.
    settings.shortDateFormat = "dd.mm.yyyy";
    settings.longDateFormat = "dddd, d. mmmm yyyy";
    // Minutes are written n, because m means the month unless it follows h.
    settings.shortTimeFormat = "hh:nn";
    settings.longTimeFormat = "hh:nn:ss";
    settings.shortMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    settings.longMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    // Day names start with Sunday at index 0.
    settings.shortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    settings.longDayNames = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                             "Donnerstag", "Freitag", "Samstag"};
    return settings;
}

// 1998-11-15 (a Sunday) 14:43:35.250
double sampleDateTime()
{
    // Both encoders return an optional, dereferenced here because the parts are known to be valid.
    // The time adds 53015.25 / 86400, about 0.6136 of a day, to the whole day number.
    return *encodeDate(1998, 11, 15) + *encodeTime(14, 43, 35, 250);
}

TEST(DateTimeFormatTest, DayZeroIsTheLastDaysOf1899)
{
    EXPECT_EQ(encodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(encodeDate(1900, 1, 1), 2.0);
    // 1 January 2000 is day 36526; 31 days of January and 29 of February, a leap year, bring it to
    // 36586.
    EXPECT_EQ(encodeDate(2000, 3, 1), 36586.0);
    const DateParts parts = decodeDate(36586.75);
    EXPECT_EQ(parts.year, 2000);
    EXPECT_EQ(parts.month, 3);
    EXPECT_EQ(parts.day, 1);
    EXPECT_EQ(decodeTime(36586.75).hour, 18);
    // Before day 0 the fraction's magnitude is still the time of day.
    EXPECT_EQ(decodeDate(-1.25).day, 29);
    // The whole part -1 is 29 December 1899, and 0.25 of a day is 06:00.
    EXPECT_EQ(decodeTime(-1.25).hour, 6);
}

TEST(DateTimeFormatTest, RejectsDatesThatDoNotExist)
{
    // Century years are leap years only when divisible by 400, so 29 February exists in 2000 but
    // not in 1900.
    EXPECT_FALSE(encodeDate(1999, 2, 29));
    EXPECT_TRUE(encodeDate(2000, 2, 29));
    EXPECT_FALSE(encodeDate(1900, 2, 29));
    EXPECT_FALSE(encodeDate(2020, 13, 1));
    // Hour 24 is refused instead of rolling over to the next day.
    EXPECT_FALSE(encodeTime(24, 0, 0, 0));
}

TEST(DateTimeFormatTest, TimeJustBeforeMidnightDoesNotReadTwentyFour)
{
    // This is about 9 microseconds before midnight. Rounding the time up must carry into the date
    // as well, otherwise the text would read 24:00:00 or show midnight of the wrong day.
    const double almostNextDay = *encodeDate(2020, 1, 1) + 0.9999999999;
    EXPECT_EQ(formatDateTime("yyyy-mm-dd hh:nn:ss", almostNextDay, germanSettings()),
              "2020-01-02 00:00:00");
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The text is what the format gives for sampleDateTime().
struct FormatCase
{
    const char *name;
    const char *format;
    const char *text;
};

// A slash prints the date separator of the settings, so "d/m/yy" gives 15.11.98 with dots. The
// number of d's picks the form: one is the bare day, three and four are the short and long day
// name, five and six the whole short and long date. With an am/pm marker the hour runs on twelve,
// so 14 prints as 2, or as 02 for hh.
const FormatCase kFormatCases[] = {
    {"NumericDate", "dd.mm.yyyy", "15.11.1998"},
    {"ShortYearNoPadding", "d/m/yy", "15.11.98"},
    {"MonthNames", "d mmm yyyy", "15 Nov 1998"},
    {"LongMonthName", "d mmmm yyyy", "15 November 1998"},
    {"DayNames", "ddd dddd", "So Sonntag"},
    {"ShortDate", "ddddd", "15.11.1998"},
    {"LongDate", "dddddd", "Sonntag, 15. November 1998"},
    {"Time", "hh:nn:ss", "14:43:35"},
    // m right after h (separators in between do not count) means minutes.
    {"MinutesAfterHours", "h:mm", "14:43"},
    {"Milliseconds", "ss.zzz", "35.250"},
    {"TwelveHour", "h:nn am/pm", "2:43 pm"},
    {"TwelveHourUpper", "hh AM/PM", "02 PM"},
    {"AmPmStrings", "h ampm", "2 PM"},
    {"ShortAndLongTime", "t|tt", "14:43|14:43:35"},
    {"CombinedC", "c", "15.11.1998 14:43:35"},
    {"QuotedLiteral", "'day' d", "day 15"},
    {"UpperCaseLetters", "DD.MM.YYYY HH:NN", "15.11.1998 14:43"},
};

class FormatDateTimeTest : public testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatDateTimeTest, FormatsWithPinnedSettings)
{
    EXPECT_EQ(formatDateTime(GetParam().format, sampleDateTime(), germanSettings()),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(DateTimeFormat, FormatDateTimeTest, testing::ValuesIn(kFormatCases),
                         [](const auto &info) { return info.param.name; });

TEST(DateTimeFormatTest, CombinedFormatOmitsMidnight)
{
    // A time of exactly zero makes "c" print the date alone, without 00:00:00.
    EXPECT_EQ(formatDateTime("c", *encodeDate(1998, 11, 15), germanSettings()), "15.11.1998");
}

TEST(DateTimeFormatTest, SelfReferringSettingsDoNotLoop)
{
    FormatSettings settings = germanSettings();
    // "c" expands to the short date format, which is now "c" again. The expansion has to stop by
    // itself; the second check asks only that the call returns without raising, not what it
    // prints.
    settings.shortDateFormat = "c";
    EXPECT_EQ(formatDateTime("yyyy", sampleDateTime(), settings), "1998");
    EXPECT_NO_THROW(formatDateTime("c", sampleDateTime(), settings));
}

// Rows with ok false leave the numbers out; they become zero and are not compared. Date rows are
// checked by year, month and day, time rows by hour, minute and second.
struct ParseCase
{
    const char *name;
    const char *text;
    bool ok;
    int year, month, day, hour, minute, second;
};

// Two-digit years land in different centuries: 03 becomes 2003 and 98 becomes 1998. "31.2.2000"
// has the right shape and fails only because the day does not exist.
const ParseCase kDateCases[] = {
    {"DayMonthYear", "15.11.1998", true, 1998, 11, 15, 0, 0, 0},
    {"Blanks", " 1 . 2 . 2003 ", true, 2003, 2, 1, 0, 0, 0},
    {"TwoDigitYearLow", "1.2.03", true, 2003, 2, 1, 0, 0, 0},
    {"TwoDigitYearHigh", "1.2.98", true, 1998, 2, 1, 0, 0, 0},
    {"NotADay", "31.2.2000", false},
    {"WrongSeparator", "15/11/1998", false},
    {"Letters", "15.Nov.1998", false},
    {"Empty", "", false},
    {"TooManyParts", "1.2.3.4", false},
};

// With a marker the hour must fit a twelve-hour clock: 2:43 PM is 14:43, 12:05 am is 00:05, and
// 13:00 PM is refused.
const ParseCase kTimeCases[] = {
    {"HoursMinutes", "14:43", true, 0, 0, 0, 14, 43, 0},
    {"Seconds", "14:43:35", true, 0, 0, 0, 14, 43, 35},
    {"HoursOnly", "7", true, 0, 0, 0, 7, 0, 0},
    {"Pm", "2:43 PM", true, 0, 0, 0, 14, 43, 0},
    {"TwelveAm", "12:05 am", true, 0, 0, 0, 0, 5, 0},
    {"HourTooLarge", "24:00", false},
    {"MinuteTooLarge", "10:60", false},
    {"PmNeedsTwelveHourClock", "13:00 PM", false},
    {"Garbage", "noon", false},
};

class TextToDateTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(TextToDateTest, ParsesInShortDateOrder)
{
    const ParseCase &c = GetParam();
    const std::optional<double> value = tryTextToDate(c.text, germanSettings());
    // Fatal on purpose: going on after a mismatch could dereference an empty optional below.
    ASSERT_EQ(value.has_value(), c.ok);
    if (!c.ok) {
        // The raising variant must refuse the same texts for which the try variant returns no
        // value.
        EXPECT_THROW(textToDate(c.text, germanSettings()), VariantConversionError);
        return;
    }
    // Dates are whole numbers, which a double holds exactly, so plain equality is enough.
    EXPECT_EQ(*value, *encodeDate(c.year, c.month, c.day));
}

INSTANTIATE_TEST_SUITE_P(DateTimeFormat, TextToDateTest, testing::ValuesIn(kDateCases),
                         [](const auto &info) { return info.param.name; });

class TextToTimeTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(TextToTimeTest, ParsesWithTimeSeparator)
{
    const ParseCase &c = GetParam();
    const std::optional<double> value = tryTextToTime(c.text, germanSettings());
    ASSERT_EQ(value.has_value(), c.ok);
    if (!c.ok)
        return;
    // A time is a fraction of a day that a double may not hold exactly, so the decoded parts are
    // compared instead of the raw value.
    const TimeParts parts = decodeTime(*value);
    EXPECT_EQ(parts.hour, c.hour);
    EXPECT_EQ(parts.minute, c.minute);
    EXPECT_EQ(parts.second, c.second);
}

INSTANTIATE_TEST_SUITE_P(DateTimeFormat, TextToTimeTest, testing::ValuesIn(kTimeCases),
                         [](const auto &info) { return info.param.name; });

TEST(DateTimeFormatTest, ParseErrorsCarryTheSystemMessage)
{
    EXPECT_THAT([] { textToDate("31.2.2000", germanSettings()); },
                testing::ThrowsMessage<VariantConversionError>(
                    testing::StrEq("'31.2.2000' is not a valid date")));
    EXPECT_THAT([] { textToTime("25:00", germanSettings()); },
                testing::ThrowsMessage<VariantConversionError>(
                    testing::StrEq("'25:00' is not a valid time")));
}

TEST(DateTimeFormatTest, DateAndTimeTogether)
{
    const std::optional<double> value = tryTextToDateTime("15.11.1998 14:43:35", germanSettings());
    ASSERT_TRUE(value);
    EXPECT_EQ(formatDateTime("yyyy-mm-dd hh:nn:ss", *value, germanSettings()),
              "1998-11-15 14:43:35");
}

TEST(DateTimeFormatTest, MonthDayYearOrder)
{
    FormatSettings settings = FormatSettings::c();
    // 15 cannot be a month, so reading this text in day-month order would fail rather than give
    // another date.
    EXPECT_EQ(tryTextToDate("11/15/1998", settings), encodeDate(1998, 11, 15));
    // The order comes from the format and the split from the separator, so both are changed
    // together.
    settings.shortDateFormat = "yyyy-mm-dd";
    settings.dateSeparator = '-';
    EXPECT_EQ(tryTextToDate("1998-11-15", settings), encodeDate(1998, 11, 15));
}

} // namespace

namespace {

using vexlin::test::PrintTo;

TEST(FormatSettingsTest, FromAQtLocale)
{
    const vexlin::FormatSettings german =
        vexlin::FormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.decimalSeparator, ',');
    EXPECT_EQ(german.thousandSeparator, '.');
    EXPECT_EQ(german.dateSeparator, '.');
    EXPECT_EQ(german.longMonthNames[2], "März");
    EXPECT_EQ(german.longDayNames[0], "Sonntag");
    // Qt's patterns become ours: months m, minutes n.
    const double sample = *vexlin::encodeDate(1998, 11, 15) + *vexlin::encodeTime(14, 43, 0, 0);
    // Only day and month are compared, which keeps the check independent of how many year digits
    // the locale's pattern asks for.
    EXPECT_EQ(vexlin::formatDateTime(german.shortDateFormat, sample, german).substr(0, 5), "15.11");
    EXPECT_EQ(vexlin::formatDateTime(german.shortTimeFormat, sample, german), "14:43");
    EXPECT_EQ(vexlin::tryTextToDate("15.11.1998", german), vexlin::encodeDate(1998, 11, 15));
}

} // namespace
