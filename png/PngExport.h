#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FirmwareImage.h"
#include "PictureFormat.h"
#include "Result.h"

namespace tessel {

// Writes picture `id`, which must be editable under `formats`, to `path` as an 8-bit PNG, each
// channel decoded as the preview shows it: RGBA for ARGB4444, RGB for RGB565, which stores no
// alpha. The file at `path` is replaced only by a complete PNG.
Result ExportPng(const FirmwareImage& firmware, uint32_t id, const std::string& path,
                 PictureFormats formats = PictureFormats::kArgb4444Only);

// The PNG that ExportPng writes, in memory: the same checks and messages, naming `path`.
Result EncodePicturePng(const FirmwareImage& firmware, uint32_t id, const std::string& path,
                        PictureFormats formats, std::vector<uint8_t>& png);

}  // namespace tessel
