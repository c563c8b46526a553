#pragma once

// The texts both front ends show when a firmware file cannot be read or written at all (the
// model's own rejections are in FirmwareImage.h).

#include <string>

namespace tessel::messages {

inline constexpr const char* kCouldntOpenFirmware = "Couldn't open the selected file.";
inline constexpr const char* kCouldntSaveFirmware = "Couldn't save the firmware.";

// A firmware file marked read-only is never replaced, although its folder would allow a save by
// rename: the user marked it so.
inline std::string ReadOnlyFirmware(const std::string& path) {
    return path + " is read-only!";
}
inline constexpr const char* kReadOnlyReason = "its permissions do not allow writing it";

// The new file replaced the old one, but the folder could not be flushed after the rename, so the
// file is in place and only its surviving a power loss is in doubt.
inline std::string PlacedButNotFlushed(const std::string& path) {
    return path + " was written, but its safety on power loss could not be confirmed!";
}

}  // namespace tessel::messages
