#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>
#include <streambuf>
#include <string>

#include "model/ByteOrder.h"
#include "model/FileBytes.h"
#include "model/FirmwareImage.h"
#include "tests/ModelTestSupport.h"

namespace tessel {
namespace {

using fixtures::BuildFirmware;
using fixtures::FirmwareBytes;
using fixtures::FirmwareSpec;
using fixtures::FourCc;
using fixtures::kArgb4444;
using fixtures::kNoPicture;
using fixtures::kOsType;
using fixtures::kPictureTag;
using fixtures::kRgb565;
using fixtures::PictureSpec;
using testing::BareFirmware;
using testing::ReadingWay;

// Every case runs through both ways of reading, which must load and refuse alike.
class FirmwareLoad : public ::testing::TestWithParam<ReadingWay> {
protected:
    std::unique_ptr<FirmwareImage> Load(const std::vector<uint8_t>& bytes) const {
        return testing::Load(bytes, GetParam());
    }

    std::string RejectionOf(const std::vector<uint8_t>& bytes) const {
        const Expected<std::unique_ptr<FirmwareImage>> loaded = testing::TryLoad(bytes, GetParam());
        return loaded ? "(loaded)" : testing::MessageOf(loaded.error());
    }
};

INSTANTIATE_TEST_SUITE_P(BothWaysOfReading, FirmwareLoad,
                         ::testing::Values(ReadingWay::kStream, ReadingWay::kFile),
                         [](const ::testing::TestParamInfo<ReadingWay>& info) {
                             return testing::ReadingWayName(info.param);
                         });

TEST_P(FirmwareLoad, RejectsEachBrokenHeaderWithItsMessage) {
    FirmwareBytes reversedSignature = BareFirmware(0);
    reversedSignature.Le32(0x100, 0x5D69685B);  // "[hi]" in file order

    FirmwareBytes firstEntryWithoutMagic = BareFirmware(0);
    firstEntryWithoutMagic.Le32(0x4200, 0);
    firstEntryWithoutMagic.Partition(1, kOsType, 0x4400, 0);
    firstEntryWithoutMagic.Partition(2, kOsType, 0x4400, 0);

    FirmwareBytes osAfterGap(0x6000);
    osAfterGap.Header(2);
    for (uint32_t i = 0; i < 3; ++i) {
        osAfterGap.Partition(i, FourCc("aupd"), 0x4400, 0);
    }
    osAfterGap.Partition(4, kOsType, 0x4400, 0);

    // Twelve whole entries fit before 0x4401; the thirteenth is cut by the end of the file and
    // must not be read, however its first bytes look.
    FirmwareBytes runToEndOfFile(0x4401);
    runToEndOfFile.Header(2);
    for (uint32_t i = 0; i < 12; ++i) {
        runToEndOfFile.Partition(i, FourCc("rsrc"), 0x4400, 0);
    }
    runToEndOfFile.bytes.resize(0x4401);
    runToEndOfFile.bytes[0x4400] = 0x21;

    FirmwareBytes headerOnly(0x4401);
    headerOnly.Header(2);

    // The entry that ends the run is no partition, whatever its type.
    FirmwareBytes osEndsTheRun(0x6000);
    osEndsTheRun.Header(2);
    for (uint32_t i = 0; i < 3; ++i) {
        osEndsTheRun.Partition(i, FourCc("aupd"), 0x4400, 0);
    }
    osEndsTheRun.Partition(3, kOsType, 0x4400, 0);
    osEndsTheRun.Le32(0x4200 + 3 * 40, 0x41544122);

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty file", {}, messages::kTooShort},
        {"0x4400 bytes", std::vector<uint8_t>(0x4400, 0), messages::kTooShort},
        {"0x4401 zero bytes", std::vector<uint8_t>(0x4401, 0), messages::kBadSignature},
        {"reversed signature", reversedSignature.bytes, messages::kBadSignature},
        {"first entry without magic", firstEntryWithoutMagic.bytes, messages::kNoPartitions},
        {"header only", headerOnly.bytes, messages::kNoPartitions},
        {"OS entry after the run", osAfterGap.bytes, messages::kNoOsPartition},
        {"OS type in the entry that ends the run", osEndsTheRun.bytes, messages::kNoOsPartition},
        {"run to end of file", runToEndOfFile.bytes, messages::kNoOsPartition},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RejectionOf(c.bytes), c.message) << c.name;
    }
}

