#pragma once

#include <string>
#include <string_view>

namespace vexlin {

// Text as every reader of an exported file takes it: UTF-8 of characters XML can carry. Bytes
// that are not UTF-8, NUL and the other control characters but tab, line feed and carriage
// return, and U+FFFE and U+FFFF each become U+FFFD. Report text comes from many sources (SQL
// columns hold any bytes, scripts can make any character), and a spreadsheet program refuses a
// whole workbook for one such character.
std::string wellFormedText(std::string_view text);

// Whether wellFormedText would leave the text as it is.
bool isWellFormedText(std::string_view text);

} // namespace vexlin
