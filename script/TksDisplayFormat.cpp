/*
 * Turns values into display text under a packed format code and a custom string, and reads such a
 * format from the suffix of a bracketed expression. SplitFormatSuffix cuts the suffix off,
 * ApplyFormatSuffix turns it into a code and a string, and FormatValue uses the code's category to
 * pick the function that formats the value. That function then goes by the sub-format: 0 to 3
 * select a predefined format and 4 selects the custom string.
 */
#include "script/TksDisplayFormat.h"

#include "platform/DateTimeFormat.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/ScopeGuard.h"
#include "platform/Variant.h"
#include "resources/vx_const_script.h"

#include <cmath>

namespace {

using vexlin::Variant;
using vexlin::VariantType;

constexpr const char kFallbackLongTimeFormat[] = "hh:nn:ss";

// Integer, floating, currency and Boolean kinds count as numbers; an unsigned 64-bit integer
// and a date-time do not. Text counts when it reads as a double.
bool IsNumericForFormat(const Variant &value)
{
    switch (value.Type()) {
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::Byte:
    case VariantType::Word:
    case VariantType::LongWord:
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Currency:
    case VariantType::Boolean:
        return true;
    case VariantType::Text: {
        double ignored = 0;
        return vexlin::TryTextToDouble(value.ToString(), ignored);
    }
    case VariantType::Empty:
    case VariantType::Null:
    case VariantType::UInt64:
    case VariantType::DateTime:
        return false;
    }
    return false;
}

std::string TextCategory(const Variant &value)
{
    // A date-time counts days, so a whole part of 0 is a time without a date: 0.5 shows as
    // 12:00:00 under the fallback format.
    if (value.Type() == VariantType::DateTime && std::trunc(value.ToDouble()) == 0) {
        const std::string &longTime = vexlin::defaultFormatSettings().longTimeFormat;
        return vexlin::formatDateTime(longTime.empty() ? kFallbackLongTimeFormat : longTime,
                                      value.ToDouble());
    }
    return value.ToString();
}

std::string NumberCategory(const Variant &value, std::int32_t format, const std::string &formatStr)
{
    if (!IsNumericForFormat(value))
        return value.ToString();
    // Number formats change the process-wide decimal separator for their duration, as the
    // platform's float routines read it; it comes back even when formatting raises. A code
    // without a fraction symbol (a suffix such as "#N#,##0" names none) keeps the platform's
    // separator rather than writing a zero byte into the text.
    char &decimalSeparator = vexlin::defaultFormatSettings().decimalSeparator;
    const char fractionSymbol = FormatFractionSymbol(format);
    const vexlin::ScopedValue<char> separator(
        decimalSeparator, fractionSymbol != 0 ? fractionSymbol : decimalSeparator);
    const double number = value.ToDouble();
    switch (FormatSubFormat(format)) {
    case 0:
        return vexlin::formatFloat("###.##", number);
    case 1:
        return vexlin::floatToTextFixed(number, FormatDecimals(format));
    case 2:
        return vexlin::formatFloat("#,###.##", number);
    case 3:
        return vexlin::floatToTextNumber(number, FormatDecimals(format));
    case ksCustomSubFormat:
        return vexlin::formatFloat(formatStr, number);
    // A sub-format above 4 shows the value's own text here, while the date-time and Boolean
    // functions return an empty one.
    default:
        return value.ToString();
    }
}

std::string DateTimeCategory(const Variant &value, std::int32_t format,
                             const std::string &formatStr,
                             const std::array<std::string, 4> &predefined)
{
    const int subFormat = FormatSubFormat(format);
    if (subFormat == ksCustomSubFormat)
        return vexlin::formatDateTime(formatStr, value.ToDateTime());
    // FormatSubFormat masks its result to 0..255, so it is never negative and this test alone
    // keeps the index inside the array.
    if (subFormat < 4)
        return vexlin::formatDateTime(predefined[subFormat], value.ToDateTime());
    return {};
}

std::string BooleanCategory(const Variant &value, std::int32_t format, const std::string &formatStr)
{
    const int subFormat = FormatSubFormat(format);
    std::string texts;
    if (subFormat == ksCustomSubFormat)
        texts = formatStr;
    else if (subFormat < 4)
        texts = ksBoolFormats()[subFormat];
    // False comes first: with "No;Yes" a 0 gives "No" and a 1 gives "Yes". Without a semicolon the
    // whole text stands for false and true shows nothing.
    const size_t semicolon = texts.find(';');
    const bool isTrue = value.ToInt64() != 0;
    if (semicolon == std::string::npos)
        return isTrue ? std::string() : texts;
    return isTrue ? texts.substr(semicolon + 1) : texts.substr(0, semicolon);
}

bool IsAsciiDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

} // namespace