// Claims a length and then delivers only the bytes it has. Asked where it stands, it answers
// `failedQuery` (1 the first time, 2 the second) with -1, as a stream that cannot tell does.
class LyingStreamBuf : public std::streambuf {
public:
    LyingStreamBuf(std::string bytes, std::streamoff claimed, int failedQuery = 0)
        : m_bytes(std::move(bytes)), m_claimed(claimed), m_failedQuery(failedQuery) {
        setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + m_bytes.size());
    }

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        if (dir == std::ios_base::end) {
            m_position = m_claimed + off;
        } else if (dir == std::ios_base::beg) {
            m_position = off;
            setg(m_bytes.data(), m_bytes.data() + off, m_bytes.data() + m_bytes.size());
        } else if (++m_queries == m_failedQuery) {
            return pos_type(off_type(-1));
        }
        return m_position;
    }

private:
    std::string m_bytes;
    std::streamoff m_claimed;
    int m_failedQuery;
    int m_queries = 0;
    std::streamoff m_position = 0;
};

TEST(FirmwareStreamLoad, RefusesStreamsThatCannotBeMeasuredOrThatDeliverTooFewBytes) {
    const std::string bytes = fixtures::AsString(BuildFirmware({}).bytes);
    const auto size = static_cast<std::streamoff>(bytes.size());
    const struct {
        const char* what;
        std::streamoff claimed;
        int failedQuery;
        const char* message;
    } cases[] = {
        {"longer than 32 bits can count", std::streamoff{1} << 32, 0, messages::kTooLarge},
        {"one byte longer than it is", size + 1, 0, messages::kShortRead},
        {"its end unknown", size, 1, messages::kUnreadable},
        {"its start unknown", size, 2, messages::kUnreadable},
        {"as long as it is", size, 0, "(loaded)"},
    };
    for (const auto& c : cases) {
        LyingStreamBuf buffer(bytes, c.claimed, c.failedQuery);
        std::istream stream(&buffer);
        const Expected<std::unique_ptr<FirmwareImage>> image = FirmwareImage::Load(stream);
        EXPECT_EQ(image ? "(loaded)" : testing::MessageOf(image.error()), c.message) << c.what;
    }
}

// The length of a firmware is counted in 32 bits and must exceed 0x4400.
TEST(FirmwareStreamLoad, LengthsAreCheckedAtBothEnds) {
    const struct {
        uint64_t length;
        std::optional<ErrorCode> refusal;
    } cases[] = {
        {0x4400, ErrorCode::kFirmwareTooShort},
        {0x4401, std::nullopt},
        {0xFFFFFFFF, std::nullopt},
        {0x100000000, ErrorCode::kFirmwareTooLarge},
    };
    for (const auto& c : cases) {
        const Expected<uint32_t> length = CheckedFirmwareLength(c.length);
        EXPECT_EQ(length ? std::nullopt : std::optional<ErrorCode>(length.error().code), c.refusal)
            << std::hex << c.length;
        if (length) {
            EXPECT_EQ(*length, c.length);
        }
    }
}

TEST_P(FirmwareLoad, MapsPicturesAsViewsIntoTheBuffer) {
    FirmwareSpec spec;
    spec.version = 7;
    spec.pictures = {{7, 3, 2}, {3, 1, 1}, {12, 176, 132}};
    const auto layout = BuildFirmware(spec);
    const auto image = Load(layout.bytes);

    EXPECT_EQ(image->m_size, layout.bytes.size());
    EXPECT_EQ(image->m_version, 7);
    EXPECT_EQ(image->m_partitions, image->m_data.get() + 0x4200);
    EXPECT_EQ(image->m_bitmapTable, image->m_data.get() + layout.tablePos);
    ASSERT_EQ(image->m_bitmapCount, 3u);
    EXPECT_EQ(image->BitmapId(0), 7u);
    EXPECT_EQ(image->BitmapId(1), 3u);
    EXPECT_EQ(image->BitmapId(2), 12u);

    const ImageRecord* twelve = image->GetImage(12);
    ASSERT_NE(twelve, nullptr);
    EXPECT_EQ(twelve->format, kArgb4444);
    EXPECT_EQ(twelve->width, 176u);
    EXPECT_EQ(twelve->height, 132u);
    EXPECT_EQ(twelve->stride, 352);
    EXPECT_EQ(twelve->pixels, image->m_data.get() + layout.recordPos[2] + 28);
    EXPECT_EQ(image->GetImage(99), nullptr);
    EXPECT_EQ(image->GetImage(99), nullptr);

    // Writing through the view changes the model's buffer itself.
    image->GetImage(7)->SetPixelWord(2, 1, 0xABCD);
    EXPECT_EQ(image->m_data[layout.recordPos[0] + 28 + 2 * (3 + 2)], 0xCD);
    EXPECT_EQ(image->GetImage(7)->PixelWord(2, 1), 0xABCD);
}

