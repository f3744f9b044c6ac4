/*
 * Converts between text, calendar parts and a double that counts days from 1899-12-30, with the
 * time of day as its fraction. Going out, splitDateTime cuts the value into whole days and
 * milliseconds, and DateTimeWriter walks a format pattern, calling itself for the patterns held in
 * the settings. Coming in, readNumbers extracts the numbers, the settings decide which is which,
 * and encodeDate and encodeTime check the ranges. The try functions answer nothing for bad text;
 * their textTo counterparts turn that into an exception.
 */
#include "platform/DateTimeFormat.h"

#include "platform/Rounding.h"
#include "platform/Variant.h"
#include "resources/vx_const_script.h"

#include <QDate>

#include <cctype>
#include <cmath>
#include <vector>

namespace vexlin {

namespace {

constexpr int kDaysTo1970 = 25569; // 1899-12-30 to 1970-01-01
constexpr double kMillisecondsPerDay = 86400000.0;
constexpr int kMaxNestedFormats = 3; // "c" inside a short date format must not loop

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, int m, int d)
{
    // Years are counted from March, so a leap day falls at the very end and January and February
    // belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Division truncates toward zero, so the offset makes negative years round down to their
    // 400-year block.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 0 for
    // March, 31 for April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DateParts civilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365; otherwise the last day of a leap year would
    // count as the next year. For doe 1460 this gives 1459 / 365 = 3, not 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    DateParts parts;
    parts.day = int(doy - (153 * mp + 2) / 5 + 1);
    // Undoes the March start: mp 0 to 9 are March to December, 10 and 11 are January and February,
    // which the next line moves into the following calendar year.
    parts.month = int(mp < 10 ? mp + 3 : mp - 9);
    parts.year = int(yoe + era * 400 + (parts.month <= 2));
    return parts;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so it must already be within 1 to 12.
int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Whole days and milliseconds of the day, the time rounded to the millisecond and carried into the
// day so that no time reads 24:00:00.
void splitDateTime(double dateTime, int64_t &days, int64_t &milliseconds)
{
    // Values that are not finite or lie beyond 1e8 days are read as day 0, midnight. This keeps
    // the integer casts below and the year within range.
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 1e8)
        dateTime = 0;
    days = int64_t(std::trunc(dateTime));
    // The fraction counts forward from midnight even for negative values: -1.25 is day -1
    // (1899-12-29) at 06:00, not 18:00 of the day before.
    milliseconds = RoundHalfEven(std::fabs(dateTime - std::trunc(dateTime)) * kMillisecondsPerDay);
    // Rounding can reach a full day: 1.9999999999 gives 86400000 milliseconds, which becomes day 2
    // at 0.
    if (milliseconds >= int64_t(kMillisecondsPerDay)) {
        milliseconds -= int64_t(kMillisecondsPerDay);
        days += dateTime < 0 ? -1 : 1;
    }
}

std::string twoDigits(int value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string padded(int value, size_t width)
{
    std::string text = std::to_string(value);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

// The prefix must be given in lower case, since only the text is folded. `at` must not exceed the
// text's length, or the unsigned subtraction wraps.
bool startsWithNoCase(std::string_view text, size_t at, std::string_view prefix)
{
    if (text.size() - at < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i])
            return false;
    }
    return true;
}

// The marker usually stands after the hour, as in "h:nn am/pm", so the whole pattern is searched
// before anything is written. Quoted text does not count, and a quote is closed only by the same
// character that opened it.
bool usesTwelveHourClock(std::string_view format)
{
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (quote) {
            quote = format[i] == quote ? 0 : quote;
        } else if (format[i] == '"' || format[i] == '\'') {
            quote = format[i];
        } else if (startsWithNoCase(format, i, "am/pm") || startsWithNoCase(format, i, "a/p")
                   || startsWithNoCase(format, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// Splits the value once on construction, then appends to m_text while write() walks the pattern.
// The settings are held by reference and must outlive the writer; take() moves the text out, so it
// is called last.
class DateTimeWriter
{
public:
    DateTimeWriter(double dateTime, const FormatSettings &settings)
        : m_settings(settings)
    {
        int64_t days = 0;
        int64_t milliseconds = 0;
        splitDateTime(dateTime, days, milliseconds);
        m_date = civilFromDays(days - kDaysTo1970);
        // The second modulo keeps days before 1899-12-30 in range: day 1 gives 0 (Sunday), day 0
        // gives 6, day -1 gives 5.
        m_dayOfWeek = int(((days - 1) % 7 + 7) % 7); // day 0 (1899-12-30) was a Saturday
        // For 45296789 milliseconds these lines give 12, 34, 56 and 789.
        m_time.hour = int(milliseconds / 3600000);
        m_time.minute = int(milliseconds / 60000 % 60);
        m_time.second = int(milliseconds / 1000 % 60);
        m_time.millisecond = int(milliseconds % 1000);
    }

    void write(std::string_view format, int depth)
    {
        if (depth > kMaxNestedFormats)
            return;
        // Decided for each pattern by itself, so a nested time format follows its own marker and
        // not the outer one.
        const bool twelveHour = usesTwelveHourClock(format);
        char lastToken = 0;
        size_t i = 0;
        while (i < format.size()) {
            const char ch = format[i];
            const char upper = char(std::toupper(static_cast<unsigned char>(ch)));
            size_t run = 1;
            // Only letters form runs, whatever their case; quotes, separators and digits are taken
            // one at a time.
            while (i + run < format.size()
                   && std::toupper(static_cast<unsigned char>(format[i + run])) == upper
                   && std::isalpha(static_cast<unsigned char>(ch)))
                ++run;
            char token = upper;
            // M means minutes when the last letter token was an hour. Separators do not reset
            // lastToken, so "hh:mm" writes minutes while the first part of "mm/dd hh:mm" writes
            // the month.
            if (token == 'M' && lastToken == 'H')
                token = 'N';
            if (std::isalpha(static_cast<unsigned char>(ch)))
                lastToken = token;
            // A token may consume less than its run, and the rest is read as a new token: "MMMMM"
            // writes the long month name and then the month number.
            i += writeToken(format, i, ch, token, run, twelveHour, depth);
        }
    }

    std::string take() { return std::move(m_text); }

private:
    // Writes one token starting at `at`; returns how many characters it consumed.
    size_t writeToken(std::string_view format, size_t at, char ch, char token, size_t run,
                      bool twelveHour, int depth)
    {
        switch (token) {
        case '"':
        case '\'': {
            // Without a closing quote the rest of the pattern is literal. The returned count then
            // steps past the end, which ends the loop in write().
            const size_t close = format.find(ch, at + 1);
            const size_t end = close == std::string_view::npos ? format.size() : close;
            m_text += format.substr(at + 1, end - at - 1);
            return end - at + 1;
        }
        case 'C':
            write(m_settings.shortDateFormat, depth + 1);
            // At exactly midnight the time is left out, so a plain date shows no 00:00:00.
            if (m_time.hour || m_time.minute || m_time.second || m_time.millisecond) {
                m_text += ' ';
                write(m_settings.longTimeFormat, depth + 1);
            }
            return 1;
        case 'D':
            writeDay(run, depth);
            return run;
        case 'M':
            if (run >= 4)
                m_text += m_settings.longMonthNames[m_date.month - 1];
            else if (run == 3)
                m_text += m_settings.shortMonthNames[m_date.month - 1];
            else
                m_text += run == 2 ? twoDigits(m_date.month) : std::to_string(m_date.month);
            return std::min<size_t>(run, 4);
        case 'Y':
            // Up to two letters write the last two digits, 24 for 2024; three or more write at
            // least four digits.
            m_text += run <= 2 ? twoDigits(m_date.year % 100) : padded(m_date.year, 4);
            return run <= 2 ? run : std::min<size_t>(run, 4);
        case 'H': {
            int hour = m_time.hour;
            if (twelveHour) {
                // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
                hour %= 12;
                hour = hour == 0 ? 12 : hour;
            }
            m_text += run >= 2 ? twoDigits(hour) : std::to_string(hour);
            return std::min<size_t>(run, 2);
        }
        case 'N':
            m_text += run >= 2 ? twoDigits(m_time.minute) : std::to_string(m_time.minute);
            return std::min<size_t>(run, 2);
        case 'S':
            m_text += run >= 2 ? twoDigits(m_time.second) : std::to_string(m_time.second);
            return std::min<size_t>(run, 2);
        case 'Z':
            // For 7 milliseconds "z" writes 7 and "zzz" writes 007.
            m_text += run >= 3 ? padded(m_time.millisecond, 3) : std::to_string(m_time.millisecond);
            return std::min<size_t>(run, 3);
        case 'T':
            write(run >= 2 ? m_settings.longTimeFormat : m_settings.shortTimeFormat, depth + 1);
            return std::min<size_t>(run, 2);
        case 'A':
            return writeAmPm(format, at);
        case '/':
            m_text += m_settings.dateSeparator;
            return 1;
        case ':':
            m_text += m_settings.timeSeparator;
            return 1;
        default:
            // Copies the original character, not the upper-cased token, so other letters keep
            // their case.
            m_text += ch;
            return 1;
        }
    }

    // Runs of five and six or more stand for the whole short and long date, so they go back
    // through write() one level deeper and fall under its depth limit.
    void writeDay(size_t run, int depth)
    {
        if (run >= 6)
            write(m_settings.longDateFormat, depth + 1);
        else if (run == 5)
            write(m_settings.shortDateFormat, depth + 1);
        else if (run == 4)
            m_text += m_settings.longDayNames[m_dayOfWeek];
        else if (run == 3)
            m_text += m_settings.shortDayNames[m_dayOfWeek];
        else
            m_text += run == 2 ? twoDigits(m_date.day) : std::to_string(m_date.day);
    }

    size_t writeAmPm(std::string_view format, size_t at)
    {
        const bool pm = m_time.hour >= 12;
        if (startsWithNoCase(format, at, "am/pm")) {
            // The case of the marker's first letter decides the case of the output. Only "ampm"
            // takes its text from the settings.
            const bool lower = std::islower(static_cast<unsigned char>(format[at]));
            m_text += pm ? (lower ? "pm" : "PM") : (lower ? "am" : "AM");
            return 5;
        }
        if (startsWithNoCase(format, at, "a/p")) {
            const bool lower = std::islower(static_cast<unsigned char>(format[at]));
            m_text += pm ? (lower ? "p" : "P") : (lower ? "a" : "A");
            return 3;
        }
        if (startsWithNoCase(format, at, "ampm")) {
            m_text += pm ? m_settings.timePMString : m_settings.timeAMString;
            return 4;
        }
        // An A that starts no marker is ordinary text.
        m_text += format[at];
        return 1;
    }

    const FormatSettings &m_settings;
    DateParts m_date;
    TimeParts m_time;
    int m_dayOfWeek = 0; // 0 = Sunday
    std::string m_text;
};

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Reads up to `maxCount` unsigned numbers separated by `separator` (blanks around allowed).
// Nothing when anything else stands in the text.
std::optional<std::vector<int>> readNumbers(std::string_view text, char separator, size_t maxCount,
                                            std::vector<int> *digitCounts = nullptr)
{
    std::vector<int> numbers;
    size_t i = 0;
    while (true) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        int value = 0;
        int digits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Six digits at most keep the value far below the limit of int.
            if (digits >= 6)
                return std::nullopt;
            value = value * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
        // Rejects an empty place, as in "1//2" or after a trailing separator, and one number more
        // than allowed.
        if (digits == 0 || numbers.size() == maxCount)
            return std::nullopt;
        numbers.push_back(value);
        // The digit count keeps apart texts of equal value: "24" is a short year, "0024" is the
        // year 24.
        if (digitCounts)
            digitCounts->push_back(digits);
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i == text.size())
            return numbers;
        if (text[i] != separator)
            return std::nullopt;
        ++i;
    }
}

enum class DateOrder : uint8_t { MonthDayYear, DayMonthYear, YearMonthDay };

// The first d, m or y in the short date format fixes the order of all three parts, so "yyyy-mm-dd"
// reads year, month, day. A format with none of them reads month first.
DateOrder dateOrder(std::string_view shortDateFormat)
{
    for (char ch : shortDateFormat) {
        switch (std::tolower(static_cast<unsigned char>(ch))) {
        case 'd':
            return DateOrder::DayMonthYear;
        case 'y':
            return DateOrder::YearMonthDay;
        case 'm':
            return DateOrder::MonthDayYear;
        default:
            break;
        }
    }
    return DateOrder::MonthDayYear;
}

int expandYear(int year, int digits)
{
    if (digits > 2)
        return year;
    // 49 becomes 2049 and 50 becomes 1950.
    return year < 50 ? 2000 + year : 1900 + year;
}

std::string message(const char *pattern, std::string_view text)
{
    std::string result = pattern;
    const size_t at = result.find("%s");
    if (at != std::string::npos)
        result.replace(at, 2, std::string(text));
    return result;
}

} // namespace

std::optional<double> encodeDate(int year, int month, int day)
{
    // The month is checked before daysInMonth uses it as an index; keep this order.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1
        || day > daysInMonth(year, month))
        return std::nullopt;
    // 1900-01-01 gives -25567 + 25569 = 2.
    return double(daysFromCivil(year, month, day) + kDaysTo1970);
}

