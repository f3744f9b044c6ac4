#pragma once

#include "platform/PublishedProperties.h"
#include "platform/StringList.h"

#include <QByteArray>

#include <optional>
#include <string>

namespace vexlin::files {

// The element names of a font's style set, as the memo's font keys store them.
const EnumInfo &FontStyleNames(); // fsBold, fsItalic, fsUnderline, fsStrikeOut

// Raises the load error "Unknown enumeration value: "%s"" for an empty or unknown name.
int EnumOrdinal(const EnumInfo &info, const std::string &text);

// The two hexadecimal digits per byte of picture data, upper case, no separators.
std::string BytesToHex(const QByteArray &bytes);
// Nothing when the text has an odd length or a character that is no hexadecimal digit.
std::optional<QByteArray> HexToBytes(std::string_view text);

// A string list is stored as its lines joined with line breaks, so every break (CRLF, LF or CR)
// separates two lines and a break at the end is followed by an empty last line; the empty text
// is the empty list. The reverse of joinLines, which writes no break after the last line.
StringList SplitListText(std::string_view text);

} // namespace vexlin::files
