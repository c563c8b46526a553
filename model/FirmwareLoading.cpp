#include "FirmwareLoading.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "FrontEndMessages.h"

namespace tessel {

std::unique_ptr<FirmwareImage> LoadFirmwareFile(const std::string& path) {
    std::error_code statError;
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    if (!stream.is_open() || std::filesystem::is_directory(path, statError)) {
        throw UnreadableFirmwareFile(messages::kCouldntOpenFirmware);
    }
    return std::make_unique<FirmwareImage>(stream);
}

}  // namespace tessel