std::optional<double> encodeTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59
        || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    // 18:00 gives 64800000 / 86400000 = 0.75. The result stays below 1, so adding it to a date
    // never changes the day.
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMillisecondsPerDay;
}

// Shares splitDateTime with decodeTime, so when rounding carries a time to midnight both agree on
// the new day.
DateParts decodeDate(double dateTime)
{
    int64_t days = 0;
    int64_t milliseconds = 0;
    splitDateTime(dateTime, days, milliseconds);
    return civilFromDays(days - kDaysTo1970);
}

TimeParts decodeTime(double dateTime)
{
    int64_t days = 0;
    int64_t milliseconds = 0;
    splitDateTime(dateTime, days, milliseconds);
    TimeParts parts;
    parts.hour = int(milliseconds / 3600000);
    parts.minute = int(milliseconds / 60000 % 60);
    parts.second = int(milliseconds / 1000 % 60);
    parts.millisecond = int(milliseconds % 1000);
    return parts;
}

int dayOfWeek(double dateTime)
{
    int64_t days = 0;
    int64_t milliseconds = 0;
    splitDateTime(dateTime, days, milliseconds);
    // Counts from 1 for Sunday to 7 for Saturday, one more than the index DateTimeWriter uses for
    // the day names.
    return int(((days - 1) % 7 + 7) % 7) + 1;
}

