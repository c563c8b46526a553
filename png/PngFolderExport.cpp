#include "PngFolderExport.h"

#include <filesystem>
#include <new>
#include <set>
#include <system_error>

#include "PictureListing.h"
#include "PictureName.h"
#include "PngExport.h"
#include "PngMessages.h"
#include "SafeSave.h"
#include "WorkAhead.h"

namespace tessel {

namespace {

namespace fs = std::filesystem;

// Files written under temporary names before they are flushed to disk together and renamed: a
// flush per file would cost a wait for the disk per file, one for the whole export would leave
// the folder without any new file until its end.
constexpr size_t kFilesPerCommit = 256;
// Files encoded ahead of the one the calling thread takes next, per worker: enough that the
// workers go on while the calling thread commits a batch. What each holds is a temporary file's
// name.
constexpr size_t kAheadPerWorker = kFilesPerCommit / 2;

struct PictureFile {
    uint32_t id;
    std::string path;
};

struct StagedPng {
    Result result;
    StagedFile staged;
};

Result CouldNotWrite(const std::string& path, const std::string& reason) {
    return Result::Failure(messages::CouldNotWritePng(path, reason), reason);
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

// The files staged so far, committed in listing order batch by batch.
class OrderedCommits {
public:
    explicit OrderedCommits(const std::vector<PictureFile>& files) : m_files(files) {}

    Result Add(const StagedFile& staged) {
        m_pending.push_back(staged);
        return m_pending.size() >= kFilesPerCommit ? CommitPending() : Result::Success();
    }

    Result CommitPending() {
        if (m_pending.empty()) {
            return Result::Success();
        }
        size_t committed = 0;
        const Result result = SafeFileBatch::Commit(m_pending, committed);
        m_pending.clear();
        for (size_t i = 0; i < committed; ++i) {
            m_written.push_back(m_files[m_written.size()].path);
        }
        if (!result.ok) {
            return CouldNotWrite(m_files[m_written.size()].path, result.reason);
        }
        return result;
    }

    std::vector<std::string>& Written() { return m_written; }

private:
    const std::vector<PictureFile>& m_files;
    std::vector<StagedFile> m_pending;
    std::vector<std::string> m_written;
};

}  // namespace

FolderExportResult ExportAllPngs(const FirmwareImage& firmware, const std::string& folder,
                                 PictureFormats formats, const ProgressCallback& progress) {
    FolderExportResult result;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        result.message = messages::CouldNotCreateFolder(folder, error.message());
        result.reason = error.message();
        return result;
    }
    std::vector<PictureFile> files;
    std::set<uint32_t> listed;
    for (const uint32_t id : ListedPictureIds(firmware, formats)) {
        if (!listed.insert(id).second) {
            continue;
        }
        const ImageRecord& picture = *firmware.GetImage(id);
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
    std::vector<StagedPng> staged(files.size());
    WorkAhead work(files.size(), kAheadPerWorker, [&](size_t item) {
        staged[item] = EncodeAndStage(firmware, formats, batch, files[item]);
    });
    OrderedCommits commits(files);
    Result outcome = Result::Success();
    size_t done = 0;
    while (done < files.size()) {
        work.WaitFor(done);
        outcome = staged[done].result;
        if (!outcome.ok) {
            break;
        }
        outcome = commits.Add(staged[done].staged);
        ++done;
        if (!outcome.ok) {
            break;
        }
        if (progress && !progress(done, files.size()) && done < files.size()) {
            result.cancelled = true;
            break;
        }
    }
    // Files staged past the end of the run would not have been written one after another.
    const size_t started = work.Stop();
    for (size_t item = done; item < started; ++item) {
        if (staged[item].result.ok) {
            SafeFileBatch::Discard(staged[item].staged);
        }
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
