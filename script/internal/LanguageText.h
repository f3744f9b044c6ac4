#pragma once

#include <cctype>
#include <string>
#include <string_view>

// Small text routines shared by the report language's name resolver, aggregates and standard
// functions. Names of the report language compare in ASCII; other bytes (UTF-8) stay as they are.
namespace vexlin::language {

// Without the leading and trailing characters up to and including the space.
inline std::string Trimmed(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

inline std::string UpperAscii(std::string_view text)
{
    std::string result(text);
    for (char &ch : result)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return result;
}

inline bool SameAscii(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return false;
    for (size_t i = 0; i < left.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(left[i]))
            != std::toupper(static_cast<unsigned char>(right[i])))
            return false;
    }
    return true;
}

} // namespace vexlin::language
