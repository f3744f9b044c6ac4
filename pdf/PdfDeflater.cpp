/*
 * Packs one buffer at a time into a complete zlib stream, with either of two libraries behind one
 * call. The constructor makes the state of the chosen engine only, and compress() takes its path
 * by whether m_libdeflate is set. Both paths size the output to the library's worst case, compress
 * in one go and then cut the string to what was written.
 */
#include "pdf/PdfDeflater.h"

#include "platform/Exception.h"
#include "resources/vx_const_pdf.h"

#include <algorithm>
#include <libdeflate.h>
#include <new>
#include <zlib.h>

namespace vexlin {

struct PdfDeflater::ZlibState
{
    z_stream stream {};

    explicit ZlibState(int level)
    {
        if (deflateInit(&stream, level) != Z_OK)
            throw std::bad_alloc();
    }

    ~ZlibState() { deflateEnd(&stream); }
};

// The level is clamped to 0 to 9, the range both libraries accept: 12 becomes 9.
PdfDeflater::PdfDeflater(int level, Engine engine)
    : m_engine(engine)
    , m_level(std::clamp(level, 0, 9))
{
    if (m_engine == Engine::Libdeflate) {
        m_libdeflate = libdeflate_alloc_compressor(m_level);
        if (!m_libdeflate)
            throw std::bad_alloc();
    } else {
        m_zlib = std::make_unique<ZlibState>(m_level);
    }
}

PdfDeflater::~PdfDeflater()
{
    if (m_libdeflate)
        libdeflate_free_compressor(m_libdeflate);
}

void PdfDeflater::compress(std::string_view data, std::string &out)
{
    if (m_libdeflate) {
        out.resize(libdeflate_zlib_compress_bound(m_libdeflate, data.size()));
        const std::size_t written = libdeflate_zlib_compress(m_libdeflate, data.data(), data.size(),
                                                             out.data(), out.size());
        // The bound is what the library promises to need; anything else is its fault.
        if (written == 0)
            throw Exception(vx_const::sPdfDeflateFailed);
        out.resize(written);
        return;
    }
    z_stream &stream = m_zlib->stream;
    // Starts a new stream in the memory already allocated; without it the second call would meet a
    // stream that has already ended.
    deflateReset(&stream);
    out.resize(deflateBound(&stream, uLong(data.size())));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw Exception(vx_const::sPdfDeflateFailed);
    // avail_out is now the unused tail: with a bound of 1000 and 300 left over, 700 bytes remain.
    out.resize(out.size() - stream.avail_out);
}

} // namespace vexlin
