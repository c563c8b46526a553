#pragma once

// Every picture of a firmware on one sheet: an 8-bit RGBA PNG laid out by LayOutSheet, each
// cell exactly what export writes for its picture (a picture without alpha opaque), the gutter
// transparent, and its layout beside it (LayoutPathFor), so that a restyle is one edit of one
// image.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "model/FirmwareImage.h"
#include "pixels/PictureFormat.h"
#include "png/Progress.h"
#include "theme/SheetLayout.h"

namespace tessel {

struct ExportedSheet {
    SheetLayout layout;
    // The pictures passed over: those of width or height 0, which no cell can hold
    // (kEmptyPicture, naming the picture).
    std::vector<Error> passedOver;
    // The progress callback cancelled it: nothing was written.
    bool cancelled = false;
};

// Writes the sheet of the pictures `ids` names (each once, in that order; an ID that is not a
// picture of `formats` is passed over) to `sheetPath` and its layout beside it, each file
// replacing the one there only when complete; kNothingToExport when no picture is left to put on
// it. `progress` counts the pictures, told as each row of cells is drawn. `firmware` must not
// change until the call returns.
Expected<ExportedSheet> ExportSheet(const FirmwareImage& firmware, const std::vector<uint32_t>& ids,
                                    PictureFormats formats, const std::string& sheetPath,
                                    const ProgressCallback& progress = {});

}  // namespace tessel
