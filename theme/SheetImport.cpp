#include "theme/SheetImport.h"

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
// Each holds a copy of its cell while it waits.
constexpr size_t kCellsAheadPerCore = 8;

Expected<std::string> ReadLayoutText(const std::string& path) {
    if (!IsReadableFileKind(path)) {
        return Failure(ErrorCode::kCannotOpen, path, "it is not a regular file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Failure(ErrorCode::kCannotOpen, path, std::strerror(errno));
    }
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    file.seekg(0, std::ios::beg);
    if (length < 0 || length > kMaxLayoutBytes) {
        return Failure(ErrorCode::kSheetLayoutMalformed, path, "it is too large");
    }
    std::string text(static_cast<size_t>(length), '\0');
    file.read(text.data(), length);
    if (file.gcount() != length) {
        return Failure(ErrorCode::kCannotOpen, path, "it could not be read to its end");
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

ArgbPixels CellPixels(const ArgbPixels& sheet, const SheetCell& cell) {
    ArgbPixels pixels;
    pixels.width = cell.width;
    pixels.height = cell.height;
    const size_t rowBytes = size_t{cell.width} * ArgbPixels::kBytesPerPixel;
    pixels.bytes.reset(new uint8_t[rowBytes * cell.height]);
    for (uint32_t y = 0; y < cell.height; ++y) {
        std::memcpy(pixels.bytes.get() + y * rowBytes,
                    sheet.Row(cell.y + y) + size_t{cell.x} * ArgbPixels::kBytesPerPixel, rowBytes);
    }
    return pixels;
}

struct ComparedCell {
    // Set only when the cell differs from its picture.
    std::unique_ptr<ArgbPixels> differing;
    bool outOfMemory = false;
};

}  // namespace

Expected<ImportedSheet> ImportSheet(FirmwareImage& firmware, const std::string& sheetPath,
                                    const ImportOptions& options,
                                    const ProgressCallback& progress) {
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
    const Expected<RunEnd> end = RunOverFiles(
        layout->cells.size(), kCellsAheadPerCore, progress,
        [&](size_t item) {
            try {
                ArgbPixels pixels = CellPixels(*sheet, layout->cells[item]);
                if (!PictureShowsPixels((*targets)[item], pixels)) {
                    compared[item].differing = std::make_unique<ArgbPixels>(std::move(pixels));
                }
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
    for (size_t item = 0; item < layout->cells.size(); ++item) {
        SheetCellOutcome outcome;
        outcome.id = layout->cells[item].id;
        if (compared[item].differing) {
            const Imported written =
                WriteDecodedPng((*targets)[item], *compared[item].differing, asLoaded);
            outcome.replaced = true;
            outcome.alphaIgnored = written.alphaIgnored;
            compared[item].differing.reset();
        }
        imported.cells.push_back(outcome);
    }
    return imported;
}

}  // namespace tessel
