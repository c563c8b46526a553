#include "FirmwareFile.h"

#include <exception>

#include "FirmwareLoading.h"
#include "FrontEndMessages.h"
#include "SafeSave.h"

namespace tessel::cli {

std::unique_ptr<FirmwareImage> LoadFirmware(const std::string& path, std::ostream& err) {
    try {
        return LoadFirmwareFile(path);
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return nullptr;
    }
}

bool SaveFirmware(FirmwareImage& firmware, const std::string& path, std::ostream& err) {
    const Result result = SaveFirmwareToPath(firmware, path);
    if (!result.ok) {
        err << result.message << " (" << result.reason << ")\n";
        return false;
    }
    return true;
}

}  // namespace tessel::cli
