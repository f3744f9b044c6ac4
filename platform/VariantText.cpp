// The text conversions of Variant: numbers and dates to text and back. Every text form of a
// value passes through here, so a change of conventions touches this file only.
#include "platform/DateTimeFormat.h"
#include "platform/Rounding.h"
#include "platform/Variant.h"
#include "resources/vx_const_script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vexlin {

namespace {

// Fills in the first %s only and does not scan the inserted text again, so a value containing "%s"
// appears as it is. A pattern without a placeholder comes back unchanged.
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

// The result points into the caller's buffer and must not outlive it. Text made of blanks alone
// gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Independent of the locale and defined for negative char values, which std::isdigit is not.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal separator of a value's text form and of text read as a number. It stays "."
// whatever the format settings say: display formats apply the settings' separator themselves.
char DecimalSeparator()
{
    return '.';
}

// Accepts [sign] digits [sep digits] [e [sign] digits], with at least one mantissa digit.
bool ParseDouble(std::string_view text, double &value)
{
    text = Trimmed(text);
    // The number is rebuilt without its sign and with "." as separator, because std::from_chars
    // accepts no leading "+" and no other separator.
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
    // "5." and ".5" pass, as the digits on both sides are counted together; a lone "." or an empty
    // text does not.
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
        // "1e" and "1e+" are refused as a whole; otherwise from_chars would read the 1 and stop at
        // the "e".
        if (exponentDigits == 0)
            return false;
    }
    // Anything left over makes the text invalid, such as the comma in "1,5" or a blank between
    // digits.
    if (i != text.size())
        return false;
    double parsed = 0;
    const auto result =
        std::from_chars(normalized.data(), normalized.data() + normalized.size(), parsed);
    // The form is already checked, so this mainly catches magnitudes outside the range of double,
    // such as "1e999". The caller's value stays untouched on each failure.
    if (result.ec != std::errc() || result.ptr != normalized.data() + normalized.size())
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

} // namespace

bool TryTextToDouble(std::string_view text, double &value)
{
    return ParseDouble(text, value);
}

// The message quotes the text as it was passed in, with its surrounding blanks.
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
    // The sign comes before the prefix, so "-$10" is -16. A "0x" prefix is accepted as well as
    // "$".
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0'
               && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Refuses a sign or prefix with nothing after it, and a second sign as in "--5" or "$-5".
    if (i >= text.size() || text[i] == '+' || text[i] == '-')
        return false;
    // Read as unsigned because 9223372036854775808, the magnitude of the smallest int64, does not
    // fit the signed type.
    uint64_t magnitude = 0;
    const auto result =
        std::from_chars(text.data() + i, text.data() + text.size(), magnitude, base);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        if (magnitude > kMaxPositive + 1)
            return false;
        // The smallest value is chosen directly, since its magnitude cannot be cast to int64_t and
        // negated without leaving the range.
        value = magnitude == kMaxPositive + 1 ? std::numeric_limits<int64_t>::min()
                                              : -static_cast<int64_t>(magnitude);
        return true;
    }
    // Hex text is a magnitude, not a bit pattern: "$FFFFFFFFFFFFFFFF" is refused rather than read
    // as -1.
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
    // Negative zero compares equal to 0 and also prints as "0", without a sign.
    if (value == 0)
        return "0";
    char buffer[64];
    // Scientific form has one digit before the separator, hence precision - 1 after it. Rounding
    // happens here, so a carry such as 9.99... to 10 is already in the exponent read below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, precision - 1);
    std::string scientific(buffer, result.ptr);
    // The form is [-]d.ddddde[+-]xx.
    const bool negative = scientific[0] == '-';
    if (negative)
        scientific.erase(0, 1);
    const auto ePos = scientific.find('e');
    std::string digits = scientific.substr(0, 1);
    // With a precision of 1 there is no "." and the "e" directly follows the first digit.
    if (ePos > 2)
        digits += scientific.substr(2, ePos - 2);
    const int exponent = std::stoi(scientific.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const char separator = DecimalSeparator();
    std::string text = negative ? "-" : "";
    // The limit follows the precision: 1E15 is the first power of ten in exponent form for a
    // Double, 1E7 for a Single. 0.0001 is still written out, 0.00001 becomes "1E-5".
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
        // 0.05 has exponent -2, so one zero goes between the separator and the digit 5.
        text += std::string(static_cast<size_t>(-exponent - 1), '0');
        text += digits;
        return text;
    }
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    // Puts back the zeros dropped above: 1200 has the digits "12" and exponent 3, so four integer
    // digits are due and two zeros are added.
    if (digits.size() <= integerDigits) {
        text += digits;
        text += std::string(integerDigits - digits.size(), '0');
        return text;
    }
    // 123.45 has the digits "12345" and exponent 2, so the separator goes after the third digit.
    text += digits.substr(0, integerDigits);
    text += separator;
    text += digits.substr(integerDigits);
    return text;
}

} // namespace

std::string DoubleToText(double value)
{
    // At 15 digits the sum 0.1 + 0.2 prints as "0.3"; 17 digits would show its binary error.
    return SignificantDigitsToText(value, 15);
}

std::string SingleToText(float value)
{
    return SignificantDigitsToText(static_cast<double>(value), 7);
}

// Dates follow the process-wide format settings (short date order and separators).
double TextToDate(std::string_view text)
{
    return textToDate(text);
}

double TextToTime(std::string_view text)
{
    return textToTime(text);
}

double TextToDateTime(std::string_view text)
{
    return textToDateTime(text);
}

std::string DateTimeToText(double days)
{
    // Values that are not finite or lie more than 3000000 days from the base date are written as
    // plain numbers, so the date formatter gets only finite values within that range.
    if (!std::isfinite(days) || std::fabs(days) > 3e6)
        return DoubleToText(days);
    return formatDateTime(std::string_view(), days);
}

} // namespace vexlin
