#pragma once

#include <QString>

#include <vector>

namespace vexlin::batch {

// The private folder where one shard (or one worker process) writes its documents' files before
// they are renamed to their final names: one that dies leaves nothing but this folder, which the
// next run of the same shard (or the process that started the worker) removes, so no final name
// ever holds a part of a file and no half-written file lies among the outputs.
class ShardStaging
{
public:
    // Removes what an earlier run with the same tag left in root and makes the folder afresh;
    // raises when it cannot be made. The tag names the shard or the worker ("shard-2-of-4").
    ShardStaging(const QString &root, const QString &tag);
    // Removes the folder with whatever is still in it.
    ~ShardStaging();
    ShardStaging(const ShardStaging &) = delete;
    ShardStaging &operator=(const ShardStaging &) = delete;

    const QString &folder() const { return m_folder; }

    // The folder of the tag below root: hidden, named after the tag.
    static QString folderFor(const QString &root, const QString &tag);
    // Removes that folder, if any: after the process that wrote there died.
    static void removeLeftovers(const QString &root, const QString &tag);

private:
    QString m_folder;
};

// The files of one document, staged in the shard's folder: each output gets a folder of its own
// there (a writer may add files beside the name it is given, one per page), and commit moves
// every file made in it to the output's final folder, making that folder when needed. Files not
// committed are removed with the staging.
class DocumentFiles
{
public:
    DocumentFiles(const ShardStaging &staging, int documentIndex);
    ~DocumentFiles();
    DocumentFiles(const DocumentFiles &) = delete;
    DocumentFiles &operator=(const DocumentFiles &) = delete;

    // Where the writer of an output with this final name writes instead.
    QString stage(const QString &finalName);
    // Renames each staged file to its final folder; returns the final names, in output order
    // and, within an output, in the order of their names. Raises naming the file that cannot be
    // moved.
    std::vector<QString> commit();

private:
    struct Output
    {
        QString stagingFolder;
        QString finalFolder;
    };

    QString m_folder;
    std::vector<Output> m_outputs;
};

} // namespace vexlin::batch
