#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/FirmwareImage.h"

namespace tessel {

// One partition of the directory as a report shows it.
struct PartitionSummary {
    uint32_t index = 0;
    uint32_t type = 0;  // the four bytes of the type field, read little-endian
    uint32_t offset = 0;
    uint32_t length = 0;
    uint32_t storedChecksum = 0;
    uint32_t savedChecksum = 0;  // what saving would write
    // How far the summed range reaches past the end of the file; 0 when it fits. Saving keeps
    // the stored checksum of a range that does not fit.
    uint64_t bytesPastTheEnd = 0;

    bool RangeFits() const { return bytesPastTheEnd == 0; }
    // Whether the stored checksum vouches for the partition's bytes. One whose range reaches past
    // the end of the file vouches for bytes that are not there, although saving keeps it.
    bool ChecksumMatches() const { return RangeFits() && storedChecksum == savedChecksum; }
};

// Every counted partition, in directory order.
std::vector<PartitionSummary> SummarizePartitions(const FirmwareImage& firmware);

// The type's four bytes in file order ("soso"); a byte outside printable ASCII shows as '.'.
std::string PartitionTypeText(uint32_t type);

}  // namespace tessel
