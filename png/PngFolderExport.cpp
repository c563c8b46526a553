#include "png/PngFolderExport.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <set>

#include "base/FilePath.h"
#include "model/SafeSave.h"
#include "pixels/PictureListing.h"
#include "png/PictureFolder.h"
#include "png/PictureName.h"
#include "png/PngExport.h"

namespace tessel {

namespace {

namespace fs = std::filesystem;

// Files encoded ahead of the one the calling thread takes next, per core. Each is a thread of its
// own while it works (encoding, writing and flushing its file, so that the waits for the disk
// overlap); a finished one holds a temporary file's name. With the row "export-all of 2,500
// pictures up to 320 x 240 vs import-all ...", export-all took 1.3 to 1.7 s on four cores against
// 3.1 s one file after another: 44 % of the command or more.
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

// A picture of width or height 0 has no PNG to be written as.
bool IsEmptyPicture(const PictureSource& picture) {
    return picture.record->width == 0 || picture.record->height == 0;
}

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
        if (IsEmptyPicture(picture)) {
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
    Expected<void> outcome;
    size_t placed = 0;
    // Each file takes its target's place in listing order, as soon as it is its turn, so that a
    // run that stops leaves exactly the files before it written.
    const Expected<RunEnd> end = RunOverFiles(
        files.size(), kFilesAheadPerCore, progress,
        [&](size_t item) { staged[item] = EncodeAndStage(batch, files[item]); },
        [&](size_t item) {
            Expected<StagedFile>& file = staged[item].staged;
            outcome = file ? file->Replace().or_else([&](Error error) {
                return Expected<void>(CouldNotWrite(files[item].path, std::move(error)));
            })
                           : Expected<void>(Failure(file.error()));
            if (outcome) {
                ++placed;
                run.files.push_back(OutcomeOf(files[item], FileState::kDone));
            }
            return static_cast<bool>(outcome);
        });
    // An exception in the run ends it at the first file not taken, or after the last.
    const size_t stoppedAt = std::min(placed, files.size() - 1);
    if (!end) {
        outcome = CouldNotWrite(files[stoppedAt].path, end.error());
    }
    if (placed > 0) {
        const Expected<void> flushed = FlushFolderOf(files[placed - 1].path);
        if (!flushed && outcome) {
            // Every file in place but the folder's flush: the last one carries the failure.
            run.files.pop_back();
            --placed;
            outcome = flushed;
        }
    }
    if (!outcome) {
        FileOutcome failed = OutcomeOf(files[std::min(placed, stoppedAt)], FileState::kFailed);
        failed.error = outcome.error();
        run.files.push_back(std::move(failed));
    } else {
        run.cancelled = end && *end == RunEnd::kCancelled;
    }
    std::stable_sort(run.files.begin(), run.files.end(),
                     [](const FileOutcome& a, const FileOutcome& b) { return a.index < b.index; });
    return run;
}

Expected<std::vector<std::string>> FilesAnExportReplaces(const FirmwareImage& firmware,
                                                         const std::vector<uint32_t>& ids,
                                                         const std::string& folder,
                                                         PictureFormats formats) {
    std::vector<uint32_t> written;
    for (const uint32_t id : ids) {
        const PictureSource picture = ResolvePicture(firmware, id, formats);
        if (picture.ok() && !IsEmptyPicture(picture)) {
            written.push_back(id);
        }
    }
    Expected<std::vector<PicturePng>> others = OtherSpellingsOf(written, folder);
    if (!others) {
        return Failure(others.error());
    }
    std::set<std::string> replaced;
    for (const PicturePng& other : *others) {
        replaced.insert(other.path);
    }
    for (const uint32_t id : written) {
        const std::string path = PathInFolder(folder, PictureFileName(id));
        // A folder in its place is no file to replace: the export stops there instead.
        std::error_code missing;
        const fs::file_status status = fs::symlink_status(FileSystemPath(path), missing);
        if (fs::exists(status) && !fs::is_directory(status)) {
            replaced.insert(path);
        }
    }
    return std::vector<std::string>(replaced.begin(), replaced.end());
}

}  // namespace tessel
