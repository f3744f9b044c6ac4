/*
 * Writes names, strings and hex codes in PDF syntax, each function appending to the caller's
 * buffer without clearing it. Names and literals escape only the bytes that would break their
 * syntax, while text strings pick between the literal and the hex form by their content.
 */
#include "pdf/internal/PdfFormat.h"

namespace vexlin::pdf_format {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsRegularNameChar(unsigned char c)
{
    // Also turns away blanks, control characters and bytes from 0x7F up, which the switch doesn't
    // list.
    if (c <= ' ' || c >= 0x7F)
        return false;
    switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
    case '#':
        return false;
    default:
        return true;
    }
}

} // namespace

// Escapes byte by byte, the escape sign # included: "A B#" becomes /A#20B#23.
void appendName(std::string &out, std::string_view name)
{
    out.push_back('/');
    for (const char ch : name) {
        // As a signed char, a byte above 0x7F would be negative and index outside the digit table.
        const auto c = static_cast<unsigned char>(ch);
        if (IsRegularNameChar(c)) {
            out.push_back(ch);
            continue;
        }
        out.push_back('#');
        out.push_back(kHexDigits[c >> 4]);
        out.push_back(kHexDigits[c & 15]);
    }
}

void appendLiteral(std::string &out, std::string_view bytes)
{
    out.push_back('(');
    for (const char c : bytes) {
        switch (c) {
        // Parentheses are escaped even when balanced, which saves having to match them up.
        case '(':
        case ')':
        case '\\':
            out.push_back('\\');
            out.push_back(c);
            break;
        case '\r':
            // A bare carriage return inside a string reads back as a line feed.
            out.append("\\r");
            break;
        default:
            out.push_back(c);
        }
    }
    out.push_back(')');
}

void appendHex(std::string &out, std::string_view bytes)
{
    out.push_back('<');
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        out.push_back(kHexDigits[c >> 4]);
        out.push_back(kHexDigits[c & 15]);
    }
    out.push_back('>');
}

void appendHex16(std::string &out, std::uint16_t value)
{
    out.push_back(kHexDigits[(value >> 12) & 15]);
    out.push_back(kHexDigits[(value >> 8) & 15]);
    out.push_back(kHexDigits[(value >> 4) & 15]);
    out.push_back(kHexDigits[value & 15]);
}

// One character outside 0x20 to 0x7E, a tab included, sends the whole text to hex: "é" becomes
// <FEFF00E9>.
void appendTextString(std::string &out, const QString &text)
{
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        const QByteArray latin = text.toLatin1();
        appendLiteral(out, std::string_view(latin.constData(), std::size_t(latin.size())));
        return;
    }
    std::string utf16 = "\xFE\xFF";
    // QString already holds UTF-16, so surrogate pairs pass through as two units, high byte first.
    for (const QChar c : text) {
        utf16.push_back(char(c.unicode() >> 8));
        utf16.push_back(char(c.unicode() & 0xFF));
    }
    appendHex(out, utf16);
}

} // namespace vexlin::pdf_format
