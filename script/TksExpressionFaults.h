#pragma once

#include <optional>
#include <string>

// Says what is wrong with the bracketed expressions of an object's text when the parser could
// not read one (its own error stays empty inside the language, where scripts test for it): the
// first "(" or "[" never closed, the first ")" or "]" closing nothing, the first quote never
// closed, each with its character position (counted from 1, in characters). Quoted text is
// skipped; text outside brackets is plain text. Nothing when every pair is balanced.
std::optional<std::string> DescribeBracketFault(const std::string &text);
