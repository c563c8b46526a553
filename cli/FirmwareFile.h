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

// The argument that stands for standard input, or standard output, as GNU tools take it; a file
// of that name is "./-".
inline constexpr char kStandardStream[] = "-";

// How the refusal of a firmware names its file. A command on one firmware says the window's
// words; one that reads several names the file before words that do not name it ("b.bin:
// Invalid firmware! ..."), so that the user knows which was refused.
enum class FirmwareNaming { kWindowsWords, kAmongSeveral };

// The firmware at `path`, or null after the message for it has gone to `err`: the window's
// words for a file it rejects, "Could not open PATH!" and why for one that cannot be read at all.
std::unique_ptr<FirmwareImage> LoadFirmware(const std::string& path, std::ostream& err,
                                            FirmwareNaming naming = FirmwareNaming::kWindowsWords);

// For the commands that only read a firmware: LoadFirmware, but "-" reads it from standard
// input to its end. A terminal there is refused, as gzip refuses one: a firmware is not typed.
std::unique_ptr<FirmwareImage> ReadFirmware(const std::string& argument, std::ostream& err,
                                            FirmwareNaming naming = FirmwareNaming::kWindowsWords);

// How every subcommand on one firmware goes on: the firmware loaded is handed to `command`,
// whose status is the command's; when there is none (its message has been said), the status is
// `unreadable`.
int RunOnFirmware(std::unique_ptr<FirmwareImage> firmware, int unreadable,
                  const std::function<int(FirmwareImage&)>& command);

// False, after saying so on `err`, when the firmware file at `path` is marked read-only: a
// command that would write it stops before doing any work.
bool WritableTarget(const std::string& path, std::ostream& err);

// How an export of many pictures starts: the firmware read as ReadFirmware reads it, and the
// pictures to write, every one it lists under `formats`, or with `changedFrom` only those whose
// words differ from that firmware's picture of the same ID and size (a theme). `command` is
// handed both and gives the status; a firmware that cannot be read has been reported, and the
// status is kRefused (kUsageError when both are to come from standard input).
int RunOnPicturesToExport(
    const std::string& firmware, const std::string& changedFrom, PictureFormats formats,
    const Console& console,
    const std::function<int(FirmwareImage&, const std::vector<uint32_t>&)>& command);

struct FirmwarePair {
    std::unique_ptr<FirmwareImage> a;
    std::unique_ptr<FirmwareImage> b;
};

// Both firmwares (through ReadFirmware, so either may be "-", but not both), read at the same
// time on two threads, or both null after the message for the first one that cannot be loaded
// (A before B, as when they are read one after the other), naming its file, has gone to `err`.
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
