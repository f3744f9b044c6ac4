// The text conversions of Variant: numbers and dates to text and back. Every text form of a
// value passes through here, so a change of conventions touches this file only.
#include "platform/Rounding.h"
#include "platform/Variant.h"
#include "resources/vx_const_script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vexlin {

namespace {

constexpr double kSecondsPerDay = 86400.0;

std::string FormatMessage(const char *pattern, std::string_view argument)
{
    std::string result(pattern);
    const auto at = result.find("%s");
    if (at != std::string::npos)
        result.replace(at, 2, argument);
    return result;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal separator text conversions read and write. One place, so that the process-wide
// format settings can take it over.
char DecimalSeparator()
{
    return '.';
}

// Accepts [sign] digits [sep digits] [e [sign] digits], with at least one mantissa digit.
bool ParseDouble(std::string_view text, double &value)
{
    text = Trimmed(text);
    std::string normalized;
    normalized.reserve(text.size());
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        normalized += text[i++];
        ++mantissaDigits;
    }
    if (i < text.size() && (text[i] == DecimalSeparator() || text[i] == '.')) {
        normalized += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            normalized += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normalized += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            normalized += text[i++];
        int exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            normalized += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    if (i != text.size())
        return false;
    double parsed = 0;
    const auto result =
        std::from_chars(normalized.data(), normalized.data() + normalized.size(), parsed);
    if (result.ec != std::errc() || result.ptr != normalized.data() + normalized.size())
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

std::string TwoDigits(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

// Civil date from a day count since 1970-01-01 (proleptic Gregorian calendar).
void CivilFromDays(int64_t z, int &year, int &month, int &day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int64_t DaysFromCivil(int64_t year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Days between 1899-12-30 and 1970-01-01.
constexpr int64_t kDaysTo1970 = 25569;

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads up to `maxDigits` decimal digits at `pos`; false when there is none.
bool ReadNumber(std::string_view text, size_t &pos, int maxDigits, int &value)
{
    int digits = 0;
    value = 0;
    while (pos < text.size() && IsDigit(text[pos]) && digits < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

// month/day/year; a two-digit year lies in 1950..2049.
bool ParseDate(std::string_view text, double &days)
{
    text = Trimmed(text);
    size_t pos = 0;
    int month = 0, day = 0, year = 0;
    if (!ReadNumber(text, pos, 2, month) || pos >= text.size() || text[pos] != '/')
        return false;
    ++pos;
    if (!ReadNumber(text, pos, 2, day) || pos >= text.size() || text[pos] != '/')
        return false;
    ++pos;
    const size_t yearStart = pos;
    if (!ReadNumber(text, pos, 4, year) || pos != text.size())
        return false;
    if (pos - yearStart <= 2)
        year += year < 50 ? 2000 : 1900;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    days = static_cast<double>(DaysFromCivil(year, month, day) + kDaysTo1970);
    return true;
}

// hours:minutes[:seconds], optionally followed by AM or PM.
bool ParseTime(std::string_view text, double &fraction)
{
    text = Trimmed(text);
    size_t pos = 0;
    int hours = 0, minutes = 0, seconds = 0;
    if (!ReadNumber(text, pos, 2, hours) || pos >= text.size() || text[pos] != ':')
        return false;
    ++pos;
    if (!ReadNumber(text, pos, 2, minutes))
        return false;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!ReadNumber(text, pos, 2, seconds))
            return false;
    }
    std::string_view rest = Trimmed(text.substr(pos));
    if (!rest.empty()) {
        const bool pm = rest == "PM" || rest == "pm";
        if (!pm && rest != "AM" && rest != "am")
            return false;
        if (hours < 1 || hours > 12)
            return false;
        hours = hours % 12 + (pm ? 12 : 0);
    }
    if (hours > 23 || minutes > 59 || seconds > 59)
        return false;
    fraction = (hours * 3600.0 + minutes * 60.0 + seconds) / kSecondsPerDay;
    return true;
}

} // namespace

bool TryTextToDouble(std::string_view text, double &value)
{
    return ParseDouble(text, value);
}

double TextToDouble(std::string_view text)
{
    double value = 0;
    if (!ParseDouble(text, value))
        throw VariantConversionError(FormatMessage(vx_const::sinvalidfloat, text));
    return value;
}

bool TryTextToInt64(std::string_view original, int64_t &value)
{
    const std::string_view text = Trimmed(original);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0'
               && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size() || text[i] == '+' || text[i] == '-')
        return false;
    uint64_t magnitude = 0;
    const auto result =
        std::from_chars(text.data() + i, text.data() + text.size(), magnitude, base);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        if (magnitude > kMaxPositive + 1)
            return false;
        value = magnitude == kMaxPositive + 1 ? std::numeric_limits<int64_t>::min()
                                              : -static_cast<int64_t>(magnitude);
        return true;
    }
    if (magnitude > kMaxPositive)
        return false;
    value = static_cast<int64_t>(magnitude);
    return true;
}

int64_t TextToInt64(std::string_view text)
{
    int64_t value = 0;
    if (!TryTextToInt64(text, value))
        throw VariantConversionError(FormatMessage(vx_const::sinvalidinteger, text));
    return value;
}

namespace {

std::string SignificantDigitsToText(double value, int precision)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, precision - 1);
    std::string scientific(buffer, result.ptr);
    // The form is [-]d.ddddde[+-]xx.
    const bool negative = scientific[0] == '-';
    if (negative)
        scientific.erase(0, 1);
    const auto ePos = scientific.find('e');
    std::string digits = scientific.substr(0, 1);
    if (ePos > 2)
        digits += scientific.substr(2, ePos - 2);
    const int exponent = std::stoi(scientific.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const char separator = DecimalSeparator();
    std::string text = negative ? "-" : "";
    if (exponent >= precision || exponent < -4) {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent);
        return text;
    }
    if (exponent < 0) {
        text += '0';
        text += separator;
        text += std::string(static_cast<size_t>(-exponent - 1), '0');
        text += digits;
        return text;
    }
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        text += digits;
        text += std::string(integerDigits - digits.size(), '0');
        return text;
    }
    text += digits.substr(0, integerDigits);
    text += separator;
    text += digits.substr(integerDigits);
    return text;
}

} // namespace

