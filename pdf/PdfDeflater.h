#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct libdeflate_compressor;

namespace vexlin {

// Deflates PDF streams (the zlib format that FlateDecode reads) with one compressor state made
// once and reused for every stream: making a state costs more than deflating a page. Not
// thread-safe: every thread that compresses owns a deflater of its own.
class PdfDeflater
{
public:
    // libdeflate is the faster of the two at the same ratio; zlib stays for measuring the two
    // against each other.
    enum class Engine : std::uint8_t { Libdeflate, Zlib };

    static constexpr int kDefaultLevel = 6;
    // Page content streams: on their short, repetitive text libdeflate's fastest level packs
    // within about 1 % of the default and takes half the time (measured: bench/PdfDeflateBench).
    static constexpr int kContentLevel = 1;

    explicit PdfDeflater(int level = kDefaultLevel, Engine engine = Engine::Libdeflate);
    ~PdfDeflater();
    PdfDeflater(const PdfDeflater &) = delete;
    PdfDeflater &operator=(const PdfDeflater &) = delete;

    Engine engine() const { return m_engine; }

    int level() const { return m_level; }

    // The zlib stream of data, replacing what out held.
    void compress(std::string_view data, std::string &out);

    std::string compress(std::string_view data)
    {
        std::string out;
        compress(data, out);
        return out;
    }

private:
    struct ZlibState;

    Engine m_engine;
    int m_level;
    libdeflate_compressor *m_libdeflate = nullptr; // owned
    std::unique_ptr<ZlibState> m_zlib;
};

} // namespace vexlin
