#include "output/TksOutputTarget.h"

#include "output/TksStagedFiles.h"
#include "resources/vx_const_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace TksOutputFiles {
namespace {

// As the system's own path resolution: more links in a row than this is a loop.
constexpr int kMaxLinks = 40;

// Write-protected for this process; the owner's write bit counts too, since the superuser
// passes every access check and would replace a protected file without noticing.
bool IsReadOnly(const QByteArray &path, const struct stat &status)
{
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::access(path.constData(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

} // namespace

TksOutputTarget ResolveOutputTarget(const QString &fileName, TksReplaceReadOnly replace)
{
    TksOutputTarget target;
    target.Path = QFileInfo(fileName).absoluteFilePath();
    for (int links = 0;; ++links) {
        const QByteArray path = QFile::encodeName(target.Path);

        struct stat status
        {
        };

        if (::lstat(path.constData(), &status) != 0)
            return target; // a new file (or a link to one): created where the name leads
        if (S_ISLNK(status.st_mode)) {
            if (links >= kMaxLinks)
                ThrowCannotWrite(fileName, QString::fromLocal8Bit(std::strerror(ELOOP)));
            const QString link = QFile::symLinkTarget(target.Path);
            if (link.isEmpty())
                ThrowCannotWrite(fileName, QString::fromLocal8Bit(std::strerror(errno)));
            target.Path = QDir::cleanPath(link);
            continue;
        }
        target.Exists = true;
        if (S_ISDIR(status.st_mode))
            ThrowCannotWrite(fileName, QString::fromUtf8(vx_const::sOutputIsFolder));
        if (!S_ISREG(status.st_mode)) {
            target.InPlace = true;
            return target;
        }
        if (replace == TksReplaceReadOnly::Refuse && IsReadOnly(path, status))
            ThrowCannotWrite(fileName, QString::fromUtf8(vx_const::sOutputReadOnly));
        return target;
    }
}

} // namespace TksOutputFiles
