#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tessel {

// Runs `work(item)` for the items 0, 1, ... count - 1 on worker threads, one per core (a few at
// most), so that the caller can take the results strictly in item order while later items are
// worked on. Items start in order, and none more than `aheadPerWorker` items per worker past the
// item the caller waits for, which bounds what the finished but untaken items hold. `work` must
// not throw; each item's result goes where `work` puts it, and the caller may read it once
// WaitFor has returned for that item.
class WorkAhead {
public:
    // No thread when `count` is 0; when no thread can be started, the caller does every item.
    WorkAhead(size_t count, size_t aheadPerWorker, std::function<void(size_t)> work);
    // Stops and waits for the items started.
    ~WorkAhead();
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    // Returns once item `item` is finished, working on it on this thread when no worker has
    // started it. The caller waits for the items in order, each once, and not after Stop.
    void WaitFor(size_t item);
    // Starts no further item and returns once every started item is finished, with the number of
    // items started: 0 to that number minus one.
    size_t Stop();

private:
    static size_t WorkersFor(size_t count);
    bool MayStartNext() const;
    void WorkerLoop();
    // Called with the lock held; releases it while the item runs.
    void Run(size_t item, std::unique_lock<std::mutex>& lock);

    const size_t m_count;
    const size_t m_ahead;
    const std::function<void(size_t)> m_work;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_next = 0;     // the next item to start
    size_t m_awaited = 0;  // the item the caller waits for or last waited for
    size_t m_running = 0;
    bool m_stopped = false;
    std::vector<bool> m_finished;
    std::vector<std::thread> m_workers;
};

}  // namespace tessel
