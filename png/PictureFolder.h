#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessel {

struct PicturePng {
    std::string path;            // the folder, a separator and the file name
    std::optional<uint32_t> id;  // by PictureIdFromName; nothing for a name without an ID
};

struct PicturePngListing {
    bool ok = false;
    std::string message;  // why the folder could not be listed
    std::vector<PicturePng> files;
};

// The regular files of `folder` whose names match "pic*.png" (letter case as written, hidden
// files left out), sorted by file name so that a run over them is repeatable.
PicturePngListing ListPicturePngs(const std::string& folder);

}  // namespace tessel