TEST_P(FirmwareLoad, AFirmwareOfManyMiBIsHeldWholeAndByteForByte) {
    // Past 2 MiB the bytes are held in huge pages: the last picture word and the last byte of
    // the file must be where the file has them.
    FirmwareSpec spec;
    spec.pictures = {{1, 1024, 1024}, {2, 1024, 1024}, {3, 7, 5}};
    const auto layout = BuildFirmware(spec);
    ASSERT_GT(layout.bytes.size(), 4u << 20);
    const auto image = Load(layout.bytes);
    ASSERT_EQ(image->m_size, layout.bytes.size());
    EXPECT_EQ(std::memcmp(image->m_data.get(), layout.bytes.data(), layout.bytes.size()), 0);
    const ImageRecord* last = image->GetImage(3);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->pixels, image->m_data.get() + layout.recordPos[2] + 28);
    EXPECT_EQ(last->PixelWord(6, 4),
              ReadLe16(layout.bytes.data(), layout.recordPos[2] + 28 + 2 * (4 * 7 + 6)));
}

TEST_P(FirmwareLoad, CandidateThatBreaksABlockRuleIsNoBlock) {
    const struct {
        uint32_t kind, dataOffset, sectionCount;
        bool isBlock;
    } cases[] = {
        {3, 0x100, 1, true}, {3, 0xFFFF, 16, true},  {3, 1, 1, true},      {3, 0x100, 17, false},
        {3, 0, 1, false},    {3, 0x10000, 1, false}, {2, 0x100, 1, false}, {3, 0x100, 0, false},
    };
    // The record lies past every data area, at the same place for each block.
    constexpr uint32_t kRecord = 0x4400 + 0x10100;
    for (const auto& c : cases) {
        FirmwareBytes file = BareFirmware(0x1000, 0x16000);
        file.BlockHeader(0x4400, c.kind, c.dataOffset, c.sectionCount);
        file.Le32(0x4400 + 12, kPictureTag);
        file.Le32(0x4400 + 16, 1);
        file.Le32(0x4400 + 24, 0x200);
        file.Row(0x4400 + 0x200, 5, kRecord - 0x4400 - c.dataOffset);
        file.RecordHeader(kRecord, 1, 0, 1, 1);
        const auto image = Load(file.bytes);
        EXPECT_EQ(image->m_bitmapCount, c.isBlock ? 1u : 0u) << c.kind << " " << c.dataOffset;
        EXPECT_EQ(image->m_bitmapTable != nullptr, c.isBlock);
        EXPECT_EQ(image->GetImage(5) != nullptr, c.isBlock);
    }
}

TEST_P(FirmwareLoad, ScansEveryFourthByteOfTheFirstOsPartitionOnly) {
    const auto tableBlock = [](FirmwareBytes& file, size_t pos, uint32_t id) {
        file.Block(pos, 0x40, {{kPictureTag, 1, 0x20}});
        file.Row(pos + 0x20, id, 0);
        file.RecordHeader(pos + 0x40, 1, 0, 1, 1);
    };
    FirmwareBytes file = BareFirmware(0x100, 0x8000);
    file.Partition(1, kOsType, 0x6000, 0x100);  // a second "soso" is never scanned
    tableBlock(file, 0x4400 + 0x10, 1);         // inside, on the 4-byte grid
    tableBlock(file, 0x4400 + 0x82, 2);         // inside, off the grid
    tableBlock(file, 0x4400 + 0x100, 3);        // at the partition's length: outside
    tableBlock(file, 0x6000, 4);
    const auto image = Load(file.bytes);
    EXPECT_NE(image->GetImage(1), nullptr);
    EXPECT_EQ(image->GetImage(2), nullptr);
    EXPECT_EQ(image->GetImage(3), nullptr);
    EXPECT_EQ(image->GetImage(4), nullptr);

    FirmwareBytes empty = BareFirmware(0, 0x8000);  // length 0: the first byte still counts
    tableBlock(empty, 0x4400, 9);
    EXPECT_NE(Load(empty.bytes)->GetImage(9), nullptr);
}

