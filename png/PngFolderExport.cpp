#include "PngFolderExport.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "PictureListing.h"
#include "PictureName.h"
#include "PngExport.h"
#include "PngMessages.h"

namespace tessel {

FolderExportResult ExportAllPngs(const FirmwareImage& firmware, const std::string& folder,
                                 PictureFormats formats) {
    namespace fs = std::filesystem;
    FolderExportResult result;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        result.message = messages::CouldNotCreateFolder(folder, error.message());
        result.reason = error.message();
        return result;
    }
    std::set<uint32_t> done;
    for (const uint32_t id : ListedPictureIds(firmware, formats)) {
        if (!done.insert(id).second) {
            continue;
        }
        const ImageRecord& picture = *firmware.GetImage(id);
        if (picture.width == 0 || picture.height == 0) {
            result.empty.push_back(id);
            continue;
        }
        const std::string path = (fs::path(folder) / PictureFileName(id)).string();
        const Result exported = ExportPng(firmware, id, path, formats);
        if (!exported.ok) {
            result.message = exported.message;
            result.reason = exported.reason;
            return result;
        }
        result.written.push_back(path);
    }
    result.ok = true;
    return result;
}

}  // namespace tessel
