/*
 * Opens a descriptor by one of three routes, all ending in Adopt, and passes what QIODevice is
 * given straight to the system. Fail keeps the first error and writeData then refuses further
 * data, so a caller may ignore single writes and learn the outcome from Finish. The destructor
 * also closes the descriptor but reports nothing.
 */
#include "output/TksFileDevice.h"

#include "platform/StopRequest.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace TksOutputFiles {

TksFileDevice::~TksFileDevice()
{
    if (FFd >= 0 && FOwnsFd)
        ::close(FFd);
}

void TksFileDevice::OpenStandardOutput()
{
    FOwnsFd = false;
    Adopt(STDOUT_FILENO, QStringLiteral("standard output"));
}

bool TksFileDevice::OpenFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    // A FIFO waits for its reader; a stop request ends the wait.
    do {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR && !vexlin::StopRequest::isRequested());
    if (fd < 0) {
        Fail(errno);
        return false;
    }
    return Adopt(fd, path);
}

bool TksFileDevice::CreateBeside(const QString &path)
{
    const QFileInfo info(path);
    // mkostemp overwrites the six X in this buffer, so for /a/b.pdf it then holds the real name,
    // such as /a/.b.pdf.k3Xz9Q.
    QByteArray name = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                        + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        Fail(errno);
        return false;
    }
    return Adopt(fd, QFile::decodeName(name));
}

bool TksFileDevice::Adopt(int fd, const QString &path)
{
    FFd = fd;
    FPath = path;
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 TksFileDevice::writeData(const char *data, qint64 size)
{
    // Refusing after a failure keeps later bytes from landing behind a gap.
    if (FFd < 0 || !FReason.isEmpty())
        return -1;
    qint64 written = 0;
    // The system may take only part: if 4 of 10 bytes are accepted, the next round offers the
    // remaining 6. A step of 0 sets no errno, so it counts as EIO instead of looping forever.
    while (written < size) {
        const ssize_t step = ::write(FFd, data + written, size_t(size - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0) {
            Fail(step < 0 ? errno : EIO);
            return -1;
        }
        written += step;
    }
    return written;
}

bool TksFileDevice::Finish()
{
    // Giving up the descriptor first keeps a second Finish or the destructor from closing it
    // again.
    const int fd = std::exchange(FFd, -1);
    // A full disk can show only now, when the file system writes what it held back. EINTR still
    // closes the descriptor, and what it held is written.
    if (fd >= 0 && FOwnsFd && ::close(fd) != 0 && errno != EINTR)
        Fail(errno);
    QIODevice::close();
    return FReason.isEmpty();
}

void TksFileDevice::Fail(int error)
{
    if (FReason.isEmpty())
        FReason = QString::fromLocal8Bit(std::strerror(error));
    setErrorString(FReason);
}

} // namespace TksOutputFiles
