#pragma once

// What a run over many files did with each file, and the frame every such run goes through.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "png/Progress.h"

namespace tessel {

enum class FileState {
    kDone,     // imported into its picture, or written
    kSkipped,  // passed over; the run went on
    kFailed,   // the run stopped here
};

struct FileOutcome {
    size_t index = 0;  // in the list the run was given
    std::string path;
    std::optional<uint32_t> id;
    FileState state = FileState::kDone;
    std::optional<Error> error;  // why, for a file skipped or failed
    // Imported into a picture that keeps no alpha, although some of the PNG's pixels had some.
    bool alphaIgnored = false;
};

struct FilesRun {
    // One per file the run reached, in list order.
    std::vector<FileOutcome> files;
    bool cancelled = false;

    // The file the run stopped at, or null.
    const FileOutcome* Failure() const;
    size_t Count(FileState state) const;
    // Neither cancelled nor stopped at a file.
    bool Completed() const { return !cancelled && Failure() == nullptr; }
};

enum class RunEnd { kFinished, kStopped, kCancelled };

// The frame of a run over `count` files: `work(item)` on threads of their own, a few files
// ahead per core, and `take(item)` on the calling thread in order, which returns false to stop
// there. `progress` is told 0 of `count` first and then after each file taken, and may cancel.
// An exception in either ends the run as ErrorCode::kUnexpected at the first file not taken.
Expected<RunEnd> RunOverFiles(size_t count, size_t filesAheadPerCore,
                              const ProgressCallback& progress,
                              const std::function<void(size_t)>& work,
                              const std::function<bool(size_t)>& take);

// RunOverFiles for items so small (an icon's PNG) that a thread each would cost more than their
// work: `perBatch` items to a thread, worked and taken in item order. `progress` still counts
// items, told after each batch. Kept for speed by the rows of make-theme and apply-theme in
// bench/ratios.txt: with a thread per picture, make-theme of 1,000 icons took 344 ms, in batches
// of 32 it takes 52 ms.
Expected<RunEnd> RunOverFilesInBatches(size_t count, size_t perBatch, size_t batchesAheadPerCore,
                                       const ProgressCallback& progress,
                                       const std::function<void(size_t)>& work,
                                       const std::function<bool(size_t)>& take);

}  // namespace tessel
