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

// Whether the file at `path` addresses picture `id` under another name than the one an export
// writes, PictureFileName(id): "pic00102.png", "pic+102.png" or "pic 102.png" for 102. Load All
// PNGs reads such a file into the same picture as "pic102.png", so a folder holding both holds
// the picture twice.
bool SpellsPictureOtherwise(const std::string& path, uint32_t id);

// The files of `folder`, as ListPicturePngs lists them, that address one of `ids` under another
// name (SpellsPictureOtherwise), in file-name order. A folder that does not exist holds none.
Expected<std::vector<PicturePng>> OtherSpellingsOf(const std::vector<uint32_t>& ids,
                                                   const std::string& folder);

struct SpellingsRemoval {
    std::vector<PicturePng> removed;  // in file-name order
    // The first file that could not be removed (kCannotRemoveFile), or the folder that could not
    // be listed; the files before it are removed.
    std::optional<Error> failure;
};

// Removes the files OtherSpellingsOf names: after pic<ID>.png is written, so that the folder
// holds each of those pictures once.
SpellingsRemoval RemoveOtherSpellingsOf(const std::vector<uint32_t>& ids,
                                        const std::string& folder);

// The regular files of `folder` whose names match "pic*.png" (letter case as written, hidden
// files left out), sorted by file name so that a run over them is repeatable; kCannotListFolder
// when the folder cannot be listed.
Expected<std::vector<PicturePng>> ListPicturePngs(const std::string& folder);

}  // namespace tessel
