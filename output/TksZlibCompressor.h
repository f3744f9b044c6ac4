#pragma once

#include "output/TksCompressor.h"

#include <cstdint>

// Packs the page data of prepared-report files with zlib (deflate in the zlib format, RFC 1950).
// The engine installs one at start-up, so compressed files always read back; Enabled, set from
// the program's setting, decides whether files are written compressed.
class TksZlibCompressor : public TksCompressor
{
public:
    // No page this engine writes comes near this; damaged or hostile data must not make more.
    static constexpr std::int64_t kMaxPageBytes = std::int64_t(64) << 20;

    void Compress(vexlin::MemoryStream &source, vexlin::MemoryStream &dest) override;
    // Raises EVexlinException when the data is not one whole zlib stream or would unpack to
    // more than kMaxPageBytes.
    void Decompress(vexlin::MemoryStream &source, vexlin::MemoryStream &dest) override;

    bool Packs() const override { return true; }
};

// The setting that has prepared-report files written compressed: the environment variable
// VEXLIN_COMPRESS_KSP set to 1 (or "yes", "true", "on").
bool CompressPreparedFilesSetting();
