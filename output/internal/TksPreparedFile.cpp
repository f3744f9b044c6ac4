/*
 * Reads a prepared-report file into plain values and writes the string form its header uses. The
 * header holds a flag byte, the printer name and the page count; then come the page records, each
 * starting with the offset where it ends. Require goes before the reads of each part, so a short
 * file is reported by the name of the part that is cut off, and reading faults end in an
 * EVexlinException through Damaged. Page data stays packed as stored.
 */
#include "output/internal/TksPreparedFile.h"

#include "device/TPrinterOrientation.h"
#include "model/EVexlinException.h"
#include "platform/MemoryStream.h"
#include "platform/MessageText.h"
#include "resources/vx_const_output.h"

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

// The fixed fields of a page record: next-record offset, paper code, width, height,
// orientation, margins flag.
constexpr qint64 kMinimumPageRecordBytes = 4 + 2 + 4 + 4 + 1 + 1;
constexpr std::uint8_t kFlagPlain = 0;
constexpr std::uint8_t kFlagCompressed = 1;
constexpr std::uint8_t kFlagCompressedToo = 255;

[[noreturn]] void Damaged(const std::string &detail)
{
    throw EVexlinException(vexlin::formatMessage(vx_const::sPreparedFileDamaged, {detail}));
}

// The numbers must stand in the order the pattern uses them; widening to 64 bits lets record
// fields and stream offsets share one list.
std::string Filled(const char *pattern, std::initializer_list<std::int64_t> numbers)
{
    std::vector<std::string> texts;
    for (const std::int64_t number : numbers)
        texts.push_back(std::to_string(number));
    return vexlin::formatMessageFrom(pattern, texts.begin(), texts.end());
}

void Require(const vexlin::MemoryStream &stream, qint64 count, const char *what)
{
    if (stream.remaining() < count)
        Damaged(vexlin::formatMessage(vx_const::sPreparedFileTruncated, {what}));
}

std::string ReadPreparedString(vexlin::MemoryStream &stream)
{
    Require(stream, 2, "the printer name");
    const std::uint16_t length = stream.readWord();
    // One byte more than the text, for the closing zero: a 5-byte name takes 2 + 5 + 1 = 8 bytes
    // in all.
    Require(stream, qint64(length) + 1, "the printer name");
    std::string text = stream.readBytes(length);
    stream.readByte(); // the closing zero, whatever it holds
    return text;
}

TksPreparedFileRecord ReadRecord(vexlin::MemoryStream &stream, int pageNumber)
{
    Require(stream, kMinimumPageRecordBytes, "a page record");
    // The offset counts from the start of the stream, not of the record. A record at 100 has 16
    // fixed bytes, so its data starts at 116; an end of 516 leaves 400 bytes of data, and 117 is
    // the lowest end accepted.
    const std::int32_t end = stream.readInt32();
    TksPreparedFileRecord record;
    record.PaperSize = stream.readWord();
    record.PageWidth = stream.readInt32();
    record.PageHeight = stream.readInt32();
    record.Orientation = stream.readByte();
    record.UseMargins = stream.readByte() != 0;
    const qint64 dataStart = stream.position();
    if (end <= dataStart || end > stream.size())
        Damaged(Filled(vx_const::sPreparedFileBadOffset,
                       {pageNumber, end, dataStart + 1, stream.size()}));
    if (record.Orientation > poReversePortrait)
        Damaged(Filled(vx_const::sPreparedFileBadOrientation, {pageNumber, record.Orientation}));
    if (record.PageWidth < 0 || record.PageHeight < 0)
        Damaged(Filled(vx_const::sPreparedFileBadPaper,
                       {pageNumber, record.PageWidth, record.PageHeight}));
    record.Data = stream.readByteArray(end - dataStart);
    return record;
}

} // namespace

TksPreparedFileContents ReadPreparedFileContents(vexlin::MemoryStream &stream)
{
    try {
        TksPreparedFileContents contents;
        Require(stream, 1, "the header");
        const std::uint8_t flag = stream.readByte();
        if (flag != kFlagPlain && flag != kFlagCompressed && flag != kFlagCompressedToo)
            Damaged(Filled(vx_const::sPreparedFileLegacy, {flag}));
        // Both 1 and 255 count as compressed.
        contents.Compressed = flag != kFlagPlain;
        contents.PrinterName = ReadPreparedString(stream);
        Require(stream, 4, "the page count");
        const std::int32_t count = stream.readInt32();
        // Each page needs its fixed fields and at least one byte of data: a count the rest of
        // the file cannot hold is a lie, and must not size anything.
        if (count < 0 || count > stream.remaining() / (kMinimumPageRecordBytes + 1))
            Damaged(Filled(vx_const::sPreparedFileBadCount, {count}));
        // The bound above limits what is reserved: with 170 bytes left, at most 170 / 17 = 10
        // pages can be claimed.
        contents.Pages.reserve(count);
        // Each record is read up to its offset exactly, so the next one starts there.
        for (int index = 0; index < count; ++index)
            contents.Pages.push_back(ReadRecord(stream, index + 1));
        return contents;
    } catch (const vexlin::StreamError &error) {
        Damaged(error.what());
    }
}

// The counterpart of ReadPreparedString. The length is tested before the first write, so a text
// that is too long leaves the stream as it was; 65535 bytes still fit, 65536 do not.
void WritePreparedString(vexlin::MemoryStream &stream, const std::string &text)
{
    if (text.size() > std::numeric_limits<std::uint16_t>::max())
        throw EVexlinException(vx_const::sPreparedStringTooLong);
    stream.writeWord(static_cast<std::uint16_t>(text.size()));
    stream.writeBytes(text);
    stream.writeByte(0);
}
