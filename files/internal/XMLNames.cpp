/*
 * Converts between the text held in XML templates and values in memory: enumeration names to
 * ordinals, picture bytes to and from hexadecimal, and joined text to a list of lines. Bad input
 * is reported in two ways: EnumOrdinal throws the load error itself, while HexToBytes returns
 * nothing and leaves the reaction to its caller.
 */
#include "files/internal/XMLNames.h"

#include "files/internal/FileTexts.h"
#include "model/EVexlinException.h"
#include "resources/vx_const_files.h"
#include "resources/vx_const_model.h"

namespace vexlin::files {

const EnumInfo &FontStyleNames()
{
    static const EnumInfo info {"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
    return info;
}

int EnumOrdinal(const EnumInfo &info, const std::string &text)
{
    const std::optional<int> ordinal = info.ordinalOf(text);
    // Tests for a missing result, not for zero, so ordinal 0 is accepted.
    if (!ordinal)
        throw EVexlinException(
            Compose(vx_const::sErrorLoadingReport, FormatText(vx_const::sunknownenum, {text})));
    return *ordinal;
}

std::string BytesToHex(const QByteArray &bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(std::size_t(bytes.size()) * 2);
    for (const char byte : bytes) {
        // Made unsigned first, because a negative char would give a negative index: 0xA5 must
        // yield 10 and 5, hence "A5".
        const auto value = static_cast<unsigned char>(byte);
        text += kDigits[value >> 4];
        text += kDigits[value & 15];
    }
    return text;
}

std::optional<QByteArray> HexToBytes(std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    QByteArray bytes;
    bytes.reserve(qsizetype(text.size() / 2));
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The first digit is the high half: "4f" gives 4 * 16 + 15 = 79.
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}

StringList SplitListText(std::string_view text)
{
    StringList lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // Skips the LF of a CRLF pair, which would otherwise add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Runs even when nothing follows the last break: "a\r\nb\n" gives "a", "b" and "".
    lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace vexlin::files
