#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FirmwareImage.h"
#include "PictureFormat.h"
#include "Result.h"

namespace tessel {

// When not ok, the message says why the export stopped, naming the folder or the file.
struct FolderExportResult : Result {
    std::vector<std::string> written;  // the files written, in listing order
    // Listed pictures of width or height 0, which no PNG can hold; they are passed over.
    std::vector<uint32_t> empty;
};

// Writes every listed picture (ListedPictureIds under `formats`) to `folder` as pic<ID>.png, the
// names that Load All PNGs reads back, creating the folder if needed. An ID listed twice is
// written once. Each file is replaced only by a complete PNG; on a failure the export stops, and
// the files written before it stay.
FolderExportResult ExportAllPngs(const FirmwareImage& firmware, const std::string& folder,
                                 PictureFormats formats = PictureFormats::kArgb4444Only);

}  // namespace tessel
