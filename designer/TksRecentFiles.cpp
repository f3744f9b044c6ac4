/*
 * Keeps a list of recently used files in QSettings, newest first, without duplicates and cut to
 * kCount; files that no longer exist are dropped on reading.
 */
#include "designer/TksRecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("recentFiles");

} // namespace

QStringList TksRecentFiles::Files() const
{
    QStringList files;
    for (const QString &file : QSettings().value(kKey).toStringList())
        if (QFileInfo::exists(file) && !files.contains(file))
            files << file;
    return files.mid(0, kCount);
}

void TksRecentFiles::Add(const QString &fileName)
{
    const QString file = QFileInfo(fileName).absoluteFilePath();
    QStringList files = Files();
    // Removed before prepending, so a known file moves to the front. Absolute paths make the
    // comparison work.
    files.removeAll(file);
    files.prepend(file);
    QSettings().setValue(kKey, files.mid(0, kCount));
}

void TksRecentFiles::Remove(const QString &fileName)
{
    QStringList files = Files();
    files.removeAll(QFileInfo(fileName).absoluteFilePath());
    QSettings().setValue(kKey, files);
}
