// Writes the seed corpus of the firmware fuzz target: well-formed firmwares that reach every
// branch of the loader, the listing, the decoding and the checksums, and broken ones for each
// way a file is rejected or a structure runs off the end of the file.

#include <string>
#include <vector>

#include "SeedWriter.h"
#include "tests/fixtures/FirmwareBuilder.h"

namespace {

using namespace tessel::fixtures;

using Bytes = std::vector<uint8_t>;

constexpr size_t kOsStart = 0x4400;

// Header and a directory of one OS partition at kOsStart, leaving its contents to the caller.
FirmwareBytes WithOsPartition(uint32_t osLength, size_t fileSize, uint8_t version = 2) {
    FirmwareBytes file(fileSize);
    file.Header(version);
    file.Partition(0, kOsType, kOsStart, osLength);
    return file;
}

Bytes Built(uint8_t version, std::vector<PictureSpec> pictures,
            std::vector<ExtraPartition> extras = {}) {
    FirmwareSpec spec;
    spec.version = version;
    spec.pictures = std::move(pictures);
    spec.extraPartitions = std::move(extras);
    spec.correctChecksums = true;
    return BuildFirmware(spec).bytes;
}

Bytes VersionTwoWithEveryKindOfRow() {
    return Built(2,
                 {{12, 17, 9},
                  {3, 4, 4},
                  PictureSpec::NoPicture(8),
                  {41, 5, 5, 0x565},
                  {42, 3, 3, 1},
                  {7, 0, 6},
                  {9, 6, 0}},
                 {{FourCc("aupd"), 0x300, 0x5A}, {FourCc("rsrc"), 0x100, 0x11}});
}

// Version 1 sums partitions whose type starts with 's' or 'c' from 512 bytes in.
Bytes VersionOneWithSkippedChecksumHeaders() {
    return Built(1, {{1, 8, 8}, {2, 2, 3}},
                 {{FourCc("cust"), 0x400, 0x33},
                  {FourCc("sysc"), 0x280, 0x44},
                  {FourCc("Sysc"), 0x80, 0x55}});
}

Bytes OddAndPaddedStrides() {
    PictureSpec odd(5, 10, 4);
    odd.stride = 23;
    PictureSpec padded(6, 3, 3);
    padded.stride = 20;
    PictureSpec overlapping(8, 8, 4);  // rows closer than the width
    overlapping.stride = 6;
    return Built(2, {odd, padded, overlapping});
}

// With stride 0 every row is the first row, so 2 KiB of words make a 1024 x 1024 picture.
Bytes LargestPictureWithStrideZero() {
    constexpr uint32_t kSide = 1024;
    constexpr size_t kRecord = kOsStart + 0x28;
    const size_t end = kRecord + 28 + 2 * kSide;
    FirmwareBytes file = WithOsPartition(static_cast<uint32_t>(end - kOsStart), end);
    file.Block(kOsStart, 0x28, {{kPictureTag, 1, 0x1C}});
    file.Row(kOsStart + 0x1C, 1, 0);
    file.RecordHeader(kRecord, 0x1444, 0, kSide, kSide);
    for (uint32_t x = 0; x < kSide; ++x) {
        file.PixelWord(kRecord, 0, x, 0, static_cast<uint16_t>(0xF000 | (x & 0xFFF)));
    }
    return file.bytes;
}

Bytes DuplicateIds() {
    return Built(2, {{5, 2, 2},
                     {5, 3, 3},
                     {6, 4, 4},
                     {6, 4, 4, 0x555},
                     {7, 1, 1},
                     PictureSpec::NoPicture(7),
                     {5, 1, 2}});
}

// The last pixel word of the only picture ends at the file's last byte, at an odd position.
Bytes RecordAtTheEndOfTheFile(uint32_t format) {
    constexpr uint32_t kWidth = 3, kHeight = 2, kStride = 7;
    constexpr size_t kRecord = kOsStart + 0x41;
    const size_t end = kRecord + 28 + 2 * ((kHeight - 1) * (kStride / 2) + kWidth);
    FirmwareBytes file = WithOsPartition(static_cast<uint32_t>(end - kOsStart), end);
    file.Block(kOsStart, 0x41, {{kPictureTag, 1, 0x20}});
    file.Row(kOsStart + 0x20, 1, 0);
    file.RecordHeader(kRecord, format, kStride, kWidth, kHeight);
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            file.PixelWord(kRecord, kStride, x, y, static_cast<uint16_t>(0xF000 + x + 16 * y));
        }
    }
    file.bytes.resize(end);
    return file.bytes;
}

