#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FirmwareImage.h"
#include "PictureFormat.h"
#include "Progress.h"
#include "Result.h"

namespace tessel {

// When not ok, the message says why the export stopped, naming the folder or the file; a
// cancelled export is not ok and has no message.
struct FolderExportResult : Result {
    std::vector<std::string> written;  // the files written, in listing order
    // Listed pictures of width or height 0, which no PNG can hold; they are passed over.
    std::vector<uint32_t> empty;
    bool cancelled = false;
};

// Writes every listed picture (ListedPictureIds under `formats`) to `folder` as pic<ID>.png, the
// names that Load All PNGs reads back, creating the folder if needed. An ID listed twice is written
// once. Each file is replaced only by a complete PNG; on a failure the export stops, and the files
// written before it in listing order stay. The pictures are encoded and written on several
// threads, the outcome is that of writing them one after another.
//
// `progress` (see ProgressCallback) counts the files to write, the empty pictures left out. When
// it returns false no further file is started, and the export ends with the files it had counted
// as done written and the others left as they were. `firmware` must not change until the call
// returns.
FolderExportResult ExportAllPngs(const FirmwareImage& firmware, const std::string& folder,
                                 PictureFormats formats = PictureFormats::kArgb4444Only,
                                 const ProgressCallback& progress = {});

// ExportAllPngs for the pictures `ids` names, in that order, instead of every listed one: an ID
// that is not a picture of `formats` is passed over, and one named twice is written once.
FolderExportResult ExportPicturePngs(const FirmwareImage& firmware,
                                     const std::vector<uint32_t>& ids, const std::string& folder,
                                     PictureFormats formats = PictureFormats::kArgb4444Only,
                                     const ProgressCallback& progress = {});

}  // namespace tessel
