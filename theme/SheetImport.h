#pragma once

// A sheet read back into the firmware it was made of: each cell that differs from what export
// would write for its picture now goes through the conversion of Load PNG, and nothing else
// changes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "model/FirmwareImage.h"
#include "png/PngImport.h"
#include "png/Progress.h"

namespace tessel {

struct SheetCellOutcome {
    uint32_t id = 0;
    // The cell differed from the picture, which now holds it.
    bool replaced = false;
    // Replaced into a picture that keeps no alpha, although some of the cell's pixels had some.
    bool alphaIgnored = false;
};

struct ImportedSheet {
    // In the layout's order.
    std::vector<SheetCellOutcome> cells;
    // The progress callback cancelled it: nothing changed.
    bool cancelled = false;
};

// Told once every cell has been compared and before any picture changes, of the pictures about
// to be replaced, in the layout's order: what a front end that can undo keeps the words of. It
// may throw std::bad_alloc: the import then fails as out of memory, the firmware as it was.
using BeforeCellsReplaced = std::function<void(const std::vector<PictureTarget>& replacing)>;

// Reads the sheet at `sheetPath` and its layout beside it (LayoutPathFor) into `firmware`, under
// `options` (the dither; the formats are those the layout names). Everything is checked before
// any picture changes, and a failure changes nothing: a layout that cannot be read
// (kCannotOpen, kSheetLayoutMalformed), a cell whose picture the firmware lacks or holds at
// another size or in another format (kCellNoPicture, kCellWrongSize, kCellWrongFormat, naming
// the picture), a sheet whose size is not the layout's (kSheetSizeDiffers) or that is no PNG,
// or damaged. The sheet is decoded whole; `progress` counts the cells as they are compared.
// `beforeReplacing`, when given, is told what is about to change.
Expected<ImportedSheet> ImportSheet(FirmwareImage& firmware, const std::string& sheetPath,
                                    const ImportOptions& options,
                                    const ProgressCallback& progress = {},
                                    const BeforeCellsReplaced& beforeReplacing = {});

}  // namespace tessel
