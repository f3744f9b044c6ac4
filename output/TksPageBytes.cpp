#include "output/TksPageBytes.h"

#include "output/TksPageSpill.h"
#include "platform/Exception.h"
#include "resources/vx_const_output.h"

#include <limits>
#include <lz4.h>
#include <vector>

namespace {

// An LZ4 block holds at most this much; a page is far smaller (some fifteen kilobytes of views).
constexpr std::int64_t kLargestPackedPage = LZ4_MAX_INPUT_SIZE;

QByteArray Unpacked(const std::string &packed, std::int64_t size)
{
    QByteArray plain(qsizetype(size), Qt::Uninitialized);
    const int produced = packed.size() <= std::size_t(std::numeric_limits<int>::max())
        ? LZ4_decompress_safe(packed.data(), plain.data(), int(packed.size()), int(size))
        : -1;
    if (produced < 0 || std::int64_t(produced) != size)
        throw vexlin::Exception(vx_const::sPackedPageDamaged);
    return plain;
}

} // namespace

TksPageBytes::~TksPageBytes()
{
    Release();
}

void TksPageBytes::Release()
{
    if (FForm == TForm::Packed && FSpill)
        FSpill->AddMemory(-std::int64_t(FPacked.size()));
    FPacked = std::string();
    FSpill = nullptr;
    FForm = TForm::Plain;
}

vexlin::MemoryStream &TksPageBytes::Writable()
{
    if (FForm != TForm::Plain) {
        vexlin::MemoryStream plain = Read();
        Release();
        FPlain = std::move(plain);
        FPlain.seekToEnd();
    }
    return FPlain;
}

void TksPageBytes::Assign(QByteArray bytes)
{
    Release();
    FPlain = vexlin::MemoryStream(std::move(bytes));
    FPlain.seekToEnd();
}

void TksPageBytes::Seal(TksPageSpill &spill)
{
    if (FForm != TForm::Plain || FPlain.size() > kLargestPackedPage)
        return;
    const std::string_view plain = FPlain.bytes();
    // Packed into scratch room kept by the thread, then copied at its size: no page keeps the
    // bound's spare room.
    thread_local std::vector<char> scratch;
    scratch.resize(std::size_t(LZ4_compressBound(int(plain.size()))));
    const int written =
        LZ4_compress_default(plain.data(), scratch.data(), int(plain.size()), int(scratch.size()));
    // The bound is what the library promises to need: a page it cannot pack stays plain.
    if (written <= 0)
        return;
    std::string packed(scratch.data(), std::size_t(written));
    FPlainSize = std::int64_t(plain.size());
    FSpill = &spill;
    if (spill.Wants(std::int64_t(packed.size()))) {
        FSpillLength = std::int64_t(packed.size());
        FSpillOffset = spill.Append(packed);
        FForm = TForm::Spilled;
    } else {
        FPacked = std::move(packed);
        spill.AddMemory(std::int64_t(FPacked.size()));
        FForm = TForm::Packed;
    }
    FPlain = vexlin::MemoryStream();
}

vexlin::MemoryStream TksPageBytes::Read() const
{
    switch (FForm) {
    case TForm::Plain: {
        // A copy: the page being filled may grow while another thread reads it.
        const std::string_view plain = FPlain.bytes();
        return vexlin::MemoryStream(QByteArray(plain.data(), qsizetype(plain.size())));
    }
    case TForm::Packed:
        return vexlin::MemoryStream(Unpacked(FPacked, FPlainSize));
    case TForm::Spilled:
        return vexlin::MemoryStream(Unpacked(FSpill->Read(FSpillOffset, FSpillLength), FPlainSize));
    }
    return vexlin::MemoryStream();
}

QByteArray TksPageBytes::Bytes() const
{
    return Read().takeData();
}

std::int64_t TksPageBytes::Size() const
{
    return FForm == TForm::Plain ? FPlain.size() : FPlainSize;
}

std::int64_t TksPageBytes::MemoryBytes() const
{
    switch (FForm) {
    case TForm::Plain:
        return FPlain.size();
    case TForm::Packed:
        return std::int64_t(FPacked.size());
    case TForm::Spilled:
        return 0;
    }
    return 0;
}
