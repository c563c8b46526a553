#include "PngImport.h"

#include <cassert>
#include <vector>

#include "FirmwareFormat.h"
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

ImportResult Refused(std::string message, std::string reason = {}) {
    return {Result::Failure(std::move(message), std::move(reason))};
}

ImportResult CheckTarget(const PictureTarget& target, const PngHeader& header,
                         const std::string& path, const ImportOptions& options) {
    switch (target.refusal) {
        case PictureRefusal::kNone:
            break;
        case PictureRefusal::kNoSuchPicture:
            return Refused(messages::NonExistantImage(path));
        case PictureRefusal::kFormatNotChosen:
            return Refused(messages::NonSemitransparentImage(path));
        case PictureRefusal::kPixelsPastTheEnd:
            return Refused(messages::ImageReachesPastTheEnd(path));
    }
    const ImageRecord& picture = *target.record;
    const bool sameSize = header.width == picture.width && header.height == picture.height;
    // The reader decodes nothing larger than the largest picture, fitted or not.
    const bool withinLimits =
        header.width <= format::kMaxPictureSide && header.height <= format::kMaxPictureSide;
    if (!sameSize && options.fit && !withinLimits) {
        // Fitting would take any other size: the limit is the one thing to name.
        return Refused(messages::LargerThanAnyPicture(path),
                       messages::TooLargeToFit(header.width, header.height));
    }
    if (!sameSize && !options.fit) {
        const WrongSize sizes{header.width, header.height, picture.width, picture.height};
        ImportResult refused =
            Refused(messages::NotTheRightSize(path),
                    messages::SizesDiffer(sizes.pngWidth, sizes.pngHeight, sizes.pictureWidth,
                                          sizes.pictureHeight));
        refused.wrongSize = sizes;
        return refused;
    }
    return {Result::Success()};
}

// Only the channels that the picture stores are compared: a PNG that differs from an RGB565
// picture in its alpha alone would be written as the same words.
bool PictureAlreadyShows(const PictureTarget& target, const ArgbPixels& png) {
    const ImageRecord& picture = *target.record;
    const bool storesAlpha = target.format->HasAlpha();
    std::vector<Argb8> shownRow(picture.width);
    for (uint32_t y = 0; y < picture.height; ++y) {
        DecodePictureRow(*target.format, picture, y, shownRow.data());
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

// A PNG of the picture's size is kept as it is, fitting or not, so that fitting never changes
// what an exact file gives.
ImportResult FitToPicture(const PictureTarget& target, const std::string& path,
                          const ImportOptions& options, ArgbPixels& pixels) {
    const ImageRecord& picture = *target.record;
    if (!options.fit || (pixels.width == picture.width && pixels.height == picture.height)) {
        return {Result::Success()};
    }
    ArgbPixels fitted;
    if (!FitToSize(pixels, picture.width, picture.height, *options.fit, fitted).ok) {
        return Refused(messages::NoMemoryFor(path));
    }
    pixels = std::move(fitted);
    return {Result::Success()};
}

// From a reader that has just been opened, whatever it reads from: the checks, the decode and
// the fitting, which read nothing of the firmware but the target's header.
ImportResult DecodeOpened(PngReader& reader, const PictureTarget& target, const std::string& path,
                          const ImportOptions& options, ArgbPixels& pixels) {
    PngHeader header;
    const Result read = reader.ReadHeader(header);
    if (!read.ok) {
        return {read};
    }
    const ImportResult checked = CheckTarget(target, header, path, options);
    if (!checked.ok) {
        return checked;
    }
    const Result decoded = reader.DecodeArgb(pixels);
    if (!decoded.ok) {
        return {decoded};
    }
    return FitToPicture(target, path, options, pixels);
}

ImportResult ImportOpened(PngReader& reader, const PictureTarget& target, const std::string& path,
                          const ImportOptions& options) {
    ArgbPixels pixels;
    const ImportResult result = DecodeOpened(reader, target, path, options, pixels);
    if (!result.ok) {
        return result;
    }
    return WriteDecodedPng(target, pixels, options);
}

}  // namespace

ImportResult DecodePngFor(const PictureTarget& target, const std::string& path,
                          const ImportOptions& options, ArgbPixels& pixels) {
    PngReader reader;
    const Result opened = reader.Open(path);
    if (!opened.ok) {
        return {opened};
    }
    return DecodeOpened(reader, target, path, options, pixels);
}

ImportResult WriteDecodedPng(const PictureTarget& target, const ArgbPixels& pixels,
                             const ImportOptions& options) {
    assert(target.ok() && target.record->width == pixels.width &&
           target.record->height == pixels.height && "the pixels were decoded for this picture");
    ImportResult imported{Result::Success()};
    imported.alphaIgnored = !target.format->HasAlpha() && AnyPixelTranslucent(pixels);
    if (options.keepUnchangedPicture && PictureAlreadyShows(target, pixels)) {
        return imported;
    }
    EncodePicture(target, pixels, options.dither);
    return imported;
}

ImportResult ImportPng(const PictureTarget& target, const std::string& path,
                       const ImportOptions& options) {
    PngReader reader;
    const Result opened = reader.Open(path);
    if (!opened.ok) {
        return {opened};
    }
    return ImportOpened(reader, target, path, options);
}

ImportResult ImportPng(FirmwareImage& firmware, const std::string& path, uint32_t id,
                       const ImportOptions& options) {
    return ImportPng(ResolvePicture(firmware, id, options.formats), path, options);
}

ImportResult ImportPngBytes(FirmwareImage& firmware, const uint8_t* data, size_t size,
                            const std::string& name, uint32_t id, const ImportOptions& options) {
    PngReader reader;
    const Result opened = reader.OpenBytes(data, size, name);
    if (!opened.ok) {
        return {opened};
    }
    return ImportOpened(reader, ResolvePicture(firmware, id, options.formats), name, options);
}

}  // namespace tessel