std::string formatDateTime(std::string_view format, double dateTime, const FormatSettings &settings)
{
    DateTimeWriter writer(dateTime, settings);
    writer.write(format.empty() ? std::string_view("c") : format, 0);
    return writer.take();
}

std::optional<double> tryTextToDate(std::string_view text, const FormatSettings &settings)
{
    std::vector<int> digits;
    const auto numbers = readNumbers(trimmed(text), settings.dateSeparator, 3, &digits);
    // A single number is no date, which lets tryTextToDateTime go on and read "12" as an hour.
    if (!numbers || numbers->size() < 2)
        return std::nullopt;
    const std::vector<int> &n = *numbers;
    int year = 0;
    int month = 0;
    int day = 0;
    const DateOrder order = dateOrder(settings.shortDateFormat);
    if (n.size() == 2) {
        // Without a year the current one is used, so 29 February is refused outside leap years. A
        // year-first order still reads month, then day.
        year = QDate::currentDate().year();
        if (order == DateOrder::DayMonthYear) {
            day = n[0];
            month = n[1];
        } else {
            month = n[0];
            day = n[1];
        }
    } else {
        switch (order) {
        case DateOrder::MonthDayYear:
            month = n[0], day = n[1], year = expandYear(n[2], digits[2]);
            break;
        case DateOrder::DayMonthYear:
            day = n[0], month = n[1], year = expandYear(n[2], digits[2]);
            break;
        case DateOrder::YearMonthDay:
            year = expandYear(n[0], digits[0]), month = n[1], day = n[2];
            break;
        }
    }
    return encodeDate(year, month, day);
}

