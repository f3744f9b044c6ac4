#pragma once

#include "platform/MemoryStream.h"
#include "platform/StringList.h"

#include <string>

namespace vexlin {

// Texts inside binary templates and prepared pages, in the form the stream's format version
// gives (the version is the one of the stream being read: ksVersion). Writers always produce the
// newest form.

// From version 23: word n, n bytes of UTF-8, a byte 0. Before: bytes up to a byte 0.
std::string readStreamString(MemoryStream &stream, int version);
inline void writeStreamString(MemoryStream &stream, std::string_view text); // over 65535: error

// From version 23: word c, then c times (word n, n bytes, separator 13 or 0 after the last);
// c = 0 is followed by one byte 0. Version 23 lines are converted from the Windows-1252 code page
// to UTF-8. Before version 23: bytes up to a byte 0, lines ended by 13; a final 0 right after 13
// adds no empty line.
StringList readStreamStringList(MemoryStream &stream, int version);
inline void writeStreamStringList(MemoryStream &stream, const StringList &lines);

std::string readShortString(MemoryStream &stream); // byte n, n bytes
std::string readLongString(MemoryStream &stream); // int32 n, n bytes (n checked, never negative)
void writeLongString(MemoryStream &stream, std::string_view text);

// The version-27 name test: do the next bytes form a non-empty version-23 string (word n, n
// bytes, a byte 0) of ASCII letters, digits and "_"? Reads nothing.
bool nextIsIdentifierString(const MemoryStream &stream);

std::string windows1252ToUtf8(std::string_view text);

// The error for a text or list longer than a stored count can say.
[[noreturn]] void throwStreamCountTooLarge(std::size_t count);

// Inline: every view record writes a handful of texts and lists, most of them empty.
inline void writeStreamString(MemoryStream &stream, std::string_view text)
{
    if (text.size() > 0xFFFF)
        throwStreamCountTooLarge(text.size());
    stream.writeWord(std::uint16_t(text.size()));
    stream.writeBytes(text);
    stream.writeByte(0);
}

inline void writeStreamStringList(MemoryStream &stream, const StringList &lines)
{
    if (lines.size() > 0xFFFF)
        throwStreamCountTooLarge(lines.size());
    stream.writeWord(std::uint16_t(lines.size()));
    if (lines.empty()) {
        stream.writeByte(0);
        return;
    }
    constexpr std::uint8_t kLineSeparator = 13;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        if (line.size() > 0xFFFF)
            throwStreamCountTooLarge(line.size());
        stream.writeWord(std::uint16_t(line.size()));
        stream.writeBytes(line);
        stream.writeByte(i + 1 < lines.size() ? kLineSeparator : 0);
    }
}

} // namespace vexlin
