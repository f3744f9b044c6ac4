#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

// Keeps a copy of unsaved work in a recovery folder, so that a crash loses at most the time
// since the last copy. Every running designer holds a lock file of its own there; a copy whose
// lock no running process holds is the work of a designer that ended without saving, which the
// next one offers to recover.
class TksAutosave
{
public:
    // Takes a session of its own in folder (made when missing).
    explicit TksAutosave(const QString &folder);
    // A clean end: the copy and the lock go.
    ~TksAutosave();
    TksAutosave(const TksAutosave &) = delete;
    TksAutosave &operator=(const TksAutosave &) = delete;

    // Writes the copy (through a temporary file and a rename) with the name of the file it
    // stands for (empty for a new template). False when it could not be written.
    bool Write(const QByteArray &templateBytes, const QString &originalFileName);
    // No copy any more (the work was saved or thrown away).
    void Discard();

    bool HasCopy() const;

    struct Recovery
    {
        QString CopyFile;
        QString OriginalFileName; // empty for a template that was never saved
        QDateTime SavedAt;
    };

    // The copies in folder that no running designer holds, newest first.
    static std::vector<Recovery> FindRecoveries(const QString &folder);
    // The template bytes of a copy; empty when it cannot be read.
    static QByteArray ReadRecovery(const Recovery &recovery);
    // Removes a copy that was recovered or declined.
    static void RemoveRecovery(const Recovery &recovery);

    // The folder programs use: "recovery" in the application's data folder.
    static QString DefaultFolder();

    // How often a designer writes its copy while the template has unsaved changes.
    static constexpr int kIntervalMs = 60 * 1000;

private:
    QString FFolder;
    QString FStem; // the session's files are FStem + ".lock", ".vxf", ".name"
    std::unique_ptr<QLockFile> FLock;
};
