#pragma once

#include "output/TksOutputTarget.h"

#include <QString>

#include <map>
#include <memory>
#include <string>

class QTemporaryDir;

namespace vexlin::cli {

// The files of every -o of one run, written as one unit: each output is written into a hidden
// folder made beside its final name (same file system, so moving it in is a rename), and only
// commit moves the files in, once every output is complete. Making those folders is also the
// check, before anything is prepared, that every output can be written at all. Until commit (an
// error, a cancel) the destructor removes the folders with whatever they hold.
//
// A name that is a symbolic link is written through it: the file it names is replaced, the link
// stays. A device or FIFO is written into in place. A write-protected file is refused unless
// replace is Force (--force), before anything is prepared for a name given, and before any
// file is moved for the files an output derives from it (one PNG per page).
class OutputStaging
{
public:
    explicit OutputStaging(
        TksOutputFiles::TksReplaceReadOnly replace = TksOutputFiles::TksReplaceReadOnly::Refuse);
    ~OutputStaging();
    OutputStaging(const OutputStaging &) = delete;
    OutputStaging &operator=(const OutputStaging &) = delete;

    // Where to write the output meant for fileName (a file of the same name in the staging
    // folder of its folder; an output writing several files, such as one PNG per page, writes
    // them there too). Raises vexlin::Exception naming the output
    // when its folder is missing or cannot be written, or it may not be replaced.
    QString stage(const QString &fileName);

    // Moves every file written into the staging folders to its folder, replacing what is there.
    void commit();

    // A message about staged files, naming them by their final names instead.
    std::string inFinalNames(const std::string &message) const;

private:
    void copyInto(const QString &from, const QString &finalName) const;

    std::map<QString, std::unique_ptr<QTemporaryDir>> m_folders; // by final folder
    TksOutputFiles::TksReplaceReadOnly m_replace;
};

} // namespace vexlin::cli
