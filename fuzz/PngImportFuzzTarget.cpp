// Any bytes as a PNG, imported into each picture of a small builder-made firmware: the matching
// ARGB4444 ones, an RGB565 one with and without every format chosen, one of a format that is
// never written and an absent ID, so that every check is reached. A
// refused import must leave the whole firmware as it was; an accepted one may change only the
// pixel words of its picture. A crash, a sanitizer report, an exception or a stray byte written
// is a finding.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "PngFuzzPictures.h"
#include "model/FirmwareFormat.h"
#include "model/FirmwareImage.h"
#include "pixels/PictureFormat.h"
#include "png/PngImport.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/PngWriter.h"

namespace {

using namespace tessel;
using namespace tessel::fuzzing;

constexpr const char* kName = "fuzzed.png";

struct Import {
    uint32_t id;
    ImportOptions options;
};

constexpr PictureFormats kAll = PictureFormats::kAll;
constexpr PictureFormats kArgb4444Only = PictureFormats::kArgb4444Only;

const Import kImports[] = {
    {kPaddedId, ImportOptions{false}},
    {kPaddedId, ImportOptions{true}},
    {kOddStrideId, ImportOptions{false}},
    {kOddStrideId, ImportOptions{true}},
    {kRgb565Id, ImportOptions{false, kAll}},
    {kRgb565Id, ImportOptions{true, kAll}},
    {kRgb565Id, ImportOptions{}},
    {kOtherFormatId, ImportOptions{false, kAll}},
    {kAbsentId, ImportOptions{}},
    // Every other colour conversion, and PNGs of any size scaled each way.
    {kPaddedId, ImportOptions{false, kArgb4444Only, DitherMode::kDiffusion, FitWay::kContain}},
    {kOddStrideId, ImportOptions{false, kArgb4444Only, DitherMode::kOrdered, FitWay::kCover}},
    {kRgb565Id, ImportOptions{false, kAll, DitherMode::kNearest, FitWay::kStretch}},
    {kRgb565Id, ImportOptions{false, kAll, DitherMode::kDiffusion, std::nullopt}},
};

FirmwareImage& LoadFirmwareOnce() {
    static const std::unique_ptr<FirmwareImage> firmware = [] {
        fixtures::FirmwareSpec spec;
        fixtures::PictureSpec padded(kPaddedId, kPaddedSize.width, kPaddedSize.height);
        padded.stride = kPaddedStride;
        fixtures::PictureSpec odd(kOddStrideId, kOddStrideSize.width, kOddStrideSize.height);
        odd.stride = kOddStride;
        fixtures::PictureSpec rgb565(kRgb565Id, kPaddedSize.width, kPaddedSize.height,
                                     fixtures::kRgb565);
        rgb565.stride = kRgb565Stride;
        spec.pictures = {padded, odd, rgb565, {kOtherFormatId, 4, 4, kOtherFormat}};
        std::istringstream stream(fixtures::AsString(fixtures::BuildFirmware(spec).bytes));
        return FirmwareImage::Load(stream).value();
    }();
    return *firmware;
}

// True where a byte belongs to one of the picture's `width` x `height` pixel words.
std::vector<bool> PixelBytesOf(const FirmwareImage& firmware, const ImageRecord& picture) {
    std::vector<bool> mask(firmware.m_size, false);
    const size_t start = static_cast<size_t>(picture.pixels - firmware.m_data.get());
    for (uint32_t y = 0; y < picture.height; ++y) {
        for (uint32_t x = 0; x < picture.width; ++x) {
            const size_t pos = start + picture.WordOffset(x, y);
            mask.at(pos) = true;
            mask.at(pos + 1) = true;
        }
    }
    return mask;
}

bool OnlyPixelsChanged(const FirmwareImage& firmware, const std::vector<uint8_t>& before,
                       const ImageRecord& picture) {
    const std::vector<bool> pixels = PixelBytesOf(firmware, picture);
    for (size_t i = 0; i < before.size(); ++i) {
        if (!pixels[i] && firmware.m_data[i] != before[i]) {
            return false;
        }
    }
    return true;
}

void ImportIntoEveryPicture(const uint8_t* data, size_t size) {
    FirmwareImage& firmware = LoadFirmwareOnce();
    static const std::vector<uint8_t> original(firmware.m_data.get(),
                                               firmware.m_data.get() + firmware.m_size);
    for (const Import& import : kImports) {
        const Expected<Imported> result =
            ImportPngBytes(firmware, data, size, kName, import.id, import.options);
        const bool unchanged =
            std::memcmp(firmware.m_data.get(), original.data(), original.size()) == 0;
        if (!result) {
            if (result.error().path != kName || !unchanged) {
                std::abort();
            }
            continue;
        }
        const ImageRecord* picture = firmware.GetImage(import.id);
        if (picture == nullptr || !IsEditablePicture(*picture, import.options.formats) ||
            !OnlyPixelsChanged(firmware, original, *picture)) {
            std::abort();
        }
        // Only a picture without alpha has any to drop.
        if (result->alphaIgnored && FindPictureFormat(picture->format)->HasAlpha()) {
            std::abort();
        }
        std::memcpy(firmware.m_data.get(), original.data(), original.size());
    }
}

}  // namespace

// The bytes as they are, then with every chunk checksum made to fit: almost any change inside a
// chunk breaks its checksum, so without the second pass few mutations would get past it into
// the decoder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImportIntoEveryPicture(data, size);
    std::vector<uint8_t> repaired(data, data + size);
    fixtures::RepairChunkCrcs(repaired);
    if (!std::equal(repaired.begin(), repaired.end(), data)) {
        ImportIntoEveryPicture(repaired.data(), repaired.size());
    }
    return 0;
}
