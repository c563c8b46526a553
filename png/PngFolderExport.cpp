#include "PngFolderExport.h"

#include <filesystem>
#include <future>
#include <memory>
#include <new>
#include <set>
#include <system_error>

#include "PictureListing.h"
#include "PictureName.h"
#include "PngExport.h"
#include "PngMessages.h"
#include "RunAhead.h"
#include "SafeSave.h"

namespace tessel {

namespace {

namespace fs = std::filesystem;

// Files written under temporary names before they are flushed to disk together and renamed: a
// flush per file would cost a wait for the disk per file, one for the whole export would leave
// the folder without any new file until its end.
constexpr size_t kFilesPerCommit = 256;
// Files encoded ahead of the one the calling thread takes next, per core. Each is a thread of its
// own while it works; a finished one holds a temporary file's name.
constexpr size_t kFilesAheadPerCore = 4;

struct PictureFile {
    uint32_t id;
    std::string path;
};

struct StagedPng {
    Result result;
    StagedFile staged;
};

// The message already carries the reason, which a front end would otherwise show twice.
Result CouldNotWrite(const std::string& path, const std::string& reason) {
    return Result::Failure(messages::CouldNotWritePng(path, reason));
}

// On a worker thread.
StagedPng EncodeAndStage(const FirmwareImage& firmware, PictureFormats formats,
                         const SafeFileBatch& batch, const PictureFile& file) {
    StagedPng out;
    try {
        std::vector<uint8_t> png;
        out.result = EncodePicturePng(firmware, file.id, file.path, formats, png);
        if (out.result.ok) {
            const Result staged = batch.Stage(file.path, png.data(), png.size(), out.staged);
            if (!staged.ok) {
                out.result = CouldNotWrite(file.path, staged.reason);
            }
        }
    } catch (const std::bad_alloc&) {
        out.result = CouldNotWrite(file.path, "out of memory");
    }
    return out;
}

struct BatchOutcome {
    Result result;
    size_t staged = 0;
    size_t committed = 0;
};

// Never throws: it may run where an exception could only end the program (a destructor waiting
// for it).
BatchOutcome CommitBatch(std::vector<StagedFile> files) {
    BatchOutcome outcome;
    outcome.staged = files.size();
    try {
        outcome.result = SafeFileBatch::Commit(files, outcome.committed);
    } catch (const std::bad_alloc&) {
        outcome.result = Result::Failure("Could not write the files!", "out of memory");
    }
    return outcome;
}

// The files staged so far, committed in listing order batch by batch. A full batch is committed
// on a thread of its own, so that the encoding goes on while the disk is flushed; the batches
// still follow one another.
class OrderedCommits {
public:
    explicit OrderedCommits(const std::vector<PictureFile>& files) : m_files(files) {}
    // Only waits: what a batch committed after the run's end is no longer reported.
    ~OrderedCommits() {
        if (m_committing.valid()) {
            m_committing.wait();
        }
    }
    OrderedCommits(const OrderedCommits&) = delete;
    OrderedCommits& operator=(const OrderedCommits&) = delete;

    Result Add(StagedFile staged) {
        m_pending.push_back(std::move(staged));
        if (m_pending.size() < kFilesPerCommit) {
            return Result::Success();
        }
        Result result = Finish();
        if (result.ok) {
            // Shared, so that the files stay staged when no thread can be started for them.
            auto batch = std::make_shared<std::vector<StagedFile>>(std::move(m_pending));
            m_pending.clear();
            try {
                m_committing = std::async(std::launch::async,
                                          [batch] { return CommitBatch(std::move(*batch)); });
            } catch (const std::system_error&) {
                result = Take(CommitBatch(std::move(*batch)));
            }
        }
        return result;
    }

    // Commits what is left; the outcome of the first batch that failed.
    Result CommitPending() {
        Result result = Finish();
        if (result.ok && !m_pending.empty()) {
            result = Take(CommitBatch(std::move(m_pending)));
        }
        m_pending.clear();
        return result;
    }

    std::vector<std::string>& Written() { return m_written; }

private:
    // Waits for the batch being committed.
    Result Finish() {
        if (!m_committing.valid()) {
            return m_failure;
        }
        return Take(m_committing.get());
    }

    Result Take(const BatchOutcome& outcome) {
        for (size_t i = 0; i < outcome.committed; ++i) {
            m_written.push_back(m_files[m_written.size()].path);
        }
        if (!outcome.result.ok && m_failure.ok) {
            // With every file in place only the folder's flush failed, which the batch's message
            // says; otherwise it names the first file that is not written.
            m_failure = outcome.committed == outcome.staged
                            ? outcome.result
                            : CouldNotWrite(m_files[m_written.size()].path, outcome.result.reason);
        }
        return m_failure;
    }

    const std::vector<PictureFile>& m_files;
    std::vector<StagedFile> m_pending;
    std::future<BatchOutcome> m_committing;
    Result m_failure = Result::Success();
    std::vector<std::string> m_written;
};

}  // namespace

FolderExportResult ExportAllPngs(const FirmwareImage& firmware, const std::string& folder,
                                 PictureFormats formats, const ProgressCallback& progress) {
    return ExportPicturePngs(firmware, ListedPictureIds(firmware, formats), folder, formats,
                             progress);
}

FolderExportResult ExportPicturePngs(const FirmwareImage& firmware,
                                     const std::vector<uint32_t>& ids, const std::string& folder,
                                     PictureFormats formats, const ProgressCallback& progress) {
    FolderExportResult result;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        result.message = messages::CouldNotCreateFolder(folder, error.message());
        return result;
    }
    std::vector<PictureFile> files;
    std::set<uint32_t> listed;
    for (const uint32_t id : ids) {
        const ImageRecord* record = firmware.GetImage(id);
        if (record == nullptr || !IsEditablePicture(*record, formats) ||
            !listed.insert(id).second) {
            continue;
        }
        const ImageRecord& picture = *record;
        if (picture.width == 0 || picture.height == 0) {
            result.empty.push_back(id);
            continue;
        }
        files.push_back({id, (fs::path(folder) / PictureFileName(id)).string()});
    }

    if (progress && !files.empty() && !progress(0, files.size())) {
        result.cancelled = true;
        return result;
    }
    const SafeFileBatch batch;
    // Files staged past the end of the run would not have been written one after another; they
    // remove themselves with this vector.
    std::vector<StagedPng> staged(files.size());
    OrderedCommits commits(files);
    Result outcome = Result::Success();
    const RunAheadResult run = RunAhead(
        files.size(), ItemsAheadPerCore(kFilesAheadPerCore),
        [&](size_t item) { staged[item] = EncodeAndStage(firmware, formats, batch, files[item]); },
        [&](size_t item) {
            outcome = staged[item].result;
            if (outcome.ok) {
                outcome = commits.Add(std::move(staged[item].staged));
            }
            if (!outcome.ok) {
                return false;
            }
            if (CancelledAfter(progress, item + 1, files.size())) {
                result.cancelled = true;
                return false;
            }
            return true;
        });
    if (!run.ok) {
        outcome = CouldNotWrite(files[run.failedItem].path, run.reason);
    }
    // The files before a failure precede it in listing order: they are written, and a failure
    // among them is the first.
    const Result committed = commits.CommitPending();
    if (!committed.ok) {
        outcome = committed;
    }
    result.written = std::move(commits.Written());
    if (!outcome.ok) {
        result.message = outcome.message;
        result.reason = outcome.reason;
        result.cancelled = false;
        return result;
    }
    result.ok = !result.cancelled;
    return result;
}

}  // namespace tessel
