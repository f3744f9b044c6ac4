/*
 * Runs page tasks on worker threads and delivers their results in the order of submission. submit
 * gives each task a numbered slot at the back of m_slots; a worker fills that slot, and
 * deliverReady empties slots from the front on the caller's thread. m_mutex guards both queues,
 * but is released while a task or the delivery runs.
 */
#include "pdf/PdfPagePipeline.h"

#include <algorithm>
#include <sched.h>

namespace vexlin {

namespace {

constexpr std::size_t kPagesPerThread = 4;

} // namespace

PdfPagePipeline::PdfPagePipeline(int threads, Deliver deliver)
    : m_threads(std::max(1, threads))
    , m_deliver(std::move(deliver))
    , m_window(std::size_t(m_threads) * kPagesPerThread)
{
    if (m_threads == 1)
        return;
    m_workers.reserve(std::size_t(m_threads));
    for (int i = 0; i < m_threads; ++i)
        m_workers.emplace_back([this, i] { work(i); });
}

PdfPagePipeline::~PdfPagePipeline()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_tasks.clear();
    }
    m_taskReady.notify_all();
    for (std::thread &worker : m_workers)
        worker.join();
}

int PdfPagePipeline::defaultThreads()
{
    // The cores this process may run on, which a container or `taskset` may make fewer than the
    // machine has.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // The affinity mask counts only permitted cores; the fallback guards against
    // hardware_concurrency returning 0.
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
        return std::max(1, CPU_COUNT(&cpus));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

void PdfPagePipeline::work(int index)
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_taskReady.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
        // Stopping wins over queued tasks, though a task already running completes before the
        // destructor's join returns.
        if (m_stopping)
            return;
        auto [slot, task] = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        Slot result;
        try {
            result.page = task(index);
        } catch (...) {
            // An exception leaving a thread's function would end the process, so it travels in the
            // slot instead.
            result.error = std::current_exception();
        }
        result.done = true;
        lock.lock();
        // Slot numbers keep growing while the deque shrinks at the front: slot 9 is at index 2
        // once m_firstSlot is 7.
        if (slot >= m_firstSlot && slot - m_firstSlot < m_slots.size())
            m_slots[std::size_t(slot - m_firstSlot)] = std::move(result);
        lock.unlock();
        m_pageDone.notify_all();
    }
}

void PdfPagePipeline::submit(Task task)
{
    if (m_threads == 1) {
        m_deliver(task(0));
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_slots.emplace_back();
        m_tasks.emplace_back(m_nextSlot++, std::move(task));
    }
    m_taskReady.notify_one();
    deliverReady(false);
    // The size is read without the lock because workers fill slots but never add or remove them;
    // submit and finish must therefore stay on one thread.
    while (m_slots.size() >= m_window)
        deliverReady(true);
}

void PdfPagePipeline::finish()
{
    while (!m_slots.empty())
        deliverReady(true);
}

void PdfPagePipeline::deliverReady(bool wait)
{
    for (;;) {
        Slot front;
        {
            std::unique_lock lock(m_mutex);
            if (m_slots.empty())
                return;
            if (wait)
                m_pageDone.wait(lock, [this] { return m_slots.front().done; });
            else if (!m_slots.front().done)
                return;
            front = std::move(m_slots.front());
            m_slots.pop_front();
            ++m_firstSlot;
        }
        // Blocks for one page at most; further pages go out only if they're done already.
        wait = false;
        if (front.error)
            std::rethrow_exception(front.error);
        m_deliver(std::move(*front.page));
    }
}

} // namespace vexlin
