#pragma once

#include "output/TksOutputTarget.h"
#include "platform/Exception.h"

#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace TksOutputFiles {

// Files written as one unit: each goes to a temporary file beside its final name, and only
// Commit renames them all into place. Until then (an error, a cancel) the destructor removes the
// temporary files, so no final name ever holds a half-written file.
//
// Names are resolved as TksOutputTarget says: through symbolic links to the file they name, a
// device or FIFO written into in place (it has no half-written state to avoid), a write-protected
// file refused unless the files are made with TksReplaceReadOnly::Force.
class TksStagedFiles
{
public:
    explicit TksStagedFiles(TksReplaceReadOnly replace = TksReplaceReadOnly::Refuse);
    ~TksStagedFiles();
    TksStagedFiles(const TksStagedFiles &) = delete;
    TksStagedFiles &operator=(const TksStagedFiles &) = delete;

    // An open device for the file to be called finalName, valid until the next Stage or
    // Commit, which close it; raises when it cannot be made.
    QIODevice &Stage(const QString &finalName);
    // Closes the staged files and renames each to its final name, replacing what was there.
    void Commit();
    // Why the last file staged failed to take a write; empty while it has not failed.
    QString WriteFailure() const;

private:
    struct Staged;
    static void Close(Staged &staged);
    std::vector<std::unique_ptr<Staged>> FFiles;
    TksReplaceReadOnly FReplace;
};

// The output-writing error: "Cannot write "NAME": REASON".
class ECannotWrite : public vexlin::Exception
{
public:
    ECannotWrite(const QString &fileName, const QString &reason);

    const QString &Reason() const { return FReason; }

private:
    QString FReason;
};

// Raises ECannotWrite for fileName with the reason.
[[noreturn]] void ThrowCannotWrite(const QString &fileName, const QString &reason);

} // namespace TksOutputFiles
