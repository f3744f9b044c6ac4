#pragma once

#include "platform/FormatSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace vexlin {

// Date-times are doubles counting days since 1899-12-30; the fraction is the time of day (for a
// negative value the fraction's magnitude is the time: -1.25 is 1899-12-29 06:00).

struct DateParts
{
    int year = 1899;
    int month = 12;
    int day = 30;
};

struct TimeParts
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Nothing when the parts name no real date (month 13, February 30, year 0 or past 9999).
std::optional<double> encodeDate(int year, int month, int day);
// Nothing when a part is out of range (hour 24 or more, minute 60 or more, ...).
std::optional<double> encodeTime(int hour, int minute, int second, int millisecond);
DateParts decodeDate(double dateTime);
// Rounded to the millisecond.
TimeParts decodeTime(double dateTime);
// 1 = Sunday .. 7 = Saturday.
int dayOfWeek(double dateTime);

// Formats with the report language's letters (case does not matter): d dd (day), ddd dddd (day
// names), ddddd (short date), dddddd (long date), m mm (month, or minutes right after h/hh),
// mmm mmmm (month names), yy yyyy, h hh, n nn, s ss, z zzz, t (short time), tt (long time),
// c (short date, then the long time unless it is midnight), am/pm a/p ampm (12-hour clock),
// "/" and ":" the settings' separators, quoted text literally. An empty format means "c".
std::string formatDateTime(std::string_view format, double dateTime,
                           const FormatSettings &settings = defaultFormatSettings());

// Parse dates in the order of the settings' short date format, separated by the date separator;
// a missing year is the current year, a two-digit year below 50 is 20xx, else 19xx. Times are
// hours[:minutes[:seconds[.milliseconds]]] with the time separator and an optional AM/PM.
// The throwing forms raise VariantConversionError with the system's message.
std::optional<double> tryTextToDate(std::string_view text,
                                    const FormatSettings &settings = defaultFormatSettings());
std::optional<double> tryTextToTime(std::string_view text,
                                    const FormatSettings &settings = defaultFormatSettings());
// A date, a time, or a date followed by a blank and a time.
std::optional<double> tryTextToDateTime(std::string_view text,
                                        const FormatSettings &settings = defaultFormatSettings());
double textToDate(std::string_view text, const FormatSettings &settings = defaultFormatSettings());
double textToTime(std::string_view text, const FormatSettings &settings = defaultFormatSettings());
double textToDateTime(std::string_view text,
                      const FormatSettings &settings = defaultFormatSettings());

} // namespace vexlin
