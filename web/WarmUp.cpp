#include "web/WarmUp.h"

#include <cstdint>
#include <vector>

#include "model/FirmwareFormat.h"
#include "model/ImageRecord.h"
#include "pixels/ArgbPixels.h"
#include "pixels/PictureCodec.h"
#include "pixels/PictureFormat.h"
#include "png/PngExport.h"
#include "png/PngReader.h"
#include "web/PageDocument.h"

namespace tessel::web {

namespace {

// Small beside the largest picture (1024 x 1024), so that the start stays quick, and large
// enough that each function of the picture code runs long enough to be optimised.
constexpr uint32_t kWidth = 256;
constexpr uint32_t kHeight = 128;
constexpr char kName[] = "warm-up.png";

// Shading, a soft alpha edge and a little noise, as a photograph gives the dither and the
// PNG's filters something to do.
Argb8 Shade(uint32_t x, uint32_t y) {
    const uint32_t noise = (x * 7919u + y * 104729u) % 13;
    return {static_cast<uint8_t>(x < 8 ? 32 * x : 255), static_cast<uint8_t>(x * 255 / kWidth),
            static_cast<uint8_t>((y * 255 / kHeight + noise) & 0xFF),
            static_cast<uint8_t>((x + y) & 0xFF)};
}

}  // namespace

void WarmUpPictureCode() {
    // A picture laid out as the loader maps one, in words of its own: every word it addresses
    // lies in `words`.
    std::vector<uint8_t> words(size_t{kWidth} * kHeight * format::kBytesPerPixelWord);
    ImageRecord record;
    record.format = format::kFormatArgb4444;
    record.stride = static_cast<uint16_t>(kWidth * format::kBytesPerPixelWord);
    record.width = kWidth;
    record.height = kHeight;
    record.pixels = words.data();
    record.pixelWordsInBuffer = true;
    const PictureFormatDescriptor* format = FindPictureFormat(record.format);
    const PictureTarget target{0, &record, format, PictureAccess::kEditable};
    const PictureSource source{0, &record, format, PictureAccess::kEditable};

    // What Load PNG does after the firmware is open: decode a PNG, then narrow it into the words.
    EncodePicture(target, ArgbPixels::Drawn(kWidth, kHeight, Shade), DitherMode::kClassic);
    const Expected<std::vector<uint8_t>> png = EncodePicturePng(source, kName);
    if (png) {
        PngReader reader;
        if (reader.OpenBytes(png->data(), png->size(), kName) && reader.ReadHeader()) {
            const Expected<ArgbPixels> decoded = reader.DecodeArgb();
            if (decoded) {
                EncodePicture(target, *decoded, DitherMode::kClassic);
            }
        }
    }
    // What the preview does with the picture on show.
    PictureAsRgba(record);
}

}  // namespace tessel::web
