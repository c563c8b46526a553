/*
 * Shares out items between worker threads and the waiting caller from one counter, m_next, so that
 * no item starts twice. m_mutex guards the counters and flags, and m_changed signals their
 * changes. WaitFor moves the window of startable items forward, the workers fill it, and Stop
 * closes it.
 */
#include "WorkAhead.h"

#include <algorithm>
#include <cassert>
#include <system_error>
#include <utility>

namespace tessel {

namespace {
// Past a few threads the disk and the memory bus, not the cores, set the pace.
constexpr size_t kMostWorkers = 4;
}  // namespace

size_t WorkAhead::WorkersFor(size_t count) {
    const size_t cores = std::thread::hardware_concurrency();
    // The core count may be reported as 0, which the clamp raises to 1. With 8 cores and 3 items
    // the result is min(4, 3) = 3.
    return std::min(std::clamp<size_t>(cores, 1, kMostWorkers), count);
}

WorkAhead::WorkAhead(size_t count, size_t aheadPerWorker, std::function<void(size_t)> work)
    : m_count(count),
      m_ahead(aheadPerWorker * WorkersFor(count)),
      m_work(std::move(work)),
      m_finished(count, false) {
    for (size_t i = 0; i < WorkersFor(count); ++i) {
        try {
            m_workers.emplace_back([this] { WorkerLoop(); });
        } catch (const std::system_error&) {
            break;  // fewer threads; WaitFor does the items that none starts
        }
    }
}

WorkAhead::~WorkAhead() {
    Stop();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

bool WorkAhead::MayStartNext() const {
    // With 2 workers and 3 items ahead for each, m_ahead is 6: items 0 to 6 may start while item 0
    // is awaited.
    return !m_stopped && m_next < m_count && m_next <= m_awaited + m_ahead;
}

void WorkAhead::Run(size_t item, std::unique_lock<std::mutex>& lock) {
    ++m_running;
    lock.unlock();
    m_work(item);
    lock.lock();
    --m_running;
    m_finished[item] = true;
    m_changed.notify_all();
}

void WorkAhead::WorkerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopped || m_next >= m_count || MayStartNext(); });
        // Woken by a stop or by the items running out, not by a free place in the window.
        if (!MayStartNext()) {
            return;
        }
        const size_t item = m_next++;
        Run(item, lock);
    }
}

void WorkAhead::WaitFor(size_t item) {
    std::unique_lock<std::mutex> lock(m_mutex);
    assert(!m_stopped && item < m_count && item >= m_awaited && "items are waited for in order");
    m_awaited = item;
    m_changed.notify_all();
    // Items start in order, so equality means that no worker has taken this one; the lock is held
    // until m_next has moved past it.
    if (m_next == item) {
        ++m_next;
        Run(item, lock);
        return;
    }
    m_changed.wait(lock, [this, item] { return bool(m_finished[item]); });
}

size_t WorkAhead::Stop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stopped = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_running == 0; });
    return m_next;
}

}  // namespace tessel
