#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "base/RunAhead.h"
#include "tests/ModelTestSupport.h"

namespace tessel {
namespace {

// What a run did to its items: how many were worked on and finished, and which were taken.
struct Ledger {
    std::atomic<size_t> started{0};
    std::atomic<size_t> finished{0};
    std::vector<size_t> taken;
};

TEST(RunAhead, WorksEveryItemOnceAndTakesThemInOrder) {
    for (const size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{300}}) {
        for (const size_t ahead : {size_t{1}, size_t{3}, size_t{16}}) {
            SCOPED_TRACE(::testing::Message() << count << " items, " << ahead << " ahead");
            std::vector<size_t> results(count, 0);
            std::vector<std::atomic<int>> runs(count);
            std::vector<size_t> taken;
            const Expected<void> run = RunAhead(
                count, ahead,
                [&](size_t item) {
                    results[item] = item * item + 1;
                    ++runs[item];
                },
                [&](size_t item) {
                    EXPECT_EQ(results[item], item * item + 1);
                    taken.push_back(item);
                    return true;
                });
            EXPECT_TRUE(run);
            ASSERT_EQ(taken.size(), count);
            for (size_t item = 0; item < count; ++item) {
                EXPECT_EQ(taken[item], item);
                EXPECT_EQ(runs[item].load(), 1) << "item " << item;
            }
        }
    }
}

// An exception thrown by an item's work on a worker thread, by an item's work on the calling
// thread (its thread could not be started) and by the caller's take: each ends the run at that
// item as a failed result, and the call returns only once every item started has finished.
TEST(RunAhead, AThrowingItemFailsTheRunAfterEveryStartedItemFinished) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly without shared memory starts no thread; the caller's own cases "
                    "run in the other tests";
#endif
    constexpr size_t kCount = 40;
    constexpr size_t kThrowing = 9;
    struct Case {
        const char* where;
        bool workThrows;
        bool threadsStart;
    };
    for (const Case& c :
         {Case{"work on a worker", true, true}, Case{"work on the caller", true, false},
          Case{"take on the caller", false, true}}) {
        SCOPED_TRACE(c.where);
        Ledger ledger;
        const std::thread::id caller = std::this_thread::get_id();
        const ItemStarter start = [&c](std::function<void()> job) {
            if (!c.threadsStart) {
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            return StartOnNewThread()(std::move(job));
        };
        const Expected<void> run = RunAhead(
            kCount, 8,
            [&](size_t item) {
                ++ledger.started;
                EXPECT_EQ(std::this_thread::get_id() == caller, !c.threadsStart);
                // Items after the throwing one are still at work when it throws.
                std::this_thread::sleep_for(std::chrono::milliseconds(item > kThrowing ? 5 : 0));
                ++ledger.finished;
                if (c.workThrows && item == kThrowing) {
                    throw std::runtime_error("broken item");
                }
            },
            [&](size_t item) {
                if (!c.workThrows && item == kThrowing) {
                    throw std::runtime_error("broken item");
                }
                ledger.taken.push_back(item);
                return true;
            },
            start);
        ASSERT_FALSE(run);
        // The item the run failed at is the first that was not taken.
        EXPECT_EQ(ledger.taken.size(), kThrowing);
        EXPECT_EQ(run.error().reason, "broken item");
        EXPECT_EQ(run.error().code, ErrorCode::kUnexpected);
        EXPECT_FALSE(testing::MessageOf(run.error()).empty());
        EXPECT_EQ(ledger.finished.load(), ledger.started.load()) << "an item was still at work";
        const size_t startedAtReturn = ledger.started.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(ledger.started.load(), startedAtReturn) << "an item started after the return";
    }
}

// Taking false ends the run: nothing after that item is taken, no item is started beyond the
// window, and items whose threads cannot be started are worked on in order on the caller.
TEST(RunAhead, StopsWhereTakeSaysSoAndStartsNothingFarAhead) {
    constexpr size_t kCount = 100;
    constexpr size_t kAhead = 4;
    constexpr size_t kLastTaken = 20;
    std::mutex mutex;
    size_t furthest = 0;
    size_t awaited = 0;
    std::atomic<size_t> started{0};
    std::atomic<size_t> startsRefused{0};
    const ItemStarter everyOtherRefused = [&](std::function<void()> job) {
        if (++startsRefused % 2 == 0) {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return StartOnNewThread()(std::move(job));
    };
    std::vector<size_t> taken;
    const Expected<void> run = RunAhead(
        kCount, kAhead,
        [&](size_t item) {
            ++started;
            const std::lock_guard<std::mutex> lock(mutex);
            furthest = std::max(furthest, item - std::min(item, awaited));
        },
        [&](size_t item) {
            taken.push_back(item);
            const std::lock_guard<std::mutex> lock(mutex);
            awaited = item + 1;
            return item < kLastTaken;
        },
        everyOtherRefused);
    EXPECT_TRUE(run);
    ASSERT_EQ(taken.size(), kLastTaken + 1);
    for (size_t item = 0; item < taken.size(); ++item) {
        EXPECT_EQ(taken[item], item);
    }
    EXPECT_LT(furthest, kAhead);
    // The refused starts of the items past the end are never worked on.
    EXPECT_LE(started.load(), kLastTaken + kAhead);
}

}  // namespace
}  // namespace tessel
