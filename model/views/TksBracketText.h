#pragma once

#include <cstddef>
#include <string>

// Finding the bracketed expressions in a text: views expand them, the report language reads them.

// Reads the bracketed text starting at the 1-based position Start, which must hold "[" (else
// the result is empty and Finish = Start). Nested brackets count, brackets inside single- or
// double-quoted parts do not. Finish is left on the matching "]"; the result is the text between.
// A "[" never closed runs to the end: Finish is the last character and the result is everything
// after the "[". Callers take Start == Finish to mean that no bracket follows.
std::string ReadBracketed(const std::string &text, int &start, int &finish);

// The same with 0-based byte positions: start is on "["; finish is left on the matching "]" (or
// the last character when none closes).
std::string ReadBracketedAt(const std::string &text, std::size_t &start, std::size_t &finish);
