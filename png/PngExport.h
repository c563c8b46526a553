#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FirmwareImage.h"
#include "Result.h"

namespace tessel {

// Writes the ARGB4444 picture `id` to `path` as an 8-bit RGBA PNG, each channel decoded as the
// preview shows it. The file at `path` is replaced only by a complete PNG.
Result ExportPng(const FirmwareImage& firmware, uint32_t id, const std::string& path);

// The PNG that ExportPng writes, in memory: the same checks and messages, naming `path`.
Result EncodePicturePng(const FirmwareImage& firmware, uint32_t id, const std::string& path,
                        std::vector<uint8_t>& png);

}  // namespace tessel