std::string DoubleToText(double value)
{
    return SignificantDigitsToText(value, 15);
}

std::string SingleToText(float value)
{
    return SignificantDigitsToText(static_cast<double>(value), 7);
}

double TextToDate(std::string_view text)
{
    double days = 0;
    if (!ParseDate(text, days))
        throw VariantConversionError(FormatMessage(vx_const::sinvaliddate, text));
    return days;
}

double TextToTime(std::string_view text)
{
    double fraction = 0;
    if (!ParseTime(text, fraction))
        throw VariantConversionError(FormatMessage(vx_const::sinvalidtime, text));
    return fraction;
}

double TextToDateTime(std::string_view original)
{
    const std::string_view text = Trimmed(original);
    double days = 0;
    double fraction = 0;
    if (ParseDate(text, days))
        return days;
    if (ParseTime(text, fraction))
        return fraction;
    const auto space = text.find(' ');
    if (space != std::string_view::npos && ParseDate(text.substr(0, space), days)
        && ParseTime(text.substr(space + 1), fraction))
        return days < 0 ? days - fraction : days + fraction;
    throw VariantConversionError(FormatMessage(vx_const::sinvaliddatetime, original));
}

std::string DateTimeToText(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 3e6)
        return DoubleToText(days);
    const double datePart = std::trunc(days);
    // Negative values count days backwards, while the time of day still runs forwards.
    int64_t seconds = RoundHalfEven(std::fabs(days - datePart) * kSecondsPerDay);
    int64_t dayNumber = static_cast<int64_t>(datePart);
    if (seconds >= 86400) {
        seconds -= 86400;
        dayNumber += days < 0 ? -1 : 1;
    }
    int year = 0, month = 0, day = 0;
    CivilFromDays(dayNumber - kDaysTo1970, year, month, day);
    char date[32];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", month, day, year);
    std::string text = date;
    if (seconds != 0) {
        const int hours = static_cast<int>(seconds / 3600);
        const int minutes = static_cast<int>(seconds / 60 % 60);
        text += ' ' + TwoDigits(hours) + ':' + TwoDigits(minutes) + ':'
            + TwoDigits(static_cast<int>(seconds % 60));
    }
    return text;
}

} // namespace vexlin
