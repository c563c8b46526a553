/*
 * Runs work on many items ahead of the calling thread, which takes the results in order, and sums
 * up the outcomes per file. RunOverFiles wraps RunAhead and turns a refusal by `take` or
 * `progress` into the way the run ended. RunOverFilesInBatches calls it with whole batches as the
 * items and converts indexes and progress back to single items.
 */
#include "png/FilesRun.h"

#include <algorithm>

#include "base/RunAhead.h"

namespace tessel {

const FileOutcome* FilesRun::Failure() const {
    const auto failed = std::find_if(files.begin(), files.end(), [](const FileOutcome& file) {
        return file.state == FileState::kFailed;
    });
    return failed == files.end() ? nullptr : &*failed;
}

size_t FilesRun::Count(FileState state) const {
    return static_cast<size_t>(
        std::count_if(files.begin(), files.end(),
                      [state](const FileOutcome& file) { return file.state == state; }));
}

Expected<RunEnd> RunOverFiles(size_t count, size_t filesAheadPerCore,
                              const ProgressCallback& progress,
                              const std::function<void(size_t)>& work,
                              const std::function<bool(size_t)>& take) {
    // An empty run reports no progress; a cancel here comes before any work is started.
    if (progress && count > 0 && !progress(0, count)) {
        return RunEnd::kCancelled;
    }
    // The callback can hand RunAhead only a bool, so the reason for a false is kept here.
    RunEnd end = RunEnd::kFinished;
    const Expected<void> run =
        RunAhead(count, ItemsAheadPerCore(filesAheadPerCore), work, [&](size_t item) {
            if (!take(item)) {
                end = RunEnd::kStopped;
                return false;
            }
            if (CancelledAfter(progress, item + 1, count)) {
                end = RunEnd::kCancelled;
                return false;
            }
            return true;
        });
    if (!run) {
        return Failure(run.error());
    }
    return end;
}

Expected<RunEnd> RunOverFilesInBatches(size_t count, size_t perBatch, size_t batchesAheadPerCore,
                                       const ProgressCallback& progress,
                                       const std::function<void(size_t)>& work,
                                       const std::function<bool(size_t)>& take) {
    const size_t batch = std::max<size_t>(perBatch, 1);
    // Rounded up: 1,000 items at 32 a batch give 1031 / 32 = 32 batches, the last one holding
    // items 992 to 999.
    const size_t batches = (count + batch - 1) / batch;
    const auto itemsOf = [batch, count](size_t index) {
        return std::pair{index * batch, std::min(count, (index + 1) * batch)};
    };
    // Stays empty when there is no progress callback, because RunOverFiles tests it before
    // calling.
    ProgressCallback batchProgress;
    if (progress) {
        batchProgress = [&progress, batch, count](size_t done, size_t) {
            // Capped because the last batch may be short: 32 batches of 32 would count 1,024 of
            // 1,000 items.
            return progress(std::min(count, done * batch), count);
        };
    }
    return RunOverFiles(
        batches, batchesAheadPerCore, batchProgress,
        [&](size_t index) {
            const auto [first, end] = itemsOf(index);
            for (size_t item = first; item < end; ++item) {
                work(item);
            }
        },
        [&](size_t index) {
            const auto [first, end] = itemsOf(index);
            for (size_t item = first; item < end; ++item) {
                // The batch's later items have been worked by now, but after a refusal they are
                // not taken.
                if (!take(item)) {
                    return false;
                }
            }
            return true;
        });
}

}  // namespace tessel
