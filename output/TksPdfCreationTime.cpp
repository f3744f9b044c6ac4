/*
 * Finds the creation date in the first bytes of a PDF and overwrites its digits with the given
 * time, leaving the length unchanged.
 */
#include "output/TksPdfCreationTime.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QTimeZone>

#include <algorithm>

namespace TksPageOutput {
namespace {

// The document information dictionary comes first in the painter's output.
constexpr qint64 kSearchedBytes = 4096;
constexpr char kKey[] = "/CreationDate (D:";
constexpr int kDigits = 14; // YYYYMMDDHHmmSS

} // namespace

void StampPdfCreationTime(QIODevice &device, std::int64_t secondsSince1970)
{
    if (device.isSequential() || !device.isReadable() || !device.isWritable())
        return;
    const qint64 end = device.pos();
    if (!device.seek(0))
        return;
    const QByteArray head = device.read(std::min(kSearchedBytes, device.size()));
    const qsizetype key = head.indexOf(kKey);
    // sizeof counts the closing null, hence the 1 taken off: the key has 17 characters, so a match
    // at 30 puts the first digit at 47.
    const qsizetype digits = key + qsizetype(sizeof(kKey) - 1);
    const bool found = key >= 0 && digits + kDigits <= head.size()
        && std::all_of(head.begin() + digits, head.begin() + digits + kDigits,
                       [](char c) { return c >= '0' && c <= '9'; });
    if (found && device.seek(digits)) {
        const QDateTime when = QDateTime::fromSecsSinceEpoch(secondsSince1970, QTimeZone::utc());
        device.write(when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1());
    }
    // Writing moved the position, so it returns to where the caller had it.
    device.seek(end);
}

} // namespace TksPageOutput
