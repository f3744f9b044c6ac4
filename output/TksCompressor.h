#pragma once

namespace vexlin {
class MemoryStream;
}

// Packs and unpacks the page data of prepared-report files. This base class does nothing: files
// are written plain unless an application installs a compressing subclass with Enabled set. Both
// operations read `source` from its position to its end and append to `dest`. Enabled decides
// only how files are written: a compressing subclass reads compressed files either way.
class TksCompressor
{
public:
    virtual ~TksCompressor() = default;

    virtual void Compress(vexlin::MemoryStream &source, vexlin::MemoryStream &dest) { }

    virtual void Decompress(vexlin::MemoryStream &source, vexlin::MemoryStream &dest) { }

    // Whether the operations really pack and unpack; the base class passes nothing through.
    virtual bool Packs() const { return false; }

    bool Enabled = false;
};