std::optional<double> tryTextToTime(std::string_view text, const FormatSettings &settings)
{
    text = trimmed(text);
    int pmShift = -1; // -1: 24-hour clock, 0: AM, 12: PM
    // Cuts the suffix off `text` and records its shift. The first match wins, so the settings' own
    // strings go before the plain PM and AM, and something must remain in front of the suffix.
    auto stripSuffix = [&](const std::string &suffix, int shift) {
        std::string lower;
        for (char ch : suffix)
            lower += char(std::tolower(static_cast<unsigned char>(ch)));
        if (pmShift < 0 && !lower.empty() && text.size() > lower.size()
            && startsWithNoCase(text, text.size() - lower.size(), lower)) {
            text = trimmed(text.substr(0, text.size() - lower.size()));
            pmShift = shift;
        }
    };
    stripSuffix(settings.timePMString, 12);
    stripSuffix(settings.timeAMString, 0);
    stripSuffix("PM", 12);
    stripSuffix("AM", 0);
    int millisecond = 0;
    const size_t point = text.find(settings.decimalSeparator);
    // When both separators are the same character it can only separate hours, minutes and seconds,
    // so no milliseconds are read.
    if (point != std::string_view::npos && settings.decimalSeparator != settings.timeSeparator) {
        const auto fraction = readNumbers(text.substr(point + 1), settings.timeSeparator, 1);
        // The part after the point is a number of milliseconds, at most three characters long:
        // ".250" gives 250.
        if (!fraction || text.size() - point - 1 > 3)
            return std::nullopt;
        millisecond = (*fraction)[0];
        text = text.substr(0, point);
    }
    const auto numbers = readNumbers(text, settings.timeSeparator, 3);
    if (!numbers)
        return std::nullopt;
    const std::vector<int> &n = *numbers;
    int hour = n[0];
    if (pmShift >= 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        hour = hour % 12 + pmShift;
    }
    return encodeTime(hour, n.size() > 1 ? n[1] : 0, n.size() > 2 ? n[2] : 0, millisecond);
}

