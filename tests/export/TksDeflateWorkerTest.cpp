#include "export/internal/TksDeflateWorker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <zlib.h>

namespace {

constexpr int kLevel = 1;

// The raw deflate stream of data in one call, as a writer without a thread makes it.
std::string DeflatedAtOnce(const std::string &data)
{
    z_stream stream {};
    deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, uLong(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

std::string Inflated(const std::string &deflated)
{
    z_stream stream {};
    inflateInit2(&stream, -MAX_WBITS);
    std::string out(1 << 22, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(deflated.data()));
    stream.avail_in = uInt(deflated.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(out.size() - stream.avail_out);
    inflateEnd(&stream);
    return out;
}

// Pieces of a sheet's rows, of uneven sizes, as a writer hands them over.
std::vector<std::string> Pieces()
{
    std::vector<std::string> pieces;
    std::string piece;
    for (int row = 1; row <= 30000; ++row) {
        piece += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>"
            + std::to_string(row * 7919 % 10007) + "</v></c></row>";
        if (piece.size() > std::size_t(1000 + row % 50000)) {
            pieces.push_back(std::move(piece));
            piece.clear();
        }
    }
    pieces.push_back(piece);
    return pieces;
}

// Deflating on the thread changes nothing: the pieces give the bytes and CRC-32 of the whole
// deflated at once, and they inflate to the whole.
TEST(TksDeflateWorkerTest, PiecesGiveTheBytesOfTheWholeDeflatedAtOnce)
{
    const std::vector<std::string> pieces = Pieces();
    ASSERT_GT(pieces.size(), 10u);
    std::string whole;
    for (const std::string &piece : pieces)
        whole += piece;
    TksDeflateWorker worker(kLevel);
    // Twice: the second stream begins afresh after Reset.
    for (int stream = 0; stream < 2; ++stream) {
        SCOPED_TRACE(stream);
        worker.Reset();
        std::string deflated;
        for (std::string piece : pieces) {
            const TksDeflateWorker::TResult result = worker.Push(piece);
            EXPECT_TRUE(piece.empty());
            EXPECT_EQ(result.Status, Z_OK);
            deflated += result.Deflated;
        }
        const TksDeflateWorker::TResult end = worker.Finish();
        EXPECT_EQ(end.Status, Z_STREAM_END);
        deflated += end.Deflated;
        EXPECT_EQ(end.Crc, crc32_z(0, reinterpret_cast<const Bytef *>(whole.data()), whole.size()));
        EXPECT_EQ(deflated, DeflatedAtOnce(whole));
        EXPECT_EQ(Inflated(deflated), whole);
    }
}

// A stream of nothing is the empty deflate stream; a worker dropped with a piece in hand stops.
TEST(TksDeflateWorkerTest, AnEmptyStreamAndAPieceLeftInHand)
{
    {
        TksDeflateWorker worker(kLevel);
        const TksDeflateWorker::TResult end = worker.Finish();
        EXPECT_EQ(end.Deflated, DeflatedAtOnce(""));
        EXPECT_EQ(end.Crc, 0u);
    }
    TksDeflateWorker worker(kLevel);
    std::string piece(100000, 'x');
    worker.Push(piece);
}

} // namespace
