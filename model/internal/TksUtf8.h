#pragma once

#include <string>
#include <string_view>

// Code-point views of the model's UTF-8 text. Wrapping, hyphenation and justification count and
// cut characters, never bytes; these conversions are the only place that knows the encoding.
namespace TksUtf8 {

// Decodes UTF-8; every byte that does not start a well-formed sequence becomes U+FFFD, so
// outside text never makes a reader stop or run past its end.
std::u32string Decode(std::string_view text);

std::string Encode(std::u32string_view text);

void AppendCodePoint(std::string &out, char32_t codePoint);

} // namespace TksUtf8
