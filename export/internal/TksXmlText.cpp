#include "export/internal/TksXmlText.h"

#include <array>

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Which bytes need more than copying: the markup characters, the controls and the underscore.
constexpr std::array<bool, 256> SpecialBytes()
{
    std::array<bool, 256> special {};
    for (int c = 0; c < 0x20; ++c)
        special[c] = true;
    special['&'] = special['<'] = special['>'] = special['"'] = special['_'] = true;
    return special;
}

constexpr std::array<bool, 256> kSpecial = SpecialBytes();

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Whether text at i starts "_xHHHH_", which a spreadsheet would read as one character.
bool StartsEscapeSequence(std::string_view text, std::size_t i)
{
    if (text.size() - i < 7 || (text[i + 1] != 'x' && text[i + 1] != 'X') || text[i + 6] != '_')
        return false;
    return IsHexDigit(text[i + 2]) && IsHexDigit(text[i + 3]) && IsHexDigit(text[i + 4])
        && IsHexDigit(text[i + 5]);
}

void AppendSpecial(std::string &out, std::string_view text, std::size_t i, TksXmlPlace place)
{
    const char c = text[i];
    switch (c) {
    case '&':
        out += "&amp;";
        return;
    case '<':
        out += "&lt;";
        return;
    case '>':
        out += "&gt;";
        return;
    case '"':
        out += place == TksXmlPlace::Attribute ? "&quot;" : "\"";
        return;
    case '_':
        out += place == TksXmlPlace::CellText && StartsEscapeSequence(text, i) ? "_x005F_" : "_";
        return;
    case '\r':
        out += "&#13;";
        return;
    case '\t':
    case '\n':
        // An attribute's value has its white space made spaces by every reader; only a
        // reference keeps it.
        if (place == TksXmlPlace::Attribute)
            out += c == '\t' ? "&#9;" : "&#10;";
        else
            out += c;
        return;
    default:
        out += kReplacement;
        return;
    }
}

} // namespace

void AppendXmlText(std::string &out, std::string_view text, TksXmlPlace place)
{
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!kSpecial[static_cast<unsigned char>(text[i])])
            continue;
        out.append(text.data() + copied, i - copied);
        AppendSpecial(out, text, i, place);
        copied = i + 1;
    }
    out.append(text.data() + copied, text.size() - copied);
}
