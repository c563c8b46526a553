#include "png/PngImport.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "model/FirmwareFormat.h"
#include "pixels/PictureCodec.h"
#include "pixels/PictureFormat.h"
#include "png/PngReader.h"

namespace tessel {

namespace {

// Byte offsets within one pixel of ArgbPixels; they must match the order in which PngReader lays
// out its rows, alpha first.
constexpr size_t kAlpha = 0;
constexpr size_t kRed = 1;
constexpr size_t kGreen = 2;
constexpr size_t kBlue = 3;
constexpr uint8_t kOpaque = 255;

Expected<void> CheckTarget(const PictureTarget& target, const PngHeader& header,
                           const std::string& path, const ImportOptions& options) {
    if (!target.ok()) {
        Error refused = target.Refusal();
        refused.path = path;
        return Failure(std::move(refused));
    }
    const ImageRecord& picture = *target.record;
    const bool sameSize = header.width == picture.width && header.height == picture.height;
    const bool fittable = header.width <= kMaxFitSide && header.height <= kMaxFitSide;
    Error refused(ErrorCode::kWrongSize, path);
    refused.picture = target.id;
    refused.sizes = {header.width, header.height, picture.width, picture.height};
    if (!sameSize && options.fit && !fittable) {
        // Fitting would take any smaller size: the limit is the one thing to name.
        refused.code = ErrorCode::kTooLargeToFit;
        return Failure(std::move(refused));
    }
    if (!sameSize && !options.fit) {
        return Failure(std::move(refused));
    }
    return {};
}

bool AnyPixelTranslucent(const ArgbPixels& png) {
    // Multiplied as size_t so that the product is not cut to 32 bits where size_t is wider.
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
Expected<ArgbPixels> FitToPicture(const PictureTarget& target, const std::string& path,
                                  const ImportOptions& options, ArgbPixels pixels) {
    const ImageRecord& picture = *target.record;
    if (!options.fit || (pixels.width == picture.width && pixels.height == picture.height)) {
        return pixels;
    }
    // The scaling is given no path, so its error gets one here.
    return FitToSize(pixels, picture.width, picture.height, *options.fit)
        .map_error([&path](Error error) {
            error.path = path;
            return error;
        });
}

static_assert(kMaxFitSide / format::kMaxPictureSide <= BoxShrink::kMaxFactor,
              "the largest PNG that is fitted shrinks by a factor that BoxShrink takes");

// From a reader that has just been opened, whatever it reads from: the checks, the decode and
// the fitting, which read nothing of the firmware but the target's header.
Expected<ArgbPixels> DecodeOpened(PngReader& reader, const PictureTarget& target,
                                  const std::string& path, const ImportOptions& options) {
    const Expected<PngHeader> header = reader.ReadHeader();
    if (!header) {
        return Failure(header.error());
    }
    const Expected<void> checked = CheckTarget(target, *header, path, options);
    if (!checked) {
        return Failure(checked.error());
    }
    // Only a fitted PNG is ever larger than the largest picture; it is shrunk as it is decoded,
    // by the largest whole factor that leaves it at least that large, and fitted from there.
    const uint32_t factor = std::max(header->width, header->height) / format::kMaxPictureSide;
    Expected<ArgbPixels> decoded =
        factor > 1 ? reader.DecodeArgbShrunk(factor) : reader.DecodeArgb();
    return std::move(decoded).and_then(
        [&](ArgbPixels pixels) { return FitToPicture(target, path, options, std::move(pixels)); });
}

Expected<Imported> ImportOpened(PngReader& reader, const PictureTarget& target,
                                const std::string& path, const ImportOptions& options) {
    // The lambda runs only when there are pixels, so nothing is written after a failed check,
    // decode or fit.
    return DecodeOpened(reader, target, path, options).map([&](const ArgbPixels& pixels) {
        return WriteDecodedPng(target, pixels, options);
    });
}

}  // namespace

// Only the channels that the picture stores are compared: a PNG that differs from an RGB565
// picture in its alpha alone would be written as the same words.
bool PictureShowsPixels(const PictureTarget& target, const ArgbPixels& png) {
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

Expected<ArgbPixels> DecodePngFor(const PictureTarget& target, const std::string& path,
                                  const ImportOptions& options) {
    PngReader reader;
    const Expected<void> opened = reader.Open(path);
    if (!opened) {
        return Failure(opened.error());
    }
    return DecodeOpened(reader, target, path, options);
}

Expected<ArgbPixels> DecodePngBytesFor(const PictureTarget& target, const uint8_t* data,
                                       size_t size, const std::string& name,
                                       const ImportOptions& options) {
    PngReader reader;
    const Expected<void> opened = reader.OpenBytes(data, size, name);
    if (!opened) {
        return Failure(opened.error());
    }
    return DecodeOpened(reader, target, name, options);
}

Imported WriteDecodedPng(const PictureTarget& target, const ArgbPixels& pixels,
                         const ImportOptions& options) {
    assert(target.ok() && target.record->width == pixels.width &&
           target.record->height == pixels.height && "the pixels were decoded for this picture");
    Imported imported;
    imported.alphaIgnored = !target.format->HasAlpha() && AnyPixelTranslucent(pixels);
    if (options.keepUnchangedPicture && PictureShowsPixels(target, pixels)) {
        imported.unchanged = true;
        return imported;
    }
    EncodePicture(target, pixels, options.dither);
    return imported;
}

Expected<Imported> ImportPng(const PictureTarget& target, const std::string& path,
                             const ImportOptions& options) {
    PngReader reader;
    const Expected<void> opened = reader.Open(path);
    if (!opened) {
        return Failure(opened.error());
    }
    return ImportOpened(reader, target, path, options);
}

Expected<Imported> ImportPng(FirmwareImage& firmware, const std::string& path, uint32_t id,
                             const ImportOptions& options) {
    // A refused target is passed on unchecked, so a file that cannot be opened is reported ahead
    // of a bad ID.
    return ImportPng(ResolvePicture(firmware, id, options.formats), path, options);
}

Expected<Imported> ImportPngBytes(FirmwareImage& firmware, const uint8_t* data, size_t size,
                                  const std::string& name, uint32_t id,
                                  const ImportOptions& options) {
    PngReader reader;
    // The reader keeps the pointer rather than a copy, so the bytes must stay valid until this
    // call returns.
    const Expected<void> opened = reader.OpenBytes(data, size, name);
    if (!opened) {
        return Failure(opened.error());
    }
    return ImportOpened(reader, ResolvePicture(firmware, id, options.formats), name, options);
}

}  // namespace tessel
