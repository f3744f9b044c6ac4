#include "platform/NumberFormat.h"

#include "platform/internal/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace vexlin {

using internal::DecimalDigits;

namespace {

// A double holds any decimal of fifteen significant digits faithfully; stopping there makes 0.1 +
// 0.2 show as 0.3 and not 0.30000000000000004.
constexpr int kSignificantDigits = 15;
constexpr int kMaxDecimals = 18;

std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// The digits count as a fraction after the point, so the printed exponent is one less than the
// held one: digits 15 with exponent 21 print as 1.5E20. There must be at least one digit.
std::string scientificText(const DecimalDigits &decimal, const FormatSettings &settings)
{
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits[0];
    if (decimal.digits.size() > 1) {
        text += settings.decimalSeparator;
        text += decimal.digits.substr(1);
    }
    text += 'E';
    text += std::to_string(decimal.exponent - 1);
    return text;
}

std::string fixedText(double value, int decimals, bool thousands, const FormatSettings &settings)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    DecimalDigits decimal = DecimalDigits::fromDouble(value, kSignificantDigits);
    if (decimal.exponent > kSignificantDigits)
        return scientificText(decimal, settings);
    decimal.roundToDecimals(decimals);
    std::string integer = decimal.integerDigits();
    if (integer.empty())
        integer.assign(1, '0');
    std::string text = decimal.negative && !decimal.isZero() ? "-" : "";
    text += thousands ? internal::groupThousands(integer, settings.thousandSeparator) : integer;
    if (decimals > 0) {
        text += settings.decimalSeparator;
        text += decimal.fractionDigits(decimals);
    }
    return text;
}

// Splits a format into its sections at the semicolons outside quotes.
std::vector<std::string_view> splitSections(std::string_view format)
{
    std::vector<std::string_view> sections;
    char quote = 0;
    size_t start = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (quote) {
            if (ch == quote)
                quote = 0;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == ';' && sections.size() < 2) {
            // Only the first two semicolons cut; a later one stays in the third section as literal
            // text.
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest is pushed even when empty, so there is at least one section and callers may take
    // sections[0].
    sections.push_back(format.substr(start));
    return sections;
}

// What one section asks for, read before any digit is placed.
struct SectionLayout
{
    int integerPlaceholders = 0;
    // Counted from the first 0 to the point: "#,##0" has four placeholders and needs one digit,
    // "0##" needs three.
    int minIntegerDigits = 0;
    int fractionPlaceholders = 0;
    // Counted from the point to the last 0: "0.0#0#" has four placeholders and keeps at least
    // three digits.
    int minFractionDigits = 0;
    bool thousands = false;
    bool scientific = false;
};

// The sign is required, so an E without one is copied as ordinary text.
bool isExponentAt(std::string_view section, size_t i)
{
    return (section[i] == 'E' || section[i] == 'e') && i + 1 < section.size()
        && (section[i + 1] == '+' || section[i + 1] == '-');
}

SectionLayout readLayout(std::string_view section)
{
    SectionLayout layout;
    char quote = 0;
    bool afterPoint = false;
    int firstZero = -1;
    for (size_t i = 0; i < section.size(); ++i) {
        const char ch = section[i];
        if (quote) {
            if (ch == quote)
                quote = 0;
            continue;
        }
        if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == '0' || ch == '#') {
            if (afterPoint) {
                ++layout.fractionPlaceholders;
                if (ch == '0')
                    layout.minFractionDigits = layout.fractionPlaceholders;
            } else {
                if (ch == '0' && firstZero < 0)
                    firstZero = layout.integerPlaceholders;
                ++layout.integerPlaceholders;
            }
        } else if (ch == '.') {
            afterPoint = true;
        } else if (ch == ',') {
            layout.thousands = true;
        } else if (isExponentAt(section, i)) {
            layout.scientific = true;
            // Zeros after the exponent mark set its width and must not count as digit
            // placeholders: "0.00E+00" has one integer and two fraction placeholders.
            break;
        }
    }
    if (firstZero >= 0)
        layout.minIntegerDigits = layout.integerPlaceholders - firstZero;
    return layout;
}

// The digits a section places: integer digits, fraction digits (trailing optional zeros already
// dropped) and, for scientific sections, the exponent.
struct PlacedDigits
{
    std::string integer;
    std::string fraction;
    int exponent = 0;
    bool isZero = true;
};