TEST_P(FirmwareLoad, EveryCandidateUpToThePartitionsLengthIsExamined) {
    // Blocks at each distance 4k from the partition's start, against lengths just above and at
    // 4k, cover every lane of a four-word comparison and the last candidate of each.
    for (uint32_t k = 0; k < 12; ++k) {
        for (uint32_t length : {4 * k, 4 * k + 1}) {
            FirmwareBytes file = BareFirmware(length, 0x5000);
            const size_t pos = 0x4400 + 4 * k;
            file.Block(pos, 0x100, {{kPictureTag, 1, 0x80}});
            file.Row(pos + 0x80, 77, 0);
            file.RecordHeader(pos + 0x100, 1, 0, 1, 1);
            const bool examined = k == 0 || 4 * k < length;
            EXPECT_EQ(Load(file.bytes)->GetImage(77) != nullptr, examined)
                << "block at distance " << 4 * k << ", length " << length;
        }
    }
    // The scan stops where a block header would no longer fit in the file.
    FirmwareBytes tail = BareFirmware(0xFFFFFFFF, 0x5000);
    tail.Block(0x5000 - 28, 0x100, {{kPictureTag, 0, 0}});
    tail.bytes.resize(0x5000 - 4);
    EXPECT_EQ(Load(tail.bytes)->m_bitmapTable, nullptr);
}

TEST_P(FirmwareLoad, PictureTableIsFoundAmongOtherSectionsAndTheLastTableDescribesTheList) {
    FirmwareBytes file = BareFirmware(0x800, 0x8000);
    file.Block(0x4400, 0x200,
               {{FourCc("abcd"), 9, 0x100}, {FourCc("efgh"), 4, 0x100}, {kPictureTag, 2, 0x100}});
    file.Row(0x4500, 1, 0);
    file.Row(0x450C, 2, kNoPicture);
    file.RecordHeader(0x4600, kArgb4444, 2, 1, 1);
    // A second block later in the scan with a table of its own.
    file.Block(0x4800, 0x40, {{kPictureTag, 1, 0x20}});
    file.Row(0x4820, 3, 0);
    file.RecordHeader(0x4840, kArgb4444, 2, 1, 1);

    const auto image = Load(file.bytes);
    EXPECT_EQ(image->m_bitmapTable, image->m_data.get() + 0x4820);
    EXPECT_EQ(image->m_bitmapCount, 1u);
    EXPECT_NE(image->GetImage(1), nullptr);  // from the first table, still mapped
    EXPECT_EQ(image->GetImage(2), nullptr);  // the "no picture" row maps nothing
    EXPECT_NE(image->GetImage(3), nullptr);

    file.Le32(0x4800, 0);  // without the second block, the first table is the last one
    const auto single = Load(file.bytes);
    EXPECT_EQ(single->m_bitmapCount, 2u);
    EXPECT_EQ(single->BitmapId(1), 2u);
}

TEST_P(FirmwareLoad, OnlyTheSectionsABlockCountsAreRead) {
    // A picture table's section right after the two the block counts is not one of its own.
    FirmwareBytes file = BareFirmware(0x800, 0x8000);
    file.Block(0x4400, 0x200,
               {{FourCc("abcd"), 1, 0x100}, {FourCc("efgh"), 1, 0x100}, {kPictureTag, 1, 0x100}});
    file.Le32(0x4400 + 8, 2);
    file.Row(0x4500, 1, 0);
    file.RecordHeader(0x4600, kArgb4444, 2, 1, 1);
    const auto image = Load(file.bytes);
    EXPECT_EQ(image->m_bitmapTable, nullptr);
    EXPECT_EQ(image->GetImage(1), nullptr);
}

TEST_P(FirmwareLoad, MapsOnlyAcceptedSizesAndFormats) {
    const struct {
        uint32_t width, height, format;
        bool mapped;
    } cases[] = {
        {1024, 1024, kArgb4444, true},
        {1025, 1, kArgb4444, false},
        {1, 1025, kArgb4444, false},
        {0, 5, kArgb4444, true},
        {5, 0, kArgb4444, true},
        {2, 2, 1, true},
        {2, 2, 2, true},
        {2, 2, 4, true},
        {2, 2, 0x565, true},
        {2, 2, 3, false},
        {2, 2, 0x555, false},
    };
    for (const auto& c : cases) {
        FirmwareSpec spec;
        spec.pictures = {{40, c.width, c.height, c.format}};
        if (c.width > 1024 || c.height > 1024) {
            spec.pictures[0].words.assign(size_t{c.width} * c.height, 0);
        }
        const auto image = Load(BuildFirmware(spec).bytes);
        EXPECT_EQ(image->GetImage(40) != nullptr, c.mapped)
            << c.width << "x" << c.height << " format " << c.format;
    }
}

