#include <gtest/gtest.h>

#include <sstream>

#include "ByteSum.h"
#include "FirmwareImage.h"
#include "ModelTestSupport.h"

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
