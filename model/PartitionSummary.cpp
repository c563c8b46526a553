#include "model/PartitionSummary.h"

#include "model/ByteOrder.h"
#include "model/FirmwareFormat.h"

namespace tessel {

namespace {

constexpr char kFirstPrintable = 0x20;
constexpr char kLastPrintable = 0x7E;
constexpr char kUnprintableMark = '.';
constexpr int kTypeBytes = 4;
constexpr int kBitsPerByte = 8;

}  // namespace

std::vector<PartitionSummary> SummarizePartitions(const FirmwareImage& firmware) {
    std::vector<PartitionSummary> partitions;
    // Computed once for all partitions, and its size also serves as the partition count, so every
    // index below has an entry and a checksum.
    const std::vector<uint32_t> savedChecksums = firmware.ChecksumsOnSave();
    const auto count = static_cast<uint32_t>(savedChecksums.size());
    for (uint32_t index = 0; index < count; ++index) {
        const uint8_t* entry = firmware.m_data.get() + firmware.PartitionEntryPosition(index);
        PartitionSummary partition;
        partition.index = index;
        partition.type = ReadLe32(entry, format::kPartitionTypeField);
        partition.offset = ReadLe32(entry, format::kPartitionOffsetField);
        partition.length = ReadLe32(entry, format::kPartitionLengthField);
        partition.storedChecksum = firmware.StoredChecksum(index);
        partition.savedChecksum = savedChecksums[index];
        partition.bytesPastTheEnd = firmware.ChecksumRangePastTheEnd(index);
        partitions.push_back(partition);
    }
    return partitions;
}

std::string PartitionTypeText(uint32_t type) {
    std::string text;
    for (int i = 0; i < kTypeBytes; ++i) {
        // The lowest byte is the first in the file, so 0x6F736F73 gives 's', 'o', 's', 'o'. Bytes
        // from 0x80 up become '.' whether char is signed (negative, below the range) or not (above
        // it).
        const auto byte = static_cast<char>(type >> (i * kBitsPerByte));
        text += (byte >= kFirstPrintable && byte <= kLastPrintable) ? byte : kUnprintableMark;
    }
    return text;
}

}  // namespace tessel
