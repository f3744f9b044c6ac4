#pragma once

namespace vexlin {
class MemoryStream;
}

// Packs and unpacks the page data of prepared-report files. This base class does nothing: files
// are written plain unless an application installs a compressing subclass with Enabled set. Both
// operations read `source` from its position to its end and append to `dest`.
class TksCompressor
{
public:
    virtual ~TksCompressor() = default;

    virtual void Compress(vexlin::MemoryStream &source, vexlin::MemoryStream &dest) { }

    virtual void Decompress(vexlin::MemoryStream &source, vexlin::MemoryStream &dest) { }

    bool Enabled = false;
};
