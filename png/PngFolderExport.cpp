#include "png/PngFolderExport.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <new>
#include <set>
#include <system_error>

#include "base/FilePath.h"
#include "model/SafeSave.h"
#include "pixels/PictureListing.h"
#include "png/PictureName.h"
#include "png/PngExport.h"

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
    PictureSource picture;
    std::string path;
    size_t index;  // in the list of IDs
};

struct StagedPng {
    Expected<StagedFile> staged;
};

// `why` said of the PNG `path`, whatever its code was.
tl::unexpected<Error> CouldNotWrite(const std::string& path, Error why) {
    why.code = ErrorCode::kCannotWritePng;
    why.path = path;
    return Failure(std::move(why));
}

// On a worker thread.
StagedPng EncodeAndStage(const SafeFileBatch& batch, const PictureFile& file) {
    StagedPng out;
    try {
        const Expected<std::vector<uint8_t>> png = EncodePicturePng(file.picture, file.path);
        if (!png) {
            out.staged = Failure(png.error());
            return out;
        }
        out.staged = batch.Stage(file.path, png->data(), png->size()).or_else([&file](Error error) {
            return Expected<StagedFile>(CouldNotWrite(file.path, std::move(error)));
        });
    } catch (const std::bad_alloc&) {
        out.staged = Failure(ErrorCode::kCannotWritePng, file.path, Cause::kOutOfMemory);
    }
    return out;
}

struct BatchOutcome {
    Expected<void> result;
    size_t staged = 0;
    size_t committed = 0;
};

// Never throws: it may run where an exception could only end the program (a destructor waiting
// for it).
BatchOutcome CommitBatch(std::vector<StagedFile> files) {
    BatchOutcome outcome;
    outcome.staged = files.size();
    try {
        outcome.result = SafeFileBatch::Commit(files);
    } catch (const std::bad_alloc&) {
        outcome.result = Failure(ErrorCode::kCannotWritePng, {}, Cause::kOutOfMemory);
    }
    for (const StagedFile& file : files) {
        outcome.committed += file.Placed() ? 1 : 0;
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

    Expected<void> Add(StagedFile staged) {
        m_pending.push_back(std::move(staged));
        if (m_pending.size() < kFilesPerCommit) {
            return {};
        }
        Expected<void> result = Finish();
        if (result) {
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
    Expected<void> CommitPending() {
        Expected<void> result = Finish();
        if (result && !m_pending.empty()) {
            result = Take(CommitBatch(std::move(m_pending)));
        }
        m_pending.clear();
        return result;
    }

    // How many files, from the first on, are in place.
    size_t Committed() const { return m_committed; }

private:
    // Waits for the batch being committed.
    Expected<void> Finish() {
        if (!m_committing.valid()) {
            return m_failure;
        }
        return Take(m_committing.get());
    }

    Expected<void> Take(const BatchOutcome& outcome) {
        m_committed += outcome.committed;
        if (!outcome.result && m_failure) {
            // With every file in place only the folder's flush failed, which the batch's error
            // says; otherwise it names the first file that is not written.
            m_failure = outcome.committed == outcome.staged
                            ? outcome.result
                            : CouldNotWrite(m_files[m_committed].path, outcome.result.error());
        }
        return m_failure;
    }

    const std::vector<PictureFile>& m_files;
    std::vector<StagedFile> m_pending;
    std::future<BatchOutcome> m_committing;
    Expected<void> m_failure;
    size_t m_committed = 0;
};

FileOutcome OutcomeOf(const PictureFile& file, FileState state) {
    FileOutcome outcome;
    outcome.index = file.index;
    outcome.path = file.path;
    outcome.id = file.picture.id;
    outcome.state = state;
    return outcome;
}

}  // namespace

Expected<FilesRun> ExportAllPngs(const FirmwareImage& firmware, const std::string& folder,
                                 PictureFormats formats, const ProgressCallback& progress) {
    return ExportPicturePngs(firmware, ListedPictureIds(firmware, formats), folder, formats,
                             progress);
}

Expected<FilesRun> ExportPicturePngs(const FirmwareImage& firmware,
                                     const std::vector<uint32_t>& ids, const std::string& folder,
                                     PictureFormats formats, const ProgressCallback& progress) {
    std::error_code error;
    fs::create_directories(FileSystemPath(folder), error);
    if (error) {
        return Failure(ErrorCode::kCannotCreateFolder, folder, error.message());
    }
    FilesRun run;
    std::vector<PictureFile> files;
    std::set<uint32_t> listed;
    for (size_t index = 0; index < ids.size(); ++index) {
        const PictureSource picture = ResolvePicture(firmware, ids[index], formats);
        if (!picture.ok() || !listed.insert(picture.id).second) {
            continue;
        }
        const PictureFile file{picture, PathInFolder(folder, PictureFileName(picture.id)), index};
        if (picture.record->width == 0 || picture.record->height == 0) {
            FileOutcome empty = OutcomeOf(file, FileState::kSkipped);
            empty.error = Error(ErrorCode::kEmptyPicture, {});
            empty.error->picture = picture.id;
            run.files.push_back(std::move(empty));
            continue;
        }
        files.push_back(file);
    }

    const SafeFileBatch batch;
    // Files staged past the end of the run would not have been written one after another; they
    // remove themselves with this vector.
    std::vector<StagedPng> staged(files.size());
    OrderedCommits commits(files);
    Expected<void> outcome;
    size_t taken = 0;
    const Expected<RunEnd> end = RunOverFiles(
        files.size(), kFilesAheadPerCore, progress,
        [&](size_t item) { staged[item] = EncodeAndStage(batch, files[item]); },
        [&](size_t item) {
            Expected<StagedFile>& file = staged[item].staged;
            outcome = file ? commits.Add(std::move(*file)) : Expected<void>(Failure(file.error()));
            taken = item + 1;
            return static_cast<bool>(outcome);
        });
    if (!end) {
        outcome = CouldNotWrite(files[taken].path, end.error());
    }
    // The files before a failure precede it in listing order: they are written, and a failure
    // among them is the first.
    const Expected<void> committed = commits.CommitPending();
    if (!committed) {
        outcome = committed;
    }
    const size_t written = commits.Committed();
    for (size_t item = 0; item < written; ++item) {
        run.files.push_back(OutcomeOf(files[item], FileState::kDone));
    }
    if (!outcome) {
        // Every file in place but the folder's flush: the last one carries the failure.
        const bool placed = outcome.error().code == ErrorCode::kPlacedButNotFlushed && written > 0;
        if (placed) {
            run.files.pop_back();
        }
        const size_t at = std::min(placed ? written - 1 : written, files.size() - 1);
        FileOutcome failed = OutcomeOf(files[at], FileState::kFailed);
        failed.error = outcome.error();
        run.files.push_back(std::move(failed));
    } else {
        run.cancelled = end && *end == RunEnd::kCancelled;
    }
    std::stable_sort(run.files.begin(), run.files.end(),
                     [](const FileOutcome& a, const FileOutcome& b) { return a.index < b.index; });
    return run;
}

}  // namespace tessel
