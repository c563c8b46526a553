// The command line as a whole: usage errors, help, version, and a firmware that cannot be read.

#include <gtest/gtest.h>

#include <filesystem>

#include "ModelTestSupport.h"
#include "model/FirmwareImage.h"
#include "tests/MessagesTestSupport.h"
#include "tests/cli/CliTestSupport.h"

namespace tessel {
namespace {

using testing::CliRun;
using testing::RunCli;

constexpr int kRefused = 1;
constexpr int kUsageError = 2;

class CliCommandLine : public testing::CliTest {};

TEST_F(CliCommandLine, UsageErrorsExit2WithAMessageAndNoOutput) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::string png = PathOf("pic7.png");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate", m_firmware},
        {"--bogus"},
        {"info"},
        {"info", m_firmware, "extra"},
        {"info", m_firmware, "--bogus"},
        {"list", "--every", m_firmware},
        {"info", m_firmware, "--all-formats"},
        {"verify"},
        {"verify", m_firmware, "--all-formats"},
        {"export", m_firmware, "7"},
        {"export", m_firmware, "0x7", png},
        {"export", m_firmware, "-1", png},
        {"export", m_firmware, "+7", png},
        {"export", m_firmware, "4294967296", png},
        {"export", m_firmware, "", png},
        {"export", m_firmware, "seven", png},
        {"export-all", m_firmware},
        {"import", m_firmware, "7"},
        {"import", m_firmware, "7", png, "-o"},
        {"import-all", m_firmware},
        {"import-all", m_firmware, PathOf(""), "--out", "x"},
    };
    for (const auto& arguments : cases) {
        std::string shown;
        for (const std::string& argument : arguments) {
            shown += "[" + argument + "] ";
        }
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, kUsageError) << shown;
        EXPECT_FALSE(run.err.empty()) << shown;
        EXPECT_EQ(run.out, "") << shown;
    }
    EXPECT_EQ(FirmwareBytes(), fixtures::BuildFirmware(testing::CliFirmwareSpec()).bytes);
}

TEST_F(CliCommandLine, AnUnknownSubcommandIsNamed) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"frobnicate", m_firmware}, "frobnicate"},
        {{"exprt", m_firmware, "7", PathOf("out.png")}, "exprt"},
        {{"Info", m_firmware}, "Info"},
        {{"info-all"}, "info-all"},
        {{"--bogus", "lst", m_firmware}, "lst"},
    };
    for (const auto& [arguments, word] : cases) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, kUsageError) << word;
        EXPECT_EQ(run.err, "Unknown subcommand: " + word + "\nRun with --help for the list.\n");
        EXPECT_EQ(run.out, "") << word;
    }
    // Help and the version win over a word after them, as they do over any other mistake.
    EXPECT_EQ(RunCli({"--version", "frobnicate"}).status, 0);
    EXPECT_EQ(RunCli({"--help", "frobnicate"}).status, 0);
}

TEST_F(CliCommandLine, VersionAndHelpExit0) {
    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string(TESSEL_VERSION) + "\n");

    for (const std::string command :
         {"", "info", "list", "verify", "export", "export-all", "import", "import-all"}) {
        std::vector<std::string> arguments = {"--help"};
        if (!command.empty()) {
            arguments.insert(arguments.begin(), command);
        }
        const CliRun help = RunCli(arguments);
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_NE(help.out.find("Usage:"), std::string::npos) << command << help.out;
    }
}

TEST_F(CliCommandLine, AFirmwareThatCannotBeReadIsRefusedInTheWindowsWords) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    };
    fixtures::FirmwareBytes badSignature = testing::BareFirmware(0x100);
    badSignature.Le32(0x100, 0x5D69685B);
    fixtures::FirmwareBytes noPartitions(0x4800);
    noPartitions.Header(2);
    fixtures::FirmwareBytes noOs(0x4800);
    noOs.Header(2);
    noOs.Partition(0, fixtures::FourCc("aupd"), 0x4400, 0x100);
    const std::vector<Case> cases = {
        {"too short", std::vector<uint8_t>(0x4400, 0), messages::kTooShort},
        {"bad signature", badSignature.bytes, messages::kBadSignature},
        {"no partitions", noPartitions.bytes, messages::kNoPartitions},
        {"no OS partition", noOs.bytes, messages::kNoOsPartition},
    };
    const std::string png = PathOf("out.png");
    for (const Case& c : cases) {
        fixtures::WriteFile(m_firmware, c.bytes);
        for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
                 {"info", m_firmware},
                 {"list", m_firmware},
                 {"verify", m_firmware},
                 {"export", m_firmware, "7", png},
                 {"export-all", m_firmware, PathOf("pictures")},
                 {"import", m_firmware, "7", png},
                 {"import-all", m_firmware, m_folder.string()},
             }) {
            const CliRun run = RunCli(arguments);
            EXPECT_EQ(run.status, kRefused) << c.what << " " << arguments[0];
            EXPECT_EQ(run.err, c.message + "\n") << c.what << " " << arguments[0];
            EXPECT_EQ(run.out, "") << c.what << " " << arguments[0];
        }
        EXPECT_EQ(FirmwareBytes(), c.bytes) << c.what;
        EXPECT_FALSE(std::filesystem::exists(png)) << c.what;
        EXPECT_FALSE(std::filesystem::exists(PathOf("pictures"))) << c.what;
    }

    // A shell line may name several files, so the one that cannot be opened is named.
    for (const std::string& unreadable : {PathOf("missing.bin"), m_folder.string()}) {
        for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
                 {"info", unreadable},
                 {"export", unreadable, "7", png},
                 {"import", unreadable, "7", png, "-o", PathOf("out.bin")},
             }) {
            const CliRun run = RunCli(arguments);
            EXPECT_EQ(run.status, kRefused) << unreadable << " " << arguments[0];
            EXPECT_EQ(run.err, messages::CouldNotOpen(unreadable) + "\n") << arguments[0];
            EXPECT_EQ(run.out, "") << arguments[0];
        }
    }
}

// Output that cannot be written (a full disk) fails a command that did everything else, as the
// GNU tools fail: exit status 1 and the system's reason on standard error.
TEST_F(CliCommandLine, OutputThatCannotBeWrittenExits1WithAMessage) {
#ifdef _WIN32
    GTEST_SKIP() << "writes to /dev/full, a device that is always full, which Windows has not";
#endif
    WriteFirmware(testing::CliFirmwareSpec());
    const std::string exported = PathOf("exported");
    const std::vector<std::vector<std::string>> cases = {
        {"list", m_firmware}, {"list", "--json", m_firmware},
        {"info", m_firmware}, {"export-all", m_firmware, exported},
        {"--help"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(arguments.front());
        const CliRun run = testing::RunCliWritingTo(arguments, "/dev/full");
        EXPECT_EQ(run.status, kRefused);
        // The message comes last. It gives the reason while the system still tells it: as with
        // the GNU tools, a write that failed before later ones leaves none to give.
        const size_t at = run.err.rfind("tessel-cli: write error");
        ASSERT_NE(at, std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n', at), run.err.size() - 1) << run.err;
    }
    const CliRun list = testing::RunCliWritingTo({"list", m_firmware}, "/dev/full");
    EXPECT_EQ(list.err, "tessel-cli: write error: No space left on device\n");
    // The files themselves were written; only the list of them was lost.
    EXPECT_TRUE(std::filesystem::exists(exported + "/pic7.png"));
}

}  // namespace
}  // namespace tessel
