#pragma once

#include <string>

#include "FirmwareImage.h"
#include "Result.h"

namespace tessel {

// Rewrites the checksums and writes the firmware to `path` so that the file there is either the
// old one or the complete new one, never a mix: the bytes go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the target, keeping the target's
// permission bits. On failure the temporary file is removed and the target is untouched; the
// message is the one both front ends show for a failed save, the reason the system's.
Result SaveFirmwareToPath(FirmwareImage& firmware, const std::string& path);

// The same for any bytes; the PNG writers use it too. The message names the file.
Result WriteFileSafely(const std::string& path, const uint8_t* bytes, size_t length);

}  // namespace tessel
