#include "cli/OutputStaging.h"

#include "output/TksStagedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vexlin::cli {

OutputStaging::OutputStaging() = default;

OutputStaging::~OutputStaging() = default;

QString OutputStaging::stage(const QString &fileName)
{
    const QFileInfo target(fileName);
    const QString folder = target.absolutePath();
    auto found = m_folders.find(folder);
    if (found == m_folders.end()) {
        const QFileInfo folderInfo(folder);
        if (!folderInfo.isDir())
            TksOutputFiles::ThrowCannotWrite(fileName,
                                             QStringLiteral("the folder %1 does not exist")
                                                 .arg(QDir::toNativeSeparators(folder)));
        auto staging = std::make_unique<QTemporaryDir>(folder + QStringLiteral("/.vexlin-XXXXXX"));
        if (!staging->isValid())
            TksOutputFiles::ThrowCannotWrite(
                fileName,
                QStringLiteral("the folder %1 cannot be written (%2)")
                    .arg(QDir::toNativeSeparators(folder), staging->errorString()));
        found = m_folders.emplace(folder, std::move(staging)).first;
    }
    if (target.isDir())
        TksOutputFiles::ThrowCannotWrite(fileName, QStringLiteral("it is a folder"));
    return found->second->filePath(target.fileName());
}

void OutputStaging::commit()
{
    for (const auto &[folder, staging] : m_folders) {
        const QDir written(staging->path());
        for (const QString &name : written.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            const QByteArray from = QFile::encodeName(written.filePath(name));
            const QString finalName = folder + QLatin1Char('/') + name;
            if (std::rename(from.constData(), QFile::encodeName(finalName).constData()) != 0)
                TksOutputFiles::ThrowCannotWrite(finalName,
                                                 QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    m_folders.clear();
}

} // namespace vexlin::cli
