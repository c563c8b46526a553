// "-" as GNU tools take it: standard input for a firmware that a command only reads, standard
// output for the PNG that export writes.

#include <gtest/gtest.h>

#include <filesystem>

#include "ModelTestSupport.h"
#include "tests/cli/CliTestSupport.h"

namespace tessel {
namespace {

using testing::CliRun;
using testing::RunCli;
using testing::RunCliWithInput;

constexpr int kRefused = 1;
constexpr int kUsageError = 2;

class CliStandardStreams : public testing::CliTest {};

std::string Shown(const std::vector<std::string>& arguments) {
    std::string shown;
    for (const std::string& argument : arguments) {
        shown += "[" + argument + "] ";
    }
    return shown;
}

TEST_F(CliStandardStreams, AFirmwareOnStandardInputIsReadAsItsFileIs) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::vector<uint8_t> bytes = FirmwareBytes();
    // The same command with the file named, then with "-" where it stands.
    const std::vector<std::vector<std::string>> cases = {
        {"list", "FW"},
        {"list", "--all", "--all-formats", "--json", "FW"},
        {"info", "FW"},
        {"info", "--json", "FW"},
        {"verify", "FW"},
        {"export", "FW", "7", PathOf("seven.png")},
        {"export-all", "FW", PathOf("all")},
        {"export-all", "FW", PathOf("changed"), "--changed-from", "FW"},
        {"diff", "FW", PathOf("other.bin")},
        {"diff", PathOf("other.bin"), "FW"},
    };
    fixtures::FirmwareSpec other = testing::CliFirmwareSpec();
    other.pictures.pop_back();
    fixtures::WriteFile(PathOf("other.bin"), fixtures::BuildFirmware(other).bytes);
    for (const std::vector<std::string>& command : cases) {
        std::vector<std::string> named = command;
        std::vector<std::string> piped = command;
        bool replaced = false;
        for (size_t i = 0; i < command.size(); ++i) {
            if (command[i] == "FW") {
                named[i] = m_firmware;
                // Only one of them from standard input: the other stays the file.
                piped[i] = replaced ? m_firmware : "-";
                replaced = true;
            }
        }
        const CliRun fromFile = RunCli(named);
        const CliRun fromPipe = RunCliWithInput(piped, bytes);
        EXPECT_EQ(fromPipe.status, fromFile.status) << Shown(piped) << fromPipe.err;
        EXPECT_EQ(fromPipe.out, fromFile.out) << Shown(piped);
        EXPECT_EQ(fromPipe.err, fromFile.err) << Shown(piped);
    }
    // The firmware is read from standard input, never from a file named "-".
    EXPECT_FALSE(std::filesystem::exists("-"));
}

TEST_F(CliStandardStreams, ExportWritesThePngAloneToStandardOutput) {
    WriteFirmware(testing::CliFirmwareSpec());
    ASSERT_EQ(RunCli({"export", m_firmware, "7", PathOf("seven.png")}).status, 0);
    const std::vector<uint8_t> written = fixtures::ReadFile(PathOf("seven.png"));
    const std::string png(written.begin(), written.end());

    const CliRun toOutput = RunCli({"export", m_firmware, "7", "-"});
    EXPECT_EQ(toOutput.status, 0) << toOutput.err;
    EXPECT_EQ(toOutput.err, "");
    EXPECT_EQ(toOutput.out, png);
    // From a pipe to a pipe, as a filter.
    const CliRun filtered = RunCliWithInput({"export", "-", "7", "-"}, FirmwareBytes());
    EXPECT_EQ(filtered.status, 0) << filtered.err;
    EXPECT_EQ(filtered.out, png);
    EXPECT_FALSE(std::filesystem::exists("-"));

    // A refusal leaves standard output empty.
    const CliRun refused = RunCli({"export", m_firmware, "41", "-"});
    EXPECT_EQ(refused.status, kRefused);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err, "");
}

TEST_F(CliStandardStreams, StandardInputGivesOneFirmwareThatMustBeOne) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::vector<uint8_t> bytes = FirmwareBytes();
    const std::string once =
        "tessel-cli: standard input holds one firmware; name the other one's "
        "file\n";
    struct Case {
        std::vector<std::string> arguments;
        std::vector<uint8_t> input;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"diff", "-", "-"}, bytes, kUsageError, once},
        {{"export-all", "-", PathOf("all"), "--changed-from", "-"}, bytes, kUsageError, once},
        // What is not a firmware is refused in the words a file gets; diff and verify say that
        // there was nothing to compare or check, diff which of its two it was.
        {{"list", "-"},
         std::vector<uint8_t>(0x4400, 0),
         kRefused,
         std::string(messages::kTooShort) + "\n"},
        {{"verify", "-"}, {}, 2, std::string(messages::kTooShort) + "\n"},
        {{"diff", m_firmware, "-"},
         std::vector<uint8_t>(100, 0),
         2,
         std::string("standard input: ") + messages::kTooShort + "\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCliWithInput(c.arguments, c.input);
        EXPECT_EQ(run.status, c.status) << Shown(c.arguments);
        EXPECT_EQ(run.out, "") << Shown(c.arguments);
        EXPECT_EQ(run.err, c.err) << Shown(c.arguments);
    }
    EXPECT_FALSE(std::filesystem::exists(PathOf("all")));
}

// A firmware is not typed, and a PNG's bytes would garble the screen: as gzip refuses to, a
// terminal is neither read nor written.
TEST_F(CliStandardStreams, ATerminalIsNeitherReadNorWrittenWithBytes) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no pseudo-terminal to hand a child";
#else
    WriteFirmware(testing::CliFirmwareSpec());
    const CliRun read = testing::RunCliTyped({"list", "-"});
    EXPECT_EQ(read.status, kRefused);
    EXPECT_EQ(read.err,
              "tessel-cli: a firmware is not read from a terminal; redirect standard "
              "input from its file, or name the file\n");
    const CliRun written = testing::RunCliTyped({"export", m_firmware, "7", "-"});
    EXPECT_EQ(written.status, kRefused);
    EXPECT_EQ(written.err,
              "tessel-cli: a PNG is not written to a terminal; redirect standard "
              "output to a file or a pipe, or name the file\n");
#endif
}

}  // namespace
}  // namespace tessel
