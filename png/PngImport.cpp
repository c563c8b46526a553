#include "PngImport.h"

#include "Argb4444.h"
#include "PngMessages.h"
#include "PngReader.h"
#include "RowDither.h"

namespace tessel {

namespace {

constexpr size_t kAlpha = 0;
constexpr size_t kRed = 1;
constexpr size_t kGreen = 2;
constexpr size_t kBlue = 3;

PngResult CheckTarget(const ImageRecord* target, const PngHeader& header, const std::string& path) {
    if (target == nullptr) {
        return PngResult::Failure(messages::NonExistantImage(path));
    }
    if (target->format != format::kFormatArgb4444) {
        return PngResult::Failure(messages::NonSemitransparentImage(path));
    }
    if (header.width != target->width || header.height != target->height) {
        return PngResult::Failure(messages::NotTheRightSize(path));
    }
    return PngResult::Success();
}

bool PictureAlreadyShows(const ImageRecord& target, const ArgbPixels& png) {
    for (uint32_t y = 0; y < target.height; ++y) {
        const uint8_t* pixel = png.Row(y);
        for (uint32_t x = 0; x < target.width; ++x, pixel += ArgbPixels::kBytesPerPixel) {
            const Argb8 shown = DecodeArgb4444(target.PixelWord(x, y));
            if (shown.alpha != pixel[kAlpha] || shown.red != pixel[kRed] ||
                shown.green != pixel[kGreen] || shown.blue != pixel[kBlue]) {
                return false;
            }
        }
    }
    return true;
}

// Row by row rather than through SetPixelWord: the row form of the encoding is several times
// faster, and the row's first word is where SetPixelWord(0, y) would write, the others follow
// it. Only `width` words of each row are written.
void WriteDithered(ImageRecord& target, const ArgbPixels& png) {
    for (uint32_t y = 0; y < target.height; ++y) {
        EncodeArgb4444Row(png.Row(y), target.width, y, target.pixels + target.WordOffset(0, y));
    }
}

// From a reader that has just been opened, whatever it reads from.
PngResult ImportOpened(PngReader& reader, FirmwareImage& firmware, const std::string& path,
                       uint32_t id, const ImportOptions& options) {
    PngHeader header;
    PngResult result = reader.ReadHeader(header);
    if (!result.ok) {
        return result;
    }
    ImageRecord* target = firmware.GetImage(id);
    result = CheckTarget(target, header, path);
    if (!result.ok) {
        return result;
    }
    ArgbPixels pixels;
    result = reader.DecodeArgb(pixels);
    if (!result.ok) {
        return result;
    }
    if (options.keepUnchangedPicture && PictureAlreadyShows(*target, pixels)) {
        return result;
    }
    WriteDithered(*target, pixels);
    return result;
}

}  // namespace

PngResult ImportPng(FirmwareImage& firmware, const std::string& path, uint32_t id,
                    const ImportOptions& options) {
    PngReader reader;
    const PngResult opened = reader.Open(path);
    if (!opened.ok) {
        return opened;
    }
    return ImportOpened(reader, firmware, path, id, options);
}

PngResult ImportPngBytes(FirmwareImage& firmware, const uint8_t* data, size_t size,
                         const std::string& name, uint32_t id, const ImportOptions& options) {
    PngReader reader;
    const PngResult opened = reader.OpenBytes(data, size, name);
    if (!opened.ok) {
        return opened;
    }
    return ImportOpened(reader, firmware, name, id, options);
}

}  // namespace tessel
