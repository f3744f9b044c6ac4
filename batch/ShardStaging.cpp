/*
 * Keeps unfinished output apart from final names by writing it in a folder per shard, with a
 * subfolder per document and one per output below that. A caller makes the staging, then a
 * document's files, hands each path from stage to a writer, and calls commit once the writers are
 * done. Both destructors delete their folders, so the staging must outlive the documents in it and
 * whatever was not committed is lost.
 */
#include "batch/ShardStaging.h"

#include "platform/Exception.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vexlin::batch {
namespace {

[[noreturn]] void cannotMake(const QString &folder)
{
    throw Exception(
        QStringLiteral("%1: the staging folder cannot be made").arg(folder).toStdString());
}

void makeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        cannotMake(folder);
}

// Names with numbers in them (page-10.png after page-9.png) in the order a person reads them.
void sortNaturally(QStringList &names)
{
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(),
              [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

} // namespace

QString ShardStaging::folderFor(const QString &root, const QString &tag)
{
    return QDir(root).filePath(QStringLiteral(".vexlin-staging-") + tag);
}

void ShardStaging::removeLeftovers(const QString &root, const QString &tag)
{
    QDir(folderFor(root, tag)).removeRecursively();
}

ShardStaging::ShardStaging(const QString &root, const QString &tag)
    : m_folder(folderFor(root, tag))
{
    // Files left by a run that died would otherwise be listed by a later commit as if they were
    // new. Two live processes must not share a root and tag, as each would delete the other's
    // folder here.
    QDir(m_folder).removeRecursively();
    makeFolder(m_folder);
}

ShardStaging::~ShardStaging()
{
    QDir(m_folder).removeRecursively();
}

DocumentFiles::DocumentFiles(const ShardStaging &staging, int documentIndex)
    : m_folder(QDir(staging.folder()).filePath(QStringLiteral("document-%1").arg(documentIndex)))
{
    QDir(m_folder).removeRecursively();
    makeFolder(m_folder);
}

DocumentFiles::~DocumentFiles()
{
    QDir(m_folder).removeRecursively();
}

QString DocumentFiles::stage(const QString &finalName)
{
    const QFileInfo final(finalName);
    // Numbered by position, so two outputs with the same file name in different final folders do
    // not collide here.
    const QString folder =
        QDir(m_folder).filePath(QStringLiteral("output-%1").arg(m_outputs.size()));
    makeFolder(folder);
    // The final folder is made absolute now, so a later change of the working directory does not
    // move a relative name.
    m_outputs.push_back(Output {folder, final.absolutePath()});
    return QDir(folder).filePath(final.fileName());
}

std::vector<QString> DocumentFiles::commit()
{
    std::vector<QString> written;
    for (const Output &output : m_outputs) {
        makeFolder(output.finalFolder);
        // Hidden files are asked for by name because QDir leaves them out otherwise.
        QStringList names = QDir(output.stagingFolder).entryList(QDir::Files | QDir::Hidden);
        sortNaturally(names);
        for (const QString &name : names) {
            const QString from = QDir(output.stagingFolder).filePath(name);
            const QString to = QDir(output.finalFolder).filePath(name);
            // A rename within one file system: the final name holds the old file or the whole
            // new one, never a part.
            if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData())
                != 0)
                throw Exception(QStringLiteral("%1: cannot be written: %2")
                                    .arg(to, QString::fromLocal8Bit(std::strerror(errno)))
                                    .toStdString());
            written.push_back(to);
        }
    }
    // Reached only when every rename succeeded, so a second commit moves nothing again. After a
    // failure, files already renamed stay at their final names and the rest go with the folder.
    m_outputs.clear();
    return written;
}

} // namespace vexlin::batch