// Several blocks in the scan, one off the 4-byte grid, one with the table as its third section;
// the last table found is the one listed.
Bytes ManyTables() {
    FirmwareBytes file = WithOsPartition(0x1000, 0x6000);
    const auto tableBlock = [&file](size_t pos, uint32_t firstId, uint32_t rows) {
        file.Block(
            pos, 0x80,
            {{FourCc("abcd"), 3, 0x40}, {FourCc("efgh"), 1, 0x40}, {kPictureTag, rows, 0x40}});
        for (uint32_t row = 0; row < rows; ++row) {
            file.Row(pos + 0x40 + 12 * row, firstId + row, 0x20 * row);
            file.RecordHeader(pos + 0x80 + 0x20 * row, 0x1444, 2, 1, 1);
            file.PixelWord(pos + 0x80 + 0x20 * row, 2, 0, 0, static_cast<uint16_t>(0x1111 * row));
        }
    };
    tableBlock(kOsStart, 100, 2);
    tableBlock(kOsStart + 0x202, 200, 3);  // off the grid: not scanned
    tableBlock(kOsStart + 0x400, 300, 3);
    tableBlock(kOsStart + 0x800, 100, 1);  // remaps an ID of the first table
    return file.bytes;
}

Bytes TooShort() {
    return Bytes(0x4400, 0);
}

Bytes BadSignature() {
    FirmwareBytes file = WithOsPartition(0, 0x4800);
    file.Le32(0x100, 0x5D69685B);
    return file.bytes;
}

Bytes NoPartitions() {
    FirmwareBytes file(0x4800);
    file.Header(2);
    file.Partition(1, kOsType, kOsStart, 0);  // after a gap: not part of the directory
    return file.bytes;
}

Bytes NoOsPartition() {
    FirmwareBytes file(0x4800);
    file.Header(2);
    file.Partition(0, FourCc("aupd"), kOsStart, 0x100);
    file.Partition(1, FourCc("rsrc"), kOsStart, 0x100);
    return file.bytes;
}

// The directory runs until the file ends in the middle of an entry.
Bytes DirectoryToTheEndOfTheFile() {
    FirmwareBytes file(0x4401);
    file.Header(2);
    for (uint32_t i = 0; i < 12; ++i) {
        file.Partition(i, i == 11 ? kOsType : FourCc("rsrc"), 0x4000, 0x401);
    }
    file.bytes.resize(0x4401);
    file.bytes[0x4400] = 0x21;
    return file.bytes;
}

Bytes TableRunningOffTheEnd() {
    FirmwareBytes file = WithOsPartition(0x100, 0x4500);
    file.Block(kOsStart, 0x20, {{kPictureTag, 1000, 0x48}});
    file.RecordHeader(kOsStart + 0x20, 0x1444, 4, 2, 2);
    for (uint32_t row = 0; row < (0x4500 - 0x4448) / 12; ++row) {
        file.Row(kOsStart + 0x48 + 12 * row, row, 0);
    }
    return file.bytes;
}

// Pixel rows of the only record reach one byte past the end: an ARGB4444 record is not mapped,
// an RGB565 one is mapped but must never be read or written.
Bytes RecordRunningOffTheEnd(uint32_t format) {
    Bytes bytes = RecordAtTheEndOfTheFile(format);
    bytes.pop_back();
    return bytes;
}

