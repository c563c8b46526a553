#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Expected.h"

namespace tessel {

struct PicturePng {
    std::string path;            // the folder, a separator and the file name
    std::optional<uint32_t> id;  // by PictureIdFromName; nothing for a name without an ID
};

// The picture a file addresses by its name: an ID only for a picture file name (IsPictureFileName)
// that holds one. Dropped files may have any name.
PicturePng DescribePicturePng(const std::string& path);

// The regular files of `folder` whose names match "pic*.png" (letter case as written, hidden
// files left out), sorted by file name so that a run over them is repeatable; kCannotListFolder
// when the folder cannot be listed.
Expected<std::vector<PicturePng>> ListPicturePngs(const std::string& folder);

}  // namespace tessel
