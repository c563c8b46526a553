#pragma once

#include <memory>
#include <string>

#include "base/Expected.h"
#include "model/FirmwareImage.h"

namespace tessel {

// Reads the firmware file at `path`, as both front ends open one. Fails with
// kFirmwareUnopenable for a path that is not a readable file: missing, unreadable, a folder
// (which opens as a stream on Linux, with a nonsense length), a named pipe or a socket; and with
// the model's refusal for a file it rejects. Every error names `path`.
Expected<std::unique_ptr<FirmwareImage>> LoadFirmwareFile(const std::string& path);

// Reads a firmware from the open `fd` to its end, such as standard input from a pipe, with the
// same refusals as LoadFirmwareFile; every error names `name`, the stream as the user knows it.
Expected<std::unique_ptr<FirmwareImage>> LoadFirmwareStream(int fd, const std::string& name);

}  // namespace tessel
