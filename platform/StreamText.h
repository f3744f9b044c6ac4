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
void writeStreamString(MemoryStream &stream, std::string_view text); // longer than 65535: error

// From version 23: word c, then c times (word n, n bytes, separator 13 or 0 after the last);
// c = 0 is followed by one byte 0. Version 23 lines are converted from the Windows-1252 code page
// to UTF-8. Before version 23: bytes up to a byte 0, lines ended by 13; a final 0 right after 13
// adds no empty line.
StringList readStreamStringList(MemoryStream &stream, int version);
void writeStreamStringList(MemoryStream &stream, const StringList &lines);

std::string readShortString(MemoryStream &stream); // byte n, n bytes
std::string readLongString(MemoryStream &stream); // int32 n, n bytes (n checked, never negative)
void writeLongString(MemoryStream &stream, std::string_view text);

// The version-27 name test: do the next bytes form a non-empty version-23 string (word n, n
// bytes, a byte 0) of ASCII letters, digits and "_"? Reads nothing.
bool nextIsIdentifierString(const MemoryStream &stream);

std::string windows1252ToUtf8(std::string_view text);

} // namespace vexlin
