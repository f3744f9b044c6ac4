/*
 * Reads a whole file or stream into memory while staying open to stop requests. readDataFile opens
 * the name once, asks the open descriptor what it is, and sends a regular file to readRegular and
 * other kinds except directories to readStream. Both collect their bytes through readBlock, whose
 * false result means the end of the data. A failed system call ends in an Exception holding only
 * the errno text, and the descriptor is closed on every way out.
 */
#include "platform/DataFileReader.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/StopRequest.h"
#include "resources/vx_const_platform.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexlin {
namespace {

constexpr int kPollIntervalMs = 100;
constexpr qsizetype kBlockBytes = qsizetype(64) << 10;

[[noreturn]] void failWithErrno(int error)
{
    throw Exception(std::strerror(error));
}

// The descriptor, closed when it goes.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }

    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

// Non-blocking: opening a FIFO must not wait for its writer, or no stop request could end the
// wait. On a regular file the flag changes nothing.
int openForReading(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    for (;;) {
        // O_CLOEXEC keeps the descriptor out of programs this process starts; O_NOCTTY keeps a
        // terminal device from becoming its controlling terminal.
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0)
            return fd;
        if (errno != EINTR)
            failWithErrno(errno);
        StopRequest::throwIfRequested();
    }
}

// Appends what one read gives; false at the end of the data.
bool readBlock(int fd, QByteArray &data, qsizetype blockBytes)
{
    const qsizetype start = data.size();
    data.resize(start + blockBytes);
    for (;;) {
        const ssize_t got = ::read(fd, data.data() + start, size_t(blockBytes));
        if (got >= 0) {
            data.resize(start + got);
            return got > 0;
        }
        data.resize(start);
        // Nothing ready yet is not the end of the data: true sends the caller round again.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return true;
        if (errno != EINTR)
            failWithErrno(errno);
        StopRequest::throwIfRequested();
    }
}

// Each read asks for what is still expected, but at least one block: for 200000 bytes the first
// asks for 200000, the next for 65536, and that one finds the end.
QByteArray readRegular(int fd, std::int64_t size)
{
    QByteArray data;
    data.reserve(qsizetype(size) + 1);
    // A file that grows while it is read is read to its end, like any other.
    while (readBlock(fd, data, std::max<qsizetype>(kBlockBytes, qsizetype(size) - data.size())))
        StopRequest::throwIfRequested();
    return data;
}

QByteArray readStream(int fd, std::int64_t limitBytes)
{
    QByteArray data;
    for (;;) {
        StopRequest::throwIfRequested();
        pollfd ready {fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, kPollIntervalMs);
        if (polled < 0 && errno != EINTR)
            failWithErrno(errno);
        // A timeout and an interrupted wait both go back to the stop check at the top of the loop.
        if (polled <= 0)
            continue;
        if (!readBlock(fd, data, kBlockBytes))
            return data;
        // Checked after the block is added, so data may pass the limit by up to one block before
        // the error; exactly limitBytes is accepted.
        if (data.size() > limitBytes)
            throw Exception(
                formatMessage(vx_const::SDataFileNotRegular, {std::to_string(limitBytes)}));
    }
}

} // namespace

QByteArray readDataFile(const QString &fileName, std::int64_t limitBytes)
{
    const FileDescriptor fd(openForReading(fileName));

    struct stat status
    {
    };

    // Asked of the descriptor rather than the name, so the answer is about the file actually
    // opened.
    if (::fstat(fd.get(), &status) != 0)
        failWithErrno(errno);
    if (S_ISDIR(status.st_mode))
        failWithErrno(EISDIR);
    try {
        if (S_ISREG(status.st_mode))
            return readRegular(fd.get(), std::int64_t(status.st_size));
        return readStream(fd.get(), limitBytes);
    } catch (const std::bad_alloc &) {
        throw Exception(vx_const::SDataFileOutOfMemory);
    }
}

} // namespace vexlin
