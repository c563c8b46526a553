#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "model/FirmwareImage.h"
#include "pixels/PictureFormat.h"

namespace tessel::cli {

// The firmware at `path`, or null after the message for it has gone to `err`: the window's
// words for a file it rejects, "Could not open PATH!" for one that cannot be read at all.
std::unique_ptr<FirmwareImage> LoadFirmware(const std::string& path, std::ostream& err);

// How every subcommand on one firmware starts: the firmware at `path` is loaded and handed to
// `command`, whose status is the command's; one that cannot be loaded is reported on standard
// error and the status is `unreadable`.
int RunOnFirmware(const std::string& path, const Console& console, int unreadable,
                  const std::function<int(FirmwareImage&)>& command);

// False, after saying so on `err`, when the firmware file at `path` is marked read-only: a
// command that would write it stops before doing any work.
bool WritableTarget(const std::string& path, std::ostream& err);

// The pictures an export writes: every one `firmware` lists under `formats`, or with
// `changedFrom` only those whose words differ from that firmware's picture of the same ID and
// size. Nothing after the message has gone to `err`, when `changedFrom` cannot be loaded.
std::optional<std::vector<uint32_t>> PicturesToExport(const FirmwareImage& firmware,
                                                      PictureFormats formats,
                                                      const std::string& changedFrom,
                                                      std::ostream& err);

struct FirmwarePair {
    std::unique_ptr<FirmwareImage> a;
    std::unique_ptr<FirmwareImage> b;
};

// Both firmwares, read at the same time on two threads, or both null after the message for the
// first one that cannot be loaded (A before B, as when they are read one after the other) has
// gone to `err`.
FirmwarePair LoadFirmwarePair(const std::string& pathA, const std::string& pathB,
                              std::ostream& err);

// Where a command that changes `firmware` saves it: -o's file, else the firmware's own.
inline const std::string& SaveTarget(const std::string& firmware, const std::string& output) {
    return output.empty() ? firmware : output;
}

// Saves through the safe save, so a failure leaves the file at `path` as it was. False after
// the message has gone to `err`.
bool SaveFirmware(FirmwareImage& firmware, const std::string& path, std::ostream& err);

}  // namespace tessel::cli
