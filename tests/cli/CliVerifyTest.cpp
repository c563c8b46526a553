#include <gtest/gtest.h>

#include "ByteOrder.h"
#include "CliTestSupport.h"

namespace tessel {
namespace {

using testing::CliRun;
using testing::RunCli;

constexpr size_t kOsChecksumField = 0x4200 + 28;
constexpr size_t kAupdChecksumField = 0x4200 + 40 + 28;

class CliVerify : public testing::CliTest {};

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
    const std::string aupdLine = "Partition 1 (aupd): stored checksum " + Hex32(aupd + 1) +
                                 ", saving would write " + Hex32(aupd) + "\n";
    struct Case {
        const char* what;
        bool zeroOs;
        bool offAupd;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"all right", false, false, 0, ""},
        {"OS partition wrong", true, false, 1, osLine},
        {"second partition wrong", false, true, 1, aupdLine},
        {"both wrong", true, true, 1, osLine + aupdLine},
    };
    for (const Case& c : cases) {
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
        EXPECT_EQ(FirmwareBytes(), file.bytes) << c.what;
    }
}

}  // namespace
}  // namespace tessel
