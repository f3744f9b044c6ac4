#pragma once

#include <string>
#include <string_view>

namespace vexlin {

// Applies an edit mask to a text, as an input field with that mask would show it. A mask is
// "pattern;keep;blank": keep "0" means the text holds only the entered characters (the mask's
// literals are inserted), anything else that the text holds the literals too; blank is the
// character shown for a position left empty (default "_"). Pattern characters: 0 digit, 9 optional
// digit, # digit or sign, L letter, l optional letter, A letter or digit, a optional one, C any
// character, c optional one, > upper case from here, < lower case, <> neither, \ next character
// literally, _ a blank, / and : the date and time separators, ! ignored; anything else is literal.
// A character of the text that the next position does not accept is dropped. Counts code points.
std::string formatMaskText(std::string_view mask, std::string_view text, char dateSeparator = '/',
                           char timeSeparator = ':');

} // namespace vexlin
