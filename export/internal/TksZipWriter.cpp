#include "export/internal/TksZipWriter.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_export.h"

#include <QtGlobal>

#include <algorithm>
#include <ctime>
#include <zlib.h>

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kDataDescriptorSignature = 0x08074b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint16_t kVersion = 20; // deflate; what every reader understands
constexpr std::uint16_t kFlagDataDescriptor = 0x0008;
constexpr std::uint16_t kMethodDeflate = 8;
// Sizes and offsets are 32 bits wide; the all-ones value would announce the 64-bit extension.
constexpr std::uint64_t kMaxSize = 0xFFFFFFFEu;
constexpr std::size_t kMaxEntries = 0xFFFF;
// Deflate's fastest level: spreadsheet XML is repetitive enough that it packs within a few per
// cent of the default level in a third of the time.
constexpr int kDeflateLevel = 1;
// A streamed entry goes to the worker in pieces of this size: long enough that handing one
// over costs nothing against deflating it.
constexpr std::size_t kPieceBytes = 256 * 1024;

void AppendU16(std::string &out, std::uint32_t value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void AppendU32(std::string &out, std::uint64_t value)
{
    AppendU16(out, std::uint32_t(value & 0xFFFF));
    AppendU16(out, std::uint32_t((value >> 16) & 0xFFFF));
}

} // namespace

// One raw deflate stream reused for every whole entry (resetting it is far cheaper than making
// it).
struct TksZipWriter::TDeflater
{
    z_stream Stream {};
    bool Ready = false;

    ~TDeflater()
    {
        if (Ready)
            deflateEnd(&Stream);
    }
};

TksZipWriter::TksZipWriter(TSink sink, TFail fail, std::int64_t modifiedTime)
    : FSink(std::move(sink))
    , FFail(std::move(fail))
    , FDosTime(DosDateTime(modifiedTime))
    , FDeflater(std::make_unique<TDeflater>())
{
    // Raw deflate (negative window bits): the zip entry carries no zlib header.
    const int status = deflateInit2(&FDeflater->Stream, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8,
                                    Z_DEFAULT_STRATEGY);
    if (status != Z_OK)
        Fail(vexlin::formatMessage(vx_const::sZipDeflateFailed, {std::to_string(status)}));
    FDeflater->Ready = true;
}

TksZipWriter::~TksZipWriter() = default;

std::uint32_t TksZipWriter::DosDateTime(std::int64_t secondsSince1970)
{
    constexpr std::int64_t kFirst = 315532800; // 1980-01-01 00:00:00
    constexpr std::int64_t kLast = 4354819198; // 2107-12-31 23:59:58
    const std::time_t moment = std::time_t(std::clamp(secondsSince1970, kFirst, kLast));
    std::tm parts {};
    gmtime_r(&moment, &parts);
    const std::uint32_t date = std::uint32_t((parts.tm_year + 1900 - 1980) << 9)
        | std::uint32_t((parts.tm_mon + 1) << 5) | std::uint32_t(parts.tm_mday);
    const std::uint32_t time = std::uint32_t(parts.tm_hour << 11) | std::uint32_t(parts.tm_min << 5)
        | std::uint32_t(parts.tm_sec / 2);
    return date << 16 | time;
}

void TksZipWriter::Fail(const std::string &reason) const
{
    if (FFail)
        FFail(reason);
    throw vexlin::Exception(reason);
}

void TksZipWriter::Emit(std::string_view bytes)
{
    FOffset += bytes.size();
    if (FOffset > kMaxSize)
        Fail(vx_const::sZipTooLarge);
    FSink(bytes);
}

void TksZipWriter::CheckLimits(const TEntry &entry) const
{
    if (entry.Size > kMaxSize || entry.CompressedSize > kMaxSize || entry.HeaderOffset > kMaxSize)
        Fail(vx_const::sZipTooLarge);
}

void TksZipWriter::WriteLocalHeader(const TEntry &entry)
{
    std::string header;
    AppendU32(header, kLocalHeaderSignature);
    AppendU16(header, kVersion);
    AppendU16(header, entry.Streamed ? kFlagDataDescriptor : 0);
    AppendU16(header, kMethodDeflate);
    AppendU32(header, FDosTime);
    // A streamed entry's CRC and sizes follow its data; the local header says zero.
    AppendU32(header, entry.Streamed ? 0 : entry.Crc);
    AppendU32(header, entry.Streamed ? 0 : entry.CompressedSize);
    AppendU32(header, entry.Streamed ? 0 : entry.Size);
    AppendU16(header, std::uint32_t(entry.Name.size()));
    AppendU16(header, 0); // no extra field
    header += entry.Name;
    Emit(header);
}

void TksZipWriter::EmitDeflated(const TksDeflateWorker::TResult &result)
{
    if (result.Status != Z_OK && result.Status != Z_STREAM_END)
        Fail(vexlin::formatMessage(vx_const::sZipDeflateFailed, {std::to_string(result.Status)}));
    FEntries.back().CompressedSize += result.Deflated.size();
    FEntries.back().Crc = result.Crc;
    Emit(result.Deflated);
}