TEST_P(FirmwareLoad, LaterRowOfTheSameIdWinsUnlessItIsRejected) {
    FirmwareSpec spec;
    spec.pictures = {{5, 2, 2}, {5, 3, 3}};
    EXPECT_EQ(Load(BuildFirmware(spec).bytes)->GetImage(5)->width, 3u);

    spec.pictures = {{5, 2, 2}, {5, 3, 3, 0x555}};
    EXPECT_EQ(Load(BuildFirmware(spec).bytes)->GetImage(5)->width, 2u);

    spec.pictures = {{5, 2, 2}, PictureSpec::NoPicture(5)};
    EXPECT_EQ(Load(BuildFirmware(spec).bytes)->GetImage(5)->width, 2u);
}

TEST_P(FirmwareLoad, NothingOutsideTheBufferIsMapped) {
    // Table rows: only those that fit wholly are walked and counted.
    {
        FirmwareBytes file = BareFirmware(0x100, 0x4500);
        file.Block(0x4400, 0x10, {{kPictureTag, 1000, 0x40}});
        const auto image = Load(file.bytes);
        EXPECT_EQ(image->m_bitmapCount, (0x4500u - 0x4440u) / 12u);
    }
    // A table of no rows may start at the very end; one byte past it there is none.
    for (const uint32_t past : {0u, 1u}) {
        FirmwareBytes file = BareFirmware(0x100, 0x4500);
        file.Block(0x4400, 0x10, {{kPictureTag, 0, 0x100 + past}});
        const auto image = Load(file.bytes);
        EXPECT_EQ(image->m_bitmapCount, 0u);
        EXPECT_EQ(image->m_bitmapTable, past == 0 ? image->m_data.get() + 0x4500 : nullptr) << past;
    }
    // A table that starts past the end has no rows.
    {
        FirmwareBytes file = BareFirmware(0x100, 0x4500);
        file.Block(0x4400, 0x10, {{kPictureTag, 5, 0x7FFFFFF0}});
        const auto image = Load(file.bytes);
        EXPECT_EQ(image->m_bitmapCount, 0u);
        EXPECT_EQ(image->m_bitmapTable, nullptr);
    }
    // Block header or section list cut by the end of the file.
    for (size_t cut : {0x4400 + 8, 0x4400 + 12 + 16 * 2 - 1}) {
        FirmwareBytes file = BareFirmware(0x100, 0x4500);
        file.Block(0x4400, 0x10, {{kPictureTag, 0, 0}, {kPictureTag, 0, 0}});
        file.bytes.resize(cut);
        const auto image = Load(file.bytes);
        EXPECT_EQ(image->m_bitmapTable, nullptr) << cut;
    }
    // Records near the end: an ARGB4444 record needs all its addressed words, others their header.
    // Whether the 16-bit words fit is kept for every other record: an RGB565 record's words are
    // written only then, and a format the picture format table lacks is never touched at all.
    const struct {
        uint32_t format;
        uint16_t stride;
        uint32_t width, height;
        uint32_t tailAfterHeader;
        bool mapped;
        bool wordsInBuffer;
    } records[] = {
        {kArgb4444, 8, 4, 2, 16, true, true},
        {kArgb4444, 8, 4, 2, 15, false, false},
        {kArgb4444, 23, 10, 2, 42, true, true},
        {kArgb4444, 23, 10, 2, 41, false, false},
        {kArgb4444, 2, 4, 3, 12, true, true},
        {kArgb4444, 2, 4, 3, 11, false, false},
        {1, 8, 4, 2, 0, true, false},
        {kArgb4444, 0, 0, 0, 0, true, true},
        {1, 8, 4, 2, 1024, true, true},
        {kRgb565, 8, 4, 2, 16, true, true},
        {kRgb565, 8, 4, 2, 15, true, false},
        {kRgb565, 23, 10, 2, 42, true, true},
        {kRgb565, 23, 10, 2, 41, true, false},
        {kRgb565, 2, 4, 3, 12, true, true},
        {kRgb565, 2, 4, 3, 11, true, false},
        {kRgb565, 8, 4, 2, 0, true, false},
        {kRgb565, 0, 0, 0, 0, true, true},
        {kRgb565, 0, 4, 2, 8, true, true},  // stride 0: every row is the first
        {kRgb565, 0, 5, 2, 9, true, false},
    };
    for (const auto& r : records) {
        FirmwareBytes file = BareFirmware(0x100, 0x4500);
        file.Block(0x4400, 0x41, {{kPictureTag, 1, 0x20}});  // odd data area: records at odd bytes
        file.Row(0x4420, 8, 0x10);
        const size_t recordPos = 0x4400 + 0x41 + 0x10;
        file.RecordHeader(recordPos, r.format, r.stride, r.width, r.height);
        file.bytes.resize(recordPos + 28 + r.tailAfterHeader);
        const auto image = Load(file.bytes);
        const ImageRecord* record = image->GetImage(8);
        EXPECT_EQ(record != nullptr, r.mapped)
            << r.format << " stride " << r.stride << " tail " << r.tailAfterHeader;
        if (record != nullptr) {
            EXPECT_EQ(record->pixelWordsInBuffer, r.wordsInBuffer)
                << r.format << " stride " << r.stride << " tail " << r.tailAfterHeader;
        }
    }
    // A record header cut by the end.
    {
        FirmwareBytes file = BareFirmware(0x100, 0x4500);
        file.Block(0x4400, 0x40, {{kPictureTag, 1, 0x20}});
        file.Row(0x4420, 8, 0x100 - 0x40 - 27);
        EXPECT_EQ(Load(file.bytes)->GetImage(8), nullptr);
    }
}

