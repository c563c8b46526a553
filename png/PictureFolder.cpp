#include "png/PictureFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/FilePath.h"
#include "png/PictureName.h"

namespace tessel {

namespace {

namespace fs = std::filesystem;

constexpr char kHiddenMark = '.';

// The extension is what follows the last dot.
std::string WithoutExtension(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

PicturePng DescribePicturePng(const std::string& path) {
    const std::string name = PathString(FileSystemPath(path).filename());
    if (!IsPictureFileName(name)) {
        return PicturePng{path, std::nullopt};
    }
    return PicturePng{path, PictureIdFromName(WithoutExtension(name))};
}

Expected<std::vector<PicturePng>> ListPicturePngs(const std::string& folder) {
    std::error_code error;
    std::vector<std::string> names;
    for (fs::directory_iterator entry(FileSystemPath(folder), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = PathString(entry->path().filename());
        std::error_code typeError;
        if (name.empty() || name[0] == kHiddenMark || !IsPictureFileName(name) ||
            !entry->is_regular_file(typeError)) {
            continue;
        }
        names.push_back(name);
    }
    if (error) {
        return Failure(ErrorCode::kCannotListFolder, folder, error.message());
    }
    std::sort(names.begin(), names.end());
    std::vector<PicturePng> files;
    for (const std::string& name : names) {
        files.push_back(DescribePicturePng(PathInFolder(folder, name)));
    }
    return files;
}

}  // namespace tessel
