#include "FirmwareFile.h"

#include <exception>
#include <future>
#include <sstream>
#include <system_error>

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

FirmwarePair LoadFirmwarePair(const std::string& pathA, const std::string& pathB,
                              std::ostream& err) {
    // Reading a large firmware is copying bytes the system already holds: two cores copy two
    // files in the time of one.
    std::ostringstream errB;
    std::future<std::unique_ptr<FirmwareImage>> loadingB;
    try {
        loadingB = std::async(std::launch::async, [&] { return LoadFirmware(pathB, errB); });
    } catch (const std::system_error&) {
        // No thread to be had: B is read after A.
        loadingB = std::async(std::launch::deferred, [&] { return LoadFirmware(pathB, errB); });
    }
    FirmwarePair pair;
    pair.a = LoadFirmware(pathA, err);
    pair.b = loadingB.get();
    if (pair.a == nullptr) {
        return {};
    }
    if (pair.b == nullptr) {
        err << errB.str();
        return {};
    }
    return pair;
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
