#include "FirmwareFile.h"

#include <exception>
#include <filesystem>
#include <fstream>

#include "FrontEndMessages.h"
#include "SafeSave.h"

namespace tessel::cli {

std::unique_ptr<FirmwareImage> LoadFirmware(const std::string& path, std::ostream& err) {
    // A folder opens as a stream on Linux, and the model would then report a nonsense length.
    std::error_code statError;
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    if (!stream.is_open() || std::filesystem::is_directory(path, statError)) {
        err << messages::kCouldntOpenFirmware << '\n';
        return nullptr;
    }
    try {
        return std::make_unique<FirmwareImage>(stream);
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return nullptr;
    }
}

bool SaveFirmware(FirmwareImage& firmware, const std::string& path, std::ostream& err) {
    const SaveResult result = SaveFirmwareToPath(firmware, path);
    if (!result.ok) {
        err << messages::kCouldntSaveFirmware << " (" << result.error << ")\n";
        return false;
    }
    return true;
}

}  // namespace tessel::cli
