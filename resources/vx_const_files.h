/*
 * Supplies the message texts about report files, from a missing file to malformed content. Some
 * are complete as they stand; others have %s or %d places, and whoever fills one must pass as many
 * values, of the same kinds and in the same order.
 */
#pragma once

// Texts of the files subsystem. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

// Template files.
inline constexpr const char sErrorLoadingReport[] = "Error while loading report";
inline constexpr const char sInvalidReportFormat[] = "Invalid report format";
inline constexpr const char sFileNotFound[] = "File not found";
inline constexpr const char sInvalidBinaryReport[] = "Invalid binary report";
inline constexpr const char sUnableToReadVersion[] = "Unable to read report version";
inline constexpr const char sInvalidReportVersion[] = "Invalid report version";
// The expected name comes first and the name found second; swapped arguments would still format
// but reverse the meaning.
inline constexpr const char sWrongRootElement[] =
    "XML file has wrong root element name: expected \"%s\" but was \"%s\"";
// Three values: line, column, then the parser's own explanation as text.
inline constexpr const char sMalformedXml[] = "Malformed XML (line %d, column %d): %s";
inline constexpr const char sXmlTooDeep[] = "XML elements nested too deeply";
inline constexpr const char sUnexpectedEndOfStream[] = "Unexpected end of stream";
inline constexpr const char sDataTooLong[] = "Length or count exceeds the data (%d)";
// The count goes in as text here, while the marker and type codes below go in as numbers.
inline constexpr const char sInvalidCount[] = "Invalid count (%s)";
inline constexpr const char sInvalidRecordMarker[] = "Invalid record marker (%d)";
inline constexpr const char sInvalidObjectType[] = "Invalid object type (%d)";
inline constexpr const char sPageIndexOutOfRange[] = "Page index out of range (%d)";
inline constexpr const char sUnknownImageFormat[] = "Unknown Image Format!";
inline constexpr const char sCannotWriteFile[] = "Cannot write file %s: %s";
inline constexpr const char sDetailReportTooLong[] = "Detail report too long";
inline constexpr const char sInvalidColour[] = "Invalid colour value: \"%s\"";

} // namespace vx_const