TEST_P(FirmwareLoad, ManyBlocksSharingOneLargeTableAreRefusedInsteadOfWalkedWithoutEnd) {
    // Each block's single section points at the same table; every block is visited, so the rows
    // walked are blocks x rows.
    constexpr uint32_t kRows = 70000;
    constexpr size_t kTable = 0x10000;
    const auto firmwareWithBlocks = [&](uint32_t blocks) {
        FirmwareBytes file = BareFirmware(0x1000, kTable + 12 * kRows);
        for (uint32_t row = 0; row < kRows; ++row) {
            file.Row(kTable + 12 * row, row, kNoPicture);
        }
        for (uint32_t block = 0; block < blocks; ++block) {
            const size_t pos = 0x4400 + 64 * block;
            file.Block(pos, 0x10, {{kPictureTag, kRows, static_cast<uint32_t>(kTable - pos)}});
        }
        return file.bytes;
    };
    EXPECT_EQ(Load(firmwareWithBlocks(14))->m_bitmapCount, kRows);  // 980,000 rows in all
    EXPECT_EQ(RejectionOf(firmwareWithBlocks(15)), messages::kTooManyPictureRows);

    // 2^20 rows in all are walked; one more is refused.
    FirmwareBytes file = BareFirmware(0x1000, kTable + 12 * (kRows + 1));
    for (uint32_t block = 0; block < 16; ++block) {
        const size_t pos = 0x4400 + 64 * block;
        file.Block(pos, 0x10, {{kPictureTag, 65536, static_cast<uint32_t>(kTable - pos)}});
    }
    EXPECT_EQ(Load(file.bytes)->m_bitmapCount, 65536u);
    file.Le32(0x4400 + 64 * 15 + 12 + 4, 65537);
    EXPECT_EQ(RejectionOf(file.bytes), messages::kTooManyPictureRows);
}

TEST_P(FirmwareLoad, OffsetSumsDoNotWrapAround) {
    FirmwareBytes file = BareFirmware(0x100, 0x5000);
    file.Block(0x4400, 0x40, {{kPictureTag, 1, 0x20}});
    // In 32-bit arithmetic 0x4440 + offset would wrap to the valid record at 0x1000.
    file.Row(0x4420, 8, static_cast<uint32_t>(0x100000000ull - 0x4440 + 0x1000));
    file.RecordHeader(0x1000, 1, 0, 1, 1);
    EXPECT_EQ(Load(file.bytes)->GetImage(8), nullptr);

    // An OS partition whose offset and length reach past the file loads with no pictures.
    FirmwareBytes farAway = BareFirmware(0xFFFFFFFF, 0x5000);
    farAway.Partition(0, kOsType, 0xFFFFFFF0, 0xFFFFFFFF);
    const auto image = Load(farAway.bytes);
    EXPECT_TRUE(image->m_images.empty());
    EXPECT_EQ(image->m_bitmapTable, nullptr);
}

}  // namespace
}  // namespace tessel
