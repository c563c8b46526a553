// Partition checksums and writing the firmware back.

#include "ByteOrder.h"
#include "ByteSum.h"
#include "FirmwareFormat.h"
#include "FirmwareImage.h"

namespace tessel {

using namespace format;

namespace {

struct SummedRange {
    uint64_t start;
    uint32_t length;
};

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

}  // namespace

bool FirmwareImage::ChecksumRangeFits(uint32_t index) const {
    const SummedRange range =
        ChecksumRange(m_data.get() + PartitionEntryPosition(index), m_version);
    return FitsInBuffer(range.start, range.length, m_size);
}

uint32_t FirmwareImage::StoredChecksum(uint32_t index) const {
    return ReadLe32(m_data.get(), PartitionEntryPosition(index) + kPartitionChecksumField);
}

uint32_t FirmwareImage::PartitionChecksum(uint32_t index) const {
    const SummedRange range =
        ChecksumRange(m_data.get() + PartitionEntryPosition(index), m_version);
    if (!FitsInBuffer(range.start, range.length, m_size)) {
        return StoredChecksum(index);
    }
    return SumBytes(m_data.get() + range.start, range.length);
}

void FirmwareImage::UpdateChecksums() {
    // In directory order, each sum over the buffer as it stands: a range that covers the
    // directory sees the new checksums of the entries before it.
    const uint32_t count = CountPartitions();
    for (uint32_t index = 0; index < count; ++index) {
        WriteLe32(m_data.get(), PartitionEntryPosition(index) + kPartitionChecksumField,
                  PartitionChecksum(index));
    }
}

bool FirmwareImage::Save(std::ostream& stream) {
    UpdateChecksums();
    stream.write(reinterpret_cast<const char*>(m_data.get()), static_cast<std::streamsize>(m_size));
    stream.flush();
    return static_cast<bool>(stream);
}

}  // namespace tessel
