#include "theme/SheetImport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

#include "model/FileKind.h"
#include "pixels/PictureFormat.h"
#include "png/FilesRun.h"
#include "png/PngReader.h"
#include "theme/SheetLayout.h"

namespace tessel {

namespace {

// A layout of the most cells there can be is a few MiB.
constexpr std::streamoff kMaxLayoutBytes = 64 << 20;
// Most cells are icons, compared in less time than a thread takes to start: a thread compares
// a batch of them.
constexpr size_t kCellsPerBatch = 32;
constexpr size_t kBatchesAheadPerCore = 2;

Expected<std::string> ReadLayoutText(const std::string& path) {
    if (!IsReadableFileKind(path)) {
        return Failure(ErrorCode::kCannotOpen, path, Cause::kNotRegularFile);
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Failure(ErrorCode::kCannotOpen, path, std::strerror(errno));
    }
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    file.seekg(0, std::ios::beg);
    if (length < 0 || length > kMaxLayoutBytes) {
        return Failure(ErrorCode::kSheetLayoutNotJson, path, Cause::kLargerThanAnyLayout);
    }
    std::string text(static_cast<size_t>(length), '\0');
    file.read(text.data(), length);
    if (file.gcount() != length) {
        return Failure(ErrorCode::kCannotOpen, path, Cause::kEndsTooEarly);
    }
    return text;
}

Error CellError(ErrorCode code, const std::string& layoutPath, const SheetCell& cell) {
    Error error(code, layoutPath);
    error.picture = cell.id;
    return error;
}

// Each cell's picture, checked against the cell.
Expected<std::vector<PictureTarget>> ResolveCells(FirmwareImage& firmware,
                                                  const SheetLayout& layout,
                                                  const std::string& layoutPath) {
    std::vector<PictureTarget> targets;
    for (const SheetCell& cell : layout.cells) {
        const PictureTarget target = ResolvePicture(firmware, cell.id, PictureFormats::kAll);
        if (!target.ok()) {
            return Failure(CellError(ErrorCode::kCellNoPicture, layoutPath, cell));
        }
        if (target.record->width != cell.width || target.record->height != cell.height) {
            Error error = CellError(ErrorCode::kCellWrongSize, layoutPath, cell);
            error.sizes = {cell.width, cell.height, target.record->width, target.record->height};
            return Failure(std::move(error));
        }
        if (target.record->format != cell.format) {
            return Failure(CellError(ErrorCode::kCellWrongFormat, layoutPath, cell));
        }
        targets.push_back(target);
    }
    return targets;
}

Expected<ArgbPixels> DecodeSheet(const std::string& sheetPath, const SheetLayout& layout) {
    PngReader reader;
    reader.LimitSize(layout.width, layout.height);
    const Expected<void> opened = reader.Open(sheetPath);
    if (!opened) {
        return Failure(opened.error());
    }
    const Expected<PngHeader> header = reader.ReadHeader();
    if (!header) {
        return Failure(header.error());
    }
    if (header->width != layout.width || header->height != layout.height) {
        Error error(ErrorCode::kSheetSizeDiffers, sheetPath);
        error.sizes = {header->width, header->height, layout.width, layout.height};
        return Failure(std::move(error));
    }
    return reader.DecodeArgb();
}

// The cell's pixels copied into `pixels`, whose buffer is kept for the next cell when it is
// large enough: the sheet holds thousands of cells, and fresh memory for each would cost more
// in page faults than the copy itself. Kept for speed and memory by the import-sheet rows of
// bench/ratios.txt: a fresh copy of each differing cell, kept to the end, made import-sheet 1.61 x
// import-all and its peak about 500 MiB; reused, 0.78 x and 353 MiB.
void CopyCell(const ArgbPixels& sheet, const SheetCell& cell, ArgbPixels& pixels,
              size_t& capacity) {
    const size_t rowBytes = size_t{cell.width} * ArgbPixels::kBytesPerPixel;
    if (rowBytes * cell.height > capacity) {
        capacity = rowBytes * cell.height;
        pixels.bytes.reset(new uint8_t[capacity]);
    }
    pixels.width = cell.width;
    pixels.height = cell.height;
    for (uint32_t y = 0; y < cell.height; ++y) {
        std::memcpy(pixels.bytes.get() + y * rowBytes,
                    sheet.Row(cell.y + y) + size_t{cell.x} * ArgbPixels::kBytesPerPixel, rowBytes);
    }
}

struct CellCopy {
    ArgbPixels pixels;
    size_t capacity = 0;
};

struct ComparedCell {
    bool differs = false;
    bool outOfMemory = false;
};

}  // namespace

Expected<ImportedSheet> ImportSheet(FirmwareImage& firmware, const std::string& sheetPath,
                                    const ImportOptions& options, const ProgressCallback& progress,
                                    const BeforeCellsReplaced& beforeReplacing) {
    const std::string layoutPath = LayoutPathFor(sheetPath);
    const Expected<std::string> text = ReadLayoutText(layoutPath);
    if (!text) {
        return Failure(text.error());
    }
    const Expected<SheetLayout> layout = ParseLayout(*text, layoutPath);
    if (!layout) {
        return Failure(layout.error());
    }
    const Expected<std::vector<PictureTarget>> targets =
        ResolveCells(firmware, *layout, layoutPath);
    if (!targets) {
        return Failure(targets.error());
    }
    const Expected<ArgbPixels> sheet = DecodeSheet(sheetPath, *layout);
    if (!sheet) {
        return Failure(sheet.error());
    }

    // The cells are compared with their pictures, which only reads them, before any changes.
    std::vector<ComparedCell> compared(layout->cells.size());
    bool outOfMemory = false;
    const Expected<RunEnd> end = RunOverFilesInBatches(
        layout->cells.size(), kCellsPerBatch, kBatchesAheadPerCore, progress,
        [&](size_t item) {
            // One copy a thread, from cell to cell of its batch.
            thread_local CellCopy copy;
            try {
                CopyCell(*sheet, layout->cells[item], copy.pixels, copy.capacity);
                compared[item].differs = !PictureShowsPixels((*targets)[item], copy.pixels);
            } catch (const std::bad_alloc&) {
                compared[item].outOfMemory = true;
            }
        },
        [&](size_t item) {
            outOfMemory = compared[item].outOfMemory;
            return !outOfMemory;
        });
    if (!end) {
        return Failure(end.error());
    }
    if (outOfMemory) {
        return Failure(ErrorCode::kOutOfMemory, sheetPath);
    }
    ImportedSheet imported;
    if (*end == RunEnd::kCancelled) {
        imported.cancelled = true;
        return imported;
    }
    ImportOptions asLoaded = options;
    asLoaded.keepUnchangedPicture = false;
    CellCopy copy;
    try {
        // The largest cell's room first: nothing may fail once a picture has changed.
        size_t largest = 0;
        for (const SheetCell& cell : layout->cells) {
            largest =
                std::max(largest, size_t{cell.width} * cell.height * ArgbPixels::kBytesPerPixel);
        }
        copy.pixels.bytes.reset(new uint8_t[largest]);
        copy.capacity = largest;
    } catch (const std::bad_alloc&) {
        return Failure(ErrorCode::kOutOfMemory, sheetPath);
    }
    if (beforeReplacing) {
        try {
            std::vector<PictureTarget> replacing;
            for (size_t item = 0; item < layout->cells.size(); ++item) {
                if (compared[item].differs) {
                    replacing.push_back((*targets)[item]);
                }
            }
            beforeReplacing(replacing);
        } catch (const std::bad_alloc&) {
            return Failure(ErrorCode::kOutOfMemory, sheetPath);
        }
    }
    for (size_t item = 0; item < layout->cells.size(); ++item) {
        SheetCellOutcome outcome;
        outcome.id = layout->cells[item].id;
        if (compared[item].differs) {
            CopyCell(*sheet, layout->cells[item], copy.pixels, copy.capacity);
            const Imported written = WriteDecodedPng((*targets)[item], copy.pixels, asLoaded);
            outcome.replaced = true;
            outcome.alphaIgnored = written.alphaIgnored;
        }
        imported.cells.push_back(outcome);
    }
    return imported;
}

}  // namespace tessel
