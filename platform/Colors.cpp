/*
 * Translates colour values to and from text and resolves them to RGB for painting. Both directions
 * of text try kColorNames first and fall back to a number, so what colorToString writes,
 * stringToColor reads back as the same value. Painting runs from toQColor to colorToRgb, which
 * replaces a system colour with its entry in kSystemRgb. The tables are constant and no other
 * state is kept, so the functions need no order of calls.
 */
#include "platform/Colors.h"

#include <QByteArray>

#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <strings.h>

namespace vexlin {

namespace {

// One row of the name table; name points to a string literal, so it stays valid for the whole run.
struct ColorName
{
    TColor color;
    const char *name;
};

// The colour name table, in the order names are preferred when two share a value.
constexpr ColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clSystemColor | 0, "clScrollBar"},
    {clSystemColor | 1, "clBackground"},
    {clSystemColor | 2, "clActiveCaption"},
    {clSystemColor | 3, "clInactiveCaption"},
    {clSystemColor | 4, "clMenu"},
    {clSystemColor | 5, "clWindow"},
    {clSystemColor | 6, "clWindowFrame"},
    {clSystemColor | 7, "clMenuText"},
    {clSystemColor | 8, "clWindowText"},
    {clSystemColor | 9, "clCaptionText"},
    {clSystemColor | 10, "clActiveBorder"},
    {clSystemColor | 11, "clInactiveBorder"},
    {clSystemColor | 12, "clAppWorkspace"},
    {clSystemColor | 13, "clHighlight"},
    {clSystemColor | 14, "clHighlightText"},
    {clSystemColor | 15, "clBtnFace"},
    {clSystemColor | 16, "clBtnShadow"},
    {clSystemColor | 17, "clGrayText"},
    {clSystemColor | 18, "clBtnText"},
    {clSystemColor | 19, "clInactiveCaptionText"},
    {clSystemColor | 20, "clBtnHighlight"},
    {clSystemColor | 21, "cl3DDkShadow"},
    {clSystemColor | 22, "cl3DLight"},
    {clSystemColor | 23, "clInfoText"},
    {clSystemColor | 24, "clInfoBk"},
    {clSystemColor | 26, "clHotLight"},
    {clSystemColor | 27, "clGradientActiveCaption"},
    {clSystemColor | 28, "clGradientInactiveCaption"},
    {clSystemColor | 29, "clMenuHighlight"},
    {clSystemColor | 30, "clMenuBar"},
};

// Being constexpr, this runs over the table at compile time. A row with another prefix would be
// written by colorToString but turned away by identToColor, so it stops the build instead.
constexpr bool AllColorNamesStartWithCl()
{
    for (const ColorName &entry : kColorNames)
        if (entry.name[0] != 'c' || entry.name[1] != 'l')
            return false;
    return true;
}

static_assert(AllColorNamesStartWithCl(), "identToColor turns away names not starting with cl");

// Fixed light-theme values ($00BBGGRR) of the system colours 0 .. 30.
constexpr std::array<TColor, 31> kSystemRgb = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0xB5B5B5, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
};

// Lengths are compared first because a string_view need not end in a NUL, and because strncasecmp,
// limited to a.size() characters, would otherwise accept "clBl" for "clBlack".
bool sameName(std::string_view a, const char *b)
{
    return a.size() == std::strlen(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

// Reads a signed decimal or hexadecimal number; nullopt when nothing is left to read or the
// magnitude exceeds 32 bits. The result has 64 bits so that both 4278190095 ("$FF00000F") and
// -16777201 fit before stringToColor folds them together.
std::optional<std::int64_t> parseNumber(std::string_view text)
{
    std::string s(text);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.erase(s.begin());
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    if (s.empty())
        return std::nullopt;
    bool negative = false;
    std::size_t i = 0;
    if (s[i] == '-' || s[i] == '+') {
        negative = s[i] == '-';
        ++i;
    }
    // The prefix alone decides the base, so a leading zero does not mean octal: "010" is ten.
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with nothing after it, such as "-" or "$", is no number.
    if (i >= s.size())
        return std::nullopt;
    bool ok = false;
    const qulonglong value =
        QByteArray(s.data() + i, qsizetype(s.size() - i)).toULongLong(&ok, base);
    if (!ok || value > 0xFFFFFFFFull)
        return std::nullopt;
    return negative ? -std::int64_t(value) : std::int64_t(value);
}

} // namespace

std::string colorToString(TColor color)
{
    for (const ColorName &entry : kColorNames)
        if (entry.color == color)
            return entry.name;
    char text[16];
    // The cast prints a negative TColor as its bit pattern: system colour 25, which has no name,
    // gives "$FF000019".
    std::snprintf(text, sizeof text, "$%.8X", unsigned(color));
    return text;
}

std::optional<TColor> identToColor(std::string_view name)
{
    // Every colour name starts with "cl": the many names that are no colour (fields, special
    // names, variables, asked for on every evaluation) are turned away at once.
    if (name.size() < 2 || (name[0] | 0x20) != 'c' || (name[1] | 0x20) != 'l')
        return std::nullopt;
    for (const ColorName &entry : kColorNames)
        if (sameName(name, entry.name))
            return entry.color;
    return std::nullopt;
}

std::optional<TColor> stringToColor(std::string_view text)
{
    if (auto named = identToColor(text))
        return named;
    const auto number = parseNumber(text);
    // parseNumber has already bounded the value above at $FFFFFFFF, so the lower end is what
    // remains to check.
    if (!number || *number < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    // Keeping the low 32 bits lets both spellings meet: "-16777201" and "$FF00000F" each become
    // clBtnFace.
    return TColor(std::uint32_t(*number & 0xFFFFFFFF));
}

TColor colorToRgb(TColor color)
{
    const auto u = std::uint32_t(color);
    if ((u & 0xFF000000u) == 0xFF000000u) {
        // The low byte picks the entry, and numbers from 31 up give black. clBtnFace has index 15
        // and resolves to $F0F0F0.
        const std::uint32_t index = u & 0xFF;
        return index < kSystemRgb.size() ? kSystemRgb[index] : clBlack;
    }
    return TColor(u & 0x00FFFFFF);
}

QColor toQColor(TColor color)
{
    // clNone and clDefault must be caught before colorToRgb, which would mask them to $FFFFFF and
    // $000000 and so paint opaque white and black.
    if (color == clNone)
        return QColor(0, 0, 0, 0);
    if (color == clDefault)
        return QColor(Qt::white);
    const auto rgb = std::uint32_t(colorToRgb(color));
    // Red is the lowest byte: clHighlight resolves to $D77800 and becomes red 0, green 120, blue
    // 215.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

} // namespace vexlin
