// The command line as a whole: usage errors, help, version, and a firmware that cannot be read.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>

#include "ModelTestSupport.h"
#include "model/FirmwareImage.h"
#include "tests/MessagesTestSupport.h"
#include "tests/cli/CliTestSupport.h"

namespace tessel {
namespace {

using testing::CliRun;
using testing::RunCli;

// The status for a well-formed command line whose work failed, such as a firmware or PNG that
// could not be opened, or output that could not be written.
constexpr int kRefused = 1;
// Shares its number with kUnreadableInput, so a status of 2 from verify does not say which of the
// two happened; the message on standard error does.
constexpr int kUsageError = 2;
// What diff, port and verify say of a firmware they cannot read.
constexpr int kUnreadableInput = 2;

class CliCommandLine : public testing::CliTest {};

// The firmware on disk is a valid one, so each failure has to come from the arguments: one
// missing, one too many, an option the subcommand does not take, or an ID that is not plain
// decimal digits. Status, message and silence on standard output are checked for each.
TEST_F(CliCommandLine, UsageErrorsExit2WithAMessageAndNoOutput) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::string png = PathOf("pic7.png");
    // 4294967296 is 2^32, one more than a uint32_t holds, so it must be refused rather than wrap
    // round to picture 0. "0x7", "-1" and "+7" are forms that strtoul with base 0 would take, so
    // the ID has to be checked more strictly than that.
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
        // The synopsis shows them apart: --check is --skip-mismatched without the writing.
        {"import-all", m_firmware, PathOf(""), "--skip-mismatched", "--check"},
    };
    for (const auto& arguments : cases) {
        std::string shown;
        // The brackets keep an empty argument visible in a failure message: the case with no ID
        // text shows as [export] [path] [] [path].
        for (const std::string& argument : arguments) {
            shown += "[" + argument + "] ";
        }
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, kUsageError) << shown;
        EXPECT_FALSE(run.err.empty()) << shown;
        EXPECT_EQ(run.out, "") << shown;
    }
    // Some of the cases are imports that name this file, so it is compared with a fresh build from
    // the same spec to show that a usage error is found before anything is written.
    EXPECT_EQ(FirmwareBytes(), fixtures::BuildFirmware(testing::CliFirmwareSpec()).bytes);
}

TEST_F(CliCommandLine, AnUnknownSubcommandIsNamed) {
    WriteFirmware(testing::CliFirmwareSpec());
    // The word reported is the first argument that is not an option: in the last case "lst" is
    // named rather than the unknown --bogus before it. "Info" shows that case matters, and
    // "info-all" that a known name at the start of a word is not enough.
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
    EXPECT_EQ(version.out, std::string("tessel-cli (Tessel) ") + TESSEL_VERSION + "\n");

    // Help has to win over missing arguments too: "info" alone is a usage error, yet "info --help"
    // exits 0.
    for (const std::string command :
         {"", "info", "list", "verify", "export", "export-all", "import", "import-all"}) {
        std::vector<std::string> arguments = {"--help"};
        // An empty command leaves --help as the sole argument; any other goes in front of it, as
        // in "list --help".
        if (!command.empty()) {
            arguments.insert(arguments.begin(), command);
        }
        const CliRun help = RunCli(arguments);
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_NE(help.out.find("Usage:"), std::string::npos) << command << help.out;
    }
}

// "/?" asks a Windows program for its help; elsewhere it is a file's path like any other.
TEST_F(CliCommandLine, SlashQuestionMarkAsksForHelpOnWindowsOnly) {
    WriteFirmware(testing::CliFirmwareSpec());
    // Each pair holds the arguments with "/?" and the same ones with --help, whose output Windows
    // must match exactly.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{"/?"}, {"--help"}},
        {{"list", "/?"}, {"list", "--help"}},
        {{"export", m_firmware, "/?"}, {"export", m_firmware, "--help"}},
    };
    for (const auto& [asked, help] : cases) {
        SCOPED_TRACE(help.front());
        const CliRun run = RunCli(asked);
#ifdef _WIN32
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, RunCli(help).out);
#else
        // The cases fail for different reasons here: export is an argument short, while list tries
        // to open a file of that name. So no single status is expected, only one that is not 0.
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.out, "");
#endif
    }
#ifndef _WIN32
    // The path in the message shows that "/?" was taken for the firmware's name and not rejected
    // as an option.
    EXPECT_NE(RunCli({"list", "/?"}).err.find("/?"), std::string::npos);
