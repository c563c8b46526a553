#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "FirmwareImage.h"
#include "PngReader.h"
#include "Result.h"

namespace tessel {

struct ImportOptions {
    // For round trips through exported files: when every pixel of the PNG equals what the
    // picture's current words decode to, keep those words instead of dithering them again.
    // The window's load commands leave it off and dither every file.
    bool keepUnchangedPicture = false;
};

// Replaces the pixels of the ARGB4444 picture `id` with the PNG at `path` (UTF-8, used as it is
// in the messages), dithered to 4 bits per channel. The PNG's header is checked before its pixel
// data is decoded, and nothing is written unless every check passed and the whole image decoded.
Result ImportPng(FirmwareImage& firmware, const std::string& path, uint32_t id,
                 const ImportOptions& options = {});

// The same for a PNG held in memory; `name` stands for the path in the messages.
Result ImportPngBytes(FirmwareImage& firmware, const uint8_t* data, size_t size,
                      const std::string& name, uint32_t id, const ImportOptions& options = {});

// ImportPng in two steps, for a run of imports that decodes files ahead on other threads: the
// reading, checks and decode, which only read the target's header (its ID, format and size,
// which never change); then the writing of the pixels into the picture.
Result DecodePngFor(const FirmwareImage& firmware, const std::string& path, uint32_t id,
                    ArgbPixels& pixels);
// `pixels` must come from a successful DecodePngFor for picture `id` of this firmware.
void WriteDecodedPng(FirmwareImage& firmware, uint32_t id, const ArgbPixels& pixels,
                     const ImportOptions& options = {});

}  // namespace tessel
