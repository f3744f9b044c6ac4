#include "batch/DocumentNames.h"

#include <QCryptographicHash>
#include <QList>
#include <QSet>

namespace vexlin::batch {
namespace {

constexpr int kHashHexDigits = 12;

bool isRefused(char32_t c)
{
    // Separators, the C0 and C1 controls and DEL, and what other systems refuse in file names.
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f))
        return true;
    switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        return false;
    }
}

QString replaceRefused(const QString &value)
{
    QString result;
    result.reserve(value.size());
    for (const char32_t c : value.toUcs4())
        result += isRefused(c) ? QStringLiteral("_") : QString::fromUcs4(&c, 1);
    return result;
}

// The longest start of text whose UTF-8 form fits in maxBytes, cut between code points.
QString utf8Prefix(const QString &text, int maxBytes)
{
    QString result;
    int bytes = 0;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        const int size = static_cast<int>(one.toUtf8().size());
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        result += one;
    }
    return result;
}

} // namespace

QString safeFileStem(const QString &value)
{
    QString stem = replaceRefused(value).trimmed();
    if (stem.isEmpty())
        return QStringLiteral("_empty_");
    // A leading dot hides the file or makes "." and ".."; a leading dash reads as an option to
    // the tools that handle the file next.
    if (stem.startsWith(QLatin1Char('.')) || stem.startsWith(QLatin1Char('-')))
        stem[0] = QLatin1Char('_');
    if (stem.toUtf8().size() > kMaxFileStemBytes) {
        const QByteArray hash =
            QCryptographicHash::hash(value.toUtf8(), QCryptographicHash::Sha256).toHex();
        stem = utf8Prefix(stem, kMaxFileStemBytes - kHashHexDigits - 1) + QLatin1Char('~')
            + QString::fromLatin1(hash.left(kHashHexDigits));
    }
    return stem;
}

std::vector<QString> uniqueFileStems(const std::vector<QString> &values)
{
    std::vector<QString> stems;
    stems.reserve(values.size());
    QSet<QString> taken; // case-folded
    for (const QString &value : values) {
        const QString plain = safeFileStem(value);
        QString stem = plain;
        for (int n = 2; taken.contains(stem.toCaseFolded()); ++n)
            stem = plain + QStringLiteral("~%1").arg(n);
        taken.insert(stem.toCaseFolded());
        stems.push_back(stem);
    }
    return stems;
}

} // namespace vexlin::batch