const std::array<std::string, 4> &ksDateFormats()
{
    // Filled from the resource texts on the first call; later calls return the same array, so a
    // reference to it stays valid.
    static const std::array<std::string, 4> formats = {
        vx_const::sdateformat1, vx_const::sdateformat2, vx_const::sdateformat3,
        vx_const::sdateformat4};
    return formats;
}

const std::array<std::string, 4> &ksTimeFormats()
{
    static const std::array<std::string, 4> formats = {
        vx_const::stimeformat1, vx_const::stimeformat2, vx_const::stimeformat3,
        vx_const::stimeformat4};
    return formats;
}

const std::array<std::string, 4> &ksBoolFormats()
{
    // The same four texts also appear in FormatSubFormatNames, so changing one changes both the
    // name in the list and what a Boolean value prints.
    static const std::array<std::string, 4> formats = {vx_const::sformat51, vx_const::sformat52,
                                                       vx_const::sformat53, vx_const::sformat54};
    return formats;
}

const std::array<std::string, ksFormatCategoryCount> &ksFormatCategoryNames()
{
    static const std::array<std::string, ksFormatCategoryCount> names = {
        vx_const::scateg1, vx_const::scateg2, vx_const::scateg3, vx_const::scateg4,
        vx_const::scateg5};
    return names;
}

// A text's position in the list is its sub-format, so the order must not change; the fifth stands
// at ksCustomSubFormat. An unknown category gives an empty list.
std::vector<std::string> FormatSubFormatNames(int category)
{
    switch (category) {
    case fcText:
        return {vx_const::sformat11};
    case fcNumber:
        return {vx_const::sformat21, vx_const::sformat22, vx_const::sformat23, vx_const::sformat24,
                vx_const::sformat25};
    case fcDate:
        return {vx_const::sformat31, vx_const::sformat32, vx_const::sformat33, vx_const::sformat34,
                vx_const::sformat35};
    case fcTime:
        return {vx_const::sformat41, vx_const::sformat42, vx_const::sformat43, vx_const::sformat44,
                vx_const::sformat45};
    case fcBoolean:
        return {vx_const::sformat51, vx_const::sformat52, vx_const::sformat53, vx_const::sformat54,
                vx_const::sformat55};
    default:
        return {};
    }
}

void FormatValue(std::string &text, const Variant &value, std::int32_t format,
                 const std::string &formatStr)
{
    // Tested before the category, so no category function has to convert an empty or null value.
    if (value.IsEmpty() || value.IsNull()) {
        text.assign(1, ' ');
        return;
    }
    switch (FormatCategory(format)) {
    case fcText:
        text = TextCategory(value);
        return;
    case fcNumber:
        text = NumberCategory(value, format, formatStr);
        return;
    case fcDate:
        // Only the date category blanks a zero; under fcTime zero is midnight and is still
        // formatted.
        if (value == Variant(0)) {
            text.clear();
            return;
        }
        text = DateTimeCategory(value, format, formatStr, ksDateFormats());
        return;
    case fcTime:
        text = DateTimeCategory(value, format, formatStr, ksTimeFormats());
        return;
    case fcBoolean:
        text = BooleanCategory(value, format, formatStr);
        return;
    default:
        text.clear();
        return;
    }
}

