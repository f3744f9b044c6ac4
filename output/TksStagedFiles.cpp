#include "output/TksStagedFiles.h"

#include "output/TksFileDevice.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_output.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace TksOutputFiles {

namespace {

// What a file written in place would get: the permissions of the file it replaces, otherwise
// read and write for everyone the process's file-creation mask allows (temporary files are
// private to their owner, a written output file is not).
QFile::Permissions FinalPermissions(const QString &finalName)
{
    // Only the file's own bits: the "user" ones say what this process may do (the superuser may
    // write anything), and set back they would make a protected file writable.
    constexpr QFile::Permissions kProcessBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    if (QFileInfo::exists(finalName))
        return QFile::permissions(finalName) & ~kProcessBits;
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
    ~Staged()
    {
        // Not committed (an error, a cancel): the half-written file goes.
        if (!Target.InPlace && !Committed && !File.Path().isEmpty())
            ::unlink(QFile::encodeName(File.Path()).constData());
    }

    QString FinalName; // as asked for, for messages
    TksOutputTarget Target;
    TksFileDevice File; // beside the target, or the device written in place
    bool Committed = false;
};

TksStagedFiles::TksStagedFiles(TksReplaceReadOnly replace)
    : FReplace(replace)
{
}

TksStagedFiles::~TksStagedFiles() = default;

QIODevice &TksStagedFiles::Stage(const QString &finalName)
{
    // One file open at a time, so a thousand pages need no thousand descriptors.
    if (!FFiles.empty())
        Close(*FFiles.back());
    auto staged = std::make_unique<Staged>();
    staged->FinalName = finalName;
    staged->Target = ResolveOutputTarget(finalName, FReplace);
    // Beside the target, so the rename stays on one file system and is atomic.
    const bool opened = staged->Target.InPlace ? staged->File.OpenFile(staged->Target.Path)
                                               : staged->File.CreateBeside(staged->Target.Path);
    if (!opened)
        ThrowCannotWrite(finalName, staged->File.Reason());
    FFiles.push_back(std::move(staged));
    return FFiles.back()->File;
}

void TksStagedFiles::Commit()
{
    if (!FFiles.empty())
        Close(*FFiles.back());
    for (const auto &staged : FFiles) {
        if (staged->Target.InPlace)
            continue;
        const QByteArray from = QFile::encodeName(staged->File.Path());
        const QByteArray to = QFile::encodeName(staged->Target.Path);
        if (std::rename(from.constData(), to.constData()) != 0)
            ThrowCannotWrite(staged->FinalName, QString::fromLocal8Bit(std::strerror(errno)));
        staged->Committed = true;
    }
    FFiles.clear();
}

QString TksStagedFiles::WriteFailure() const
{
    return FFiles.empty() ? QString() : FFiles.back()->File.Reason();
}

void TksStagedFiles::Close(Staged &staged)
{
    if (!staged.File.isOpen())
        return;
    if (!staged.File.Finish())
        ThrowCannotWrite(staged.FinalName, staged.File.Reason());
    if (!staged.Target.InPlace)
        QFile::setPermissions(staged.File.Path(), FinalPermissions(staged.Target.Path));
}

ECannotWrite::ECannotWrite(const QString &fileName, const QString &reason)
    : vexlin::Exception(vexlin::formatMessage(vx_const::sOutputCannotWrite,
                                              {fileName.toStdString(), reason.toStdString()}))
    , FReason(reason)
{
}

void ThrowCannotWrite(const QString &fileName, const QString &reason)
{
    throw ECannotWrite(fileName, reason);
}

} // namespace TksOutputFiles
