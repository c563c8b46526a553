/*
 * Carries a theme's picture files over to the IDs of another firmware. MatchThemeFiles pairs each
 * file that has an ID with its match, and that list feeds two independent consumers:
 * CopyPortedFiles writes renamed copies to disk, while RetargetTheme touches no file and only
 * lists what was placed and what was not.
 */
#include "png/ThemePort.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/FilePath.h"
#include "model/SafeSave.h"
#include "png/PictureName.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

}  // namespace

std::vector<PortedFile> MatchThemeFiles(const std::vector<PicturePng>& files,
                                        const FirmwareMatch& match) {
    std::vector<PortedFile> ported;
    for (const PicturePng& file : files) {
        if (file.id) {
            ported.push_back({file, match.Find(*file.id)});
        }
    }
    return ported;
}

Expected<void> CopyPortedFiles(const std::vector<PortedFile>& files, const std::string& folder) {
    std::error_code error;
    // An existing folder makes this return false without an error, so the error code is tested,
    // not the result.
    fs::create_directories(FileSystemPath(folder), error);
    if (error) {
        return Failure(ErrorCode::kCannotCreateFolder, folder, error.message());
    }
    const SafeFileBatch batch;
    std::vector<StagedFile> staged;
    for (const PortedFile& ported : files) {
        if (!ported.match.Placed()) {
            continue;
        }
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(ported.file.path, bytes)) {
            return Failure(ErrorCode::kCannotOpen, ported.file.path);
        }
        // A picture the target stores under several IDs gets a copy under each.
        for (const uint32_t targetId : ported.match.targetIds) {
            const std::string copy = PathInFolder(folder, PictureFileName(targetId));
            Expected<StagedFile> file = batch.Stage(copy, bytes.data(), bytes.size());
            if (!file) {
                return Failure(file.error());
            }
            staged.push_back(std::move(*file));
        }
    }
    // Committing only after the loop lets files swap names within one folder: if 1 goes to 2 and 2
    // to 1, both are read before either is replaced.
    return SafeFileBatch::Commit(staged);
}

RetargetedTheme RetargetTheme(const std::vector<PortedFile>& files) {
    RetargetedTheme theme;
    for (size_t index = 0; index < files.size(); ++index) {
        const PortedFile& ported = files[index];
        if (ported.match.Placed()) {
            for (const uint32_t targetId : ported.match.targetIds) {
                // The path stays the source file's, so a file matched to IDs 5 and 9 yields two
                // entries with one path.
                theme.placed.push_back({ported.file.path, targetId});
            }
            continue;
        }
        // Stands for any unplaced kind not singled out below.
        ErrorCode code = ErrorCode::kMatchesNone;
        if (ported.match.kind == MatchKind::kNotInOriginal) {
            code = ErrorCode::kNotInOriginal;
        } else if (ported.match.kind == MatchKind::kAmbiguous) {
            code = ErrorCode::kMatchesSeveral;
        }
        FileOutcome skipped;
        // Counts positions in `files`, placed ones included: an unplaced file after two placed
        // ones gets 2.
        skipped.index = index;
        skipped.path = ported.file.path;
        skipped.id = ported.file.id;
        skipped.state = FileState::kSkipped;
        skipped.error = Error(code, ported.file.path);
        theme.notPlaced.push_back(std::move(skipped));
    }
    return theme;
}

}  // namespace tessel
