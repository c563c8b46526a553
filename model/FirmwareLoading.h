#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "FirmwareImage.h"

namespace tessel {

// A firmware path that cannot be read as a file at all. what() is the text shown to the user.
class UnreadableFirmwareFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the firmware file at `path`, as both front ends open one. Throws UnreadableFirmwareFile
// for a path that does not open as a readable file, a folder included (a folder opens as a
// stream on Linux, and its length would be reported as nonsense), and whatever the model throws
// for a file it rejects.
std::unique_ptr<FirmwareImage> LoadFirmwareFile(const std::string& path);

}  // namespace tessel
