#include <gtest/gtest.h>

#include "model/ByteOrder.h"
#include "tests/cli/CliTestSupport.h"

namespace tessel {
namespace {

using testing::CliRun;
using testing::RunCli;

// Partition entries are 40 bytes long from 0x4200, with the checksum 28 bytes into an entry:
// 0x421C for the first partition and 0x4244 for the second.
constexpr size_t kOsChecksumField = 0x4200 + 28;
constexpr size_t kAupdChecksumField = 0x4200 + 40 + 28;

class CliVerify : public testing::CliTest {};

// Pads to eight lowercase digits, so 0 becomes 0x00000000, the form in which the messages are
// compared. The ten characters and the terminator fit in the buffer.
std::string Hex32(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", value);
    return text;
}

TEST_F(CliVerify, PassesOnlyWhenEveryStoredChecksumIsTheOneSavingWrites) {
    const std::vector<uint8_t> right = fixtures::BuildFirmware(testing::CliFirmwareSpec()).bytes;
    const uint32_t os = ReadLe32(right.data(), kOsChecksumField);
    const uint32_t aupd = ReadLe32(right.data(), kAupdChecksumField);
    const std::string osLine =
        "Partition 0 (soso): stored checksum 0x00000000, saving would write " + Hex32(os) + "\n";
    // Adding one to an unsigned value gives a different value even when it wraps, so this stored
    // checksum is sure to be wrong.
    const std::string aupdLine = "Partition 1 (aupd): stored checksum " + Hex32(aupd + 1) +
                                 ", saving would write " + Hex32(aupd) + "\n";
    struct Case {
        const char* what;
        bool zeroOs;
        bool offAupd;
        int status;
        std::string err;
    };
    // A wrong first checksum must not make the second partition be reported as well, and when both
    // are wrong the lines come in table order.
    const std::vector<Case> cases = {
        {"all right", false, false, 0, ""},
        {"OS partition wrong", true, false, 1, osLine},
        {"second partition wrong", false, true, 1, aupdLine},
        {"both wrong", true, true, 1, osLine + aupdLine},
    };
    for (const Case& c : cases) {
        // The builder serves here for its Le32 writer. Its bytes are replaced with a fresh copy of
        // the right firmware, so the damage of one case does not reach the next.
        fixtures::FirmwareBytes file(0);
        file.bytes = right;
        if (c.zeroOs) {
            file.Le32(kOsChecksumField, 0);
        }
        if (c.offAupd) {
            file.Le32(kAupdChecksumField, aupd + 1);
        }
        fixtures::WriteFile(m_firmware, file.bytes);
        const CliRun run = RunCli({"verify", m_firmware});
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
        EXPECT_EQ(run.out, c.status == 0 ? "All 2 partition checksums match.\n" : "") << c.what;
        // Verify must leave the file alone, even when it finds a checksum that saving would
        // change.
        EXPECT_EQ(FirmwareBytes(), file.bytes) << c.what;
    }
}

// A firmware cut short, as a half-finished download leaves it: it still opens, but each
// partition reaching past the new end is named with how far, and verify fails. One partition
// that matches is said in the singular.
TEST_F(CliVerify, AFileShorterThanItsPartitionsFailsAndNamesHowFar) {
    const fixtures::FirmwareLayout layout = fixtures::BuildFirmware(testing::CliFirmwareSpec());
    // The cut falls halfway through the OS partition, so that partition loses its second half and
    // the one after it is missing altogether.
    const uint32_t cut = layout.osOffset + layout.osLength / 2;
    const std::vector<uint8_t> truncated(layout.bytes.begin(), layout.bytes.begin() + cut);
    // An entry holds its partition's offset at byte 12 and its length at byte 16; their sum is the
    // end. Both are read from the uncut bytes.
    const auto partitionEnd = [&](size_t entry) {
        return ReadLe32(layout.bytes.data(), entry + 12) +
               ReadLe32(layout.bytes.data(), entry + 16);
    };
    const auto pastTheEnd = [&](size_t index, const char* type) {
        // The subtraction is unsigned, so it is right only for a partition that ends after the
        // cut. A partition ending at 1000 with a cut at 600 would be said to reach 400 bytes past
        // the end.
        return "Partition " + std::to_string(index) + " (" + type + ") reaches " +
               std::to_string(partitionEnd(0x4200 + 40 * index) - cut) +
               " bytes past the end of the file, which is shorter than its partitions (likely "
               "truncated)\n";
    };
    fixtures::WriteFile(m_firmware, truncated);
    const CliRun run = RunCli({"verify", m_firmware});
    EXPECT_EQ(run.status, 1);
    // These two lines are the whole error text: no checksum line is expected for a partition that
    // is partly missing.
    EXPECT_EQ(run.err, pastTheEnd(0, "soso") + pastTheEnd(1, "aupd"));
    EXPECT_EQ(run.out, "");

    fixtures::FirmwareSpec one = testing::CliFirmwareSpec();
    one.extraPartitions.clear();
    fixtures::WriteFile(m_firmware, fixtures::BuildFirmware(one).bytes);
    const CliRun single = RunCli({"verify", m_firmware});
    EXPECT_EQ(single.status, 0) << single.err;
    EXPECT_EQ(single.out, "The partition checksum matches.\n");
}

// Steps from entry to entry by 40 bytes, so index 1 reads the same field as kAupdChecksumField.
// The bytes must hold the full table.
std::vector<uint32_t> ChecksumFields(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> fields;
    for (uint32_t index = 0; index < testing::kChainedPartitions; ++index) {
        fields.push_back(ReadLe32(bytes.data(), kOsChecksumField + 40 * index));
    }
    return fields;
}

// The expected lines are derived: a copy of the bytes gets its checksums rewritten, and any field
// that this changes must be reported with its old and new value. The list of types needs a name
// for each chained partition.
TEST_F(CliVerify, ChainedPartitionsAreJudgedByWhatTheSaveWrites) {
    const std::vector<std::string> types = {"soso", "aupd", "dirs", "dirs", "dirs"};
    std::vector<uint8_t> saved = testing::ChainedFirmwareBytes();
    fixtures::WriteCorrectChecksums(saved);
    std::vector<uint8_t> otherData = saved;
    // Flipping a bit is sure to change the byte, whatever it was, while the checksum fields stay
    // as the save left them.
    otherData.at(ReadLe32(saved.data(), 0x4200 + 40 + 12)) ^= 0x01;  // in partition 1's data

    const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"as a save leaves it", saved},
        {"stale from the start", testing::ChainedFirmwareBytes()},
        {"partition 1's data changed since", otherData},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        std::vector<uint8_t> rewritten = bytes;
        fixtures::WriteCorrectChecksums(rewritten);
        const std::vector<uint32_t> stored = ChecksumFields(bytes);
        const std::vector<uint32_t> written = ChecksumFields(rewritten);
        std::string expectedErr;
        for (uint32_t index = 0; index < testing::kChainedPartitions; ++index) {
            if (stored[index] != written[index]) {
                expectedErr += "Partition " + std::to_string(index) + " (" + types[index] +
                               "): stored checksum " + Hex32(stored[index]) +
                               ", saving would write " + Hex32(written[index]) + "\n";
            }
        }
        fixtures::WriteFile(m_firmware, bytes);
        const CliRun run = RunCli({"verify", m_firmware});
        EXPECT_EQ(run.status, expectedErr.empty() ? 0 : 1);
        EXPECT_EQ(run.err, expectedErr);
        EXPECT_EQ(run.out, expectedErr.empty() ? "All 5 partition checksums match.\n" : "");
    }
}

}  // namespace
}  // namespace tessel
