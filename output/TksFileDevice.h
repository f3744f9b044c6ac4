#pragma once

#include <QIODevice>
#include <QString>

namespace TksOutputFiles {

// A write-only device over one file descriptor, which it owns and closes. Unlike QFile it keeps
// the system's reason for the first failed write ("No space left on device", "File too large"):
// writers that drop a failed write's result (image and PDF encoders) cannot lose it, and Close
// reports it.
class TksFileDevice : public QIODevice
{
public:
    // Opens (creating with mode 0666 less the umask, truncating) the file for writing; false
    // with Reason() set when it cannot.
    bool OpenFile(const QString &path);
    // Makes a new file beside path, "DIR/.NAME.XXXXXX", private to its owner.
    bool CreateBeside(const QString &path);
    // Writes to the process's standard output, which it leaves open.
    void OpenStandardOutput();
    ~TksFileDevice() override;

    const QString &Path() const { return FPath; }

    // The reason of the first failure (empty while there is none).
    const QString &Reason() const { return FReason; }

    // Closes the descriptor; false with Reason() set when a write or the close failed.
    bool Finish();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override;

private:
    bool Adopt(int fd, const QString &path);
    void Fail(int error);

    int FFd = -1;
    bool FOwnsFd = true;
    QString FPath;
    QString FReason;
};

} // namespace TksOutputFiles
