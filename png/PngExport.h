#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "model/FirmwareImage.h"
#include "pixels/PictureFormat.h"

namespace tessel {

// Writes picture `id`, which must be editable under `formats`, to `path` as an 8-bit PNG, each
// channel decoded as the preview shows it: RGBA for ARGB4444, RGB for RGB565, which stores no
// alpha. The file at `path` is replaced only by a complete PNG. A picture that cannot be
// exported is refused by its ID (the picture's refusal, or kEmptyPicture); a file that cannot be
// written gives kCannotWritePng, or kPlacedButNotFlushed once it is in place.
Expected<void> ExportPng(const FirmwareImage& firmware, uint32_t id, const std::string& path,
                         PictureFormats formats = PictureFormats::kArgb4444Only);

// The PNG that ExportPng writes, in memory, of a picture already resolved: the same checks and
// errors, naming `path` where a file would be named.
Expected<std::vector<uint8_t>> EncodePicturePng(const PictureSource& picture,
                                                const std::string& path);

// Fills `row` with row `y` of an image, as many bytes a pixel as its PNG has.
using PngRowFiller = std::function<void(uint32_t y, uint8_t* row)>;

// An 8-bit RGBA PNG of `width` x `height`, compressed as ExportPng compresses, its rows filled
// one after another by `fill`, so that no more than one row of it is held decoded: a sheet of
// every picture of a firmware. A PNG that cannot be made gives kCannotWritePng naming `path`.
Expected<std::vector<uint8_t>> EncodeRgbaPng(uint32_t width, uint32_t height,
                                             const PngRowFiller& fill, const std::string& path);

}  // namespace tessel
