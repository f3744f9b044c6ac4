/*
 * Converts object type codes and date-times between the values held in memory and the text that
 * templates store. Type names go both ways through one small table. Date-time text is trimmed,
 * recognised by its length and separators, and passed to strict digit parsers that feed the
 * platform's encoders. Text that cannot be read comes back as an empty optional, not as an
 * exception. The functions share no changing state.
 */
#include "files/TksCodecs.h"

#include "platform/DateTimeFormat.h"

#include <QString>

#include <cmath>
#include <cstdio>

namespace {

struct TypeName
{
    int code;
    const char *name;
};

// The codes have a gap between 4 and 10, so both lookups scan the table and must not index it by
// code.
constexpr TypeName kTypeNames[] = {{0, "gtMemo"},      {1, "gtPicture"}, {2, "gtBand"},
                                   {3, "gtSubReport"}, {4, "gtLine"},    {10, "gtAddIn"}};

std::string_view Trim(std::string_view text)
{
    // Where char is signed, UTF-8 bytes above 127 would be negative and be cut as blanks without
    // this cast.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

// Exactly `count` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t count)
{
    if (pos + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<double> ParseDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    return vexlin::encodeDate(*year, *month, *day);
}

std::optional<double> ParseTime(std::string_view text)
{
    if (text.size() != 8 || text[2] != ':' || text[5] != ':')
        return std::nullopt;
    const auto hour = Digits(text, 0, 2);
    const auto minute = Digits(text, 3, 2);
    const auto second = Digits(text, 6, 2);
    if (!hour || !minute || !second)
        return std::nullopt;
    return vexlin::encodeTime(*hour, *minute, *second, 0);
}

} // namespace

std::string ObjectTypeName(int code)
{
    for (const TypeName &entry : kTypeNames)
        if (entry.code == code)
            return entry.name;
    return "undef (" + std::to_string(code) + ")";
}

int ObjectTypeCode(std::string_view text)
{
    const QString name = QString::fromUtf8(text.data(), qsizetype(text.size()));
    bool ok = false;
    // "GTBAND" is no number, so the code becomes 0 and the table then makes it 2; "7" matches no
    // name and stays 7.
    int code = name.toInt(&ok, 10);
    if (!ok)
        code = 0;
    for (const TypeName &entry : kTypeNames)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            code = entry.code;
    return code;
}

std::string DateTimeToText(double dateTime)
{
    if (!std::isfinite(dateTime))
        dateTime = 0;
    const vexlin::DateParts date = vexlin::decodeDate(dateTime);
    const vexlin::TimeParts time = vexlin::decodeTime(dateTime);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month,
                  date.day, time.hour, time.minute, time.second);
    return buffer;
}

std::optional<double> TextToDateTime(std::string_view text)
{
    text = Trim(text);
    if (text.empty())
        return 0.0;
    if (text.size() == 19 && text[10] == ' ') {
        const auto date = ParseDate(text.substr(0, 10));
        const auto time = ParseTime(text.substr(11));
        if (!date || !time)
            return std::nullopt;
        // Before 1899-12-30 the day count is negative and the time of day counts away from 0.
        return *date < 0 ? *date - *time : *date + *time;
    }
    if (text.size() == 10)
        return ParseDate(text);
    // Malformed text of other lengths ends here too, and ParseTime refuses it unless it has eight
    // characters.
    return ParseTime(text);
}