std::string FormatValueText(const Variant &value, std::int32_t format, const std::string &formatStr)
{
    std::string text;
    FormatValue(text, value, format, formatStr);
    return text;
}

TksFormatSuffixSplit SplitFormatSuffix(std::string_view text)
{
    TksFormatSuffixSplit split;
    // Most brackets hold no " #" at all, and without one there is nothing to split.
    if (text.find(" #") == std::string_view::npos) {
        split.expression = std::string(text);
        return split;
    }
    char quote = 0;
    int depth = 0;
    // Stops one short of the end because each step may look at the next character. In "'a #b' + X
    // #N#.00" the first " #" is quoted and skipped, so the expression is "'a #b' + X" and the
    // suffix "N#.00". A quote left open hides every " #" after it, and the whole text stays the
    // expression.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const char ch = text[i];
        if (quote) {
            if (ch == quote)
                quote = 0;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == '[') {
            ++depth;
        } else if (ch == ']') {
            // An unmatched "]" leaves the depth at 0; a negative depth would hide a suffix that
            // follows.
            depth = depth > 0 ? depth - 1 : 0;
        } else if (ch == ' ' && text[i + 1] == '#' && depth == 0) {
            split.expression = std::string(text.substr(0, i));
            split.suffix = std::string(text.substr(i + 2));
            split.hasSuffix = true;
            return split;
        }
    }
    split.expression = std::string(text);
    return split;
}

void ApplyFormatSuffix(const std::string &suffix, std::int32_t &format, std::string &formatStr)
{
    std::string s = suffix;
    formatStr = s;
    if (s.empty())
        return;
    const char first = s[0];
    if (IsAsciiDigit(first) || first == 'N' || first == 'n') {
        // A bare digit suffix is read as if it began with N: "2.2" becomes "N2.2", which gives
        // sub-format 1, two decimals and the symbol ".", code 0x0101022E.
        if (IsAsciiDigit(first))
            s.insert(s.begin(), 'N');
        const bool fixedDigits = s.size() > 1 && IsAsciiDigit(s[1]);
        std::int32_t code = MakeFormatCode(fcNumber, fixedDigits ? 1 : 0, 0, 0);
        // Searches from the end, so the last separator in the text becomes the fraction symbol.
        // Index 0 holds the letter N and is left out, which also keeps the unsigned index from
        // wrapping.
        for (size_t i = s.size() - 1; i >= 1; --i) {
            const char ch = s[i];
            if (ch != ',' && ch != '-' && ch != '.')
                continue;
            code |= std::uint8_t(ch);
            s[i] = '.';
            if (fixedDigits) {
                int decimals = 0;
                for (size_t j = i + 1; j < s.size() && IsAsciiDigit(s[j]); ++j)
                    decimals = std::min(decimals * 10 + (s[j] - '0'), 255);
                code |= decimals << 8;
            }
            break;
        }
        // Without a digit after the N, the rest is a custom pattern: "N#,00" gives the string
        // "#.00" and the symbol ",". The pattern needs the "." written above, since the real
        // separator comes from the code.
        if (!fixedDigits) {
            s.erase(0, 1);
            code = (code & ~0x00FF0000) | (ksCustomSubFormat << 16);
        }
        format = code;
        formatStr = s;
        return;
    }
    if (first == 'D' || first == 'd' || first == 'T' || first == 't') {
        // Replaces category and sub-format but keeps the view's fraction symbol and decimals,
        // unlike a number suffix, which replaces the whole code. Just one letter is dropped, so
        // "Ddd.mm.yyyy" gives "dd.mm.yyyy", while "dd.mm.yyyy" would give "d.mm.yyyy".
        format = (format & 0xFFFF) | MakeFormatCode(fcDate, ksCustomSubFormat, 0, 0);
        formatStr = s.substr(1);
        return;
    }
    if (first == 'B' || first == 'b') {
        format = (format & 0xFFFF) | MakeFormatCode(fcBoolean, ksCustomSubFormat, 0, 0);
        // "BNo;Yes" leaves "No;Yes", which BooleanCategory reads as false, then true.
        formatStr = s.substr(1);
    }
}
