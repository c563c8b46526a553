#pragma once

// The texts both front ends show when a firmware file cannot be read or written at all (the
// model's own rejections are in FirmwareImage.h).

namespace tessel::messages {

inline constexpr const char* kCouldntOpenFirmware = "Couldn't open the selected file.";
inline constexpr const char* kCouldntSaveFirmware = "Couldn't save the firmware.";

}  // namespace tessel::messages
