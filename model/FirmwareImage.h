#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "base/Expected.h"
#include "model/FileBytes.h"
#include "model/HeldBytes.h"
#include "model/ImageRecord.h"

namespace tessel {

// One firmware file held in memory byte for byte, with its pictures mapped by ID. The model is
// either complete or not built at all: a file it rejects, or one it has no memory for
// (ErrorCode::kOutOfMemory), gives the error and no model.
class FirmwareImage {
public:
    // Reads the whole stream from its start.
    static Expected<std::unique_ptr<FirmwareImage>> Load(std::istream& stream);
    // Takes the bytes of a file read whole (ReadWholeFile): how a firmware file is loaded.
    static Expected<std::unique_ptr<FirmwareImage>> Load(FileBytes file);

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
    // Rewrites the checksums, then writes the whole buffer. Fails (kFirmwareNotSaved) unless
    // every byte was written and flushed.
    Expected<void> Save(std::ostream& stream);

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
    FirmwareImage() = default;
    static Expected<std::unique_ptr<FirmwareImage>> Build(
        const std::function<Expected<void>(FirmwareImage&)>& fill);

    Expected<void> ReadWholeStream(std::istream& stream);
    Expected<void> MapPictures();
    Expected<uint32_t> FindOsPartition(uint32_t partitionCount) const;
    Expected<void> ScanForBlocks(uint64_t start, uint32_t length);
    bool IsBlockHeader(uint64_t pos) const;
    Expected<void> VisitSections(uint64_t blockPos);
    Expected<void> WalkPictureTable(uint64_t blockPos, uint64_t tablePos, uint32_t rowCount);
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
