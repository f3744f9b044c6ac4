#pragma once

#include <QString>

#include <memory>
#include <vector>

class QIODevice;
class QTemporaryFile;

namespace TksOutputFiles {

// Files written as one unit: each goes to a temporary file beside its final name, and only
// Commit renames them all into place. Until then (an error, a cancel) the destructor removes the
// temporary files, so no final name ever holds a half-written file.
class TksStagedFiles
{
public:
    TksStagedFiles();
    ~TksStagedFiles();
    TksStagedFiles(const TksStagedFiles &) = delete;
    TksStagedFiles &operator=(const TksStagedFiles &) = delete;

    // An open device for the file to be called finalName, valid until the next Stage or
    // Commit, which close it; raises when it cannot be made.
    QIODevice &Stage(const QString &finalName);
    // Closes the staged files and renames each to its final name, replacing what was there.
    void Commit();

private:
    struct Staged;
    static void Close(Staged &staged);
    std::vector<std::unique_ptr<Staged>> FFiles;
};

// Raises the output-writing error for fileName with the reason.
[[noreturn]] void ThrowCannotWrite(const QString &fileName, const QString &reason);

} // namespace TksOutputFiles
