/*
 * Runs numbered items on worker threads through WorkAhead while the test thread waits for them in
 * order. WaitFor returns once an item's result can be read, and Stop ends the run and tells how
 * many items were started. The tests check that each item runs once, that workers stay within a
 * window ahead of the awaited item, and that nothing runs after Stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "WorkAhead.h"

namespace tessel {
namespace {

// The most workers a run starts, whatever the machine.
constexpr size_t kMostWorkers = 4;

TEST(WorkAhead, DoesEveryItemOnceAndHandsThemOverInOrder) {
    for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{300}}) {
        SCOPED_TRACE(count);
        std::vector<size_t> results(count, 0);
        std::vector<std::atomic<int>> runs(count);
        {
            WorkAhead work(count, 2, [&](size_t item) {
                results[item] = item * item + 1;
                ++runs[item];
            });
            for (size_t item = 0; item < count; ++item) {
                work.WaitFor(item);
                // The results are plain memory written by a worker, so this read relies on WaitFor
                // returning only after the item's work is done.
                EXPECT_EQ(results[item], item * item + 1);
            }
            EXPECT_EQ(work.Stop(), count);
        }
        for (size_t item = 0; item < count; ++item) {
            EXPECT_EQ(runs[item].load(), 1) << "item " << item;
        }
    }
}

TEST(WorkAhead, StartsNoItemFarAheadOfTheOneAwaited) {
    constexpr size_t kCount = 100;
    constexpr size_t kAheadPerWorker = 1;
    std::mutex mutex;
    size_t awaited = 0;
    size_t furthest = 0;  // the largest distance from the awaited item to an item started
    WorkAhead work(kCount, kAheadPerWorker, [&](size_t item) {
        const std::lock_guard<std::mutex> lock(mutex);
        // Taking the smaller value first keeps the unsigned subtraction from wrapping: with item 5
        // awaited, item 7 gives 2 and item 3 gives 0.
        furthest = std::max(furthest, item - std::min(item, awaited));
    });
    for (size_t item = 0; item < kCount / 2; ++item) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            // This is set before the wait, since an item let in by the wait would otherwise be
            // measured against the previous one and seem one too far ahead.
            awaited = item;
        }
        work.WaitFor(item);
    }
    // The caller takes nothing more: the workers stop at the edge of the window.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const size_t started = work.Stop();
    // The last item awaited is 49, so at most 50 + 1 * 4 = 54 of the 100 items may have started.
    EXPECT_LE(started, kCount / 2 + kAheadPerWorker * kMostWorkers);
    EXPECT_LE(furthest, kAheadPerWorker * kMostWorkers);
}

TEST(WorkAhead, StopStartsNothingMoreAndWaitsForTheItemsStarted) {
    constexpr size_t kCount = 50;
    std::vector<std::atomic<bool>> finished(kCount);
    std::atomic<size_t> ran{0};
    WorkAhead work(kCount, 4, [&](size_t item) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        finished[item] = true;
        ++ran;
    });
    work.WaitFor(0);
    work.WaitFor(1);
    const size_t started = work.Stop();
    EXPECT_GE(started, 2u);
    for (size_t item = 0; item < kCount; ++item) {
        // Items start in order without gaps, so the count alone tells which are done: if Stop
        // returns 9, items 0 to 8 have finished and 9 to 49 were not touched.
        EXPECT_EQ(finished[item].load(), item < started) << "item " << item;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ran.load(), started);
}

}  // namespace
}  // namespace tessel
