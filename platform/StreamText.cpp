/*
 * Reads and writes the texts and line lists of a binary stream, whose layout depends on the format
 * version. Each reader takes exactly the bytes of one item, terminators included, so calls must
 * follow the order in which the items were stored. Versions below 23 are scanned byte by byte up
 * to a 0; later ones carry counts, and their lists go through a Windows-1252 to UTF-8 conversion
 * in version 23 alone. The name test peeks, so the reading position stays put.
 */
#include "platform/StreamText.h"

#include "platform/internal/PlatformText.h"
#include "resources/vx_const_model.h"

namespace vexlin {

namespace {

constexpr int kVersionWithCountedStrings = 23;
constexpr std::uint8_t kLineSeparator = 13;

std::string readZeroTerminated(MemoryStream &stream)
{
    std::string text;
    for (std::uint8_t c = stream.readByte(); c != 0; c = stream.readByte())
        text += char(c);
    return text;
}

// Code points 0x80 .. 0x9F of Windows-1252; 0 where the code page leaves a hole.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// There is no four-byte form: the one caller passes at most 0x2122. The euro sign 0x20AC becomes
// E2 82 AC.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string windows1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = std::uint8_t(ch);
        char32_t cp = c;
        // Only 0x80 to 0x9F differ from Latin-1. A hole such as 0x81 keeps its own value and comes
        // out as C2 81.
        if (c >= 0x80 && c <= 0x9F)
            cp = kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : c;
        appendUtf8(out, cp);
    }
    return out;
}

std::string readStreamString(MemoryStream &stream, int version)
{
    if (version < kVersionWithCountedStrings)
        return readZeroTerminated(stream);
    const std::uint16_t length = stream.readWord();
    std::string text = stream.readBytes(length);
    // The closing 0 is not part of the counted length; left unread, it would shift every later
    // read by one byte.
    stream.readByte();
    return text;
}

void throwStreamCountTooLarge(std::size_t count)
{
    throw StreamError(internal::fillText(vx_const::sstreamstringtoolong, {std::to_string(count)}));
}

StringList readStreamStringList(MemoryStream &stream, int version)
{
    StringList lines;
    if (version < kVersionWithCountedStrings) {
        std::string line;
        // Tells a list ended by 13 from one whose last line is still open: "a", 13, 0 gives one
        // line, "a", 13, "b", 0 gives two, and a lone 0 gives one empty line.
        bool afterSeparator = false;
        for (std::uint8_t c = stream.readByte();; c = stream.readByte()) {
            if (c == 0) {
                if (!afterSeparator)
                    lines.push_back(line);
                return lines;
            }
            afterSeparator = c == kLineSeparator;
            if (afterSeparator) {
                lines.push_back(std::move(line));
                // A moved-from string has an unspecified value, so it is emptied before the next
                // line is collected.
                line.clear();
            } else {
                line += char(c);
            }
        }
    }
    const std::uint16_t count = stream.readWord();
    if (count == 0) {
        stream.readByte();
        return lines;
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t length = stream.readWord();
        std::string line = stream.readBytes(length);
        lines.push_back(version == kVersionWithCountedStrings ? windows1252ToUtf8(line)
                                                              : std::move(line));
        // A 0 after a line ends the list even if the count promised more lines.
        if (stream.readByte() == 0)
            break;
    }
    return lines;
}

std::string readShortString(MemoryStream &stream)
{
    const std::uint8_t length = stream.readByte();
    return stream.readBytes(length);
}

std::string readLongString(MemoryStream &stream)
{
    const std::int32_t length = stream.readInt32();
    // Checked before the read, so a negative length never reaches readBytes.
    if (length < 0)
        throw StreamError(vx_const::sstreamreaderror);
    return stream.readBytes(length);
}

void writeLongString(MemoryStream &stream, std::string_view text)
{
    stream.writeInt32(std::int32_t(text.size()));
    stream.writeBytes(text);
}

bool nextIsIdentifierString(const MemoryStream &stream)
{
    const int lo = stream.peekByte(0);
    const int hi = stream.peekByte(1);
    if (lo < 0 || hi < 0)
        return false;
    const int length = lo | (hi << 8);
    // The 0 must stand right behind the text: 02 00 41 62 00 has length 2 and its terminator at
    // offset 4, so it passes.
    if (length == 0 || stream.peekByte(2 + length) != 0)
        return false;
    for (int i = 0; i < length; ++i) {
        const int c = stream.peekByte(2 + i);
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace vexlin
