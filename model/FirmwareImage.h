#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "FileBytes.h"
#include "HeldBytes.h"
#include "ImageRecord.h"

namespace tessel {

// A file that is not a firmware this program can read. what() is the text shown to the user.
class InvalidFirmware : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace messages {
inline constexpr const char* kTooShort =
    "Invalid firmware! File doesn't meet minimum length requirements!";
inline constexpr const char* kBadSignature = "Invalid firmware! Signature at 0x100 is not '[hi]'";
inline constexpr const char* kNoPartitions = "Invalid Firmware! There aren't any partitions!";
inline constexpr const char* kNoOsPartition = "Invalid Firmware! There's no OS partition!";
inline constexpr const char* kTooLarge = "Invalid firmware! The file is larger than 4 GiB.";
inline constexpr const char* kUnreadable = "Invalid firmware! The file could not be read.";
inline constexpr const char* kShortRead =
    "Invalid firmware! The file could not be read to its end.";
inline constexpr const char* kTooManyPictureRows =
    "Invalid firmware! Its picture tables hold more rows than can be read.";
}  // namespace messages

// One firmware file held in memory byte for byte, with its pictures mapped by ID. The model is
// either complete or not built at all: the constructor throws InvalidFirmware (or
// std::bad_alloc) for a file it rejects.
class FirmwareImage {
public:
    // Reads the whole stream from its start.
    explicit FirmwareImage(std::istream& stream);
    // Takes the bytes of a file read whole (ReadWholeFile): how a firmware file is loaded.
    explicit FirmwareImage(FileBytes file);

    // `length` as the size of a firmware, or InvalidFirmware for a length that no firmware has.
    // Asked before the bytes are read, so that no file is read only to be refused.
    static uint32_t CheckedLength(uint64_t length);

    FirmwareImage(const FirmwareImage&) = delete;
    FirmwareImage& operator=(const FirmwareImage&) = delete;

    // The record mapped to `id`, or null. Records stay valid for the model's lifetime.
    ImageRecord* GetImage(uint32_t id);
    const ImageRecord* GetImage(uint32_t id) const;

    // The ID of row `row` of the last picture table; `row` must be below m_bitmapCount.
    uint32_t BitmapId(uint32_t row) const;

    uint32_t CountPartitions() const;
    // Where directory entry `index` starts in the buffer.
    uint64_t PartitionEntryPosition(uint32_t index) const;
    // The byte sum of partition `index` (below CountPartitions()) over the buffer as it stands.
    // A partition whose summed range reaches past the buffer cannot be summed; it keeps its
    // stored checksum, which is what this then returns. Saving writes this sum unless the range
    // covers the checksum field of an earlier entry that saving changes: ChecksumsOnSave gives
    // what it writes.
    uint32_t PartitionChecksum(uint32_t index) const;
    // The checksum that saving writes for every partition, in directory order. Nothing of the
    // held firmware changes, so a report can show these and a later save writes exactly them.
    std::vector<uint32_t> ChecksumsOnSave() const;
    bool ChecksumRangeFits(uint32_t index) const;
    // How many bytes the summed range of partition `index` reaches past the end of the file: 0
    // when it fits. A file cut short, a half-finished download, shows here.
    uint64_t ChecksumRangePastTheEnd(uint32_t index) const;
    uint32_t StoredChecksum(uint32_t index) const;

    // Rewrites every partition's checksum field in the buffer with ChecksumsOnSave().
    void UpdateChecksums();
    // Rewrites the checksums, then writes the whole buffer. True only when every byte was
    // written and flushed.
    bool Save(std::ostream& stream);

    HeldBytes m_data;
    uint32_t m_size = 0;
    uint8_t m_version = 0;
    const uint8_t* m_partitions = nullptr;
    std::map<uint32_t, ImageRecord> m_images;
    // The last picture table found, and the number of its rows that lie wholly inside the
    // buffer (the section's count whenever the whole table fits).
    const uint8_t* m_bitmapTable = nullptr;
    uint32_t m_bitmapCount = 0;

private:
    void ReadWholeStream(std::istream& stream);
    void MapPictures();
    uint32_t FindOsPartition(uint32_t partitionCount) const;
    void ScanForBlocks(uint64_t start, uint32_t length);
    bool IsBlockHeader(uint64_t pos) const;
    void VisitSections(uint64_t blockPos);
    void WalkPictureTable(uint64_t blockPos, uint64_t tablePos, uint32_t rowCount);
    // The header of the record at `recordPos`, which must lie inside the buffer.
    ImageRecord ReadRecordHeader(uint64_t recordPos) const;
    bool PixelWordsFit(const ImageRecord& record, uint64_t recordPos) const;
    bool IsMappable(const ImageRecord& record) const;
    static bool IsAcceptedFormat(uint32_t formatCode);

    // Rows that the load may still walk. Every block found is visited, so a file of many blocks
    // that all point at one large table would otherwise cost blocks x rows: hours for a crafted
    // file of tens of MiB.
    uint64_t m_rowsLeftToWalk = 0;
};

}  // namespace tessel
