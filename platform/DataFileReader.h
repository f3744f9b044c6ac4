#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vexlin {

// Reads the whole of a data source's file. A regular file is read at its size. Anything else (a
// FIFO, a pipe, a character device such as /dev/zero) is read block by block up to
// limitBytes, so an endless source ends with an error instead of taking all memory.
// Waiting for a FIFO's writer, or for a slow writer's next block, ends at a stop request
// (StopRequest) within a tenth of a second, with StoppedError.
//
// Raises vexlin::Exception with the reason alone ("No such file or directory", "not a regular
// file, and longer than ..."), for the caller to put into its own message.
inline constexpr std::int64_t kNonRegularLimitBytes = std::int64_t(512) << 20;

QByteArray readDataFile(const QString &fileName, std::int64_t limitBytes = kNonRegularLimitBytes);

} // namespace vexlin
