#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "FirmwareImage.h"

namespace tessel::cli {

// The firmware at `path`, or null after the window's message for it has gone to `err`.
std::unique_ptr<FirmwareImage> LoadFirmware(const std::string& path, std::ostream& err);

// Saves through the safe save, so a failure leaves the file at `path` as it was. False after
// the message has gone to `err`.
bool SaveFirmware(FirmwareImage& firmware, const std::string& path, std::ostream& err);

}  // namespace tessel::cli
