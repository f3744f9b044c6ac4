#pragma once

#include <string>
#include <string_view>

// Where escaped text stands in an XML part of a workbook.
enum class TksXmlPlace : unsigned char {
    Attribute, // inside double quotes
    Element, // character data
    // A cell's text: character data in which a spreadsheet also reads "_xHHHH_" as the character
    // U+HHHH, so the underscore that starts such a sequence is written as "_x005F_".
    CellText,
};

// Appends text to out as the place needs it: "&", "<" and ">" (and '"' in attributes) as
// entities, a carriage return as "&#13;" (a reader would make it a line feed), and a tab or
// line feed in an attribute as a character reference. Text reaching the workbook is already
// well-formed UTF-8 (the export makes it so); a control character that XML cannot carry
// still becomes U+FFFD here, so no text can break the part.
void AppendXmlText(std::string &out, std::string_view text, TksXmlPlace place);
