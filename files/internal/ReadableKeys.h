#pragma once

#include <cstdint>
#include <string>

class TksView;

namespace vexlin::files {

// The readable forms a template may give for keys the writer stores as numbers. A text that reads
// as a decimal integer means what it always meant; an empty or absent text gives the default;
// anything else must be names, compared without regard to case, and a name the reader does not
// know stops the load with "Unknown enumeration value" naming it. The writer keeps writing the
// numbers, so files it wrote read back unchanged.

// Flags: the names of the view class's option bits (TksView::FlagNames) and decimal numbers,
// separated by blanks, commas or "|": "Stretched Breaked", "WordWrap,HideZeroValues", "Stretched
// 128".
std::uint16_t ReadFlags(const TksView &view, const std::string &text, std::uint16_t defaultFlags);

// A display format code: CATEGORY [SUBFORMAT [DECIMALS [SYMBOL]]], separated by blanks.
// CATEGORY is Text, Number, Date, Time or Boolean; SUBFORMAT 0 to 3 or Custom (4, the view's
// format string); DECIMALS 0 to 255; SYMBOL the one character number formats use as the decimal
// separator ("." when left out). "Number 1 2" is 1234.50; "Date Custom" formats with FormatStr.
std::int32_t ReadFormatCode(const std::string &text, std::int32_t defaultCode);

// The highlight's style word: the font style names of Font/Style (fsBold, fsItalic, fsUnderline)
// separated by commas or blanks, with or without brackets; strike-out has no place in the word.
std::uint16_t ReadStyleWord(const std::string &text, std::uint16_t defaultWord);

// A memo's cursor: a cursor name (crHandPoint, ...).
std::int16_t ReadCursor(const std::string &text, std::int16_t defaultCursor);

// A report value's kind (vkNotAssigned, vkDataSetField, vkOther, vkExpression) and, for kind
// vkOther, the special name it stands for (PAGE#, DATE, TIME, LINE#, LINETHROUGH#, COLUMN#,
// CURRENT#, TOTALPAGES, or Expression for the expression in Field).
std::int32_t ReadValueKind(const std::string &text, std::int32_t defaultKind);
std::int32_t ReadOtherKind(const std::string &text, std::int32_t defaultKind);

} // namespace vexlin::files
