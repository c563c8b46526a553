#include "PngImport.h"

#include <cassert>
#include <vector>

#include "PictureCodec.h"
#include "PictureFormat.h"
#include "PngMessages.h"

namespace tessel {

namespace {

constexpr size_t kAlpha = 0;
constexpr size_t kRed = 1;
constexpr size_t kGreen = 2;
constexpr size_t kBlue = 3;

Result CheckTarget(const ImageRecord* target, const PngHeader& header, const std::string& path) {
    if (target == nullptr) {
        return Result::Failure(messages::NonExistantImage(path));
    }
    if (!IsEditablePicture(*target)) {
        return Result::Failure(messages::NonSemitransparentImage(path));
    }
    if (header.width != target->width || header.height != target->height) {
        return Result::Failure(messages::NotTheRightSize(path));
    }
    return Result::Success();
}

bool PictureAlreadyShows(const ImageRecord& target, const ArgbPixels& png) {
    std::vector<Argb8> shownRow(target.width);
    for (uint32_t y = 0; y < target.height; ++y) {
        DecodePictureRow(target, y, shownRow.data());
        const uint8_t* pixel = png.Row(y);
        for (const Argb8& shown : shownRow) {
            if (shown.alpha != pixel[kAlpha] || shown.red != pixel[kRed] ||
                shown.green != pixel[kGreen] || shown.blue != pixel[kBlue]) {
                return false;
            }
            pixel += ArgbPixels::kBytesPerPixel;
        }
    }
    return true;
}

// Row by row: the row form of the encoding is several times faster than pixel by pixel.
void WriteDithered(ImageRecord& target, const ArgbPixels& png) {
    for (uint32_t y = 0; y < target.height; ++y) {
        EncodePictureRow(target, y, png.Row(y));
    }
}

// From a reader that has just been opened, whatever it reads from: the checks and the decode,
// which read nothing of the firmware but the target's header.
Result DecodeOpened(PngReader& reader, const FirmwareImage& firmware, const std::string& path,
                    uint32_t id, ArgbPixels& pixels) {
    PngHeader header;
    Result result = reader.ReadHeader(header);
    if (!result.ok) {
        return result;
    }
    result = CheckTarget(firmware.GetImage(id), header, path);
    if (!result.ok) {
        return result;
    }
    return reader.DecodeArgb(pixels);
}

Result ImportOpened(PngReader& reader, FirmwareImage& firmware, const std::string& path,
                    uint32_t id, const ImportOptions& options) {
    ArgbPixels pixels;
    const Result result = DecodeOpened(reader, firmware, path, id, pixels);
    if (result.ok) {
        WriteDecodedPng(firmware, id, pixels, options);
    }
    return result;
}

}  // namespace

Result DecodePngFor(const FirmwareImage& firmware, const std::string& path, uint32_t id,
                    ArgbPixels& pixels) {
    PngReader reader;
    const Result opened = reader.Open(path);
    if (!opened.ok) {
        return opened;
    }
    return DecodeOpened(reader, firmware, path, id, pixels);
}

void WriteDecodedPng(FirmwareImage& firmware, uint32_t id, const ArgbPixels& pixels,
                     const ImportOptions& options) {
    ImageRecord* target = firmware.GetImage(id);
    assert(target != nullptr && target->width == pixels.width && target->height == pixels.height &&
           "the pixels were decoded for this picture");
    if (options.keepUnchangedPicture && PictureAlreadyShows(*target, pixels)) {
        return;
    }
    WriteDithered(*target, pixels);
}

Result ImportPng(FirmwareImage& firmware, const std::string& path, uint32_t id,
                 const ImportOptions& options) {
    ArgbPixels pixels;
    const Result result = DecodePngFor(firmware, path, id, pixels);
    if (result.ok) {
        WriteDecodedPng(firmware, id, pixels, options);
    }
    return result;
}

Result ImportPngBytes(FirmwareImage& firmware, const uint8_t* data, size_t size,
                      const std::string& name, uint32_t id, const ImportOptions& options) {
    PngReader reader;
    const Result opened = reader.OpenBytes(data, size, name);
    if (!opened.ok) {
        return opened;
    }
    return ImportOpened(reader, firmware, name, id, options);
}

}  // namespace tessel
