#include "output/TksPageBytes.h"

#include "output/TksPageSpill.h"
#include "pdf/PdfDeflater.h"
#include "platform/Exception.h"
#include "resources/vx_const_output.h"

#include <libdeflate.h>
#include <memory>

namespace {

struct DecompressorDeleter
{
    void operator()(libdeflate_decompressor *d) const { libdeflate_free_decompressor(d); }
};

QByteArray Unpacked(const std::string &packed, std::int64_t size)
{
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    QByteArray plain(qsizetype(size), Qt::Uninitialized);
    std::size_t produced = 0;
    const libdeflate_result result = decompressor
        ? libdeflate_zlib_decompress(decompressor.get(), packed.data(), packed.size(), plain.data(),
                                     std::size_t(size), &produced)
        : LIBDEFLATE_BAD_DATA;
    if (result != LIBDEFLATE_SUCCESS || std::int64_t(produced) != size)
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

void TksPageBytes::Seal(vexlin::PdfDeflater &deflater, TksPageSpill &spill)
{
    if (FForm != TForm::Plain)
        return;
    const QByteArray &plain = FPlain.data();
    std::string packed;
    deflater.compress(std::string_view(plain.constData(), std::size_t(plain.size())), packed);
    FPlainSize = plain.size();
    FSpill = &spill;
    if (spill.Wants(std::int64_t(packed.size()))) {
        FSpillLength = std::int64_t(packed.size());
        FSpillOffset = spill.Append(packed);
        FForm = TForm::Spilled;
    } else {
        packed.shrink_to_fit();
        FPacked = std::move(packed);
        spill.AddMemory(std::int64_t(FPacked.size()));
        FForm = TForm::Packed;
    }
    FPlain = vexlin::MemoryStream();
}

vexlin::MemoryStream TksPageBytes::Read() const
{
    switch (FForm) {
    case TForm::Plain:
        return vexlin::MemoryStream(FPlain.data());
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
