#pragma once

#include "model/views/TksBracketText.h"

#include <string>

// Scanning routines shared by the translator and the evaluator of TksExpressionParser. Positions
// are 0-based byte offsets.
namespace vexlin::expression {

// A delimiter ends an identifier: carriage return, space, ( ) * + - / < = > [ ].
bool IsDelimiter(char c);

// Skips spaces, then reads up to the next delimiter outside double quotes (a double-quoted part
// may hold delimiters, so 'Data."Field name"' is one identifier). pos is left on the delimiter
// or at the end. The translator also stops at ";" (outside double quotes), which ends an
// expression.
// unclosed, when given, tells whether the text ended inside a double-quoted part.
std::string ReadIdentifier(const std::string &text, size_t &pos, bool stopAtSemicolon = false,
                           bool *unclosed = nullptr);

// pos is on the opening quote; reads through the closing quote (a doubled quote inside is part
// of the string) or to the end, and leaves pos after it. The result keeps the quotes; closed,
// when given, tells whether a closing quote was found.
std::string ReadQuotedString(const std::string &text, size_t &pos, bool *closed = nullptr);

using ::ReadBracketedAt;

// pos is on the "(" after a name. Splits the argument list at commas outside quotes and nested
// parentheses into up to three texts (untrimmed) and leaves pos after the ")". Raises
// EParserError with an empty message when the list never closes, and with a message when it
// holds more than three arguments.
void ReadArguments(const std::string &text, size_t &pos, std::string &a1, std::string &a2,
                   std::string &a3);

// The deepest nesting of function calls in an expression text: a "(" right after a name opens a
// call, any other "(" only groups; parentheses inside single quotes do not count. One pass.
int CallNestingDepth(const std::string &text);

// ASCII upper case; other bytes (UTF-8 included) stay as they are.
std::string UpperCase(const std::string &text);

} // namespace vexlin::expression
