#include "cli/FirmwareFile.h"

#include "cli/Gettext.h"

#include <future>
#include <sstream>
#include <system_error>

#include "cli/Texts.h"
#include "cli/Translation.h"
#include "model/FileKind.h"
#include "model/FirmwareLoading.h"
#include "model/SafeSave.h"

namespace tessel::cli {

std::unique_ptr<FirmwareImage> LoadFirmware(const std::string& path, std::ostream& err) {
    Expected<std::unique_ptr<FirmwareImage>> firmware = LoadFirmwareFile(path);
    if (!firmware) {
        err << texts::Message(firmware.error()) << '\n';
        return nullptr;
    }
    return std::move(*firmware);
}

int RunOnFirmware(const std::string& path, const Console& console, int unreadable,
                  const std::function<int(FirmwareImage&)>& command) {
    const std::unique_ptr<FirmwareImage> firmware = LoadFirmware(path, console.err);
    return firmware ? command(*firmware) : unreadable;
}

bool WritableTarget(const std::string& path, std::ostream& err) {
    if (!IsReadOnlyFile(path)) {
        return true;
    }
    err << texts::ReadOnlyFirmware(path) << '\n';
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
    const Expected<void> saved = SaveFirmwareToPath(firmware, path);
    if (!saved) {
        err << texts::MessageWithDetail(saved.error()) << '\n';
        return false;
    }
    return true;
}

}  // namespace tessel::cli
