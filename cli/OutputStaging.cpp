#include "cli/OutputStaging.h"

#include "output/TksStagedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vexlin::cli {

OutputStaging::OutputStaging(TksOutputFiles::TksReplaceReadOnly replace)
    : m_replace(replace)
{
}

OutputStaging::~OutputStaging() = default;

QString OutputStaging::stage(const QString &fileName)
{
    // Staged beside the file a link leads to, so that moving it in is a rename; a device is
    // written at commit, from a file staged beside the name given.
    const TksOutputFiles::TksOutputTarget resolved =
        TksOutputFiles::ResolveOutputTarget(fileName, m_replace);
    const QFileInfo target(resolved.InPlace ? fileName : resolved.Path);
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
    return found->second->filePath(target.fileName());
}

void OutputStaging::commit()
{
    struct Move
    {
        QString from;
        QString finalName;
        TksOutputFiles::TksOutputTarget to;
        bool renames; // the target is a file of the staging folder's own folder
    };

    // Every destination is resolved (and a write-protected one refused) before any file moves.
    std::vector<Move> moves;
    for (const auto &[folder, staging] : m_folders) {
        const QDir written(staging->path());
        for (const QString &name : written.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            const QString finalName = folder + QLatin1Char('/') + name;
            TksOutputFiles::TksOutputTarget to =
                TksOutputFiles::ResolveOutputTarget(finalName, m_replace);
            const bool renames = !to.InPlace && QFileInfo(to.Path).absolutePath() == folder;
            moves.push_back(Move {written.filePath(name), finalName, std::move(to), renames});
        }
    }
    for (const Move &move : moves) {
        if (!move.renames) {
            copyInto(move.from, move.finalName);
            continue;
        }
        const QByteArray from = QFile::encodeName(move.from);
        if (std::rename(from.constData(), QFile::encodeName(move.to.Path).constData()) != 0)
            TksOutputFiles::ThrowCannotWrite(move.finalName,
                                             QString::fromLocal8Bit(std::strerror(errno)));
    }
    m_folders.clear();
}

std::string OutputStaging::inFinalNames(const std::string &message) const
{
    QString text = QString::fromStdString(message);
    for (const auto &[folder, staging] : m_folders)
        text.replace(staging->path() + QLatin1Char('/'), folder + QLatin1Char('/'));
    return text.toStdString();
}

// A file a link leads out of its folder, or a device: its bytes are copied there, through a
// file staged beside the target (or straight into the device).
void OutputStaging::copyInto(const QString &from, const QString &finalName) const
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        TksOutputFiles::ThrowCannotWrite(finalName, source.errorString());
    TksOutputFiles::TksStagedFiles files(m_replace);
    QIODevice &target = files.Stage(finalName);
    constexpr qint64 kPieceBytes = qint64(1) << 20;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(kPieceBytes);
        if (piece.isEmpty() && source.error() != QFileDevice::NoError)
            TksOutputFiles::ThrowCannotWrite(finalName, source.errorString());
        if (target.write(piece) != piece.size())
            TksOutputFiles::ThrowCannotWrite(finalName, target.errorString());
    }
    files.Commit();
}

} // namespace vexlin::cli
