// Any bytes as a firmware: a file is either rejected with the model's exception or loaded, and
// a loaded one is used the way the window and the command line use it. A crash, a sanitizer
// report, an exception of another kind, a save that loses bytes or one that writes other
// checksums than the reports show is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "FirmwareFormat.h"
#include "FirmwareImage.h"
#include "PictureDecoding.h"
#include "PictureFormat.h"

namespace {

using namespace tessel;

// The window decodes one picture at a time; decoding every listed one is the harness's choice.
// A small file can list thousands of overlapping full-size records (stride 0 lets 2 KiB serve a
// 1024 x 1024 picture), so the decoding stops after this many pixels to keep each input fast.
constexpr uint64_t kDecodedPixelBudget = 8u << 20;

// Where the sums go, so that computing them is not optimised away.
volatile uint32_t g_checksumSink;

// Rows 0 to m_bitmapCount - 1, in table order, listing the IDs of ARGB4444 pictures only.
void DecodeListedPictures(const FirmwareImage& firmware) {
    uint64_t decodedPixels = 0;
    for (uint32_t row = 0; row < firmware.m_bitmapCount; ++row) {
        const ImageRecord* record = firmware.GetImage(firmware.BitmapId(row));
        if (record == nullptr || !IsEditablePicture(*record)) {
            continue;
        }
        decodedPixels += uint64_t{record->width} * record->height;
        if (decodedPixels > kDecodedPixelBudget) {
            return;
        }
        const DecodedPicture picture = DecodePicture(*record);
        if (picture.rgb.size() != picture.alpha.size() * 3) {
            std::abort();
        }
    }
}

void ComputeChecksums(const FirmwareImage& firmware) {
    uint32_t combined = 0;
    for (uint32_t index = 0; index < firmware.CountPartitions(); ++index) {
        combined ^= firmware.PartitionChecksum(index);
    }
    g_checksumSink = combined;
}

// Saving writes the whole buffer, whatever the file held, with the checksums that `info` and
// `verify` reported before it.
void SaveToMemory(FirmwareImage& firmware) {
    const std::vector<uint32_t> reported = firmware.ChecksumsOnSave();
    std::ostringstream out;
    if (!firmware.Save(out) || out.str().size() != firmware.m_size) {
        std::abort();
    }
    const std::string saved = out.str();
    const auto* bytes = reinterpret_cast<const uint8_t*>(saved.data());
    for (uint32_t index = 0; index < reported.size(); ++index) {
        const uint64_t field =
            firmware.PartitionEntryPosition(index) + format::kPartitionChecksumField;
        if (ReadLe32(bytes, field) != reported[index]) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    try {
        FirmwareImage firmware(stream);
        DecodeListedPictures(firmware);
        ComputeChecksums(firmware);
        SaveToMemory(firmware);
    } catch (const InvalidFirmware&) {
        // A rejected file is a normal outcome.
    }
    return 0;
}