#endif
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
    // Each image fails a different check. 0x4400 zero bytes are too short, while the 0x4800-byte
    // images get as far as their partitions. noOs differs from noPartitions only by its one "aupd"
    // partition, and that alone changes the message expected.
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
            // Nothing has been written at `png`, yet import must complain of the firmware and not
            // of the missing PNG, so the firmware has to be read first.
            const CliRun run = RunCli(arguments);
            EXPECT_EQ(run.status, arguments[0] == "verify" ? kUnreadableInput : kRefused)
                << c.what << " " << arguments[0];
            // The message stands alone, without the file's name: these commands take a single
            // firmware, unlike diff, which puts the path before the same words.
            EXPECT_EQ(run.err, c.message + "\n") << c.what << " " << arguments[0];
            EXPECT_EQ(run.out, "") << c.what << " " << arguments[0];
        }
        EXPECT_EQ(FirmwareBytes(), c.bytes) << c.what;
        EXPECT_FALSE(std::filesystem::exists(png)) << c.what;
        // export-all creates its folder when it is absent, so this holds only if the firmware is
        // refused before that step.
        EXPECT_FALSE(std::filesystem::exists(PathOf("pictures"))) << c.what;
    }

    // A shell line may name several files, so the one that cannot be opened is named, with why.
    std::vector<std::pair<std::string, Cause>> unreadables = {
        {PathOf("missing.bin"), Cause::kDoesNotExist},
        {m_folder.string(), Cause::kIsFolder},
    };
#ifndef _WIN32
    // Opening a named pipe to read normally waits until something opens it to write, and nothing
    // here ever does. The command must recognize the pipe without such a wait, or this test would
    // hang instead of failing.
    const std::string pipe = PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    unreadables.emplace_back(pipe, Cause::kIsNamedPipe);
    // Root may read any file.
    if (::geteuid() != 0) {
        // The contents are a valid firmware, so the cleared permission bits are the one reason
        // left to refuse it.
        const std::string locked = PathOf("locked.bin");
        fixtures::WriteFile(locked, fixtures::BuildFirmware(testing::CliFirmwareSpec()).bytes);
        ::chmod(locked.c_str(), 0);
        unreadables.emplace_back(locked, Cause::kNotPermitted);
    }
#endif
    // The loop above left the image without an OS partition in this file. The last case below
    // needs a good firmware, or import would report that and never reach the unreadable PNG.
    WriteFirmware(testing::CliFirmwareSpec());
    for (const auto& [unreadable, cause] : unreadables) {
        // The last case gives the unreadable path as the PNG instead of the firmware: the same
        // words are expected whichever of its two inputs import cannot open.
        for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
                 {"info", unreadable},
                 {"verify", unreadable},
                 {"export", unreadable, "7", png},
                 {"import", unreadable, "7", png, "-o", PathOf("out.bin")},
                 {"import", PathOf("firmware.bin"), "7", unreadable, "-o", PathOf("out.bin")},
             }) {
            const CliRun run = RunCli(arguments);
            EXPECT_EQ(run.status, arguments[0] == "verify" ? kUnreadableInput : kRefused)
                << unreadable << " " << arguments[0];
            EXPECT_EQ(run.err, messages::CouldNotOpenBecause(unreadable, cause) + "\n")
                << arguments[0];
            EXPECT_EQ(run.out, "") << arguments[0];
        }
    }
}

// Output that cannot be written (a full disk) fails a command that did everything else, as the
// GNU tools fail: exit status 1 and the system's reason on standard error.
TEST_F(CliCommandLine, OutputThatCannotBeWrittenExits1WithAMessage) {
#ifdef _WIN32
    // GTEST_SKIP returns from the test, so on Windows the rest is still compiled but does not run.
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
        // The message comes last, with the system's reason.
        const std::string message = "tessel-cli: write error: No space left on device\n";
        // Guards the subtraction below: with a shorter `err` the unsigned difference would wrap
        // round and substr would throw instead of reporting a failed check.
        ASSERT_GE(run.err.size(), message.size()) << run.err;
        // Only the end is compared, because export-all also reports the spec's empty picture on
        // standard error.
        EXPECT_EQ(run.err.substr(run.err.size() - message.size()), message) << run.err;
    }
    // list has nothing else to say on standard error, so here the whole of it is compared, which
    // also shows that the failure is reported once and not for each line lost.
    const CliRun list = testing::RunCliWritingTo({"list", m_firmware}, "/dev/full");
    EXPECT_EQ(list.err, "tessel-cli: write error: No space left on device\n");
    // The files themselves were written; only the list of them was lost.
    EXPECT_TRUE(std::filesystem::exists(exported + "/pic7.png"));
}

// A script that ignores SIGPIPE and whose reader stops early: the first write that fails, in the
// middle of a long output, gives the reason that the message names.
TEST_F(CliCommandLine, AClosedPipeIsAWriteErrorWithItsReason) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no SIGPIPE to ignore";
#else
    fixtures::FirmwareSpec spec = testing::CliFirmwareSpec();
    // Far more lines than any buffer holds.
    for (uint32_t id = 1000; id < 6000; ++id) {
        spec.pictures.push_back({id, 1, 1});
    }
    WriteFirmware(spec);
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"list", m_firmware}, {"list", "--json", m_firmware}, {"--help"}}) {
        SCOPED_TRACE(arguments.front());
        const CliRun run = testing::RunCliIntoClosedPipe(arguments);
        EXPECT_EQ(run.status, kRefused);
        // With SIGPIPE ignored, a write to a pipe without a reader fails with EPIPE, whose text is
        // "Broken pipe"; otherwise the signal would end the process before it could say anything.
        // The comparison is of the whole text, so a later failed write must not add a second
        // message or replace the reason.
        EXPECT_EQ(run.err, "tessel-cli: write error: Broken pipe\n");
    }
#endif
}

}  // namespace
}  // namespace tessel
