/*
 * Packs and unpacks data as a single zlib stream, from the source's position to its end. Both
 * directions feed the input in pieces and pass the output through one 64 KiB buffer to dest until
 * zlib reports the end of the stream, then leave the source at its end. Output is written as it
 * comes, so after an exception dest may hold part of a page and must be discarded.
 */
#include "output/TksZlibCompressor.h"

#include "model/EVexlinException.h"
#include "platform/MemoryStream.h"
#include "platform/MessageText.h"
#include "resources/vx_const_output.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <limits>
#include <zlib.h>

namespace {

constexpr int kChunkBytes = 64 * 1024;
constexpr char kSettingName[] = "VEXLIN_COMPRESS_KSP";

[[noreturn]] void Damaged(const char *reason)
{
    throw EVexlinException(vexlin::formatMessage(vx_const::sCompressedPageDamaged, {reason}));
}

// zlib counts in 32-bit lengths; larger inputs go in pieces.
uInt ChunkOf(qint64 remaining)
{
    // With a 32-bit uInt, 5,000,000,000 bytes go as 2,147,483,647 twice and then 705,032,706.
    return static_cast<uInt>(std::min<qint64>(remaining, std::numeric_limits<uInt>::max() / 2));
}

} // namespace

void TksZlibCompressor::Compress(vexlin::MemoryStream &source, vexlin::MemoryStream &dest)
{
    const QByteArray &data = source.data();
    const qint64 start = source.position();
    z_stream stream {};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw EVexlinException(vx_const::sCompressorFailed);

    // Frees zlib's state on every way out, exceptions included; it is set up only after
    // deflateInit succeeded, when there is state to free.
    struct End
    {
        z_stream &s;

        ~End() { deflateEnd(&s); }
    } end {stream};

    // zlib takes a non-const pointer but only reads through it. It advances next_in itself, so a
    // refill sets avail_in alone.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData() + start));
    qint64 remaining = data.size() - start;
    QByteArray out(kChunkBytes, Qt::Uninitialized);
    int status = Z_OK;
    do {
        if (stream.avail_in == 0 && remaining > 0) {
            stream.avail_in = ChunkOf(remaining);
            remaining -= stream.avail_in;
        }
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = kChunkBytes;
        // Z_FINISH comes only once all input has been taken: 100 bytes go in with Z_NO_FLUSH, and
        // the next pass finishes. An empty source finishes at once and still gives a valid stream.
        status = deflate(&stream, remaining > 0 || stream.avail_in > 0 ? Z_NO_FLUSH : Z_FINISH);
        if (status == Z_STREAM_ERROR)
            throw EVexlinException(vx_const::sCompressorFailed);
        dest.writeBytes(QByteArray::fromRawData(out.constData(), kChunkBytes - stream.avail_out));
    } while (status != Z_STREAM_END);
    source.seekToEnd();
}

void TksZlibCompressor::Decompress(vexlin::MemoryStream &source, vexlin::MemoryStream &dest)
{
    const QByteArray &data = source.data();
    const qint64 start = source.position();
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        throw EVexlinException(vx_const::sCompressorFailed);

    struct End
    {
        z_stream &s;

        ~End() { inflateEnd(&s); }
    } end {stream};

    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData() + start));
    qint64 remaining = data.size() - start;
    QByteArray out(kChunkBytes, Qt::Uninitialized);
    std::int64_t produced = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && remaining > 0) {
            stream.avail_in = ChunkOf(remaining);
            remaining -= stream.avail_in;
        }
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = kChunkBytes;
        status = inflate(&stream, Z_NO_FLUSH);
        switch (status) {
        case Z_OK:
        case Z_STREAM_END:
            break;
        case Z_BUF_ERROR:
            // No progress is possible: the input ended before the stream did.
            if (stream.avail_in == 0 && remaining == 0)
                Damaged(vx_const::sCompressedPageTruncated);
            break;
        case Z_NEED_DICT:
        case Z_DATA_ERROR:
        case Z_STREAM_ERROR:
            Damaged(stream.msg ? stream.msg : vx_const::sCompressedPageInvalid);
        case Z_MEM_ERROR:
        default:
            throw EVexlinException(vx_const::sCompressorFailed);
        }
        const qint64 count = kChunkBytes - stream.avail_out;
        produced += count;
        // Checked before the write, so dest never receives more than the limit: 1024 full buffers
        // make exactly 67,108,864 bytes and pass, one byte more raises.
        if (produced > kMaxPageBytes)
            Damaged(vx_const::sCompressedPageTooLarge);
        dest.writeBytes(QByteArray::fromRawData(out.constData(), count));
        // Z_OK with nothing produced and no input left means the data stopped short; going on
        // could bring nothing new.
        if (status != Z_STREAM_END && count == 0 && stream.avail_in == 0 && remaining == 0)
            Damaged(vx_const::sCompressedPageTruncated);
    }
    // Whatever follows the end of the stream belongs to no page.
    if (stream.avail_in > 0 || remaining > 0)
        Damaged(vx_const::sCompressedPageTrailing);
    source.seekToEnd();
}

// Case and surrounding blanks do not matter, so " Yes " turns it on. Other values, and an unset
// variable, leave it off.
bool CompressPreparedFilesSetting()
{
    const QString value = qEnvironmentVariable(kSettingName).trimmed().toLower();
    return value == QLatin1String("1") || value == QLatin1String("yes")
        || value == QLatin1String("true") || value == QLatin1String("on");
}
