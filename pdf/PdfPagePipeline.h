#pragma once

#include "pdf/PdfPage.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vexlin {

// Finishes pages on several threads and hands them on in the order they were given: page
// content is formatted and deflated on every core while the document takes the finished pages
// one by one. A pipeline of one thread runs each task at once on the caller's thread.
//
// Tasks run on the worker threads with the index of their worker (0 .. threads() - 1), so a
// caller may keep state per worker (a deflater, a canvas). Finished pages reach `deliver` on
// the thread that calls submit and finish, never on a worker. A task that throws ends the
// pipeline: its exception comes out of the submit or finish that would have delivered its page.
class PdfPagePipeline
{
public:
    using Task = std::function<PdfPage(int worker)>;
    using Deliver = std::function<void(PdfPage page)>;

    PdfPagePipeline(int threads, Deliver deliver);
    // Stops the workers; pages not delivered yet are dropped.
    ~PdfPagePipeline();
    PdfPagePipeline(const PdfPagePipeline &) = delete;
    PdfPagePipeline &operator=(const PdfPagePipeline &) = delete;

    int threads() const { return m_threads; }

    // Queues the next page. Delivers the pages finished before it, and waits while the pages in
    // hand would hold more than a few per thread in memory.
    void submit(Task task);
    // Delivers every page still in hand.
    void finish();

    // The number of threads export runs on when not told: every core the process may use.
    static int defaultThreads();

private:
    struct Slot
    {
        std::optional<PdfPage> page;
        std::exception_ptr error;
        bool done = false;
    };

    void work(int index);
    // Delivers the finished pages at the front; waits for the front one when `wait` says so.
    void deliverReady(bool wait);

    int m_threads;
    Deliver m_deliver;
    std::size_t m_window; // the most pages in hand at once
    std::mutex m_mutex;
    std::condition_variable m_taskReady;
    std::condition_variable m_pageDone;
    std::deque<std::pair<std::uint64_t, Task>> m_tasks;
    std::deque<Slot> m_slots; // from m_firstSlot on, in order
    std::uint64_t m_firstSlot = 0;
    std::uint64_t m_nextSlot = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace vexlin
