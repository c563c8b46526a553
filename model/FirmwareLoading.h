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
// for a path that is not a readable file: missing, unreadable, a folder (which opens as a stream
// on Linux, with a nonsense length), a named pipe or a socket; and whatever the model throws for
// a file it rejects.
std::unique_ptr<FirmwareImage> LoadFirmwareFile(const std::string& path);

}  // namespace tessel
