/*
 * Gives a session a recovery copy made of sibling files that share one random stem: the lock, the
 * template bytes and the UTF-8 name of the original. The constructor takes the lock, and the
 * destructor removes copy and name before it lets go of it, so a copy beside a free lock was left
 * by a session that did not end cleanly. The static functions work on such leftovers:
 * FindRecoveries lists them, and ReadRecovery and RemoveRecovery each take one entry of that list.
 */
#include "designer/TksAutosave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace {

constexpr char kCopySuffix[] = ".vxf";
constexpr char kNameSuffix[] = ".name";
constexpr char kLockSuffix[] = ".lock";

// QSaveFile replaces the target at commit(); after a failed open or a short write the earlier file
// stays as it was.
bool WriteAtomically(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The session stem of a copy file: its name without the suffix.
QString StemOf(const QString &copyFile)
{
    // sizeof counts the closing zero, hence the 1 taken off: four characters go for ".vxf".
    return copyFile.left(copyFile.size() - qsizetype(sizeof(kCopySuffix) - 1));
}

} // namespace

TksAutosave::TksAutosave(const QString &folder)
    : FFolder(folder)
{
    QDir().mkpath(folder);
    FStem = QDir(folder).filePath(QStringLiteral("session-")
                                  + QUuid::createUuid().toString(QUuid::WithoutBraces));
    FLock = std::make_unique<QLockFile>(FStem + QLatin1String(kLockSuffix));
    // Only the death of its process makes a lock stale, never its age: a designer left open
    // for a day keeps its copy its own.
    FLock->setStaleLockTime(0);
    FLock->tryLock(0);
}

TksAutosave::~TksAutosave()
{
    Discard();
    FLock->unlock();
}

bool TksAutosave::Write(const QByteArray &templateBytes, const QString &originalFileName)
{
    // The name goes first, and its failure stops the copy: FindRecoveries looks for copies, so a
    // new copy has its name beside it.
    return WriteAtomically(FStem + QLatin1String(kNameSuffix), originalFileName.toUtf8())
        && WriteAtomically(FStem + QLatin1String(kCopySuffix), templateBytes);
}

void TksAutosave::Discard()
{
    QFile::remove(FStem + QLatin1String(kCopySuffix));
    QFile::remove(FStem + QLatin1String(kNameSuffix));
}

bool TksAutosave::HasCopy() const
{
    return QFileInfo::exists(FStem + QLatin1String(kCopySuffix));
}

std::vector<TksAutosave::Recovery> TksAutosave::FindRecoveries(const QString &folder)
{
    std::vector<Recovery> found;
    const QDir dir(folder);
    const QStringList copies =
        dir.entryList({QStringLiteral("session-*") + QLatin1String(kCopySuffix)}, QDir::Files);
    for (const QString &copy : copies) {
        const QString copyFile = dir.filePath(copy);
        const QString stem = StemOf(copyFile);
        // A copy whose session still runs is that session's business.
        QLockFile lock(stem + QLatin1String(kLockSuffix));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        // The lock was taken just to learn whether it is free.
        lock.unlock();
        QFile name(stem + QLatin1String(kNameSuffix));
        QString original;
        // Without a readable name file the entry looks like a template that was never saved.
        if (name.open(QIODevice::ReadOnly))
            original = QString::fromUtf8(name.read(4096));
        found.push_back({copyFile, original, QFileInfo(copyFile).lastModified()});
    }
    std::sort(found.begin(), found.end(),
              [](const Recovery &a, const Recovery &b) { return a.SavedAt > b.SavedAt; });
    return found;
}

QByteArray TksAutosave::ReadRecovery(const Recovery &recovery)
{
    QFile file(recovery.CopyFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void TksAutosave::RemoveRecovery(const Recovery &recovery)
{
    const QString stem = StemOf(recovery.CopyFile);
    QFile::remove(recovery.CopyFile);
    QFile::remove(stem + QLatin1String(kNameSuffix));
    QFile::remove(stem + QLatin1String(kLockSuffix));
}

QString TksAutosave::DefaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recovery"));
}
