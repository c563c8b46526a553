#include "FirmwareLoading.h"

#include <fstream>

#include "FileKind.h"
#include "FrontEndMessages.h"

namespace tessel {

std::unique_ptr<FirmwareImage> LoadFirmwareFile(const std::string& path) {
    // Asked before opening: opening a named pipe would already wait.
    if (!IsReadableFileKind(path)) {
        throw UnreadableFirmwareFile(messages::kCouldntOpenFirmware);
    }
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    if (!stream.is_open()) {
        throw UnreadableFirmwareFile(messages::kCouldntOpenFirmware);
    }
    return std::make_unique<FirmwareImage>(stream);
}

}  // namespace tessel
