#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexlin {

// A list of UTF-8 lines: object text, scripts, evaluated text. Lines hold no line breaks.
using StringList = std::vector<std::string>;

// The lines joined with "\n" (no break after the last line).
std::string joinLines(const StringList &lines);
// Splits at "\r\n", "\n" and "\r"; a break at the very end adds no empty line; "" gives [].
StringList splitLines(std::string_view text);

} // namespace vexlin
