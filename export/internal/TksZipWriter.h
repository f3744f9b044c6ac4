#pragma once

#include "export/internal/TksDeflateWorker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Writes a zip archive front to back without ever seeking back, so that an archive of any size
// streams to its target in bounded memory: each entry is deflated as its data comes, and an entry
// whose size is not known when it starts is followed by a data descriptor with its CRC and sizes.
// The same entries and time give the same bytes. A streamed entry is deflated on a thread of its
// own while the caller makes the next piece of it.
//
// The archive is the classic format without its 64-bit extension, which every reader takes: an
// entry or an archive past 4 GiB, or more than 65,535 entries, is refused with an error rather
// than written as a file that reads back wrong.
class TksZipWriter
{
public:
    // Receives the archive's bytes in order; raises the target's writing error itself.
    using TSink = std::function<void(std::string_view bytes)>;
    // Called with the reason's text for what the archive cannot hold or zlib refuses; it raises
    // the caller's error (when it returns, the reason is raised as it is).
    using TFail = std::function<void(const std::string &reason)>;

    // modifiedTime: seconds since 1970 (UTC), the time every entry carries.
    TksZipWriter(TSink sink, TFail fail, std::int64_t modifiedTime);
    ~TksZipWriter();
    TksZipWriter(const TksZipWriter &) = delete;
    TksZipWriter &operator=(const TksZipWriter &) = delete;

    // An entry whose data is all at hand.
    void AddEntry(const std::string &name, std::string_view data);

    // An entry that comes in pieces: StartEntry, any number of WriteEntry, FinishEntry.
    void StartEntry(const std::string &name);
    void WriteEntry(std::string_view data);
    void FinishEntry();

    // Writes the central directory; the archive is complete after it.
    void Finish();

    // The bytes written so far.
    std::uint64_t Offset() const { return FOffset; }

    // The MS-DOS date (high 16 bits) and time (low 16 bits) of a moment, in UTC, within the
    // years the format can hold (1980 to 2107).
    static std::uint32_t DosDateTime(std::int64_t secondsSince1970);

private:
    struct TEntry
    {
        std::string Name;
        std::uint32_t Crc = 0;
        std::uint64_t CompressedSize = 0;
        std::uint64_t Size = 0;
        std::uint64_t HeaderOffset = 0;
        bool Streamed = false;
    };
    struct TDeflater;

    void WriteLocalHeader(const TEntry &entry);
    // Writes what the worker deflated of the streamed entry, or raises its error.
    void EmitDeflated(const TksDeflateWorker::TResult &result);
    void Emit(std::string_view bytes);
    void CheckLimits(const TEntry &entry) const;
    [[noreturn]] void Fail(const std::string &reason) const;

    TSink FSink;
    TFail FFail;
    std::uint32_t FDosTime;
    std::unique_ptr<TDeflater> FDeflater; // for whole entries
    std::unique_ptr<TksDeflateWorker> FWorker; // for streamed ones, made with the first
    std::string FPiece; // the streamed entry's data not yet handed to the worker
    std::vector<TEntry> FEntries;
    std::uint64_t FOffset = 0;
    bool FInEntry = false;
    bool FFinished = false;
};