PlacedDigits placeDigits(double magnitude, const SectionLayout &layout)
{
    PlacedDigits placed;
    DecimalDigits decimal = DecimalDigits::fromDouble(magnitude, kSignificantDigits);
    if (layout.scientific) {
        const int integerCount = std::max(1, layout.integerPlaceholders);
        decimal.roundToSignificant(integerCount + layout.fractionPlaceholders);
        if (!decimal.isZero())
            placed.exponent = decimal.exponent - integerCount;
        decimal.exponent = decimal.isZero() ? 0 : integerCount;
    } else {
        decimal.roundToDecimals(layout.fractionPlaceholders);
    }
    placed.isZero = decimal.isZero();
    placed.integer = decimal.integerDigits();
    if (int(placed.integer.size()) < layout.minIntegerDigits)
        placed.integer.insert(0, layout.minIntegerDigits - placed.integer.size(), '0');
    placed.fraction = decimal.fractionDigits(layout.fractionPlaceholders);
    while (int(placed.fraction.size()) > layout.minFractionDigits && placed.fraction.back() == '0')
        placed.fraction.pop_back();
    // A number never vanishes: a section of only optional digits still shows a zero.
    if (placed.integer.empty() && placed.fraction.empty() && layout.integerPlaceholders > 0)
        placed.integer.assign(1, '0');
    return placed;
}

// Copies the section's literals and replaces its placeholders with the placed digits. The minus
// goes before everything, literals included, so -5 through "$0" gives -$5.
std::string renderSection(std::string_view section, const SectionLayout &layout,
                          const PlacedDigits &placed, bool minus, const FormatSettings &settings)
{
    std::string text = minus ? "-" : "";
    const int length = int(placed.integer.size());
    const int placeholders = layout.integerPlaceholders;
    int integerSeen = 0;
    int fractionSeen = 0;
    bool afterPoint = false;
    auto emitIntegerDigit = [&](int index) {
        text += placed.integer[index];
        // Grouping counts the digits still to come, so it does not matter where in the section the
        // comma stands.
        const int remaining = length - 1 - index;
        if (layout.thousands && remaining > 0 && remaining % 3 == 0)
            text += settings.thousandSeparator;
    };
    for (size_t i = 0; i < section.size(); ++i) {
        const char ch = section[i];
        if (ch == '\'' || ch == '"') {
            // An unclosed quote runs to the end of the section, as it does in readLayout.
            const size_t close = section.find(ch, i + 1);
            const size_t end = close == std::string_view::npos ? section.size() : close;
            text += section.substr(i + 1, end - i - 1);
            i = end;
        } else if ((ch == '0' || ch == '#') && !afterPoint) {
            const int k = integerSeen++;
            // Placeholders after an exponent were not counted in the layout: no digit is
            // left for them.
            if (k == 0 && placeholders > 0) {
                // The first placeholder also takes the digits that have no placeholder of their
                // own: 12345 through "#,##0" puts out 12 and its separator here, then one digit
                // for each of the other three. With 42 the index stays negative for the first two
                // placeholders, which put out nothing.
                for (int index = 0; index <= length - placeholders; ++index)
                    emitIntegerDigit(index);
            } else if (k < placeholders && length - placeholders + k >= 0) {
                emitIntegerDigit(length - placeholders + k);
            }
        } else if ((ch == '0' || ch == '#') && afterPoint) {
            if (fractionSeen < int(placed.fraction.size()))
                text += placed.fraction[fractionSeen];
            ++fractionSeen;
        } else if (ch == '.' && !afterPoint) {
            afterPoint = true;
            // With no fraction digits left the separator goes too, so 5 through "0.##" gives 5 and
            // not "5.".
            if (!placed.fraction.empty())
                text += settings.decimalSeparator;
        } else if (ch == ',') {
            continue;
        } else if (layout.scientific && isExponentAt(section, i)) {
            text += ch;
            // E+ shows the sign of every exponent, E- only that of a negative one.
            const bool alwaysSign = section[i + 1] == '+';
            if (placed.exponent < 0)
                text += '-';
            else if (alwaysSign)
                text += '+';
            size_t j = i + 2;
            int width = 0;
            while (j < section.size() && section[j] == '0') {
                ++width;
                ++j;
            }
            std::string exponent = std::to_string(std::abs(placed.exponent));
            // The zeros give a minimum width: 4 through "E+00" shows +04, while a longer exponent
            // is not cut.
            if (int(exponent.size()) < width)
                exponent.insert(0, width - exponent.size(), '0');
            text += exponent;
            // The loop's own increment then moves past the last zero used here.
            i = j - 1;
        } else {
            text += ch;
        }
    }
    return text;
}

} // namespace

