#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "png/FilesRun.h"
#include "tests/ModelTestSupport.h"

namespace tessel::testing {

// What a run over many files came to, read from its outcomes: whether it went to the end, the
// words of the file it stopped at, and the files it did and passed over.
struct RunSummary {
    bool ok = false;
    bool cancelled = false;
    std::string message;
    std::string reason;
    size_t imported = 0;               // files done: imported, or written
    std::vector<std::string> written;  // their paths, in list order
    std::vector<uint32_t> empty;       // pictures passed over for having no pixels
};

inline RunSummary Summarize(const FilesRun& run) {
    RunSummary summary;
    summary.cancelled = run.cancelled;
    summary.ok = run.Completed();
    for (const FileOutcome& file : run.files) {
        if (file.state == FileState::kDone) {
            ++summary.imported;
            summary.written.push_back(file.path);
        } else if (file.state == FileState::kSkipped &&
                   file.error->code == ErrorCode::kEmptyPicture) {
            summary.empty.push_back(*file.id);
        }
    }
    if (const FileOutcome* failed = run.Failure()) {
        summary.message = MessageOf(*failed->error);
        summary.reason = ReasonOf(*failed->error);
    }
    return summary;
}

// A run that could not start at all (a folder that cannot be made) did nothing.
inline RunSummary Summarize(const Expected<FilesRun>& run) {
    if (run) {
        return Summarize(*run);
    }
    RunSummary summary;
    summary.message = MessageOf(run.error());
    summary.reason = ReasonOf(run.error());
    return summary;
}

}  // namespace tessel::testing
