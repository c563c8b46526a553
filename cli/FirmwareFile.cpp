#include "FirmwareFile.h"

#include <exception>

#include "FileKind.h"
#include "FirmwareLoading.h"
#include "FrontEndMessages.h"
#include "PngMessages.h"
#include "SafeSave.h"

namespace tessel::cli {

std::unique_ptr<FirmwareImage> LoadFirmware(const std::string& path, std::ostream& err) {
    try {
        return LoadFirmwareFile(path);
    } catch (const UnreadableFirmwareFile&) {
        // The window's text speaks of the file the user just chose; a shell line may name
        // several files, so say which one, as a PNG that cannot be opened is named.
        err << messages::CouldNotOpen(path) << '\n';
        return nullptr;
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return nullptr;
    }
}

bool WritableTarget(const std::string& path, std::ostream& err) {
    if (!IsReadOnlyFile(path)) {
        return true;
    }
    err << messages::ReadOnlyFirmware(path) << " (" << messages::kReadOnlyReason
        << "; -o writes the result elsewhere)\n";
    return false;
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
