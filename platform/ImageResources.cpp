/*
 * Walks the resource folder and compares base names itself, because resource paths are
 * case-sensitive.
 */
#include "platform/ImageResources.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace vexlin {

std::optional<QImage> loadImageResource(std::string_view name)
{
    const QString wanted = QString::fromUtf8(name.data(), qsizetype(name.size()));
    if (wanted.isEmpty())
        return std::nullopt;
    const QDir images(QStringLiteral(":/images"));
    if (!images.exists())
        return std::nullopt;
    for (const QFileInfo &entry : images.entryInfoList(QDir::Files)) {
        if (entry.completeBaseName().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // A matching file that does not decode is passed over, so one with another extension can
        // still answer.
        QImage image(entry.filePath());
        if (!image.isNull())
            return image;
    }
    return std::nullopt;
}

} // namespace vexlin