// Both formats that are shown, in padded, odd and overlapping rows, beside formats left alone.
Bytes MixedFormats() {
    PictureSpec odd(5, 10, 4, kRgb565);
    odd.stride = 23;
    PictureSpec padded(6, 3, 3, kRgb565);
    padded.stride = 20;
    PictureSpec overlapping(8, 8, 4, kRgb565);
    overlapping.stride = 6;
    return Built(2, {{1, 8, 8},
                     odd,
                     {2, 2, 3, 2},
                     padded,
                     {3, 6, 2},
                     overlapping,
                     {4, 4, 4, 4},
                     {9, 0, 3, kRgb565},
                     {5, 1, 1, kRgb565}});
}

// Sections cut by the end of the file, an offset that would wrap in 32 bits, a table past the
// end, and an OS partition that claims more than the file holds.
Bytes StructuresPastTheEnd() {
    FirmwareBytes file = WithOsPartition(0xFFFFFFF0, 0x4600);
    file.Block(kOsStart, 0x40, {{kPictureTag, 1, 0x20}});
    file.Row(kOsStart + 0x20, 8, static_cast<uint32_t>(0x100000000ull - 0x4440 + 0x1000));
    file.RecordHeader(0x1000, 1, 0, 1, 1);
    file.Block(kOsStart + 0x100, 0x10, {{kPictureTag, 5, 0x7FFFFFF0}});
    file.Block(0x4600 - 20, 0x10, {{kPictureTag, 0, 0}, {kPictureTag, 0, 0}});
    file.bytes.resize(0x4600);
    return file.bytes;
}

// Version 1 adds 512 to a "soso" partition's checksum start, past the end of this file.
Bytes ChecksumRangePastTheEnd() {
    FirmwareBytes file = WithOsPartition(0x200, 0x4600, 1);
    file.Partition(1, FourCc("cfgs"), 0x4500, 0x100);
    file.Partition(2, FourCc("aupd"), 0x4500, 0xFFFFFFFF);
    file.Block(kOsStart, 0x40, {{kPictureTag, 1, 0x20}});
    file.Row(kOsStart + 0x20, 1, 0);
    file.RecordHeader(kOsStart + 0x40, 0x1444, 4, 2, 2);
    return file.bytes;
}

const std::vector<tessel::fuzzing::Seed> kSeeds = {
    {"version-2-every-kind-of-row", VersionTwoWithEveryKindOfRow},
    {"version-1-skipped-checksum-headers", VersionOneWithSkippedChecksumHeaders},
    {"odd-and-padded-strides", OddAndPaddedStrides},
    {"largest-picture-stride-0", LargestPictureWithStrideZero},
    {"duplicate-ids", DuplicateIds},
    {"record-at-end-of-file", [] { return RecordAtTheEndOfTheFile(kArgb4444); }},
    {"rgb565-record-at-end-of-file", [] { return RecordAtTheEndOfTheFile(kRgb565); }},
    {"mixed-formats", MixedFormats},
    {"many-tables", ManyTables},
    {"rejected-too-short", TooShort},
    {"rejected-bad-signature", BadSignature},
    {"rejected-no-partitions", NoPartitions},
    {"rejected-no-os-partition", NoOsPartition},
    {"directory-to-end-of-file", DirectoryToTheEndOfTheFile},
    {"table-running-off-the-end", TableRunningOffTheEnd},
    {"record-running-off-the-end", [] { return RecordRunningOffTheEnd(kArgb4444); }},
    {"rgb565-record-running-off-the-end", [] { return RecordRunningOffTheEnd(kRgb565); }},
    {"structures-past-the-end", StructuresPastTheEnd},
    {"checksum-range-past-the-end", ChecksumRangePastTheEnd},
};

}  // namespace

int main(int argc, char** argv) {
    return tessel::fuzzing::WriteSeeds(argc, argv, kSeeds);
}
