// Partition checksums and writing the firmware back.

#include <algorithm>
#include <vector>

#include "model/ByteOrder.h"
#include "model/ByteSum.h"
#include "model/FirmwareFormat.h"
#include "model/FirmwareImage.h"

namespace tessel {

using namespace format;

namespace {

// `start` is 64 bits wide because a 32-bit offset plus the 512-byte skip can exceed 2^32 - 1.
struct SummedRange {
    uint64_t start;
    uint32_t length;
};

// The skip moves the start and leaves the length alone, so the end moves too: offset 0x5000 and
// length 0x1000 give [0x5200, 0x6200) for a type starting with 's', and [0x5000, 0x6000) in
// version 2.
SummedRange ChecksumRange(const uint8_t* entry, uint8_t version) {
    SummedRange range{ReadLe32(entry, kPartitionOffsetField),
                      ReadLe32(entry, kPartitionLengthField)};
    const uint8_t typeStart = entry[kPartitionTypeField];
    if (version != kVersionWithoutChecksumHeader &&
        (typeStart == kHeaderSkippingTypeS || typeStart == kHeaderSkippingTypeC)) {
        range.start += kChecksumHeaderSkip;
    }
    return range;
}

// The byte sum of [start, end) of `data`, with `directory` standing in for the bytes from
// `directoryStart` on that it covers.
uint32_t SumWithDirectory(const uint8_t* data, uint64_t start, uint64_t end,
                          const std::vector<uint8_t>& directory, uint64_t directoryStart) {
    // The range is cut into the parts before, inside and after the directory, and a part that
    // comes out empty is skipped. With a directory at [100, 180), the range [90, 200) takes 10
    // bytes from `data`, 80 from `directory` and 20 from `data`.
    const uint64_t directoryEnd = directoryStart + directory.size();
    uint32_t sum = 0;
    const uint64_t beforeEnd = std::min(end, directoryStart);
    if (start < beforeEnd) {
        sum += SumBytes(data + start, beforeEnd - start);
    }
    const uint64_t overlapStart = std::max(start, directoryStart);
    const uint64_t overlapEnd = std::min(end, directoryEnd);
    if (overlapStart < overlapEnd) {
        sum +=
            SumBytes(directory.data() + (overlapStart - directoryStart), overlapEnd - overlapStart);
    }
    const uint64_t afterStart = std::max(start, directoryEnd);
    if (afterStart < end) {
        sum += SumBytes(data + afterStart, end - afterStart);
    }
    return sum;
}

}  // namespace

bool FirmwareImage::ChecksumRangeFits(uint32_t index) const {
    const SummedRange range =
        ChecksumRange(m_data.get() + PartitionEntryPosition(index), m_version);
    return FitsInBuffer(range.start, range.length, m_size);
}

// Counts from the end of the buffer to the end of the range: a range [0xFE00, 0x10200) in 0x10000
// bytes gives 0x200. The result is 0 exactly when ChecksumRangeFits is true.
uint64_t FirmwareImage::ChecksumRangePastTheEnd(uint32_t index) const {
    const SummedRange range =
        ChecksumRange(m_data.get() + PartitionEntryPosition(index), m_version);
    const uint64_t end = range.start + range.length;
    return end > m_size ? end - m_size : 0;
}

uint32_t FirmwareImage::StoredChecksum(uint32_t index) const {
    return ReadLe32(m_data.get(), PartitionEntryPosition(index) + kPartitionChecksumField);
}

uint32_t FirmwareImage::PartitionChecksum(uint32_t index) const {
    const SummedRange range =
        ChecksumRange(m_data.get() + PartitionEntryPosition(index), m_version);
    // A range that does not fit cannot be summed, so the stored value is returned and compares as
    // equal. ChecksumRangeFits tells this case from a real match.
    if (!FitsInBuffer(range.start, range.length, m_size)) {
        return StoredChecksum(index);
    }
    return SumBytes(m_data.get() + range.start, range.length);
}

std::vector<uint32_t> FirmwareImage::ChecksumsOnSave() const {
    // Saving rewrites the checksums in directory order, each summed over the buffer as it stands
    // then: a range that covers the directory sees the new checksums of the entries before it
    // and the old ones of the others. The save is played on a copy of the directory.
    const uint32_t count = CountPartitions();
    // The copy runs from entry 0 to just past the last one, so it is empty when there are no
    // partitions.
    const uint64_t directoryStart = PartitionEntryPosition(0);
    std::vector<uint8_t> directory(m_data.get() + directoryStart,
                                   m_data.get() + PartitionEntryPosition(count));
    std::vector<uint32_t> checksums;
    checksums.reserve(count);
    for (uint32_t index = 0; index < count; ++index) {
        const uint64_t entry = uint64_t{index} * kPartitionEntrySize;
        const SummedRange range = ChecksumRange(directory.data() + entry, m_version);
        // The stored value is kept for a range that does not fit, so saving leaves that field as
        // it was.
        uint32_t checksum = ReadLe32(directory.data(), entry + kPartitionChecksumField);
        if (FitsInBuffer(range.start, range.length, m_size)) {
            checksum = SumWithDirectory(m_data.get(), range.start, range.start + range.length,
                                        directory, directoryStart);
        }
        // This must happen before the next entry is summed. While an entry's own sum is taken, its
        // old checksum is still in the copy and counts if the range covers it.
        WriteLe32(directory.data(), entry + kPartitionChecksumField, checksum);
        checksums.push_back(checksum);
    }
    return checksums;
}

void FirmwareImage::UpdateChecksums() {
    // All the sums are finished before the first write, so m_data does not change under them.
    const std::vector<uint32_t> checksums = ChecksumsOnSave();
    for (uint32_t index = 0; index < checksums.size(); ++index) {
        WriteLe32(m_data.get(), PartitionEntryPosition(index) + kPartitionChecksumField,
                  checksums[index]);
    }
}

Expected<void> FirmwareImage::Save(std::ostream& stream) {
    // The checksums must be in the buffer before it is written. They stay there even if the write
    // then fails.
    UpdateChecksums();
    stream.write(reinterpret_cast<const char*>(m_data.get()), static_cast<std::streamsize>(m_size));
    // Buffered bytes may fail only when they are flushed, so the stream is tested after this.
    stream.flush();
    if (!stream) {
        return Failure(ErrorCode::kFirmwareNotSaved);
    }
    return {};
}

}  // namespace tessel
