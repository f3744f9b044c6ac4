#include "output/internal/TksPreparedFile.h"

#include "device/TPrinterOrientation.h"
#include "model/EVexlinException.h"
#include "platform/MemoryStream.h"
#include "resources/vx_const_output.h"

#include <QString>

#include <limits>

namespace {

// The fixed fields of a page record: next-record offset, paper code, width, height,
// orientation, margins flag.
constexpr qint64 kMinimumPageRecordBytes = 4 + 2 + 4 + 4 + 1 + 1;
constexpr std::uint8_t kFlagPlain = 0;
constexpr std::uint8_t kFlagCompressed = 1;
constexpr std::uint8_t kFlagCompressedToo = 255;

[[noreturn]] void Damaged(const QString &detail)
{
    const QString text =
        QString::asprintf(vx_const::sPreparedFileDamaged, detail.toUtf8().constData());
    throw EVexlinException(text.toStdString());
}

void Require(const vexlin::MemoryStream &stream, qint64 count, const char *what)
{
    if (stream.remaining() < count)
        Damaged(QString::asprintf(vx_const::sPreparedFileTruncated, what));
}

std::string ReadPreparedString(vexlin::MemoryStream &stream)
{
    Require(stream, 2, "the printer name");
    const std::uint16_t length = stream.readWord();
    Require(stream, qint64(length) + 1, "the printer name");
    std::string text = stream.readBytes(length);
    stream.readByte(); // the closing zero, whatever it holds
    return text;
}

TksPreparedFileRecord ReadRecord(vexlin::MemoryStream &stream, int pageNumber)
{
    Require(stream, kMinimumPageRecordBytes, "a page record");
    const std::int32_t end = stream.readInt32();
    TksPreparedFileRecord record;
    record.PaperSize = stream.readWord();
    record.PageWidth = stream.readInt32();
    record.PageHeight = stream.readInt32();
    record.Orientation = stream.readByte();
    record.UseMargins = stream.readByte() != 0;
    const qint64 dataStart = stream.position();
    if (end <= dataStart || end > stream.size())
        Damaged(QString::asprintf(vx_const::sPreparedFileBadOffset, pageNumber, end,
                                  int(dataStart + 1), int(stream.size())));
    if (record.Orientation > poReversePortrait)
        Damaged(QString::asprintf(vx_const::sPreparedFileBadOrientation, pageNumber,
                                  int(record.Orientation)));
    if (record.PageWidth < 0 || record.PageHeight < 0)
        Damaged(QString::asprintf(vx_const::sPreparedFileBadPaper, pageNumber, record.PageWidth,
                                  record.PageHeight));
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
            Damaged(QString::asprintf(vx_const::sPreparedFileLegacy, int(flag)));
        contents.Compressed = flag != kFlagPlain;
        contents.PrinterName = ReadPreparedString(stream);
        Require(stream, 4, "the page count");
        const std::int32_t count = stream.readInt32();
        // Each page needs its fixed fields and at least one byte of data: a count the rest of
        // the file cannot hold is a lie, and must not size anything.
        if (count < 0 || count > stream.remaining() / (kMinimumPageRecordBytes + 1))
            Damaged(QString::asprintf(vx_const::sPreparedFileBadCount, count));
        contents.Pages.reserve(count);
        // Each record is read up to its offset exactly, so the next one starts there.
        for (int index = 0; index < count; ++index)
            contents.Pages.push_back(ReadRecord(stream, index + 1));
        return contents;
    } catch (const vexlin::StreamError &error) {
        Damaged(QString::fromUtf8(error.what()));
    }
}

void WritePreparedString(vexlin::MemoryStream &stream, const std::string &text)
{
    if (text.size() > std::numeric_limits<std::uint16_t>::max())
        throw EVexlinException(vx_const::sPreparedStringTooLong);
    stream.writeWord(static_cast<std::uint16_t>(text.size()));
    stream.writeBytes(text);
    stream.writeByte(0);
}
