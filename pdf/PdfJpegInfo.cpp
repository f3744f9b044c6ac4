/*
 * Walks the marker segments of a JPEG from its start to the first scan, to learn size and
 * component count without decoding. Each segment's length is checked against the data before its
 * body is read, and then leads to the next marker. Anything unexpected on the way gives nullopt.
 */
#include "pdf/PdfJpegInfo.h"

namespace vexlin {

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kAdobe = 0xEE; // APP14

unsigned Byte(std::string_view data, std::size_t at)
{
    return static_cast<unsigned char>(data[at]);
}

// Big-endian, as JPEG stores its numbers: 0x01 0x2C gives 300. The caller makes sure that at + 1
// lies within the data.
unsigned Word(std::string_view data, std::size_t at)
{
    return (Byte(data, at) << 8) | Byte(data, at + 1);
}

// Baseline, extended sequential and progressive Huffman frames: what DCTDecode reads.
bool IsSupportedFrame(unsigned marker)
{
    return marker == 0xC0 || marker == 0xC1 || marker == 0xC2;
}

// C4, C8 and CC fall inside the range but start no frame, so read() skips them like other
// segments.
bool IsOtherFrame(unsigned marker)
{
    return marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

} // namespace

std::optional<PdfJpegInfo> PdfJpegInfo::read(std::string_view data)
{
    if (data.size() < 4 || Byte(data, 0) != kMarker || Byte(data, 1) != kStartOfImage)
        return std::nullopt;
    PdfJpegInfo info;
    bool frameSeen = false;
    std::size_t at = 2;
    while (at + 4 <= data.size()) {
        if (Byte(data, at) != kMarker)
            return std::nullopt;
        const unsigned marker = Byte(data, at + 1);
        // Moving on by one byte lets the last 0xFF of a run introduce the marker.
        if (marker == kMarker) { // fill bytes before a marker
            ++at;
            continue;
        }
        if (marker == kStartOfScan)
            break;
        if (marker == kEndOfImage || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            return std::nullopt; // no frame before the scan or the end
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20.
        const std::size_t length = Word(data, at + 2);
        if (length < 2 || at + 2 + length > data.size())
            return std::nullopt;
        const std::size_t body = at + 4;
        if (IsSupportedFrame(marker)) {
            // Two length bytes and six fixed ones: precision, height, width and component count.
            if (length < 8 || frameSeen)
                return std::nullopt;
            if (Byte(data, body) != 8)
                return std::nullopt;
            info.height = int(Word(data, body + 1));
            info.width = int(Word(data, body + 3));
            info.components = int(Byte(data, body + 5));
            // Each component adds three bytes, so three of them need a length of at least 17.
            if (length < 8 + 3 * std::size_t(info.components))
                return std::nullopt;
            frameSeen = true;
        } else if (IsOtherFrame(marker)) {
            return std::nullopt; // lossless, hierarchical or arithmetic coding
        } else if (marker == kAdobe && length >= 7 && data.substr(body, 5) == "Adobe") {
            info.adobeInverted = true;
        }
        at += 2 + length;
    }
    const bool components = info.components == 1 || info.components == 3 || info.components == 4;
    if (!frameSeen || !components || info.width <= 0 || info.height <= 0)
        return std::nullopt;
    return info;
}

} // namespace vexlin
