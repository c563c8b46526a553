#include "PngImport.h"

#include <cassert>
#include <vector>

#include "PictureCodec.h"
#include "PictureFormat.h"
#include "PngMessages.h"
#include "PngReader.h"

namespace tessel {

namespace {

constexpr size_t kAlpha = 0;
constexpr size_t kRed = 1;
constexpr size_t kGreen = 2;
constexpr size_t kBlue = 3;
constexpr uint8_t kOpaque = 255;

Result CheckTarget(const ImageRecord* target, const PngHeader& header, const std::string& path,
                   PictureFormats formats) {
    if (target == nullptr) {
        return Result::Failure(messages::NonExistantImage(path));
    }
    switch (AccessToPicture(*target, formats)) {
        case PictureAccess::kEditable:
            break;
        case PictureAccess::kFormatNotChosen:
            return Result::Failure(messages::NonSemitransparentImage(path));
        case PictureAccess::kPixelsPastTheEnd:
            return Result::Failure(messages::ImageReachesPastTheEnd(path));
    }
    if (header.width != target->width || header.height != target->height) {
        return Result::Failure(
            messages::NotTheRightSize(path),
            messages::SizesDiffer(header.width, header.height, target->width, target->height));
    }
    return Result::Success();
}

// Only the channels that the picture stores are compared: a PNG that differs from an RGB565
// picture in its alpha alone would be written as the same words.
bool PictureAlreadyShows(const ImageRecord& target, const ArgbPixels& png) {
    const bool storesAlpha = LayoutHasAlpha(LayoutOfFormat(target.format));
    std::vector<Argb8> shownRow(target.width);
    for (uint32_t y = 0; y < target.height; ++y) {
        DecodePictureRow(target, y, shownRow.data());
        const uint8_t* pixel = png.Row(y);
        for (const Argb8& shown : shownRow) {
            if ((storesAlpha && shown.alpha != pixel[kAlpha]) || shown.red != pixel[kRed] ||
                shown.green != pixel[kGreen] || shown.blue != pixel[kBlue]) {
                return false;
            }
            pixel += ArgbPixels::kBytesPerPixel;
        }
    }
    return true;
}

bool AnyPixelTranslucent(const ArgbPixels& png) {
    const size_t pixels = size_t{png.width} * png.height;
    const uint8_t* bytes = png.bytes.get();
    for (size_t i = 0; i < pixels; ++i) {
        if (bytes[i * ArgbPixels::kBytesPerPixel + kAlpha] != kOpaque) {
            return true;
        }
    }
    return false;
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
                    uint32_t id, PictureFormats formats, ArgbPixels& pixels) {
    PngHeader header;
    Result result = reader.ReadHeader(header);
    if (!result.ok) {
        return result;
    }
    result = CheckTarget(firmware.GetImage(id), header, path, formats);
    if (!result.ok) {
        return result;
    }
    return reader.DecodeArgb(pixels);
}

ImportResult ImportOpened(PngReader& reader, FirmwareImage& firmware, const std::string& path,
                          uint32_t id, const ImportOptions& options) {
    ArgbPixels pixels;
    const Result result = DecodeOpened(reader, firmware, path, id, options.formats, pixels);
    if (!result.ok) {
        return {result};
    }
    return WriteDecodedPng(firmware, id, pixels, options);
}

}  // namespace

Result DecodePngFor(const FirmwareImage& firmware, const std::string& path, uint32_t id,
                    PictureFormats formats, ArgbPixels& pixels) {
    PngReader reader;
    const Result opened = reader.Open(path);
    if (!opened.ok) {
        return opened;
    }
    return DecodeOpened(reader, firmware, path, id, formats, pixels);
}

ImportResult WriteDecodedPng(FirmwareImage& firmware, uint32_t id, const ArgbPixels& pixels,
                             const ImportOptions& options) {
    ImageRecord* target = firmware.GetImage(id);
    assert(target != nullptr && target->width == pixels.width && target->height == pixels.height &&
           "the pixels were decoded for this picture");
    ImportResult imported{Result::Success()};
    imported.alphaIgnored =
        !LayoutHasAlpha(LayoutOfFormat(target->format)) && AnyPixelTranslucent(pixels);
    if (options.keepUnchangedPicture && PictureAlreadyShows(*target, pixels)) {
        return imported;
    }
    WriteDithered(*target, pixels);
    return imported;
}

ImportResult ImportPng(FirmwareImage& firmware, const std::string& path, uint32_t id,
                       const ImportOptions& options) {
    ArgbPixels pixels;
    const Result result = DecodePngFor(firmware, path, id, options.formats, pixels);
    if (!result.ok) {
        return {result};
    }
    return WriteDecodedPng(firmware, id, pixels, options);
}

ImportResult ImportPngBytes(FirmwareImage& firmware, const uint8_t* data, size_t size,
                            const std::string& name, uint32_t id, const ImportOptions& options) {
    PngReader reader;
    const Result opened = reader.OpenBytes(data, size, name);
    if (!opened.ok) {
        return {opened};
    }
    return ImportOpened(reader, firmware, name, id, options);
}

}  // namespace tessel
