/*
 * Keeps packed pages in one append-only temporary file. Append makes the file on first use and
 * answers an offset, which the caller must keep together with the length to get the bytes back
 * from Read. Appends take a lock, and both directions name their file position explicitly, so
 * neither depends on a shared one.
 */
#include "output/TksPageSpill.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_output.h"

#include <QDir>

#include <unistd.h>

namespace {

constexpr std::int64_t kDefaultBudgetMb = 256;
constexpr std::int64_t kBytesPerMb = std::int64_t(1) << 20;

} // namespace

TksPageSpill::TksPageSpill(std::int64_t budgetBytes)
    : FBudgetBytes(budgetBytes)
{
}

TksPageSpill::~TksPageSpill() = default;

std::int64_t TksPageSpill::BudgetSetting()
{
    bool ok = false;
    const qint64 megabytes = qEnvironmentVariable("VEXLIN_PAGE_MEMORY_MB").toLongLong(&ok);
    if (!ok || megabytes < 0)
        return kDefaultBudgetMb * kBytesPerMb;
    // The cap keeps the product in range: 2^40 megabytes times 2^20 is 2^60 bytes, which still
    // fits in 64 signed bits.
    return std::min<std::int64_t>(megabytes, std::int64_t(1) << 40) * kBytesPerMb;
}

std::int64_t TksPageSpill::Append(std::string_view bytes)
{
    std::lock_guard lock(FAppending);
    if (!FFile) {
        auto file = std::make_unique<QTemporaryFile>(QDir::tempPath()
                                                     + QStringLiteral("/vexlin-pages-XXXXXX"));
        // FFile is set only after a successful open, so a failed attempt leaves it null and the
        // next Append tries again.
        if (!file->open())
            throw vexlin::Exception(vexlin::formatMessage(vx_const::sPageSpillFailed,
                                                          {file->errorString().toStdString()}));
        FDescriptor = file->handle();
        FFile = std::move(file);
    }
    const std::int64_t offset = FEnd;
    std::size_t written = 0;
    // pwrite may take fewer bytes than asked, so the rest is written from where it stopped.
    while (written < bytes.size()) {
        const ssize_t n = ::pwrite(FDescriptor, bytes.data() + written, bytes.size() - written,
                                   off_t(offset + std::int64_t(written)));
        if (n <= 0)
            throw vexlin::Exception(vexlin::formatMessage(vx_const::sPageSpillFailed,
                                                          {FFile->errorString().toStdString()}));
        written += std::size_t(n);
    }
    // The end moves only after a complete write. With FEnd at 100, 50 bytes answer 100 and leave
    // 150; after a failure the next Append writes over the partial bytes.
    FEnd += std::int64_t(bytes.size());
    return offset;
}

std::string TksPageSpill::Read(std::int64_t offset, std::int64_t length) const
{
    if (FDescriptor < 0 || offset < 0 || length < 0 || offset + length > FEnd)
        throw vexlin::Exception(vexlin::formatMessage(vx_const::sPageSpillFailed, {"read"}));
    std::string bytes(std::size_t(length), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(FDescriptor, bytes.data() + done, bytes.size() - done,
                                  off_t(offset + std::int64_t(done)));
        // Zero means the file ended before the requested length, so it is an error like a negative
        // result.
        if (n <= 0)
            throw vexlin::Exception(vexlin::formatMessage(vx_const::sPageSpillFailed, {"read"}));
        done += std::size_t(n);
    }
    return bytes;
}
