#include "output/TksStagedFiles.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_output.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace TksOutputFiles {

namespace {

// What a file written in place would get: the permissions of the file it replaces, otherwise
// read and write for everyone the process's file-creation mask allows (temporary files are
// private to their owner, a written output file is not).
QFile::Permissions FinalPermissions(const QString &finalName)
{
    if (QFileInfo::exists(finalName))
        return QFile::permissions(finalName);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFile::Permissions permissions;
    const std::pair<mode_t, QFile::Permission> bits[] = {
        {S_IRUSR, QFile::ReadOwner},  {S_IWUSR, QFile::WriteOwner}, {S_IRGRP, QFile::ReadGroup},
        {S_IWGRP, QFile::WriteGroup}, {S_IROTH, QFile::ReadOther},  {S_IWOTH, QFile::WriteOther},
    };
    for (const auto &[bit, permission] : bits) {
        if (mode & bit)
            permissions |= permission;
    }
    return permissions;
}

} // namespace

struct TksStagedFiles::Staged
{
    QString FinalName;
    QTemporaryFile File;
};

TksStagedFiles::TksStagedFiles() = default;

TksStagedFiles::~TksStagedFiles() = default;

QIODevice &TksStagedFiles::Stage(const QString &finalName)
{
    // One file open at a time, so a thousand pages need no thousand descriptors.
    if (!FFiles.empty())
        Close(*FFiles.back());
    auto staged = std::make_unique<Staged>();
    staged->FinalName = finalName;
    const QFileInfo info(finalName);
    // Beside the final name, so the rename stays on one file system and is atomic.
    staged->File.setFileTemplate(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                 + QStringLiteral(".XXXXXX"));
    if (!staged->File.open())
        ThrowCannotWrite(finalName, staged->File.errorString());
    FFiles.push_back(std::move(staged));
    return FFiles.back()->File;
}

void TksStagedFiles::Commit()
{
    if (!FFiles.empty())
        Close(*FFiles.back());
    for (const auto &staged : FFiles) {
        const QByteArray from = QFile::encodeName(staged->File.fileName());
        const QByteArray to = QFile::encodeName(staged->FinalName);
        if (std::rename(from.constData(), to.constData()) != 0)
            ThrowCannotWrite(staged->FinalName, QString::fromLocal8Bit(std::strerror(errno)));
        staged->File.setAutoRemove(false);
    }
    FFiles.clear();
}

void TksStagedFiles::Close(Staged &staged)
{
    if (!staged.File.isOpen())
        return;
    if (!staged.File.flush())
        ThrowCannotWrite(staged.FinalName, staged.File.errorString());
    staged.File.close();
    staged.File.setPermissions(FinalPermissions(staged.FinalName));
}

void ThrowCannotWrite(const QString &fileName, const QString &reason)
{
    throw vexlin::Exception(vexlin::formatMessage(vx_const::sOutputCannotWrite,
                                                  {fileName.toStdString(), reason.toStdString()}));
}

} // namespace TksOutputFiles