void TksZipWriter::AddEntry(const std::string &name, std::string_view data)
{
    Q_ASSERT_X(!FInEntry && !FFinished, "TksZipWriter::AddEntry", "an entry is still open");
    // The sizes go into the local header, so the entry is deflated before any of it is written.
    if (data.size() > kMaxSize)
        Fail(vx_const::sZipTooLarge);
    TEntry entry;
    entry.Name = name;
    entry.Size = data.size();
    entry.Crc =
        std::uint32_t(crc32_z(0, reinterpret_cast<const Bytef *>(data.data()), data.size()));
    z_stream &stream = FDeflater->Stream;
    deflateReset(&stream);
    std::string packed(deflateBound(&stream, uLong(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    const int status = deflate(&stream, Z_FINISH);
    if (status != Z_STREAM_END)
        Fail(vexlin::formatMessage(vx_const::sZipDeflateFailed, {std::to_string(status)}));
    packed.resize(packed.size() - stream.avail_out);
    entry.CompressedSize = packed.size();
    entry.HeaderOffset = FOffset;
    CheckLimits(entry);
    if (FEntries.size() >= kMaxEntries)
        Fail(vx_const::sZipTooManyEntries);
    FEntries.push_back(std::move(entry));
    WriteLocalHeader(FEntries.back());
    Emit(packed);
}

void TksZipWriter::StartEntry(const std::string &name)
{
    Q_ASSERT_X(!FInEntry && !FFinished, "TksZipWriter::StartEntry", "an entry is still open");
    if (FEntries.size() >= kMaxEntries)
        Fail(vx_const::sZipTooManyEntries);
    TEntry entry;
    entry.Name = name;
    entry.HeaderOffset = FOffset;
    entry.Streamed = true;
    CheckLimits(entry);
    FEntries.push_back(std::move(entry));
    WriteLocalHeader(FEntries.back());
    if (!FWorker)
        FWorker = std::make_unique<TksDeflateWorker>(kDeflateLevel);
    FWorker->Reset();
    FPiece.clear();
    FInEntry = true;
}

void TksZipWriter::WriteEntry(std::string_view data)
{
    Q_ASSERT_X(FInEntry, "TksZipWriter::WriteEntry", "no entry started");
    if (data.empty())
        return;
    TEntry &entry = FEntries.back();
    entry.Size += data.size();
    // Stop as soon as the entry cannot be held, not after writing gigabytes more.
    CheckLimits(entry);
    FPiece.append(data);
    if (FPiece.size() >= kPieceBytes)
        EmitDeflated(FWorker->Push(FPiece));
}

void TksZipWriter::FinishEntry()
{
    Q_ASSERT_X(FInEntry, "TksZipWriter::FinishEntry", "no entry started");
    if (!FPiece.empty())
        EmitDeflated(FWorker->Push(FPiece));
    EmitDeflated(FWorker->Finish());
    FInEntry = false;
    const TEntry &entry = FEntries.back();
    CheckLimits(entry);
    std::string descriptor;
    AppendU32(descriptor, kDataDescriptorSignature);
    AppendU32(descriptor, entry.Crc);
    AppendU32(descriptor, entry.CompressedSize);
    AppendU32(descriptor, entry.Size);
    Emit(descriptor);
}

void TksZipWriter::Finish()
{
    Q_ASSERT_X(!FInEntry && !FFinished, "TksZipWriter::Finish", "an entry is still open");
    const std::uint64_t directoryOffset = FOffset;
    std::string directory;
    for (const TEntry &entry : FEntries) {
        AppendU32(directory, kCentralHeaderSignature);
        AppendU16(directory, kVersion); // made by: MS-DOS attributes, version 2.0
        AppendU16(directory, kVersion);
        AppendU16(directory, entry.Streamed ? kFlagDataDescriptor : 0);
        AppendU16(directory, kMethodDeflate);
        AppendU32(directory, FDosTime);
        AppendU32(directory, entry.Crc);
        AppendU32(directory, entry.CompressedSize);
        AppendU32(directory, entry.Size);
        AppendU16(directory, std::uint32_t(entry.Name.size()));
        AppendU16(directory, 0); // extra field
        AppendU16(directory, 0); // comment
        AppendU16(directory, 0); // disk
        AppendU16(directory, 0); // internal attributes
        AppendU32(directory, 0); // external attributes
        AppendU32(directory, entry.HeaderOffset);
        directory += entry.Name;
    }
    Emit(directory);
    std::string end;
    AppendU32(end, kEndSignature);
    AppendU16(end, 0); // this disk
    AppendU16(end, 0); // the directory's disk
    AppendU16(end, std::uint32_t(FEntries.size()));
    AppendU16(end, std::uint32_t(FEntries.size()));
    AppendU32(end, directory.size());
    AppendU32(end, directoryOffset);
    AppendU16(end, 0); // comment
    Emit(end);
    FFinished = true;
}
