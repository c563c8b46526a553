#include "ThemePort.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "PictureName.h"
#include "PngMessages.h"
#include "SafeSave.h"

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

Result CopyPortedFiles(const std::vector<PortedFile>& files, const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return Result::Failure(messages::CouldNotCreateFolder(folder, error.message()));
    }
    const SafeFileBatch batch;
    std::vector<StagedFile> staged;
    for (const PortedFile& ported : files) {
        if (!ported.match.Placed()) {
            continue;
        }
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(ported.file.path, bytes)) {
            return Result::Failure(messages::CouldNotOpen(ported.file.path));
        }
        const std::string copy =
            (fs::path(folder) / PictureFileName(*ported.match.targetId)).string();
        StagedFile file;
        const Result result = batch.Stage(copy, bytes.data(), bytes.size(), file);
        if (!result.ok) {
            return result;
        }
        staged.push_back(std::move(file));
    }
    size_t committed = 0;
    return SafeFileBatch::Commit(staged, committed);
}

RetargetedTheme RetargetTheme(const std::vector<PortedFile>& files, const std::string& original,
                              const std::string& target) {
    RetargetedTheme theme;
    for (const PortedFile& ported : files) {
        if (ported.match.Placed()) {
            theme.placed.push_back({ported.file.path, ported.match.targetId});
            continue;
        }
        std::string message;
        switch (ported.match.kind) {
            case MatchKind::kNotInOriginal:
                message = messages::NotInOriginal(ported.file.path, original);
                break;
            case MatchKind::kAmbiguous:
                message = messages::MatchesSeveral(ported.file.path, target);
                break;
            default:
                message = messages::MatchesNone(ported.file.path, target);
                break;
        }
        theme.notPlaced.push_back({ported.file, message, MatchKindName(ported.match.kind)});
    }
    return theme;
}

}  // namespace tessel
