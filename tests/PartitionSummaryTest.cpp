#include <gtest/gtest.h>

#include "model/PartitionSummary.h"
#include "tests/ModelTestSupport.h"

namespace tessel {
namespace {

using testing::Load;

TEST(PartitionSummary, ReportsEachPartitionWithItsStoredAndSavedChecksums) {
    fixtures::FirmwareBytes file = testing::BareFirmware(0x10, 0x5000, 1);
    file.Fill(0x4400, 0x10, 1);
    file.Partition(0, fixtures::kOsType, 0x4400, 0x10, 0x10);
    file.Partition(1, fixtures::FourCc("aupd"), 0x4410, 3, 99);
    file.Fill(0x4410, 3, 2);
    // Starts with 'c' in a version-1 firmware: summed from 512 bytes on, past the end.
    file.Partition(2, fixtures::FourCc("cx\x01\x80"), 0x4F00, 0x100, 1234);

    const auto firmware = Load(file.bytes);
    const std::vector<PartitionSummary> partitions = SummarizePartitions(*firmware);
    ASSERT_EQ(partitions.size(), 3u);

    EXPECT_EQ(partitions[0].index, 0u);
    EXPECT_EQ(PartitionTypeText(partitions[0].type), "soso");
    EXPECT_EQ(partitions[0].offset, 0x4400u);
    EXPECT_EQ(partitions[0].length, 0x10u);
    EXPECT_EQ(partitions[0].storedChecksum, 0x10u);
    // "soso" in version 1 skips 512 bytes: the zeros after the ones.
    EXPECT_EQ(partitions[0].savedChecksum, 0u);
    EXPECT_FALSE(partitions[0].ChecksumMatches());

    EXPECT_EQ(PartitionTypeText(partitions[1].type), "aupd");
    EXPECT_EQ(partitions[1].storedChecksum, 99u);
    EXPECT_EQ(partitions[1].savedChecksum, 6u);
    EXPECT_TRUE(partitions[1].RangeFits());

    EXPECT_EQ(PartitionTypeText(partitions[2].type), "cx..");
    EXPECT_FALSE(partitions[2].RangeFits());
    EXPECT_EQ(partitions[2].bytesPastTheEnd, 0x4F00u + 512 + 0x100 - 0x5000);
    // Saving keeps the stored checksum, which still vouches for bytes that are not there.
    EXPECT_EQ(partitions[2].savedChecksum, 1234u);
    EXPECT_FALSE(partitions[2].ChecksumMatches());
}

// A file cut short shows in a partition whose summed range reaches past its end, even by a byte:
// its stored checksum vouches for bytes that are not there. A range that ends with the file is
// whole.
TEST(PartitionSummary, ARangeOneBytePastTheEndIsCutShortAndMatchesNothing) {
    for (const uint32_t past : {0u, 1u}) {
        fixtures::FirmwareBytes file = testing::BareFirmware(0x10, 0x5000, 2);
        file.Partition(1, fixtures::FourCc("aupd"), 0x4800, 0x800 + past);
        const auto firmware = Load(file.bytes);
        // The checksum a save would write, stored.
        file.Partition(1, fixtures::FourCc("aupd"), 0x4800, 0x800 + past,
                       SummarizePartitions(*firmware)[1].savedChecksum);
        const std::vector<PartitionSummary> partitions = SummarizePartitions(*Load(file.bytes));
        ASSERT_EQ(partitions.size(), 2u);
        EXPECT_EQ(partitions[1].bytesPastTheEnd, past);
        EXPECT_EQ(partitions[1].RangeFits(), past == 0) << past;
        EXPECT_EQ(partitions[1].ChecksumMatches(), past == 0) << past;
    }
}

TEST(PartitionSummary, ATypeShowsItsPrintableBytesAndADotForEachOther) {
    const struct {
        uint32_t type;
        const char* text;
    } cases[] = {
        {fixtures::FourCc("soso"), "soso"},
        {fixtures::FourCc(" ~AZ"), " ~AZ"},              // the first and last printable bytes
        {fixtures::FourCc("\x1F\x7F\x80\xFF"), "...."},  // the bytes just outside them
        {0, "...."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PartitionTypeText(c.type), c.text) << std::hex << c.type;
    }
}

}  // namespace
}  // namespace tessel
