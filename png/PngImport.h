#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ArgbPixels.h"
#include "FirmwareImage.h"
#include "PictureFormat.h"
#include "Result.h"

namespace tessel {

struct ImportOptions {
    // For round trips through exported files: when every pixel of the PNG equals what the
    // picture's current words decode to, keep those words instead of dithering them again.
    // The window's load commands leave it off and dither every file.
    bool keepUnchangedPicture = false;
    // The formats a picture may have to be replaced; any other is refused as the default
    // refuses every picture that is not ARGB4444.
    PictureFormats formats = PictureFormats::kArgb4444Only;
};

struct ImportResult : Result {
    // The picture keeps no alpha (RGB565) and some pixel of the PNG had alpha below 255: the
    // import succeeded with the colours as they are, and a front end says so once
    // (messages::AlphaNotStored).
    bool alphaIgnored = false;
};

// Replaces the pixels of picture `id` with the PNG at `path` (UTF-8, used as it is in the
// messages), dithered to the picture's format; by default only an ARGB4444 picture is replaced.
// The PNG's header is checked before its pixel data is decoded, and nothing is written unless
// every check passed and the whole image decoded.
ImportResult ImportPng(FirmwareImage& firmware, const std::string& path, uint32_t id,
                       const ImportOptions& options = {});

// The same for a PNG held in memory; `name` stands for the path in the messages.
ImportResult ImportPngBytes(FirmwareImage& firmware, const uint8_t* data, size_t size,
                            const std::string& name, uint32_t id,
                            const ImportOptions& options = {});

// ImportPng in two steps, for a run of imports that decodes files ahead on other threads: the
// reading, checks and decode, which only read the target's header (its ID, format and size,
// which never change); then the writing of the pixels into the picture.
Result DecodePngFor(const FirmwareImage& firmware, const std::string& path, uint32_t id,
                    PictureFormats formats, ArgbPixels& pixels);
// `pixels` must come from a successful DecodePngFor for picture `id` of this firmware.
ImportResult WriteDecodedPng(FirmwareImage& firmware, uint32_t id, const ArgbPixels& pixels,
                             const ImportOptions& options = {});

}  // namespace tessel
