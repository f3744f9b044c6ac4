#pragma once

#include "platform/MemoryStream.h"

#include <cstdint>
#include <string>

class TksPageSpill;

// The stream of one prepared page, kept compactly: plain while the page is being filled, packed
// (LZ4, about a tenth of its size) once it is sealed, and in the spill file when the packed
// pages in memory pass their budget. Every reader gets the same bytes whatever the form: Read
// answers a stream of its own, so pages may be read on several threads at once while no thread
// writes them.
class TksPageBytes
{
public:
    TksPageBytes() = default;
    ~TksPageBytes();
    TksPageBytes(const TksPageBytes &) = delete;
    TksPageBytes &operator=(const TksPageBytes &) = delete;

    // The plain stream, to append to or rewrite; a sealed page is unpacked first (and counts
    // as plain again until it is sealed anew).
    vexlin::MemoryStream &Writable();
    // Replaces the page with these plain bytes (a page stored anew, a page read from a file).
    void Assign(QByteArray bytes);
    // Packs the page; past the spill's budget the packed bytes go to its file. The spill is not
    // owned and outlives the page. Nothing happens to a sealed page.
    void Seal(TksPageSpill &spill);
    // The page's bytes as a stream of its own, at position 0. Throws the damaged-page error when
    // packed bytes do not unpack to the page.
    vexlin::MemoryStream Read() const;
    // The page's bytes.
    QByteArray Bytes() const;
    std::int64_t Size() const;

    bool IsSealed() const { return FForm != TForm::Plain; }

    // Bytes the page holds in memory, plain or packed.
    std::int64_t MemoryBytes() const;

private:
    enum class TForm : std::uint8_t { Plain, Packed, Spilled };

    void Release();

    TForm FForm = TForm::Plain;
    vexlin::MemoryStream FPlain;
    std::string FPacked; // the LZ4 block, while packed in memory
    std::int64_t FPlainSize = 0; // while sealed
    TksPageSpill *FSpill = nullptr; // not owned; set while sealed
    std::int64_t FSpillOffset = 0;
    std::int64_t FSpillLength = 0;
};
