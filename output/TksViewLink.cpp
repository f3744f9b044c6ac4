/*
 * Turns the text of a link into a page number or an address, or into nothing when it fits neither
 * form. Surrounding white space is dropped first; text starting with "@" and longer than that one
 * character is then judged as a page link alone, and the rest must pass the scheme, character and
 * length tests together.
 */
#include "output/TksViewLink.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace {

constexpr int kLargestPageNumber = 1 << 24; // beyond any report
constexpr std::size_t kLongestUri = 4096;

// prefix must be given in lower case, as only the characters of text are lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<TksViewLink> ViewLinkOf(std::string_view urlInfo)
{
    const std::string_view text = Trimmed(urlInfo);
    if (text.size() > 1 && text.front() == '@') {
        int page = 0;
        const char *end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data() + 1, end, page);
        // The whole rest must be a number in range: "@12" gives page 12, while "@0", "@12x" and a
        // number too large for int are refused.
        if (error != std::errc() || stop != end || page < 1 || page > kLargestPageNumber)
            return std::nullopt;
        return TksViewLink {{}, page};
    }
    constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "mailto:"};
    const bool known = std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view s) {
        return StartsWithNoCase(text, s) && text.size() > s.size();
    });
    // Controls and spaces end an address in every reader; one holding them is no address.
    const bool clean = std::none_of(text.begin(), text.end(), [](char c) {
        // The cast keeps UTF-8 bytes from 0x80 up from counting as negative and so as controls.
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
    });
    if (!known || !clean || text.size() > kLongestUri)
        return std::nullopt;
    return TksViewLink {std::string(text), 0};
}
