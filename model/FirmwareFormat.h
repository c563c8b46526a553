#pragma once

// Layout of the firmware file: positions, sizes and codes of its structures.

#include <cstdint>

namespace tessel::format {

// File header.
inline constexpr uint32_t kMinimumLengthExclusive = 0x4400;
inline constexpr uint32_t kSignatureOffset = 0x100;
inline constexpr uint32_t kSignature = 0x5B68695D;  // "]ih[" in file order
inline constexpr uint32_t kVersionOffset = 0x10A;
inline constexpr uint32_t kDirectoryOffset = 0x4200;

// PartitionEntry.
inline constexpr uint32_t kPartitionEntrySize = 40;
inline constexpr uint32_t kPartitionMagic = 0x41544121;  // "!ATA"
inline constexpr uint32_t kPartitionMagicField = 0;
inline constexpr uint32_t kPartitionTypeField = 4;
inline constexpr uint32_t kPartitionOffsetField = 12;
inline constexpr uint32_t kPartitionLengthField = 16;
inline constexpr uint32_t kPartitionChecksumField = 28;
inline constexpr uint32_t kOsPartitionType = 0x6F736F73;  // "soso"

// Checksums: partitions whose type starts with one of these bytes skip a 512-byte header,
// except in firmwares of header version 2.
inline constexpr uint8_t kVersionWithoutChecksumHeader = 2;
inline constexpr uint32_t kChecksumHeaderSkip = 512;
inline constexpr uint8_t kHeaderSkippingTypeS = 's';
inline constexpr uint8_t kHeaderSkippingTypeC = 'c';

// ResourceBlock.
inline constexpr uint32_t kBlockHeaderSize = 12;
inline constexpr uint32_t kBlockScanStep = 4;
inline constexpr uint32_t kBlockKind = 3;
inline constexpr uint32_t kBlockKindField = 0;
inline constexpr uint32_t kBlockDataOffsetField = 4;
inline constexpr uint32_t kBlockSectionCountField = 8;
inline constexpr uint32_t kMaxBlockDataOffset = 0xFFFF;
inline constexpr uint32_t kMaxBlockSectionCount = 16;

// ResourceSection.
inline constexpr uint32_t kSectionSize = 16;
inline constexpr uint32_t kSectionTagField = 0;
inline constexpr uint32_t kSectionCountField = 4;
inline constexpr uint32_t kSectionOffsetField = 12;
inline constexpr uint32_t kPictureTableTag = 0x424D6170;  // "paMB"

// BitmapEntry.
inline constexpr uint32_t kBitmapEntrySize = 12;
inline constexpr uint32_t kBitmapIdField = 0;
inline constexpr uint32_t kBitmapOffsetField = 4;
inline constexpr uint32_t kNoPictureOffset = 0xFFFFFFFC;
// Far beyond any real firmware's few thousand pictures, and small enough that walking this many
// rows stays a fraction of a second.
inline constexpr uint64_t kMaxPictureRowsWalked = uint64_t{1} << 20;

// ImageRecord.
inline constexpr uint32_t kRecordHeaderSize = 28;
inline constexpr uint32_t kRecordFormatField = 0;
inline constexpr uint32_t kRecordStrideField = 4;
inline constexpr uint32_t kRecordHeightField = 16;
inline constexpr uint32_t kRecordWidthField = 20;
inline constexpr uint32_t kMaxPictureSide = 1024;
inline constexpr uint32_t kBytesPerPixelWord = 2;

// Pixel formats the loader maps. Which of them are shown and replaced, and how their words hold
// the pixels, is the picture format table's (pixels/PictureFormat.cpp); the others are mapped and
// left alone.
inline constexpr uint32_t kFormatArgb4444 = 0x1444;
inline constexpr uint32_t kFormatRgb565 = 0x565;
inline constexpr uint32_t kAcceptedFormats[] = {1, 2, 4, kFormatRgb565, kFormatArgb4444};

}  // namespace tessel::format
