#pragma once

// A theme file made of two firmwares, the original and its edited copy: for every picture whose
// words the edit changed, the PNG that export writes of the edited picture, under the original's
// ID, and the original picture's size, format, hash and fingerprint in theme.json. Nothing else
// of either firmware goes into it.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "model/FirmwareImage.h"
#include "pixels/PictureFormat.h"
#include "png/Progress.h"

namespace tessel {

struct MadeTheme {
    // The pictures it holds, in the edited firmware's table order.
    std::vector<uint32_t> ids;
    // The progress callback cancelled it: nothing was written.
    bool cancelled = false;
};

// Writes the theme file of what `edited` changed from `original` (ChangedPictureIds under
// `formats`: the same ID and size, other words) to `path`, replacing the file there only with a
// complete one. `progress` counts the pictures, each told once it is encoded.
Expected<MadeTheme> MakeTheme(const FirmwareImage& original, const FirmwareImage& edited,
                              PictureFormats formats, const std::string& path,
                              const ProgressCallback& progress = {});

}  // namespace tessel
