#include "model/FirmwareImage.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <utility>

#include "model/BlockScan.h"
#include "model/ByteOrder.h"
#include "model/FirmwareFormat.h"

namespace tessel {

using namespace format;

// Runs `fill` on an empty model and hands the model out only if `fill` succeeds; otherwise the
// half-filled one is destroyed here. Running out of memory anywhere in `fill`, for the bytes or
// for the map's nodes, becomes an ordinary error; other exceptions pass through.
Expected<std::unique_ptr<FirmwareImage>> FirmwareImage::Build(
    const std::function<Expected<void>(FirmwareImage&)>& fill) {
    try {
        // The constructor is private, so std::make_unique could not call it.
        std::unique_ptr<FirmwareImage> firmware(new FirmwareImage());
        const Expected<void> filled = fill(*firmware);
        if (!filled) {
            return Failure(filled.error());
        }
        return firmware;
    } catch (const std::bad_alloc&) {
        return Failure(ErrorCode::kOutOfMemory);
    }
}

Expected<std::unique_ptr<FirmwareImage>> FirmwareImage::Load(std::istream& stream) {
    return Build([&stream](FirmwareImage& firmware) {
        return firmware.ReadWholeStream(stream).and_then(
            [&firmware] { return firmware.MapPictures(); });
    });
}

Expected<std::unique_ptr<FirmwareImage>> FirmwareImage::Load(FileBytes file) {
    return Build([&file](FirmwareImage& firmware) -> Expected<void> {
        const Expected<uint32_t> length = CheckedFirmwareLength(file.size);
        if (!length) {
            return Failure(length.error());
        }
        assert(file.data != nullptr);
        firmware.m_data = std::move(file.data);
        firmware.m_size = *length;
        return firmware.MapPictures();
    });
}

// Needs m_data and m_size set. Only the first partition of the OS type is scanned for pictures.
Expected<void> FirmwareImage::MapPictures() {
    if (ReadLe32(m_data.get(), kSignatureOffset) != kSignature) {
        return Failure(ErrorCode::kFirmwareBadSignature);
    }
    m_version = m_data[kVersionOffset];
    m_partitions = m_data.get() + kDirectoryOffset;

    const uint32_t partitionCount = CountPartitions();
    if (partitionCount == 0) {
        return Failure(ErrorCode::kFirmwareNoPartitions);
    }
    const Expected<uint32_t> osIndex = FindOsPartition(partitionCount);
    if (!osIndex) {
        return Failure(osIndex.error());
    }
    const uint64_t os = PartitionEntryPosition(*osIndex);
    // One allowance for the whole load, shared by all the tables that the scan reaches, so it is
    // set before the scan and not per block.
    m_rowsLeftToWalk = kMaxPictureRowsWalked;
    return ScanForBlocks(ReadLe32(m_data.get(), os + kPartitionOffsetField),
                         ReadLe32(m_data.get(), os + kPartitionLengthField));
}

Expected<void> FirmwareImage::ReadWholeStream(std::istream& stream) {
    stream.clear();
    stream.seekg(0, std::ios::end);
    const std::streamoff end = stream.tellg();
    stream.seekg(0, std::ios::beg);
    const std::streamoff begin = stream.tellg();
    if (end < 0 || begin < 0 || end < begin) {
        return Failure(ErrorCode::kFirmwareUnreadable);
    }
    const Expected<uint32_t> length = CheckedFirmwareLength(static_cast<uint64_t>(end - begin));
    if (!length) {
        return Failure(length.error());
    }
    m_size = *length;
    // Not value-initialised: every byte is overwritten by the read.
    m_data = AllocateHeldBytes(m_size);
    stream.read(reinterpret_cast<char*>(m_data.get()), static_cast<std::streamsize>(m_size));
    if (static_cast<uint64_t>(stream.gcount()) != m_size) {
        return Failure(ErrorCode::kFirmwareShortRead);
    }
    return {};
}

// Entry 3, for example, starts at 0x4200 + 3 * 40 = 0x4278. The index is not checked here.
uint64_t FirmwareImage::PartitionEntryPosition(uint32_t index) const {
    return kDirectoryOffset + static_cast<uint64_t>(index) * kPartitionEntrySize;
}

// The directory stores no count that is read here: it ends at the first entry without the magic,
// or at the first that does not fit whole. A file of 0x4401 bytes has 513 bytes from the directory
// on, room for 12 entries at most.
uint32_t FirmwareImage::CountPartitions() const {
    uint32_t count = 0;
    for (uint64_t pos = PartitionEntryPosition(0);
         FitsInBuffer(pos, kPartitionEntrySize, m_size) &&
         ReadLe32(m_data.get(), pos + kPartitionMagicField) == kPartitionMagic;
         pos += kPartitionEntrySize) {
        ++count;
    }
    return count;
}

// `partitionCount` must not exceed CountPartitions(), because the entries are read without a
// bounds test. When several entries have the type, the first wins.
Expected<uint32_t> FirmwareImage::FindOsPartition(uint32_t partitionCount) const {
    for (uint32_t index = 0; index < partitionCount; ++index) {
        if (ReadLe32(m_data.get(), PartitionEntryPosition(index) + kPartitionTypeField) ==
            kOsPartitionType) {
            return index;
        }
    }
    return Failure(ErrorCode::kFirmwareNoOsPartition);
}

Expected<void> FirmwareImage::ScanForBlocks(uint64_t start, uint32_t length) {
    // The first position is examined even for an empty partition; after it, positions run while
    // their distance from the start is below the length. Positions too close to the end of the
    // buffer for a block header cannot hold a block, which also bounds the scan by the buffer.
    if (!FitsInBuffer(start, kBlockHeaderSize, m_size)) {
        return {};
    }
    // The last position to examine, inclusive. A start of 0x5000 and a length of 16 give 0x500F,
    // so a header may start at 0x500C but not at 0x5010. The subtraction below cannot wrap, since
    // a header was just found to fit at `start`.
    const uint64_t lastByLength = start + (length == 0 ? 0 : length - 1);
    const uint64_t last = std::min<uint64_t>(lastByLength, m_size - kBlockHeaderSize);
    const uint8_t* data = m_data.get();
    // A result beyond `last` means that no kind word is left. After a block the search goes on at
    // the next step, not behind the block, so blocks that overlap are visited too.
    for (uint64_t pos = FindKindWord(data, start, last, kBlockKind); pos <= last;
         pos = FindKindWord(data, pos + kBlockScanStep, last, kBlockKind)) {
        if (IsBlockHeader(pos)) {
            const Expected<void> visited = VisitSections(pos);
            if (!visited) {
                return visited;
            }
        }
    }
    return {};
}

// The kind word alone is a common value, so the other two fields must be in range as well. The
// caller guarantees that the 12 header bytes lie inside the buffer.
bool FirmwareImage::IsBlockHeader(uint64_t pos) const {
    const uint8_t* data = m_data.get();
    if (ReadLe32(data, pos + kBlockKindField) != kBlockKind) {
        return false;
    }
    const uint32_t dataOffset = ReadLe32(data, pos + kBlockDataOffsetField);
    if (dataOffset < 1 || dataOffset > kMaxBlockDataOffset) {
        return false;
    }
    const uint32_t sectionCount = ReadLe32(data, pos + kBlockSectionCountField);
    if (sectionCount < 1 || sectionCount > kMaxBlockSectionCount) {
        return false;
    }
    // The whole section list must fit, which is what lets VisitSections read it untested: two
    // sections need 12 + 2 * 16 = 44 bytes from `pos`.
    return FitsInBuffer(pos + kBlockHeaderSize, uint64_t{sectionCount} * kSectionSize, m_size);
}

// Expects a position that IsBlockHeader accepted. A block may hold several picture tables, and
// each is walked; their offsets count from the start of the block and are still unchecked when
// passed on.
Expected<void> FirmwareImage::VisitSections(uint64_t blockPos) {
    const uint8_t* data = m_data.get();
    const uint32_t sectionCount = ReadLe32(data, blockPos + kBlockSectionCountField);
    for (uint32_t index = 0; index < sectionCount; ++index) {
        const uint64_t section = blockPos + kBlockHeaderSize + uint64_t{index} * kSectionSize;
        if (ReadLe32(data, section + kSectionTagField) != kPictureTableTag) {
            continue;
        }
        const Expected<void> walked =
            WalkPictureTable(blockPos, blockPos + ReadLe32(data, section + kSectionOffsetField),
                             ReadLe32(data, section + kSectionCountField));
        if (!walked) {
            return walked;
        }
    }
    return {};
}

Expected<void> FirmwareImage::WalkPictureTable(uint64_t blockPos, uint64_t tablePos,
                                               uint32_t rowCount) {
    // Only whole rows count: with 100 bytes left there are 8 rows, and the last 4 bytes are
    // ignored. A table that starts past the end has none.
    const uint64_t rowsInBuffer = tablePos <= m_size ? (m_size - tablePos) / kBitmapEntrySize : 0;
    // Set anew for each table, even one without rows, so the last table found is the one that
    // BitmapId reads. A null table goes with a count of 0.
    m_bitmapCount = static_cast<uint32_t>(std::min<uint64_t>(rowCount, rowsInBuffer));
    m_bitmapTable = tablePos <= m_size ? m_data.get() + tablePos : nullptr;
    // The table is charged in full before its first row is read, and one that exceeds the
    // allowance fails the whole load.
    if (m_bitmapCount > m_rowsLeftToWalk) {
        return Failure(ErrorCode::kFirmwareTooManyPictureRows);
    }
    m_rowsLeftToWalk -= m_bitmapCount;

    const uint8_t* data = m_data.get();
    const uint64_t dataArea = blockPos + ReadLe32(data, blockPos + kBlockDataOffsetField);
    for (uint32_t row = 0; row < m_bitmapCount; ++row) {
        const uint64_t entry = tablePos + uint64_t{row} * kBitmapEntrySize;
        const uint32_t offset = ReadLe32(data, entry + kBitmapOffsetField);
        if (offset == kNoPictureOffset) {
            continue;
        }
        // In 64 bits a huge offset lands past the end and is skipped: 0x5000 + 0xFFFFFFF0 is
        // 0x100004FF0, where 32 bits would wrap to 0x4FF0, inside the file.
        const uint64_t recordPos = dataArea + offset;
        if (!FitsInBuffer(recordPos, kRecordHeaderSize, m_size)) {
            continue;
        }
        const ImageRecord record = ReadRecordHeader(recordPos);
        if (!IsMappable(record)) {
            continue;
        }
        // When an ID occurs again, in this table or a later one, the later mappable record
        // replaces the earlier.
        m_images[ReadLe32(data, entry + kBitmapIdField)] = record;
    }
    return {};
}

ImageRecord FirmwareImage::ReadRecordHeader(uint64_t recordPos) const {
    const uint8_t* data = m_data.get();
    ImageRecord record;
    record.format = ReadLe32(data, recordPos + kRecordFormatField);
    record.stride = ReadLe16(data, recordPos + kRecordStrideField);
    record.height = ReadLe32(data, recordPos + kRecordHeightField);
    record.width = ReadLe32(data, recordPos + kRecordWidthField);
    record.pixels = m_data.get() + recordPos + kRecordHeaderSize;
    // Comes last because it works from the stride, height and width set above.
    record.pixelWordsInBuffer = PixelWordsFit(record, recordPos);
    return record;
}

// Every 16-bit word that x below width and y below height address, by the stride formula. For a
// format without a known layout the answer means nothing, and nothing asks it: only a format of
// the picture format table is ever shown or written.
bool FirmwareImage::PixelWordsFit(const ImageRecord& record, uint64_t recordPos) const {
    // No word is addressed, and the subtractions below would wrap on 0.
    if (record.width == 0 || record.height == 0) {
        return true;
    }
    // The sides are not limited yet at this point, hence 64 bits. Width 10, height 3 and stride 24
    // give 2 * 12 + 9 = 33, so 34 words or 68 bytes must fit; the padding after the last row is
    // not required.
    const uint64_t lastWord =
        (uint64_t{record.height} - 1) * record.WordsPerRow() + (record.width - 1);
    return FitsInBuffer(recordPos + kRecordHeaderSize, (lastWord + 1) * kBytesPerPixelWord, m_size);
}

// A record is mapped when its size and format are acceptable and its header lies inside the
// buffer. An ARGB4444 record, which is always shown and written, must also have every pixel word
// inside it. Records of other formats are mapped on their header alone, so that which pictures
// exist does not depend on the formats the user chose; their flag says whether their words may
// ever be touched.
bool FirmwareImage::IsMappable(const ImageRecord& record) const {
    // Only the upper limit is tested: sides of 1024 and of 0 both pass.
    if (record.width > kMaxPictureSide || record.height > kMaxPictureSide) {
        return false;
    }
    if (!IsAcceptedFormat(record.format)) {
        return false;
    }
    return record.format != kFormatArgb4444 || record.pixelWordsInBuffer;
}

bool FirmwareImage::IsAcceptedFormat(uint32_t formatCode) {
    for (const uint32_t accepted : kAcceptedFormats) {
        if (formatCode == accepted) {
            return true;
        }
    }
    return false;
}

ImageRecord* FirmwareImage::GetImage(uint32_t id) {
    const auto found = m_images.find(id);
    return found == m_images.end() ? nullptr : &found->second;
}

const ImageRecord* FirmwareImage::GetImage(uint32_t id) const {
    const auto found = m_images.find(id);
    return found == m_images.end() ? nullptr : &found->second;
}

// If no table was found, m_bitmapTable is null and no row is valid.
uint32_t FirmwareImage::BitmapId(uint32_t row) const {
    return ReadLe32(m_bitmapTable, uint64_t{row} * kBitmapEntrySize + kBitmapIdField);
}

}  // namespace tessel
