#include "PngImport.h"

#include <vector>

#include "Argb4444.h"
#include "PngMessages.h"
#include "PngReader.h"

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

bool PictureAlreadyShows(const ImageRecord& target, const std::vector<uint8_t>& argb) {
    const uint8_t* pixel = argb.data();
    for (uint32_t y = 0; y < target.height; ++y) {
        for (uint32_t x = 0; x < target.width; ++x, pixel += PngReader::kArgbBytesPerPixel) {
            const Argb8 shown = DecodeArgb4444(target.PixelWord(x, y));
            if (shown.alpha != pixel[kAlpha] || shown.red != pixel[kRed] ||
                shown.green != pixel[kGreen] || shown.blue != pixel[kBlue]) {
                return false;
            }
        }
    }
    return true;
}

void WriteDithered(ImageRecord& target, const std::vector<uint8_t>& argb) {
    const uint8_t* pixel = argb.data();
    for (uint32_t y = 0; y < target.height; ++y) {
        for (uint32_t x = 0; x < target.width; ++x, pixel += PngReader::kArgbBytesPerPixel) {
            target.SetPixelWord(
                x, y,
                EncodeArgb4444(pixel[kAlpha], pixel[kRed], pixel[kGreen], pixel[kBlue], y, x));
        }
    }
}

}  // namespace

PngResult ImportPng(FirmwareImage& firmware, const std::string& path, uint32_t id,
                    const ImportOptions& options) {
    PngReader reader;
    PngResult result = reader.Open(path);
    if (!result.ok) {
        return result;
    }
    PngHeader header;
    result = reader.ReadHeader(header);
    if (!result.ok) {
        return result;
    }
    ImageRecord* target = firmware.GetImage(id);
    result = CheckTarget(target, header, path);
    if (!result.ok) {
        return result;
    }
    std::vector<uint8_t> argb;
    result = reader.DecodeArgb(argb);
    if (!result.ok) {
        return result;
    }
    if (options.keepUnchangedPicture && PictureAlreadyShows(*target, argb)) {
        return result;
    }
    WriteDithered(*target, argb);
    return result;
}

}  // namespace tessel