std::string floatToText(double value, const FormatSettings &settings)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const DecimalDigits decimal = DecimalDigits::fromDouble(value, kSignificantDigits);
    if (decimal.isZero())
        return "0";
    // 1e15 already has a held exponent of 16 and turns scientific, while 0.00001 is still written
    // out.
    if (decimal.exponent > kSignificantDigits || std::fabs(value) < 1e-5)
        return scientificText(decimal, settings);
    std::string integer = decimal.integerDigits();
    std::string text = decimal.negative ? "-" : "";
    text += integer.empty() ? "0" : integer;
    // Each digit not used up by the integer part needs a place, and a negative exponent adds
    // leading zeros: digits 125 with exponent -2 need five places, 0.00125.
    const int fractionCount = int(decimal.digits.size()) - decimal.exponent;
    if (fractionCount > 0) {
        text += settings.decimalSeparator;
        text += decimal.fractionDigits(fractionCount);
    }
    return text;
}

std::string floatToTextFixed(double value, int decimals, const FormatSettings &settings)
{
    return fixedText(value, decimals, false, settings);
}

std::string floatToTextNumber(double value, int decimals, const FormatSettings &settings)
{
    return fixedText(value, decimals, true, settings);
}

std::string formatFloat(std::string_view format, double value, const FormatSettings &settings)
{
    if (format.empty() || !std::isfinite(value))
        return floatToText(value, settings);
    const std::vector<std::string_view> sections = splitSections(format);
    const bool negative = value < 0;
    std::string_view section = sections[0];
    bool minus = negative;
    // A negative section shows the sign by its own literals, so -5 through "0;(0)" gives (5). When
    // it is empty, the first section serves with a minus.
    if (negative && sections.size() > 1 && !sections[1].empty()) {
        section = sections[1];
        minus = false;
    }
    SectionLayout layout = readLayout(section);
    PlacedDigits placed = placeDigits(std::fabs(value), layout);
    // Zero is judged after rounding in the chosen section, so -0.004 through "0.00" loses its
    // minus. A zero section has its own placeholders, so layout and digits are worked out again
    // for it.
    if (placed.isZero) {
        minus = false;
        if (sections.size() > 2 && !sections[2].empty()) {
            section = sections[2];
            layout = readLayout(section);
            placed = placeDigits(0, layout);
        }
    }
    return renderSection(section, layout, placed, minus, settings);
}

// Checks the text by hand and rebuilds it in the form std::from_chars reads, with a point for the
// decimal separator and no leading plus, which from_chars refuses. Thousand separators are not
// accepted.
std::optional<double> textToFloat(std::string_view text, const FormatSettings &settings)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::string normal;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            normal += '-';
        ++i;
    }
    int digitCount = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digitCount)
        normal += text[i];
    if (i < text.size() && text[i] == settings.decimalSeparator) {
        normal += '.';
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digitCount)
            normal += text[i];
    }
    // Digits on either side of the separator are enough: ".5" and "5." pass, a lone separator or
    // sign does not.
    if (digitCount == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        normal += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            normal += text[i++];
        int exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++exponentDigits)
            normal += text[i];
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // The whole text must be the number, so "12 kg" gives nullopt and not 12.
    if (i != text.size())
        return std::nullopt;
    double result = 0;
    const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), result);
    if (error == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is no number a report can show.
        return normal.find("e-") != std::string::npos ? std::optional<double>(0.0) : std::nullopt;
    }
    if (error != std::errc() || end != normal.data() + normal.size())
        return std::nullopt;
    return result;
}

// Must use the same settings as storedTextToFloat, or stored numbers would not read back. NAN and
// INF are written as words, which the reader answers with nullopt.
std::string floatToStoredText(double value)
{
    static const FormatSettings stored = FormatSettings::c();
    return floatToText(value, stored);
}

std::optional<double> storedTextToFloat(std::string_view text)
{
    static const FormatSettings stored = FormatSettings::c();
    return textToFloat(text, stored);
}

} // namespace vexlin
