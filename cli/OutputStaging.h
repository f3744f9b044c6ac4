#pragma once

#include <QString>

#include <map>
#include <memory>

class QTemporaryDir;

namespace vexlin::cli {

// The files of every -o of one run, written as one unit: each output is written into a hidden
// folder made beside its final name (same file system, so moving it in is a rename), and only
// commit moves the files in, once every output is complete. Making those folders is also the
// check, before anything is prepared, that every output can be written at all. Until commit (an
// error, a cancel) the destructor removes the folders with whatever they hold.
class OutputStaging
{
public:
    OutputStaging();
    ~OutputStaging();
    OutputStaging(const OutputStaging &) = delete;
    OutputStaging &operator=(const OutputStaging &) = delete;

    // Where to write the output meant for fileName (a file of the same name in the staging
    // folder of its folder; an output writing several files, such as one PNG per page, writes
    // them there too). Raises vexlin::Exception naming the output when its folder is missing
    // or cannot be written.
    QString stage(const QString &fileName);

    // Moves every file written into the staging folders to its folder, replacing what is there.
    void commit();

private:
    std::map<QString, std::unique_ptr<QTemporaryDir>> m_folders; // by final folder
};

} // namespace vexlin::cli
