#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "model/FirmwareImage.h"
#include "pixels/PictureFormat.h"
#include "png/FilesRun.h"
#include "png/Progress.h"

namespace tessel {

// Writes every listed picture (ListedPictureIds under `formats`) to `folder` as pic<ID>.png, the
// names that Load All PNGs reads back, creating the folder if needed (kCannotCreateFolder when it
// cannot be). An ID listed twice is written once. Each file is replaced only by a complete PNG;
// on a failure the export stops, and the files written before it in listing order stay. The
// pictures are encoded and written on several threads, the outcome is that of writing them one
// after another.
//
// One outcome per picture, its index that in the list of IDs: done, written; skipped, a picture
// of width or height 0, which no PNG can hold (kEmptyPicture); failed, where the export stopped.
// `progress` (see ProgressCallback) counts the files to write, the empty pictures left out. When
// it returns false no further file is started, and the export ends, cancelled, with the files it
// had counted as done written and the others left as they were. `firmware` must not change until
// the call returns.
Expected<FilesRun> ExportAllPngs(const FirmwareImage& firmware, const std::string& folder,
                                 PictureFormats formats = PictureFormats::kArgb4444Only,
                                 const ProgressCallback& progress = {});

// ExportAllPngs for the pictures `ids` names, in that order, instead of every listed one: an ID
// that is not a picture of `formats` is passed over, and one named twice is written once.
Expected<FilesRun> ExportPicturePngs(const FirmwareImage& firmware,
                                     const std::vector<uint32_t>& ids, const std::string& folder,
                                     PictureFormats formats = PictureFormats::kArgb4444Only,
                                     const ProgressCallback& progress = {});

// The files of `folder` that ExportPicturePngs of `ids` would replace, in file-name order: the
// pic<ID>.png of each picture it writes that is there already (not a folder, where the export
// would stop instead), and every file naming one of those
// pictures in another spelling (OtherSpellingsOf), which would then go, so that the folder holds
// each picture once. None for a folder that is not there; kCannotListFolder for one that cannot
// be listed.
Expected<std::vector<std::string>> FilesAnExportReplaces(const FirmwareImage& firmware,
                                                         const std::vector<uint32_t>& ids,
                                                         const std::string& folder,
                                                         PictureFormats formats);

}  // namespace tessel
