#include "base/RunAhead.h"

#include "base/NewThread.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace tessel {

namespace {

constexpr size_t kMostCores = 4;

Expected<void> Failed(const char* reason) {
    return Failure(ErrorCode::kUnexpected, {}, reason);
}

Expected<void> FailedWithoutReason() {
    return Failure(ErrorCode::kUnexpected, {}, Cause::kUnknownException);
}

}  // namespace

ItemStarter StartOnNewThread() {
    return [](std::function<void()> job) { return StartOnThreadOfItsOwn(std::move(job)); };
}

size_t ItemsAheadPerCore(size_t perCore) {
    // hardware_concurrency may return 0 for an unknown count, which the clamp lifts to 1; 2 per
    // core on 16 cores gives 8.
    const size_t cores = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostCores);
    return std::max<size_t>(perCore * cores, 1);
}

Expected<void> RunAhead(size_t count, size_t ahead, const std::function<void(size_t)>& work,
                        const std::function<bool(size_t)>& take, const ItemStarter& start) {
    const size_t window = std::max<size_t>(ahead, 1);
    // The futures of the items from `next` on; one without a state was never started.
    std::deque<std::future<void>> started;
    size_t next = 0;
    size_t startedEnd = 0;
    Expected<void> result;
    try {
        for (; next < count; ++next) {
            for (; startedEnd < count && startedEnd < next + window; ++startedEnd) {
                std::future<void> future;
                try {
                    const size_t item = startedEnd;
                    future = start([&work, item] { work(item); });
                } catch (const std::system_error&) {
                } catch (const std::bad_alloc&) {
                }
                started.push_back(std::move(future));
            }
            std::future<void> future = std::move(started.front());
            started.pop_front();
            if (future.valid()) {
                future.get();
            } else {
                work(next);
            }
            if (!take(next)) {
                break;
            }
        }
    } catch (const std::exception& error) {
        result = Failed(error.what());
    } catch (...) {
        result = FailedWithoutReason();
    }
    // A future of std::async joins its thread as it goes.
    for (std::future<void>& future : started) {
        if (future.valid()) {
            future.wait();
        }
    }
    started.clear();
    return result;
}

}  // namespace tessel