std::optional<double> tryTextToDateTime(std::string_view text, const FormatSettings &settings)
{
    text = trimmed(text);
    if (auto date = tryTextToDate(text, settings))
        return date;
    // The whole text is tried as a time before it is split, because "10:30 PM" contains a blank
    // without holding a date.
    if (auto time = tryTextToTime(text, settings))
        return time;
    const size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const auto date = tryTextToDate(text.substr(0, blank), settings);
    const auto time = tryTextToTime(text.substr(blank + 1), settings);
    if (!date || !time)
        return std::nullopt;
    // Before day 0 the time is subtracted, to match how splitDateTime reads negative values: day
    // -1 at 06:00 is -1.25.
    return *date < 0 ? *date - *time : *date + *time;
}

double textToDate(std::string_view text, const FormatSettings &settings)
{
    if (auto value = tryTextToDate(text, settings))
        return *value;
    // The message quotes the text as the caller passed it, untrimmed.
    throw VariantConversionError(message(vx_const::sinvaliddate, text));
}

double textToTime(std::string_view text, const FormatSettings &settings)
{
    if (auto value = tryTextToTime(text, settings))
        return *value;
    throw VariantConversionError(message(vx_const::sinvalidtime, text));
}

double textToDateTime(std::string_view text, const FormatSettings &settings)
{
    if (auto value = tryTextToDateTime(text, settings))
        return *value;
    throw VariantConversionError(message(vx_const::sinvaliddatetime, text));
}

} // namespace vexlin
