#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Deflates one raw deflate stream piece by piece on a thread of its own, so that the caller
// makes the next piece while the last one is packed: at most one piece is in hand at a time,
// and the deflated bytes come back to the caller's thread in order. The stream's bytes do not
// depend on the thread: the same pieces give the same output as deflating them in turn would.
class TksDeflateWorker
{
public:
    // What a piece gave: its deflated bytes (empty when deflate keeps them back for now) and the
    // CRC-32 of the stream's input so far.
    struct TResult
    {
        std::string Deflated;
        std::uint32_t Crc = 0;
        int Status = 0; // zlib's: Z_OK, Z_STREAM_END, or the error that stopped it
    };

    // level: zlib's 0 to 9. Raises nothing: a failure to start shows in the first result.
    explicit TksDeflateWorker(int level);
    ~TksDeflateWorker(); // stops and joins the thread; a piece in hand is dropped
    TksDeflateWorker(const TksDeflateWorker &) = delete;
    TksDeflateWorker &operator=(const TksDeflateWorker &) = delete;

    // Begins a new stream (after the piece in hand, whose result is dropped).
    void Reset();
    // Waits for the piece before, then hands this one to the thread: piece comes back empty
    // (with the capacity of an earlier one). Answers the result of the piece before.
    TResult Push(std::string &piece);
    // Waits for the piece in hand and ends the stream: the result of that piece and the end.
    TResult Finish();

private:
    struct TState;

    void Run();
    TResult WaitForPiece(); // the result of the piece in hand, once it is done

    std::unique_ptr<TState> FState;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::thread FThread;
};
