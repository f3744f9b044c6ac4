/*
 * Checks text for UTF-8 that XML can carry and repairs what is not. Both public functions step
 * through the bytes with CharacterLength, whose 0 makes the check fail and the repair insert
 * U+FFFD.
 */
#include "platform/WellFormedText.h"

#include <cstdint>

namespace vexlin {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the character at text[i] when it is well-formed UTF-8 of a character XML can
// carry; 0 otherwise.
int CharacterLength(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms, so
    // none of them may lead.
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + std::size_t(length) > text.size())
        return 0;
    // Keeps the lead's payload bits: for E2 82 AC the mask is 0x0F, leaving 2, and the loop builds
    // 0x82, then 0x20AC.
    std::uint32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length, to refuse overlong forms: E0 80 80 decodes to 0, below 0x800.
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kSmallest[length] || code > 0x10FFFF || surrogate || code == 0xFFFE
        || code == 0xFFFF)
        return 0;
    return length;
}

} // namespace

bool isWellFormedText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const int length = CharacterLength(text, i);
        if (length == 0)
            return false;
        i += std::size_t(length);
    }
    return true;
}

std::string wellFormedText(std::string_view text)
{
    if (isWellFormedText(text))
        return std::string(text);
    std::string result;
    result.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const int length = CharacterLength(text, i);
        if (length == 0) {
            result += kReplacement;
            // Skips one byte only, so a valid character right after a broken lead survives: E2 41
            // becomes U+FFFD and "A".
            ++i;
            continue;
        }
        result.append(text.substr(i, std::size_t(length)));
        i += std::size_t(length);
    }
    return result;
}

} // namespace vexlin
