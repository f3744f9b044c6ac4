#include "export/internal/TksDeflateWorker.h"

#include <algorithm>
#include <string_view>
#include <zlib.h>

namespace {

constexpr std::size_t kOutputStep = 64 * 1024;
// zlib counts its input in 32 bits.
constexpr std::size_t kMaxDeflateInput = std::size_t(1) << 30;

// Deflates input into the end of out; flush Z_FINISH ends the stream.
int DeflateInto(z_stream &stream, std::string_view input, int flush, std::string &out)
{
    int status = Z_OK;
    do {
        const std::size_t piece = std::min(input.size(), kMaxDeflateInput);
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
        stream.avail_in = uInt(piece);
        input.remove_prefix(piece);
        const int pieceFlush = input.empty() ? flush : Z_NO_FLUSH;
        do {
            const std::size_t before = out.size();
            out.resize(before + kOutputStep);
            stream.next_out = reinterpret_cast<Bytef *>(out.data() + before);
            stream.avail_out = uInt(kOutputStep);
            status = deflate(&stream, pieceFlush);
            out.resize(before + kOutputStep - stream.avail_out);
            if (status == Z_STREAM_ERROR)
                return status;
        } while (stream.avail_out == 0 || (pieceFlush == Z_FINISH && status != Z_STREAM_END));
    } while (!input.empty());
    // No progress possible is no error: deflate has taken all there was.
    return status == Z_BUF_ERROR ? Z_OK : status;
}

} // namespace

// Shared between the caller and the thread; the mutex guards the flags, and the piece and the
// stream belong to whoever the flags say: the thread while Pending or Busy, else the caller.
struct TksDeflateWorker::TState
{
    z_stream Stream {};
    int InitStatus = Z_OK;
    std::string Piece;
    std::uint32_t Crc = 0;
    bool Pending = false; // a piece waits for the thread
    bool Busy = false; // the thread works on it
    bool Finishing = false; // the piece ends the stream
    bool Stopping = false;
    bool HasResult = false;
    TResult Result; // of the last piece done
};

TksDeflateWorker::TksDeflateWorker(int level)
    : FState(std::make_unique<TState>())
{
    // Raw deflate (negative window bits): a zip entry carries no zlib header.
    FState->InitStatus =
        deflateInit2(&FState->Stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    FThread = std::thread([this] { Run(); });
}

TksDeflateWorker::~TksDeflateWorker()
{
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FState->Stopping = true;
    }
    FChanged.notify_all();
    FThread.join();
    if (FState->InitStatus == Z_OK)
        deflateEnd(&FState->Stream);
}

void TksDeflateWorker::Run()
{
    TState &state = *FState;
    std::unique_lock<std::mutex> lock(FMutex);
    for (;;) {
        FChanged.wait(lock, [&] { return state.Stopping || state.Pending; });
        if (state.Stopping)
            return;
        state.Pending = false;
        state.Busy = true;
        const bool finishing = state.Finishing;
        lock.unlock();
        TResult result;
        if (state.InitStatus != Z_OK) {
            result.Status = state.InitStatus;
        } else {
            state.Crc = std::uint32_t(crc32_z(state.Crc,
                                              reinterpret_cast<const Bytef *>(state.Piece.data()),
                                              state.Piece.size()));
            result.Status = DeflateInto(state.Stream, state.Piece,
                                        finishing ? Z_FINISH : Z_NO_FLUSH, result.Deflated);
        }
        result.Crc = state.Crc;
        lock.lock();
        state.Result = std::move(result);
        state.HasResult = true;
        state.Busy = false;
        FChanged.notify_all();
    }
}

TksDeflateWorker::TResult TksDeflateWorker::WaitForPiece()
{
    TState &state = *FState;
    std::unique_lock<std::mutex> lock(FMutex);
    FChanged.wait(lock, [&] { return !state.Pending && !state.Busy; });
    TResult result;
    if (state.HasResult)
        result = std::move(state.Result);
    else
        result.Crc = state.Crc;
    state.HasResult = false;
    if (state.InitStatus != Z_OK)
        result.Status = state.InitStatus;
    return result;
}

void TksDeflateWorker::Reset()
{
    WaitForPiece();
    // The thread is idle: the stream is the caller's until the next piece.
    if (FState->InitStatus == Z_OK)
        deflateReset(&FState->Stream);
    FState->Crc = 0;
}

TksDeflateWorker::TResult TksDeflateWorker::Push(std::string &piece)
{
    TResult before = WaitForPiece();
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FState->Piece.swap(piece);
        FState->Finishing = false;
        FState->Pending = true;
    }
    piece.clear();
    FChanged.notify_all();
    return before;
}

TksDeflateWorker::TResult TksDeflateWorker::Finish()
{
    TResult before = WaitForPiece();
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FState->Piece.clear();
        FState->Finishing = true;
        FState->Pending = true;
    }
    FChanged.notify_all();
    TResult end = WaitForPiece();
    before.Deflated += end.Deflated;
    before.Crc = end.Crc;
    before.Status =
        before.Status == Z_OK || before.Status == Z_STREAM_END ? end.Status : before.Status;
    return before;
}
