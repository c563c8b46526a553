// Any bytes as a firmware, read both as a stream and as a file through the file reader that the
// commands and the window use: a file is either rejected with the model's exception, the same
// way both times, or loaded alike both times, and a loaded one is used the way the window and the
// command line use it with every picture format chosen. A crash, a sanitizer report, an exception
// of another kind, a record whose words the program may touch but that lie outside the file, a save
// that loses bytes or one that writes other checksums than the reports show is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/ByteOrder.h"
#include "model/FileBytes.h"
#include "model/FirmwareFormat.h"
#include "model/FirmwareImage.h"
#include "pixels/PictureCodec.h"
#include "pixels/PictureDecoding.h"
#include "pixels/PictureFormat.h"
#include "pixels/PictureListing.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/MemoryFile.h"

namespace {

using namespace tessel;

// The window decodes one picture at a time; decoding and rewriting every listed one is the
// harness's choice. A small file can list thousands of overlapping full-size records (stride 0
// lets 2 KiB serve a 1024 x 1024 picture), so this stops after this many pixels to keep each
// input fast.
constexpr uint64_t kTouchedPixelBudget = 4u << 20;

// Where the sums go, so that computing them is not optimised away.
volatile uint32_t g_checksumSink;

// The loader's flag is what lets a record's words be touched; checked here against the buffer
// by the record's own position, apart from the loader's arithmetic.
bool WordsLieInBuffer(const FirmwareImage& firmware, const ImageRecord& record) {
    if (record.width == 0 || record.height == 0) {
        return true;
    }
    const uint64_t start = static_cast<uint64_t>(record.pixels - firmware.m_data.get());
    const uint64_t end =
        start + record.WordOffset(record.width - 1, record.height - 1) + format::kBytesPerPixelWord;
    return end <= firmware.m_size;
}

// Every picture that the window lists with all formats chosen (ARGB4444 and RGB565, rows of the
// last table in order) is decoded as the preview shows it and written back as an import writes
// it: under the sanitizers, a word outside the buffer is a finding.
void DecodeAndRewriteListedPictures(FirmwareImage& firmware) {
    uint64_t touchedPixels = 0;
    std::vector<Argb8> row;
    for (const uint32_t id : ListedPictureIds(firmware, PictureFormats::kAll)) {
        const PictureTarget target = ResolvePicture(firmware, id, PictureFormats::kAll);
        if (!target.ok() || !WordsLieInBuffer(firmware, *target.record)) {
            std::abort();
        }
        const ImageRecord& record = *target.record;
        touchedPixels += uint64_t{record.width} * record.height;
        if (touchedPixels > kTouchedPixelBudget) {
            return;
        }
        const DecodedPicture picture = DecodePicture(record);
        if (picture.rgb.size() != picture.alpha.size() * 3) {
            std::abort();
        }
        ArgbPixels argb;
        argb.width = record.width;
        argb.height = record.height;
        argb.bytes.reset(new uint8_t[size_t{record.width} * record.height * 4]);
        row.resize(record.width);
        for (uint32_t y = 0; y < record.height; ++y) {
            DecodePictureRow(*target.format, record, y, row.data());
            uint8_t* out = argb.bytes.get() + size_t{y} * record.width * 4;
            for (uint32_t x = 0; x < record.width; ++x) {
                out[4 * x] = row[x].alpha;
                out[4 * x + 1] = row[x].red;
                out[4 * x + 2] = row[x].green;
                out[4 * x + 3] = row[x].blue;
            }
        }
        // Each picture in another mode, so that every encoder meets every picture shape.
        EncodePicture(target, argb, kDitherModes[id % kDitherModeCount]);
    }
}

// A flag set for words outside the buffer would let the front ends touch them.
void CheckEveryMappedRecord(const FirmwareImage& firmware) {
    for (const auto& entry : firmware.m_images) {
        const ImageRecord& record = entry.second;
        if (record.pixelWordsInBuffer && !WordsLieInBuffer(firmware, record)) {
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
// `verify` reported before it, and those are what the fixtures' own rewrite, which sums the bytes
// apart from the model, writes into the same buffer.
void SaveToMemory(FirmwareImage& firmware) {
    const std::vector<uint32_t> reported = firmware.ChecksumsOnSave();
    std::vector<uint8_t> expected(firmware.m_data.get(), firmware.m_data.get() + firmware.m_size);
    fixtures::WriteCorrectChecksums(expected);
    std::ostringstream out;
    if (!firmware.Save(out) || out.str().size() != firmware.m_size) {
        std::abort();
    }
    const std::string saved = out.str();
    if (saved.compare(0, saved.size(), reinterpret_cast<const char*>(expected.data()),
                      expected.size()) != 0) {
        std::abort();
    }
    for (uint32_t index = 0; index < reported.size(); ++index) {
        const uint64_t field =
            firmware.PartitionEntryPosition(index) + format::kPartitionChecksumField;
        if (ReadLe32(expected.data(), field) != reported[index]) {
            std::abort();
        }
    }
}

// The model the bytes make, or the refusal.
Expected<std::unique_ptr<FirmwareImage>> LoadFromStream(const uint8_t* data, size_t size) {
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    return FirmwareImage::Load(stream);
}

Expected<std::unique_ptr<FirmwareImage>> LoadFromFile(const uint8_t* data, size_t size) {
    const fixtures::MemoryFile file(data, size);
    return ReadWholeFile(file.fd()).and_then(
        [](FileBytes bytes) { return FirmwareImage::Load(std::move(bytes)); });
}

// Both ways of reading hold the same bytes and so must map the same pictures at the same places.
void CheckBothWaysAgree(const FirmwareImage& a, const FirmwareImage& b) {
    if (a.m_size != b.m_size || a.m_images.size() != b.m_images.size() ||
        a.m_bitmapCount != b.m_bitmapCount ||
        (a.m_bitmapTable == nullptr) != (b.m_bitmapTable == nullptr)) {
        std::abort();
    }
    auto inB = b.m_images.begin();
    for (const auto& [id, record] : a.m_images) {
        if (inB->first != id ||
            inB->second.pixels - b.m_data.get() != record.pixels - a.m_data.get() ||
            inB->second.pixelWordsInBuffer != record.pixelWordsInBuffer) {
            std::abort();
        }
        ++inB;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Expected<std::unique_ptr<FirmwareImage>> fromStream = LoadFromStream(data, size);
    const Expected<std::unique_ptr<FirmwareImage>> fromFile = LoadFromFile(data, size);
    if (fromStream.has_value() != fromFile.has_value() ||
        (!fromFile && fromStream.error().code != fromFile.error().code)) {
        std::abort();
    }
    if (!fromFile) {
        return 0;  // a rejected file is a normal outcome
    }
    CheckBothWaysAgree(**fromStream, **fromFile);
    FirmwareImage& firmware = **fromFile;
    CheckEveryMappedRecord(firmware);
    DecodeAndRewriteListedPictures(firmware);
    ComputeChecksums(firmware);
    SaveToMemory(firmware);
    return 0;
}
