#pragma once

#include <array>
#include <string_view>

// The names the report language answers itself whatever the report holds (after the
// application's values, report variables, dataset fields and script variables of the same name):
// the special values of a run, the state of the page being made and the dialog results. Compared
// without regard to case, except ksNameFreeSpace, which only its upper-case spelling names.
// Colour names (clRed, ...) and cursor names (crHandPoint, ...) are answered too, by their tables.
inline constexpr std::string_view ksNameValue = "VALUE"; // the value a bracket fetched last
inline constexpr std::string_view ksNamePageNumber = "PAGE#";
inline constexpr std::string_view ksNameDate = "DATE";
inline constexpr std::string_view ksNameTime = "TIME";
inline constexpr std::string_view ksNameLineNumber = "LINE#";
inline constexpr std::string_view ksNameLineThrough = "LINETHROUGH#";
inline constexpr std::string_view ksNameColumnNumber = "COLUMN#";
inline constexpr std::string_view ksNameCurrentLine = "CURRENT#";
inline constexpr std::string_view ksNameTotalPages = "TOTALPAGES";
inline constexpr std::string_view ksNameReportTitle = "REPORTTITLE";
inline constexpr std::string_view ksNameFreeSpace = "FREESPACE";
inline constexpr std::string_view ksNameModalOk = "MROK";
inline constexpr std::string_view ksNameModalCancel = "MRCANCEL";
inline constexpr std::string_view ksNameFinalPass = "FINALPASS";
inline constexpr std::string_view ksNameCurY = "CURY";
inline constexpr std::string_view ksNamePageHeight = "PAGEHEIGHT";
inline constexpr std::string_view ksNamePageWidth = "PAGEWIDTH";

// Every name above, for those who list them (the reference's completeness test).
inline constexpr std::array ksSpecialNames = {
    ksNameValue,       ksNamePageNumber,   ksNameDate,        ksNameTime,       ksNameLineNumber,
    ksNameLineThrough, ksNameColumnNumber, ksNameCurrentLine, ksNameTotalPages, ksNameReportTitle,
    ksNameFreeSpace,   ksNameModalOk,      ksNameModalCancel, ksNameFinalPass,  ksNameCurY,
    ksNamePageHeight,  ksNamePageWidth,
};
