#include <gtest/gtest.h>

#include <sstream>

#include "model/ByteSum.h"
#include "model/FirmwareImage.h"
#include "model/PartitionSummary.h"
#include "tests/ModelTestSupport.h"

namespace tessel {
namespace {

using fixtures::BuildFirmware;
using fixtures::FirmwareBytes;
using fixtures::FirmwareSpec;
using fixtures::FourCc;
using fixtures::kOsType;
using testing::BareFirmware;
using testing::Load;

std::vector<uint8_t> Saved(FirmwareImage& image) {
    std::ostringstream out;
    EXPECT_TRUE(image.Save(out));
    const std::string text = out.str();
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(ByteSum, MatchesAPlainSumForEveryLengthAndAlignment) {
    std::vector<uint8_t> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    for (size_t start = 0; start < 17; ++start) {
        for (size_t length = 0; start + length <= bytes.size(); length += 7) {
            uint32_t expected = 0;
            for (size_t i = 0; i < length; ++i) {
                expected += bytes[start + i];
            }
            ASSERT_EQ(SumBytes(bytes.data() + start, length), expected) << start << "+" << length;
        }
    }
}

TEST(ByteSum, WrapsModuloTwoToTheThirtyTwo) {
    std::vector<uint8_t> bytes(0x01020304, 0xFF);
    EXPECT_EQ(SumBytes(bytes.data(), bytes.size()), 0x010100FCu);
}

// One partition per case at 0x5000, in a firmware whose OS partition is entry 0.
TEST(Checksum, HeaderSkipDependsOnVersionAndTheTypesFirstByte) {
    const struct {
        uint8_t version;
        const char* type;
        bool skips;
    } cases[] = {
        {2, "soso", false}, {2, "cxxx", false}, {1, "soso", true},
        {1, "cxxx", true},  {0, "sxxx", true},  {1, "Soso", false},
        {1, "Cxxx", false}, {1, "aupd", false}, {255, "cccc", true},
    };
    for (const auto& c : cases) {
        FirmwareBytes file = BareFirmware(0, 0x5400, c.version);
        file.Partition(1, FourCc(c.type), 0x5000, 4);
        file.Fill(0x5000, 4, 1);     // summed from the offset: 4
        file.Fill(0x5200, 4, 0x10);  // summed 512 bytes on: 64
        const auto image = Load(file.bytes);
        EXPECT_EQ(image->PartitionChecksum(1), c.skips ? 64u : 4u)
            << int(c.version) << " " << c.type;
    }
}

TEST(Checksum, SmallLengthsSumEveryByte) {
    FirmwareBytes file = BareFirmware(0, 0x5400);
    file.Partition(1, FourCc("aaaa"), 0x5000, 0);
    file.Partition(2, FourCc("bbbb"), 0x5010, 1);
    file.Partition(3, FourCc("cccc"), 0x5020, 3);
    file.bytes[0x5010] = 0xC8;
    file.bytes[0x5020] = 1;
    file.bytes[0x5021] = 2;
    file.bytes[0x5022] = 3;
    const auto image = Load(file.bytes);
    EXPECT_EQ(image->CountPartitions(), 4u);
    EXPECT_EQ(image->PartitionChecksum(1), 0u);
    EXPECT_EQ(image->PartitionChecksum(2), 0xC8u);
    EXPECT_EQ(image->PartitionChecksum(3), 6u);
}

TEST(Checksum, RangesCoveringTheDirectorySeeEarlierNewChecksums) {
    FirmwareBytes file = BareFirmware(0, 0x5000);
    file.Partition(1, FourCc("aaaa"), 0, 0x5000, 0x11111111);
    file.Partition(2, FourCc("bbbb"), 0, 0x5000, 0x22222222);
    std::vector<uint8_t> bytes = file.bytes;
    const auto image = Load(bytes);
    const std::vector<uint8_t> saved = Saved(*image);

    auto sumWith = [&](std::vector<uint8_t> b) {
        return fixtures::ReferenceChecksum(b, 2, FourCc("aaaa"), 0, 0x5000);
    };
    // Entry 1 is summed with entry 0's new field and its own and entry 2's old fields.
    std::vector<uint8_t> beforeOne = bytes;
    std::copy(saved.begin() + 0x4200 + 28, saved.begin() + 0x4200 + 32,
              beforeOne.begin() + 0x4200 + 28);
    const uint32_t one = sumWith(beforeOne);
    EXPECT_EQ(ReadLe32(saved.data(), 0x4228 + 28), one);
    std::vector<uint8_t> beforeTwo = beforeOne;
    std::copy(saved.begin() + 0x4228 + 28, saved.begin() + 0x4228 + 32,
              beforeTwo.begin() + 0x4228 + 28);
    EXPECT_EQ(ReadLe32(saved.data(), 0x4250 + 28), sumWith(beforeTwo));
}

std::vector<uint8_t> BufferOf(const FirmwareImage& image) {
    return std::vector<uint8_t>(image.m_data.get(), image.m_data.get() + image.m_size);
}

std::vector<uint32_t> ChecksumFields(const std::vector<uint8_t>& bytes, uint32_t count) {
    std::vector<uint32_t> fields;
    for (uint32_t index = 0; index < count; ++index) {
        fields.push_back(ReadLe32(bytes.data(), 0x4200 + 40 * index + 28));
    }
    return fields;
}

// Entry 0's summed bytes at 0x4400 (0x4600 in version 1, which skips 512 bytes for "soso") are
// FF 03: its checksum is 0x102, stored as 02 01 00 00, whose bytes sum to 3. Its stale stored
// checksum AA BB CC DD sums to 0x30E.
FirmwareBytes ChainStart(uint8_t version) {
    FirmwareBytes file = BareFirmware(2, 0x5000, version);
    file.Partition(0, kOsType, 0x4400, 2, 0xAABBCCDD);
    const size_t summed = version == 2 ? 0x4400 : 0x4600;
    file.bytes[summed] = 0xFF;
    file.bytes[summed + 1] = 0x03;
    return file;
}

struct ChainCase {
    std::string name;
    FirmwareBytes file;
    std::vector<uint32_t> saved;  // worked out by hand
};

std::vector<ChainCase> ChainCases() {
    const uint32_t aupd = FourCc("aupd");
    std::vector<ChainCase> cases;

    // Entry 1 sums entry 0's checksum field: 3 with the new value, 0x30E with the stale one.
    FirmwareBytes two = ChainStart(2);
    two.Partition(1, aupd, 0x421C, 4, 0);
    cases.push_back({"two", two, {0x102, 3}});

    // Entry 2 sums 44 bytes from entry 0's checksum field: that field (3), entry 0's last 8
    // bytes (0), then entry 1 up to and including its checksum: "!ATA" 247, "aupd" 426, offset
    // 1C 42 00 00 94, length 4, and its new checksum 3. 3 + 247 + 426 + 94 + 4 + 3 = 0x309.
    FirmwareBytes three = ChainStart(2);
    three.Partition(1, aupd, 0x421C, 4, 0x01010101);
    three.Partition(2, aupd, 0x421C, 44, 0x11111111);
    cases.push_back({"three", three, {0x102, 3, 0x309}});

    // Entry 1 sums its own checksum field, which still holds the stored 08 07 06 05 when it is
    // summed: 26. Entry 2 sums entry 1's field after it was rewritten: 26 again.
    FirmwareBytes own = ChainStart(2);
    own.Partition(1, aupd, 0x4244, 4, 0x05060708);
    own.Partition(2, aupd, 0x4244, 4, 0x99999999);
    cases.push_back({"three, one summing its own field", own, {0x102, 26, 26}});

    // Version 1: "cdrm" skips 512 bytes from 0x4000, so entry 1 sums entry 0's first 32 bytes:
    // "!ATA" 247, "soso" 452, offset 00 44 00 00 68, length 2, new checksum 3 = 0x304.
    FirmwareBytes skipping = ChainStart(1);
    skipping.Partition(1, FourCc("cdrm"), 0x4000, 32, 0x00000304 + 1);
    cases.push_back({"two, version 1, reached by the header skip", skipping, {0x102, 0x304}});
    return cases;
}

TEST(Checksum, ChainedPartitionsGetTheChecksumsWorkedOutByHand) {
    for (const ChainCase& c : ChainCases()) {
        SCOPED_TRACE(c.name);
        const auto image = Load(c.file.bytes);
        const auto count = static_cast<uint32_t>(c.saved.size());
        ASSERT_EQ(image->CountPartitions(), count);

        EXPECT_EQ(image->ChecksumsOnSave(), c.saved);
        EXPECT_EQ(BufferOf(*image), c.file.bytes) << "the held firmware changed";

        const std::vector<PartitionSummary> summary = SummarizePartitions(*image);
        ASSERT_EQ(summary.size(), count);
        for (uint32_t index = 0; index < count; ++index) {
            EXPECT_EQ(summary[index].savedChecksum, c.saved[index]) << "partition " << index;
        }
        EXPECT_EQ(ChecksumFields(Saved(*image), count), c.saved);
    }
}

// A firmware of 30 partitions that each sum the whole directory, all stale.
FirmwareBytes ThirtyOverTheDirectory() {
    FirmwareBytes file = BareFirmware(0x10, 0x5000);
    file.Fill(0x4400, 0x10, 7);
    for (uint32_t index = 1; index < 30; ++index) {
        file.Partition(index, FourCc("aupd"), 0x4200, 30 * 40, 0x01000000 * index + index);
    }
    return file;
}

// Ranges that end right before the directory, reach one byte into it, straddle its end, start
// right after it and cover it whole, each summed over bytes that differ on either side of every
// edge.
FirmwareBytes EdgesOfTheDirectory() {
    constexpr uint32_t kStart = 0x4200;
    constexpr uint32_t kEnd = kStart + 6 * 40;
    FirmwareBytes file = BareFirmware(0x10, 0x5000);
    file.Fill(0x4100, kStart - 0x4100, 0x11);
    file.Fill(kEnd, 0x4400 - kEnd, 0x22);
    const uint32_t aupd = FourCc("aupd");
    file.Partition(1, aupd, kStart - 1, 1, 0x01010101);
    file.Partition(2, aupd, kStart - 1, 2, 0x02020202);
    file.Partition(3, aupd, kEnd - 1, 2, 0x03030303);
    file.Partition(4, aupd, kEnd, 4, 0x04040404);
    file.Partition(5, aupd, kStart - 16, kEnd - kStart + 32, 0x05050505);
    file.Fill(kEnd - 8, 8, 0x33);  // the last entry's last bytes, which nothing reads
    return file;
}

// Every firmware: the checksums a report shows and the file a save writes are both what the
// fixtures' own rewrite in directory order, which sums the bytes apart from the model, writes.
TEST(Checksum, WhatTheReportShowsIsWhatTheSaveWrites) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> firmwares;
    for (const ChainCase& c : ChainCases()) {
        firmwares.emplace_back(c.name, c.file.bytes);
    }
    firmwares.emplace_back("thirty over the directory", ThirtyOverTheDirectory().bytes);
    firmwares.emplace_back("ranges at each edge of the directory", EdgesOfTheDirectory().bytes);
    FirmwareSpec spec;
    spec.version = 1;
    spec.pictures = {{1, 16, 16}, {2, 3, 5}};
    spec.extraPartitions = {{FourCc("aupd"), 0x3000, 0xAB}, {FourCc("cdrm"), 0x100, 0x01}};
    firmwares.emplace_back("built, stale", BuildFirmware(spec).bytes);
    spec.correctChecksums = true;
    firmwares.emplace_back("built, right", BuildFirmware(spec).bytes);

    for (const auto& [name, bytes] : firmwares) {
        SCOPED_TRACE(name);
        const auto image = Load(bytes);
        const uint32_t count = image->CountPartitions();
        std::vector<uint32_t> reported;
        for (const PartitionSummary& partition : SummarizePartitions(*image)) {
            reported.push_back(partition.savedChecksum);
        }
        const std::vector<uint8_t> saved = Saved(*image);
        std::vector<uint8_t> rewritten = bytes;
        fixtures::WriteCorrectChecksums(rewritten);
        EXPECT_EQ(ChecksumFields(rewritten, count), reported);
        EXPECT_EQ(saved, rewritten);
    }
}

TEST(Checksum, ThirtyPartitionsOverTheDirectoryEachGetTheirOwnChecksum) {
    const auto image = Load(ThirtyOverTheDirectory().bytes);
    const std::vector<uint32_t> saved = image->ChecksumsOnSave();
    ASSERT_EQ(saved.size(), 30u);
    // Each rewrite changes a field inside every later range, so no two neighbours agree, as
    // summing the held buffer would have them all agree.
    for (uint32_t index = 2; index < 30; ++index) {
        EXPECT_NE(saved[index], saved[index - 1]) << "partition " << index;
        EXPECT_EQ(image->PartitionChecksum(index), image->PartitionChecksum(1));
    }
}

TEST(Checksum, RangePastTheBufferKeepsItsStoredChecksum) {
    FirmwareBytes file = BareFirmware(0, 0x5000, 1);
    file.Partition(1, kOsType, 0x4F00, 0x100, 0xDEADBEEF);  // + 512 reaches past the end
    file.Partition(2, FourCc("aupd"), 0xFFFFFF00, 0x200, 0x12345678);
    file.Partition(3, FourCc("aupd"), 0x4F00, 0x100, 0);  // fits exactly
    const auto image = Load(file.bytes);
    EXPECT_FALSE(image->ChecksumRangeFits(1));
    EXPECT_FALSE(image->ChecksumRangeFits(2));
    EXPECT_TRUE(image->ChecksumRangeFits(3));
    const std::vector<uint8_t> saved = Saved(*image);
    EXPECT_EQ(ReadLe32(saved.data(), 0x4228 + 28), 0xDEADBEEFu);
    EXPECT_EQ(ReadLe32(saved.data(), 0x4250 + 28), 0x12345678u);
}

TEST(Checksum, LoadAndSaveChangeOnlyTheChecksumFields) {
    FirmwareSpec spec;
    spec.version = 1;
    spec.pictures = {{1, 16, 16}, {2, 3, 5}};
    spec.extraPartitions = {{FourCc("aupd"), 0x3000, 0xAB}, {FourCc("cdrm"), 0x100, 0x01}};
    const auto layout = BuildFirmware(spec);
    const auto image = Load(layout.bytes);
    const std::vector<uint8_t> saved = Saved(*image);
    ASSERT_EQ(saved.size(), layout.bytes.size());

    std::vector<uint8_t> expected = layout.bytes;
    fixtures::WriteCorrectChecksums(expected);
    EXPECT_EQ(saved, expected);
    for (size_t i = 0; i < saved.size(); ++i) {
        const bool checksumField =
            i >= 0x4200 && i < 0x4200 + 3 * 40 && (i - 0x4200) % 40 >= 28 && (i - 0x4200) % 40 < 32;
        if (!checksumField) {
            ASSERT_EQ(saved[i], layout.bytes[i]) << "byte " << i;
        }
    }
    // Nothing covers the directory, so a second save writes the same file.
    EXPECT_EQ(Saved(*image), saved);
}

// A stream that refuses every write, as a full disk would.
class FullDiskBuf : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(Checksum, SaveReportsAFailedWrite) {
    const auto image = Load(BuildFirmware({}).bytes);
    FullDiskBuf buffer;
    std::ostream stream(&buffer);
    EXPECT_FALSE(image->Save(stream));
}

}  // namespace
}  // namespace tessel
