#pragma once

#include "platform/PublishedProperties.h"

#include <QByteArray>

#include <optional>
#include <string>

namespace vexlin::files {

// Element names of the sets and enumerations the XML form stores for properties a class does
// not publish (a band view still reads FillColor or Frames when a file holds them). Published
// properties go through the property accessor; these tables must name the same elements.
const EnumInfo &FrameBorderNames(); // ksbLeft, ksbTop, ksbRight, ksbBottom
const EnumInfo &FrameStyleNames(); // kssSolid ... kssDouble
const EnumInfo &RestrictionNames(); // vxrDontModify, vxrDontSize, vxrDontMove, vxrDontDelete
const EnumInfo &FontStyleNames(); // fsBold, fsItalic, fsUnderline, fsStrikeOut

// Text of a set or enumeration value by the tables above.
std::string EnumText(const EnumInfo &info, int ordinal);
// Raises the load error "Unknown enumeration value: "%s"" for an empty or unknown name.
int EnumOrdinal(const EnumInfo &info, const std::string &text);

// The two hexadecimal digits per byte of picture data, upper case, no separators.
std::string BytesToHex(const QByteArray &bytes);
// Nothing when the text has an odd length or a character that is no hexadecimal digit.
std::optional<QByteArray> HexToBytes(std::string_view text);

} // namespace vexlin::files
